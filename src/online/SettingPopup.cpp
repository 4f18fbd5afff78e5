#include "online/SettingPopup.h"

#include "online/CloudBackup.h"
#include "online/PopupSelectLanguage.h"
#include "online/SettingItem.h"
#include "platform/Application.h"
#include "platform/Reachability.h"
#include "ui/NotificationPopup.h"
#include "ui/PopupController.h"
#include "ui/PopupLayout.h"
#include "ui/UiFactory.h"

namespace {

// One switch row: its name on the left, the on/off button on the right.
void SwitchRow(vd::Transform& c, const char* name, float y, const char* icon, const char* term, SettingType type) {
    UiFactory::Label(c, std::string(name) + "Icon", {-150, y}, {60, 60}, 40, {}, icon)->outlineWidth = 0;
    vd::Text* label = PopupLayout::Message(c, std::string(name) + "Label", {-30, y}, {180, 50}, 28, term);
    label->bold = true;
    ButtonCustom* button = UiFactory::Button(c, name, {120, y}, {130, 62}, "", {}, nullptr);
    button->gameObject().GetComponent<vd::Image>()->color = {0, 0, 0, 0};
    auto* item = button->gameObject().AddComponent<SettingItem>();
    item->settingType = type;
    // The two looks are pictures only; the row's own button takes the press.
    const auto look = [&](const char* lookName, const char* sprite, const char* caption) {
        // A press on the look reaches the row's button above it.
        vd::Image* image = UiFactory::Panel(button->transform(), lookName, {0, 0}, {130, 62}, sprite);
        UiFactory::Label(image->transform(), "Text", {0, 0}, {120, 56}, 26, caption);
        return &image->gameObject();
    };
    item->on = look("On", "ButtonGreen", "Setting_txtOn");
    item->off = look("Off", "ButtonGrey", "Setting_txtOff");
    button->onClick = [item] { item->Toggle(); };
    item->CheckState();
}

}  // namespace

const char* SettingPopup::StoreLink() { return "https://play.google.com/store/apps/details?id=com.valdrune.game"; }

void SettingPopup::BeforeShow() {
    if (versionText) versionText->SetParameter("VALUE", vd::Application::version());
    if (updateButton) updateButton->SetActive(false);
    if (block) block->SetActive(false);
    for (SettingItem* item : gameObject().GetComponentsInChildren<SettingItem>()) item->CheckState();
}

void SettingPopup::OnClickUpdateButton() { vd::Application::OpenURL(StoreLink()); }

void SettingPopup::OnClickShowPopupSelect() {
    if (controller) controller->Show<PopupSelectLanguage>({}, ShowAction::DismissCurrent);
}

bool SettingPopup::Online() {
    if (vd::Reachability::Current() != vd::NetworkReachability::NotReachable) return true;
    if (controller)
        controller->Show<NotificationPopup>(std::string("Notice_txtNoConnection"), ShowAction::DismissCurrent);
    return false;
}

void SettingPopup::OnButtonBackupPressed() {
    if (Online()) CloudBackup::Start(true);
}

void SettingPopup::OnButtonRestoreDataPressed() {
    if (Online()) CloudBackup::Start(false);
}

Popup* SettingPopup::Make(vd::Transform& parent) {
    vd::GameObject* root = vd::GameObject::Create("SettingPopup", &parent);
    auto* popup = root->AddComponent<SettingPopup>();
    const vd::Vec2 frame{460, 640};
    vd::Transform& c = PopupLayout::Window(*root, *popup, frame, "Setting_txtTitle");
    PopupLayout::CloseButton(c, frame, [popup] { popup->Close(); });
    SwitchRow(c, "Sound", 185, "\U0001F50A", "Setting_txtSound", SettingType::Sound);
    SwitchRow(c, "Music", 105, "\U0001F3B5", "Setting_txtMusic", SettingType::Music);
    SwitchRow(c, "Vibration", 25, "\U0001F4F3", "Setting_txtVibration", SettingType::Vibration);
    UiFactory::Button(c, "Language", {0, -65}, {330, 70}, "ButtonBlue", "Setting_txtLanguage",
                      [popup] { popup->OnClickShowPopupSelect(); });
    UiFactory::Button(c, "Backup", {-95, -150}, {180, 66}, "ButtonOrange", "Setting_txtBackup",
                      [popup] { popup->OnButtonBackupPressed(); });
    UiFactory::Button(c, "Restore", {95, -150}, {180, 66}, "ButtonOrange", "Setting_txtRestore",
                      [popup] { popup->OnButtonRestoreDataPressed(); });
    vd::Text* version = PopupLayout::Message(c, "Version", {0, -240}, {300, 36}, 22, "Setting_txtVersion");
    popup->versionText = version->gameObject().GetComponent<vd::LocalizationLabel>();
    popup->updateButton =
        &UiFactory::Button(c, "Update", {150, -240}, {110, 48}, "ButtonGreen", "Setting_txtUpdate", [popup] {
             popup->OnClickUpdateButton();
         })->gameObject();
    vd::Image* block = UiFactory::Panel(c, "Block", {0, 0}, frame, "", {0, 0, 0, 0.3f});
    popup->block = &block->gameObject();
    return popup;
}
