/*
 * Implements the life of a popup: Initialize prepares it hidden, Show animates it in, Pause and
 * Resume cover and uncover it, and Dismiss hides and deactivates it. ShowAnim and HideAnim do the
 * visible work for all of these, and the virtual Before and After hooks run around them.
 * Initialize must come first, as both use canvasGroup and container unchecked.
 */
#include "ui/Popup.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "ui/InterstitialHold.h"
#include "ui/PopupController.h"

void Popup::Close() {
    if (controller) controller->Dismiss(this);
}

void Popup::Show(std::any d) {
    // A popup waits for the player: no interstitial covers it.
    InterstitialHold::Hold(this);
    data = std::move(d);
    BeforeShow();
    ShowAnim([this] { AfterShown(); }, true);
}

void Popup::Initialize(PopupController* c) {
    canvas = gameObject().GetComponent<vd::Canvas>();
    if (!canvas) canvas = gameObject().AddComponent<vd::Canvas>();
    canvasGroup = gameObject().GetComponent<vd::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<vd::CanvasGroup>();
    if (!container) container = &transform();
    controller = c;
    canvasGroup->alpha = 0;
    container->SetLocalScale({0, 0, 0});
    AfterInstantiate();
}

void Popup::SetOrder(int order) {
    if (canvas) canvas->sortingOrder = order;
}

// A popup destroyed while open would otherwise leave its hold behind and block interstitials.
void Popup::OnDestroy() { InterstitialHold::Release(this); }

void Popup::Resume(std::any) {
    BeforeResume();
    ShowAnim([this] { AfterResumed(); }, false);
}

// HideAnim calls back at once, so the object is inactive and AfterDismissed has run when this
// returns.
void Popup::Dismiss(bool) {
    InterstitialHold::Release(this);
    BeforeDismiss();
    HideAnim([this] {
        gameObject().SetActive(false);
        AfterDismissed();
    });
}

// The interstitial hold is kept, since a covered popup is still waiting on the stack.
void Popup::Pause(bool) {
    BeforePause();
    HideAnim([this] { AfterPaused(); });
}

void Popup::ShowAnim(std::function<void()> onCompleted, bool isShowAnim) {
    vd::Tweens::Kill(TweenTarget(), true);
    // No button reacts until finish turns this on again.
    canvasGroup->interactable = false;
    gameObject().SetActive(true);
    // Sets the end state outright; Resume relies on it to undo the zero alpha and scale left by
    // Pause.
    auto finish = [this, onCompleted] {
        canvasGroup->alpha = 1;
        container->SetLocalScale({1, 1, 1});
        canvasGroup->interactable = true;
        if (onCompleted) onCompleted();
    };
    if (!isShowAnim) {
        finish();
        return;
    }
    if (isAnimScaleDown) {
        container->SetLocalScale({2, 2, 2});
        canvasGroup->alpha = 1;
    } else {
        vd::Tweens::DOFade(*canvasGroup, 1, duration)
            ->SetTarget(TweenTarget())
            ->SetUpdate(true)
            ->SetLink(&gameObject());
    }
    // The scale tween alone reports completion; the fade has the same duration, and finish sets
    // alpha to 1 anyway.
    vd::Tweens::DOScale(*container, 1, duration)
        ->SetEase(ease)
        ->SetTarget(TweenTarget())
        ->SetUpdate(true)
        ->SetLink(&gameObject())
        ->OnComplete(finish);
}

void Popup::HideAnim(std::function<void()> onCompleted) {
    vd::Tweens::Kill(TweenTarget(), true);
    canvasGroup->interactable = false;
    canvasGroup->alpha = 0;
    container->SetLocalScale({0, 0, 0});
    if (onCompleted) onCompleted();
}
