/*
 * Builds the notice window in code: PopupLayout::Window returns the transform that holds the icon,
 * message and OK button. The button's Close works through the controller, which Popup::Initialize
 * sets after Make returns.
 */
#include "ui/CoomingSoonPopup.h"

#include "ui/PopupLayout.h"
#include "ui/UiFactory.h"

Popup* CoomingSoonPopup::Make(vd::Transform& parent) {
    vd::GameObject* root = vd::GameObject::Create("CoomingSoonPopup", &parent);
    auto* popup = root->AddComponent<CoomingSoonPopup>();
    const vd::Vec2 frame{440, 400};
    vd::Transform& c = PopupLayout::Window(*root, *popup, frame, "Soon_txtTitle");
    UiFactory::Label(c, "Icon", {0, 70}, {200, 90}, 72, {}, "\U0001F6A7");
    PopupLayout::Message(c, "Message", {0, -25}, {380, 100}, 24, "Soon_txtMessage");
    UiFactory::Button(c, "Ok", {0, -130}, {220, 84}, "ButtonGreen", "Common_txtOk", [popup] { popup->Close(); });
    return popup;
}
