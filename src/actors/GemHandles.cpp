/*
 * Sends a group's active gems to whoever collects them, once per group. GemHandles gives each gem
 * a longer flight than the one before, and Gems switches off its physics, flies to its new
 * parent's origin and deactivates itself.
 */
#include "actors/GemHandles.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "ui/SoundController.h"

void Gems::Start() {
    _rigid = gameObject().GetComponent<vd::Rigidbody2D>();
    _coll = gameObject().GetComponent<vd::Collider2D>();
}

void Gems::CollectByPlayer(vd::Transform* parent, float duration) {
    // Looked up again because a gem may be collected before its Start has run.
    if (!_rigid) _rigid = gameObject().GetComponent<vd::Rigidbody2D>();
    if (!_coll) _coll = gameObject().GetComponent<vd::Collider2D>();
    // Physics goes off before the flight, or the body would work against the tween.
    if (_rigid) _rigid->SetSimulated(false);
    if (_coll) _coll->SetEnabled(false);
    transform().SetParent(parent, true);
    vd::GameObject* me = &gameObject();
    _tween = vd::Tweens::DOLocalMove(transform(), {0, 0, 0}, duration)->SetEase(vd::Ease::Linear)->OnComplete([me] {
        me->SetActive(false);
    });
}

void GemHandles::Awake() {
    if (gems.empty()) gems = gameObject().GetComponentsInChildren<Gems>(true);
}

void GemHandles::Collect(IUnit* affectTarget) {
    if (_flagCollectGem || !affectTarget) return;
    _flagCollectGem = true;
    vd::Transform* destination = &affectTarget->ThisObject()->transform();
    int n = 0;
    for (Gems* g : gems) {
        if (!g || !g->gameObject().activeSelf()) continue;
        // n counts only the gems that fly, so inactive ones leave no gap: with the defaults the
        // flights last 0.5, 0.6, 0.7 s and so on.
        g->CollectByPlayer(destination, duration + static_cast<float>(n) * durationIncreasePerGem);
        ++n;
    }
    SoundController::PlayOnceStatic(SoundType::CoinMove);
}
