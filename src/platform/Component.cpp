/*
 * Ties a component's timed work and its enabled flag to the object it sits on. Delayed calls and
 * sequences are made by Tweens and linked to the object, while routines are handed to the current
 * host under this component. Both kinds of work therefore need the component to be attached first.
 */
#include "platform/Component.h"

#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "platform/Tweens.h"

namespace vd {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

TweenPtr Component::After(float seconds, std::function<void()> action, bool unscaled) {
    return Tweens::DelayedCall(seconds, std::move(action), unscaled)->SetLink(gameObject_);
}

SequencePtr Component::MakeSequence() {
    SequencePtr sequence = Tweens::MakeSequence();
    sequence->SetLink(gameObject_);
    return sequence;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyMarked_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Comes before the early return, so a switch is announced even when no hook will run for it.
    GameObject::TreeChanged();
    // During building, on an inactive object or without a host, only the flag changes.
    if (!gameObject_ || gameObject_->building_ || !gameObject_->activeInHierarchy() || !GameHost::HasCurrent()) return;
    if (value) GameHost::Current().WakeComponent(this);
    else GameHost::Current().DisableComponent(this);
}

RoutineId Component::StartRoutineImpl(std::function<Routine()> make) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyMarked_) {
        Log::Warn("Coroutine couldn't be started because the game object '" +
                  (gameObject_ ? gameObject_->name : std::string("?")) + "' is inactive!");
        // Zero stands for no routine; an Invoke refused here drops its action.
        return 0;
    }
    return GameHost::Current().StartRoutine(this, std::move(make));
}

void Component::StopRoutine(RoutineId id) { GameHost::Current().StopRoutine(id); }
void Component::StopAllRoutines() { GameHost::Current().StopRoutinesOf(this); }

RoutineId Component::Invoke(float seconds, std::function<void()> action, bool unscaled) {
    return StartRoutine([seconds, unscaled, action = std::move(action)]() -> Routine {
        // The action lives in the lambda, not in the coroutine's frame, so it survives this wait
        // only because StartRoutine keeps the callable.
        if (unscaled) co_await WaitForSecondsRealtime{seconds};
        else co_await WaitForSeconds{seconds};
        if (action) action();
    });
}

}  // namespace vd
