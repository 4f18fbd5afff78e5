// The settings window: the sound, music and vibration switches, the language
// choice, the game's version, and the buttons that back the player's data up
// to the cloud and restore it. Without a network those two say so; with one
// they hand over to the cloud backup's own flow (CloudBackup).
#pragma once

#include "platform/GameObject.h"
#include "platform/LocalizationLabel.h"
#include "ui/Popup.h"

class SettingPopup : public Popup {
public:
    vd::LocalizationLabel* versionText = nullptr;  // "VALUE" is the version
    vd::GameObject* updateButton = nullptr;
    vd::GameObject* block = nullptr;  // keeps taps off the window while a backup runs

    // The message shown when a backup or restore is tried without a network.
    static constexpr const char* kNoConnection = "Please check your connection\nand try again late!";

    static Popup* Make(vd::Transform& parent);

    void OnClickUpdateButton();
    void OnClickShowPopupSelect();
    void OnButtonBackupPressed();
    void OnButtonRestoreDataPressed();
    // The game's page in the store.
    static const char* StoreLink();

protected:
    void BeforeShow() override;

private:
    // False (after showing the connection notice) when the device has no network.
    bool Online();
};
