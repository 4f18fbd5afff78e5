// The in-level notice of a completed daily quest: it slides in from the left
// edge with the quest's icon and progress, waits, slides out and removes
// itself; pressing it opens the quests window. NotiQuestController, one per
// game scene, takes the quest the catalogue reports as completed, and shows its
// notice a tenth of a second later if the level is being played (the game
// scene tells it how to know), or when the next level's opening fade ends; a
// notice is shown once per quest and never before the third level. A level
// preview (a designer's look at a level's first screen) shows none.
#pragma once

#include <functional>

#include "data/DailyQuestResources.h"
#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Sequence.h"
#include "platform/Singleton.h"
#include "platform/Text.h"

class NotiQuest : public vd::Component {
public:
    vd::Image* icon = nullptr;
    vd::Text* title = nullptr;
    vd::Text* number = nullptr;
    int startValueX = -270;  // local x out of view
    int endValueX = 270;     // local x in view
    float duration = 0.3f;
    float delay = 2;

    void Init(const DailyQuestDayItem& item);
    void MoveIn();
    void MoveOut();
    void OnClick();

protected:
    void OnDestroy() override;

private:
    vd::TweenPtr sequence_;
};

class NotiQuestController : public vd::Component, public vd::Singleton<NotiQuestController> {
public:
    // Builds one notice under `parent` (the notice's template: the copy is made where it says).
    std::function<NotiQuest*(vd::Transform& parent)> notiQuest;
    vd::Transform* parent = nullptr;
    // The quest waiting to be announced.
    DailyQuestDayItem* item = nullptr;
    // Whether a level is being played now (none is when absent).
    std::function<bool()> levelPlaying;

    // Creates the controller under a screen canvas of the game scene.
    static NotiQuestController* Build(vd::Transform& canvas, std::function<bool()> levelPlaying = {});

    void Save(DailyQuestDayItem* quest) { item = quest; }
    void Show();

    // While set, no notice is shown (the quest stays unannounced): a level preview's first
    // screen is the level alone.
    static bool& Silenced();

protected:
    void Awake() override;
};
