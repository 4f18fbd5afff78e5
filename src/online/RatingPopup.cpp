#include "online/RatingPopup.h"

#include "ui/PopupLayout.h"
#include "ui/UiFactory.h"

Popup* RatingPopup::Make(vd::Transform& parent) {
    vd::GameObject* root = vd::GameObject::Create("RatingPopup", &parent);
    auto* popup = root->AddComponent<RatingPopup>();
    const vd::Vec2 frame{440, 400};
    vd::Transform& c = PopupLayout::Window(*root, *popup, frame, "Rate_txtTitle");
    UiFactory::Label(c, "Stars", {0, 80}, {360, 70}, 52, {}, "\u2B50\u2B50\u2B50\u2B50\u2B50");
    PopupLayout::Message(c, "Message", {0, -15}, {400, 110}, 24, "Rate_txtMessage");
    UiFactory::Button(c, "Ok", {0, -125}, {220, 84}, "ButtonGreen", "Rate_txtOk",
                      [popup] { popup->OnClickOKButton(); });
    return popup;
}
