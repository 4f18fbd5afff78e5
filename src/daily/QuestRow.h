// The look of one row of the quest and achievement lists: the kind's icon,
// its localised title with the target, a progress bar with "3/10", the coin
// bonus, and the claim area (an active claim button once completed, a greyed
// one before, a done mark once claimed) over a background that lights up when
// the goal is reached. DailyQuestItem and AchievementItem fill it.
#pragma once

#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

struct QuestRow {
    vd::GameObject* root = nullptr;
    vd::Image* background = nullptr;
    vd::Image* icon = nullptr;
    vd::Text* title = nullptr;  // localised, parameter VALUE
    vd::Image* progress = nullptr;
    vd::Text* number = nullptr;
    vd::Text* bonus = nullptr;
    vd::GameObject* buttonArea = nullptr;
    vd::GameObject* claimButton = nullptr;
    vd::GameObject* inactiveButton = nullptr;
    vd::GameObject* doneMark = nullptr;

    // Builds a row under `parent` at `at`; the claim button runs `onClaim`.
    static QuestRow Build(vd::Transform& parent, const std::string& name, vd::Vec2 at, std::function<void()> onClaim);

    // What the row shows.
    struct State {
        std::string sprite;
        std::string term;  // the title's term
        int target = 1;
        int current = 0;
        std::string number;  // "3/10"
        int bonus = 0;
        bool completed = false;
        bool claimed = false;
    };
    void Show(const State& s) const;
};
