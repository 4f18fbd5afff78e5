/*
 * Finds the animated figure in Awake, listens to its events from Start until OnDestroy, and passes
 * the two matching event names to the callbacks given through Initialize; other events are
 * ignored.
 */
#include "actors/AttackEventHandle.h"

#include "actors/UtilSkeleton.h"
#include "platform/GameObject.h"

void AttackEventHandle::Initialize(std::function<void()> a, std::function<void()> b) {
    _onAttackAction = std::move(a);
    _onEndAttackAction = std::move(b);
}

void AttackEventHandle::Awake() { skeleton_ = UtilSkeleton::GetAnimationInterfaces(*this); }

void AttackEventHandle::Start() {
    UtilSkeleton::SubscribeEvents(
        *this, skeleton_, {}, [this](vd::TrackEntry& t, const vd::AnimationEvent& e) { HandleEvent(t, e); }, {}, {},
        &subscription_);
}

void AttackEventHandle::HandleEvent(vd::TrackEntry&, const vd::AnimationEvent& e) {
    if (e.name == onAttack) {
        if (_onAttackAction) _onAttackAction();
    } else if (e.name == endAttack) {
        if (_onEndAttackAction) _onEndAttackAction();
    }
}

// The listener captured this, so it must be disconnected before the component goes.
void AttackEventHandle::OnDestroy() { subscription_.Disconnect(); }
