// The in-level tutorials. Onboarding guides a level drag by drag: one hint
// per step, shown when the hero waits for the player and hidden at the drop.
// Onboarding1 is the first level's: a hand that drags from the hero to a
// room, then, once the hero is dropped, a short screen on the power numbers
// during which the hero waits. While a tutorial wants the player's attention
// it raises the level's onboarding hold, which keeps the hero from searching;
// it hears the hero's steps through the level's context. Each remembers in the player data that it was finished and is
// never shown again.
#pragma once

#include <vector>

#include "actors/OnboardingHand.h"
#include "platform/Component.h"
#include "platform/Signal.h"
#include "platform/Singleton.h"
#include "platform/Tween.h"

class Onboarding : public vd::Component, public vd::Singleton<Onboarding> {
public:
    std::vector<vd::GameObject*> Rounds;
    int indexRound = 0;
    std::vector<int> hints;  // the room each step points at (-1: none)

    // A tutorial level that was lost teaches again on the replay: its tutorial (and, for the
    // drag, the first level's) counts as not yet done.
    static void ForgetDone(int levelIndex, bool drag);

    // Stored per level: "Onboarding" followed by the level index.
    bool IsDone() const;
    void SetIsDone(bool value);
    // Shows the current step's hint (the hero waits for the player).
    void StartRound();
    // Hides it and moves on (the hero was put into a room); the last step ends the tutorial.
    void EndRound();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool finished_ = false;
};

class Onboarding1 : public vd::Component, public vd::Singleton<Onboarding1> {
public:
    HandLoop hand;
    int hint = -1;  // the room the drag points at (-1: none)
    vd::GameObject *Round1 = nullptr, *Round2 = nullptr;
    vd::GameObject *TextBackgroundHero = nullptr, *TextBackgroundEnemy = nullptr, *Arrow = nullptr, *Text2 = nullptr;
    vd::TweenPtr sequence;

    // Stored once for the game: "Onboarding0".
    bool IsDone() const;
    void SetIsDone(bool value);
    // The power-number screen, shown when the hero is dropped into its first room.
    void ShowRound2();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool round2_ = false;
};
