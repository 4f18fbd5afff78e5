// The looping hand of the in-level tutorial: it presses (its press animation,
// then the press effect), drags from StartObject to EndObject while arrows
// grow along the path, and starts over. HandLoop is the loop itself, shared
// with the first level's tutorial; OnboardingHand runs it on its own as part
// of a hint. TutorialAnchor puts a hint's start or end point over the hero or
// over the room the player should choose, once the level stands.
#pragma once

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Tween.h"

class LevelMap;

class HandLoop {
public:
    vd::Transform* StartObject = nullptr;
    vd::Transform* EndObject = nullptr;
    vd::SkeletonAnimation* HandObject = nullptr;
    std::string HandAnim = "Press";
    float duration = 1;
    vd::GameObject* FX = nullptr;
    vd::RectTransform* Arrows = nullptr;
    vd::Vec2 sizeDelta{};
    vd::TweenPtr sequence;

    // Takes the parts not yet set from the children of `root` named StartObject, EndObject, Hand (with FX),
    // Arrows.
    void FindParts(vd::Transform& root);
    // Saves the arrows' full size and folds them to nothing.
    void SaveArrows();
    // Press, drag, and again, until Stop.
    void Press();
    // Cancels the pending step and every tween of the hand and the arrows.
    void Stop();
    int Presses() const { return presses_; }

private:
    void Drag();
    vd::Connection listener_;  // the press animation's complete handler
    int presses_ = 0;
};

class OnboardingHand : public vd::Component {
public:
    HandLoop hand;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool started_ = false;
};

class TutorialAnchor : public vd::Component {
public:
    enum class Target { Hero, BestRoom };
    Target target = Target::Hero;
    // The level's hint for this step: the room (counted from 0 in the enemy tower's list)
    // that starts a winning order; -1 when the level names none.
    int hint = -1;

protected:
    // Follows its target every frame: the best room changes as the hero clears rooms.
    void Update() override;

private:
    LevelMap* level_ = nullptr;  // the level the anchor's tutorial belongs to, found on the first frame
};

// Lays the tutorial's growing arrows along the drag path: from the start anchor,
// turned towards the end anchor, their full length stretched to the distance
// between the two (the hand loop grows them from nothing to that full length).
class ArrowPath : public vd::Component {
public:
    vd::Transform* from = nullptr;
    vd::Transform* to = nullptr;
    float fullLength = 6;  // the arrows' design length, in their own units

protected:
    // Finds the sibling anchors "StartObject" and "EndObject" when not given.
    void Awake() override;
    void LateUpdate() override;
};
