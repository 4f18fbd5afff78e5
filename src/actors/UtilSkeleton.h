// The skeletal-animation helpers of the game's utilities: start an animation
// on track 0 (a world figure is not restarted when it already plays that
// animation; a UI figure always is), put on skins and the hero's combined
// skin of worn attachments, find a figure beside a component and subscribe to
// its notices once its animation state exists.
#pragma once

#include <string>
#include <vector>

#include "level/LevelTypes.h"
#include "platform/SkeletonAnimation.h"

// The connections of one subscription, kept by the subscriber: the handlers stay
// connected while it lives (or until Disconnect).
struct SkeletonSubscription {
    vd::Connection start, event, complete, end;
    void Disconnect() {
        for (vd::Connection* c : {&start, &event, &complete, &end}) c->Disconnect();
    }
};

class UtilSkeleton {
public:
    static void Play(vd::SkeletonAnimation* skeleton, const std::string& nameAnimation, bool isLoop);
    // Sets the skin and resets the slots; with `startIdle` (outside the game scene, where the
    // level plays its own animations) also starts the figure's idle.
    static void ChangeSkin(vd::SkeletonAnimation* skeleton, const std::string& skinName, EUnitType characterType,
                           bool startIdle);
    static void ChangeSkin2(vd::SkeletonAnimation* skeleton, const std::string& skinName, EUnitType characterType);
    // A combined skin "skin" of the named attachment skins (in order) and then the hero skin.
    static void ChangeSword(vd::SkeletonAnimation* skeleton, const std::vector<std::string>& swordNames,
                            const std::string& heroSkin);
    // The animated figure on the component's object (the UI one when both exist), or nullptr.
    static vd::SkeletonAnimation* GetAnimationInterfaces(const vd::Component& component);
    // Waits (as a routine of `owner`) until the figure has its state, then connects the handlers
    // and hands their connections to `subscription`. A null figure logs an error.
    static void SubscribeEvents(vd::Component& owner, vd::SkeletonAnimation* holder,
                                vd::AnimationState::EntryHandler onStart, vd::AnimationState::EventHandler onEvent,
                                vd::AnimationState::EntryHandler onComplete, vd::AnimationState::EntryHandler onEnd,
                                SkeletonSubscription* subscription);
};
