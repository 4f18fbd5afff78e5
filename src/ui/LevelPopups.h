// The windows the level flow opens, as an interface the popup system fills in:
// the win and lose screens, the rating request, the world map, closing every
// window, and the quest notice. Until a popup system is connected the level
// runs without windows (headless play, tests).
#pragma once

#include "platform/Singleton.h"

class LevelPopups : public vd::Singleton<LevelPopups> {
public:
    virtual ~LevelPopups() = default;
    virtual void DismissAll() = 0;
    virtual void ShowWin() = 0;
    virtual void ShowLose() = 0;
    virtual void ShowRate() = 0;
    virtual void ShowWorld() = 0;
    virtual void ShowQuestNotice() = 0;
};
