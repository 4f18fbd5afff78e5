/*
 * Builds the notice window once and fills in its message at each showing. Make leaves the text
 * empty, and BeforeShow, which Popup::Show calls after storing the data, sets it.
 */
#include "ui/NotificationPopup.h"

#include <string>

#include "platform/Localization.h"
#include "ui/PopupLayout.h"
#include "ui/UiFactory.h"

void NotificationPopup::BeforeShow() {
    if (!txtMessage) return;
    // The pointer form of any_cast gives null instead of throwing when the data is empty or of
    // another type; the message is then blank.
    const std::string* text = std::any_cast<std::string>(&data);
    const std::string message = text ? *text : std::string();
    txtMessage->text = vd::Localization::HasTerm(message) ? vd::Localization::GetTerm(message) : message;
}

Popup* NotificationPopup::Make(vd::Transform& parent) {
    vd::GameObject* root = vd::GameObject::Create("NotificationPopup", &parent);
    auto* popup = root->AddComponent<NotificationPopup>();
    const vd::Vec2 frame{440, 380};
    vd::Transform& c = PopupLayout::Window(*root, *popup, frame, "Notice_txtTitle");
    popup->txtMessage = PopupLayout::Message(c, "Message", {0, 30}, {380, 150}, 26, {});
    UiFactory::Button(c, "Ok", {0, -120}, {220, 84}, "ButtonGreen", "Common_txtOk", [popup] { popup->Close(); });
    return popup;
}
