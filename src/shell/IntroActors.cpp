/*
 * Finds an intro figure's skeleton when it wakes and starts named animations on it, doing nothing
 * when there is no skeleton.
 */
#include "shell/IntroActors.h"

#include "platform/GameObject.h"

void IntroActor::Awake() { skeletonAnimation = gameObject().GetComponent<vd::SkeletonAnimation>(); }

void IntroActor::Play(const std::string& name, bool loop, float mix) {
    if (!skeletonAnimation) return;
    vd::AnimationState* state = skeletonAnimation->AnimationStateOrNull();
    if (!state) return;
    vd::TrackEntryPtr entry = state->SetAnimation(0, name, loop);
    // Zero is a real mix time and is applied; only a negative value leaves the entry alone.
    if (entry && mix >= 0) entry->mixDuration = mix;
}

void HeroIntro::Awake() {
    IntroActor::Awake();
    if (!skeletonAnimation) return;
    // The hero of the intro carries the pollaxe over the first hero look.
    skeletonAnimation->skeleton.SetSkin(vd::Skeleton::Skin{"skin", {"Pollaxe", "Hero1"}});
    skeletonAnimation->skeleton.SetSlotsToSetupPose();
}
