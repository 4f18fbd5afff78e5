/*
 * Builds the update notice and ties its check box to the DontShowUpdateAgain flag. Make lays out
 * the widgets; opening the window and clicking the box both go through CheckIcon, which reads the
 * flag afresh, so the tick follows the stored value.
 */
#include "online/NewUpdatePopup.h"

#include "data/Data.h"
#include "online/SettingPopup.h"
#include "platform/Application.h"
#include "ui/PopupLayout.h"
#include "ui/UiFactory.h"

void NewUpdatePopup::CheckIcon() {
    // The tick is the flag's opposite: false shows it, true hides it.
    if (checkIcon) checkIcon->SetActive(!Data::Get(keys::DontShowUpdateAgain));
}

void NewUpdatePopup::OnClickCheckButton() {
    Data::Set(keys::DontShowUpdateAgain, !Data::Get(keys::DontShowUpdateAgain));
    CheckIcon();
}

void NewUpdatePopup::OnClickUpdateButton() { vd::Application::OpenURL(SettingPopup::StoreLink()); }

Popup* NewUpdatePopup::Make(vd::Transform& parent) {
    vd::GameObject* root = vd::GameObject::Create("NewUpdatePopup", &parent);
    auto* popup = root->AddComponent<NewUpdatePopup>();
    const vd::Vec2 frame{440, 440};
    vd::Transform& c = PopupLayout::Window(*root, *popup, frame, "Update_txtTitle");
    PopupLayout::CloseButton(c, frame, [popup] { popup->Close(); });
    UiFactory::Label(c, "Icon", {0, 95}, {200, 80}, 64, {}, "\U0001F195")->outlineWidth = 0;
    popup->description = PopupLayout::Message(c, "Description", {0, 10}, {380, 90}, 24, "Update_txtDescription");
    ButtonCustom* check =
        UiFactory::Button(c, "Check", {-120, -75}, {48, 48}, "", {}, [popup] { popup->OnClickCheckButton(); });
    check->gameObject().GetComponent<vd::Image>()->color = {1, 1, 1, 0.95f};
    vd::Text* tick = UiFactory::Label(check->transform(), "Tick", {0, 0}, {44, 44}, 34, {}, "\u2714");
    tick->color = {0.2f, 0.65f, 0.2f, 1};
    // Only the tick's own object is switched. The box is its parent, so it stays visible and
    // clickable when the tick is hidden.
    popup->checkIcon = &tick->gameObject();
    PopupLayout::Message(c, "CheckLabel", {40, -75}, {260, 44}, 22, "Update_txtRemind");
    UiFactory::Button(c, "Update", {0, -160}, {240, 80}, "ButtonGreen", "Update_txtUpdate",
                      [popup] { popup->OnClickUpdateButton(); });
    return popup;
}
