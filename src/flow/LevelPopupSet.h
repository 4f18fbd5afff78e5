// The windows of the level flow, built in code and owned by one popup
// controller that lives for the whole run: the win and lose screens. It is the
// LevelPopups the level flow talks to, with the rating request and the quest
// notice; the world map comes from the meta game's windows.
#pragma once

#include "platform/Component.h"
#include "ui/LevelPopups.h"
#include "ui/PopupController.h"

class LevelPopupSet : public vd::Component, public LevelPopups {
public:
    // Creates the controller with its popups, kept across scene changes, and connects it.
    static LevelPopupSet* Install();
    PopupController* popups = nullptr;

    void DismissAll() override;
    void ShowWin() override;
    void ShowLose() override;
    void ShowRate() override;
    void ShowWorld() override;
    // A quest notice asked for while a window is open (the rating request, say) waits until the
    // windows are gone: the two never arrive together.
    void ShowQuestNotice() override;

protected:
    void Awake() override;

private:
    bool questNoticeWaiting_ = false;
};
