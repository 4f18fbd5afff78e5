/*
 * Follows its wheel's ticks from Start on, so `wheel` must be set before then.
 */
#include "daily/LuckySpinHinge.h"

#include "platform/Tweens.h"
#include "ui/SoundController.h"

void LuckySpinHinge::Start() {
    if (wheel) Listen(wheel->ticked, [this] { OnHit(); });
}

void LuckySpinHinge::OnHit() {
    ++hits;
    SoundController::PlayOnceStatic(SoundType::LuckySpinHit);
    // Ends a flick still under way, so each tick starts from the full 14 degrees.
    vd::Tweens::Kill(&transform());
    transform().SetLocalRotationZ(14);
    vd::Tweens::DOLocalRotateZ(transform(), 0, 0.12f)->SetEase(vd::Ease::OutQuad);
}
