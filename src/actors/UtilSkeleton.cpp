/*
 * Changes the animation, skin and event handlers of skeleton figures through static helpers that
 * keep no state of their own. The helpers that take a figure leave at once when it is null. An
 * animation state may not exist yet: Play and ChangeSkin then skip the animation, while
 * SubscribeEvents waits for it frame by frame.
 */
#include "actors/UtilSkeleton.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

void UtilSkeleton::Play(vd::SkeletonAnimation* s, const std::string& name, bool loop) {
    if (!s || !s->AnimationStateOrNull()) return;
    // Only the name is compared, so a world figure already playing it keeps its present loop
    // setting even when `loop` differs.
    if (!s->IsUI() && s->CurrentAnimationName() == name) return;
    s->AnimationStateOrNull()->SetAnimation(0, name, loop);
}

void UtilSkeleton::ChangeSkin(vd::SkeletonAnimation* s, const std::string& skinName, EUnitType type, bool startIdle) {
    if (!s) return;
    s->skeleton.SetSkin(skinName);
    s->skeleton.SetSlotsToSetupPose();
    if (!startIdle || !s->AnimationStateOrNull()) return;
    // Stays empty for types other than Princess and Hero, which then get the skin alone. A Hero
    // wearing "Hero21" starts "Idle2", with any other skin "Idle".
    std::string idle;
    if (type == EUnitType::Princess) idle = "Idle2";
    else if (type == EUnitType::Hero) idle = skinName == "Hero21" ? "Idle2" : "Idle";
    if (idle.empty()) return;
    auto entry = s->AnimationStateOrNull()->SetAnimation(0, idle, true);
    // With no mix time the idle cuts in at once instead of blending from the previous animation.
    entry->mixDuration = 0;
}

void UtilSkeleton::ChangeSkin2(vd::SkeletonAnimation* s, const std::string& skinName, EUnitType) {
    if (!s) return;
    s->skeleton.SetSkin(skinName);
    s->skeleton.SetSlotsToSetupPose();
}

void UtilSkeleton::ChangeSword(vd::SkeletonAnimation* s, const std::vector<std::string>& swordNames,
                               const std::string& heroSkin) {
    if (!s) return;
    // Names the figure's animation set does not know are dropped: with {A, B} and B unknown, the
    // parts are A and then the hero skin. Without a set nothing can be checked, so every name goes
    // in.
    vd::Skeleton::Skin combined{"skin", {}};
    const vd::AnimationSet* set = s->set();
    for (const auto& n : swordNames)
        if (!set || set->HasSkin(n)) combined.parts.push_back(n);
    if (!set || set->HasSkin(heroSkin)) combined.parts.push_back(heroSkin);
    s->skeleton.SetSkin(std::move(combined));
    s->skeleton.SetSlotsToSetupPose();
}

vd::SkeletonAnimation* UtilSkeleton::GetAnimationInterfaces(const vd::Component& c) {
    vd::SkeletonAnimation* found = nullptr;
    for (auto* s : c.gameObject().GetComponents<vd::SkeletonAnimation>())
        if (!found || s->IsUI()) found = s;
    return found;
}

void UtilSkeleton::SubscribeEvents(vd::Component& owner, vd::SkeletonAnimation* holder,
                                   vd::AnimationState::EntryHandler onStart, vd::AnimationState::EventHandler onEvent,
                                   vd::AnimationState::EntryHandler onComplete, vd::AnimationState::EntryHandler onEnd,
                                   SkeletonSubscription* subscription) {
    if (!holder) {
        vd::Log::Warn("SubscribeEvents: no animated figure on '" + owner.gameObject().name + "'");
        return;
    }
    // `subscription` is written only after the wait, so the object it points to must still exist
    // by then.
    owner.StartRoutine([holder, onStart, onEvent, onComplete, onEnd, subscription]() -> vd::Routine {
        while (!holder->AnimationStateOrNull()) co_await vd::NextFrame{};
        vd::AnimationState* st = holder->AnimationStateOrNull();
        SkeletonSubscription got;
        if (onStart) got.start = st->OnStart(onStart);
        if (onEvent) got.event = st->OnEvent(onEvent);
        if (onComplete) got.complete = st->OnComplete(onComplete);
        if (onEnd) got.end = st->OnEnd(onEnd);
        if (subscription) *subscription = std::move(got);
    });
}
