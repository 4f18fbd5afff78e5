/*
 * Shrinks a button while it is pressed and, on release, restores the scale saved at Start, then
 * runs the click only if the pointer is over the button.
 */
#include "ui/ButtonCustom.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "ui/SoundController.h"

void ButtonCustom::Start() { oldScale = transform().localScale(); }

void ButtonCustom::OnPointerDown(const vd::PointerEventData&) {
    if (!canClick) return;
    vd::Tweens::DOScale(transform(), vd::Vec3{0.9f, 0.9f, 0.9f}, 0.01f)->SetEase(vd::Ease::OutQuint)->SetUpdate(true);
}

void ButtonCustom::OnPointerUp(const vd::PointerEventData&) {
    if (!canClick) return;
    // The shrink must be stopped first, or a tween still running could overwrite the restored
    // scale.
    vd::Tweens::Kill(&transform());
    transform().SetLocalScale(oldScale);
    if (!isMoveEnter) return;
    if (onClick) onClick();
    SoundController::PlayOnceStatic(SoundType::ButtonClick);
}

void ButtonCustom::OnPointerEnter(const vd::PointerEventData&) { isMoveEnter = true; }
void ButtonCustom::OnPointerExit(const vd::PointerEventData&) { isMoveEnter = false; }
