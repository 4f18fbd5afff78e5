// Base of every modal window of the game (win and lose screens, the world map,
// skins, rewards...). The PopupController owns one instance of each kind and
// shows, covers, uncovers and closes them as a stack; a popup never shows
// itself. It grows into view (or shrinks from twice its size) on unscaled
// time, so it animates while the game is paused, and hides at once. Concrete
// popups fill their content in BeforeShow, as the same instance is reused.
#pragma once

#include <any>
#include <functional>

#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Graphics.h"
#include "platform/Transform.h"
#include "ui/ShowAction.h"

class PopupController;

class Popup : public vd::Component {
public:
    vd::Transform* container = nullptr;  // the panel the show animation scales
    float duration = 0.2f;
    vd::Ease ease = vd::Ease::OutBack;
    bool isAnimScaleDown = false;  // start at twice the size, opaque, and shrink to 1
    ShowAction showAction = ShowAction::DoNothing;
    vd::Canvas* canvas = nullptr;
    vd::CanvasGroup* canvasGroup = nullptr;
    PopupController* controller = nullptr;
    std::any data;

    // Asks the owner to close this popup (the close buttons call it).
    virtual void Close();
    // Stores the data, fills the content and runs the show animation.
    virtual void Show(std::any data);
    virtual void AfterInstantiate() {}
    virtual void BeforeShow() {}
    virtual void AfterShown() {}
    virtual void BeforeDismiss() {}
    virtual void AfterDismissed() {}
    virtual void BeforePause() {}
    virtual void AfterPaused() {}
    virtual void BeforeResume() {}
    virtual void AfterResumed() {}

    // Takes the popup's canvas and group, remembers the owner and starts hidden.
    void Initialize(PopupController* c);
    void SetOrder(int order);
    // Visible again at once, without animation.
    void Resume(std::any data);
    // Hides at once (the flag is kept for callers; hiding never animates), then deactivates.
    void Dismiss(bool animated);
    // Hides at once but stays active and on the stack.
    void Pause(bool animated);
    void ShowAnim(std::function<void()> onCompleted, bool isShowAnim);
    void HideAnim(std::function<void()> onCompleted);
    // The popup's own tweens, killed by ShowAnim and HideAnim.
    const void* TweenTarget() const { return this; }

protected:
    void OnDestroy() override;
};
