// The comparison window of the cloud backup: the level, coins and skins of the
// device and of the server side by side, with an arrow on the right-hand side
// for each value that will go up (green) or down (red), and a message asking
// to confirm before anything is overwritten. Backing up puts the device on the
// left and the server on the right (the side that will change); restoring the
// other way round.
//
// Its data is the array of 11 elements: restore action, save action, message,
// title, server level (int, 0-based), server coins (int), server skin count
// (int), right-hand title, left-hand title, backup flag (bool), log-in
// follow-up action.
#pragma once

#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/Popup.h"

class BackupPopup : public Popup {
public:
    using Action = std::function<void()>;

    vd::Text* txtMessage = nullptr;
    vd::Text* txtTitle = nullptr;
    vd::GameObject* btnOk = nullptr;
    vd::GameObject* btnClose = nullptr;
    vd::Text* txtLevelLeft = nullptr;
    vd::Text* txtCoinLeft = nullptr;
    vd::Text* txtTotalSkinLeft = nullptr;
    vd::Text* txtTitleLeft = nullptr;
    vd::Text* txtLevelRight = nullptr;
    vd::Text* arrowLevelRigth = nullptr;
    vd::Text* txtCoinRight = nullptr;
    vd::Text* arrowCoinRigth = nullptr;
    vd::Text* txtTotalSkinRight = nullptr;
    vd::Text* arrowSkinRigth = nullptr;
    vd::Text* txtTitleRight = nullptr;
    Action _actionOk;
    Action _actionClose;

    void Initialized(Action actionOk, Action actionClose, const std::string& message, const std::string& title,
                     int serverLevel, int serverCoin, int serverTotalSkin, const std::string& titleRight,
                     const std::string& titleLeft, bool isBackup);
    void OnOkButtonPressed();
    void OnCloseButtonPressed();
    void BeforeShow() override;

    // The arrow of one value: +1 green (goes up), -1 red (goes down), 0 hidden.
    static int ArrowFor(int server, int device, bool isBackup);
    // Shows the arrow under the right-hand value with the value it becomes ("▲ Level 12"), so
    // that it reads as the change and not as the larger of the two; hidden for 0.
    static void SetArrow(vd::Text* arrow, int direction, const std::string& becomes);
};
