// Pointer input on colliders, and the finger the drag components read. One
// pointer (the mouse in the window, the finger on a phone, a ScriptedPointer
// in tests and tools) is fed in screen pixels with SetPointer. Before the
// components' Update the system finds the solid collider under the pointer
// (the deepest object in the hierarchy wins; triggers are ignored) and sends
// enter and exit to the first handler up its parent chain, press to the press
// handler, and release to the object that took the press. It also keeps the
// Finger: its screen position, its movement since the last frame and whether
// it began over an interface control, for finger selection and dragging.
// Interface elements (UiRaycaster) are looked at first: a picture on a screen
// canvas hides the colliders behind it, and a press that lands on one marks
// the finger as started over the interface, so the drag leaves it alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/FrameSystem.h"
#include "platform/Math.h"

namespace vd {

class GameHost;
class GameObject;
class Transform;

struct PointerEventData {
    Vec2 position;       // screen pixels
    Vec2 pressPosition;  // where the press began
    GameObject* pointerPress = nullptr;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};

// The finger as the gesture components see it.
struct Finger {
    int index = 0;
    bool set = false;  // down this frame
    bool startedOverGui = false;
    Vec2 screenPosition;
    Vec2 lastScreenPosition;
    Vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
};

class PointerInput : public FrameSystem {
public:
    explicit PointerInput(GameHost& host);
    ~PointerInput() override;
    // The input of the current host, or nullptr when none was created.
    static PointerInput* Current();

    // The raw pointer, in screen pixels (origin bottom-left).
    void SetPointer(Vec2 screen, bool down);
    Vec2 position() const { return finger_.screenPosition; }
    bool down() const { return finger_.set; }
    // Whether the raw pointer is held now (fed since the last frame, not yet seen by the game).
    bool held() const { return rawDown_; }
    const Finger& finger() const { return finger_; }
    // Decides whether a screen point is over an interface control (the UI layer sets it).
    void SetOverGuiTest(std::function<bool(Vec2)> test) { overGui_ = std::move(test); }
    // While off, no finger reaches the gesture components (the game's touch-input switch);
    // presses and releases on colliders still arrive.
    bool fingersEnabled = true;
    // The object whose collider is under the screen point, or nullptr.
    GameObject* Raycast(Vec2 screen) const;
    // A hold that kept the world from acting on the player's taps has just lifted (the level's
    // opening fade): a click on the world let go in the hold's last moments (a fifth of a
    // second) is played again where it was pressed, its press on the next frame and its release
    // on the one after, so that it acts now. A finger still down needs nothing: its release
    // comes after the hold. Clicks on interface controls are never played again (they acted).
    void RetakeClickHeldBack();

    void BeforeUpdate(double dt, double unscaledDt) override;
    void OnObjectRemoved(const GameObject* object) override;

private:
    // The object that handles pointer events for a hit (itself or the nearest parent with a
    // handler), kept until the object tree changes.
    GameObject* TargetOf(GameObject* hit);

    GameHost& host_;
    Vec2 raw_{};
    bool rawDown_ = false;
    bool wasDown_ = false;
    bool pressLatched_ = false;  // pressed since the last frame (and maybe already released)
    Vec2 latchedAt_{};
    Finger finger_;
    GameObject* hover_ = nullptr;
    GameObject* exitOwner_ = nullptr;  // the object whose handler gets the pointer's exit from hover_
    GameObject* press_ = nullptr;
    GameObject* upOwner_ = nullptr;  // the object whose handler gets the release of press_
    GameObject* lastTarget_ = nullptr;
    bool lastTargetUi_ = false;  // lastTarget_ is an interface element
    bool lastOverUi_ = false;    // the last look found an interface element under the pointer
    Vec2 lastRaycastAt_{-1e9f, -1e9f};
    int framesSinceRaycast_ = 0;
    GameObject* targetHit_ = nullptr;  // the hit TargetOf last looked at, and at which tree version
    uint64_t targetVersion_ = 0;
    GameObject* targetOfHit_ = nullptr;
    Vec2 pressPosition_{};
    double sinceRelease_ = 1e9;      // unscaled seconds since the finger was last lifted
    bool releaseRetakable_ = false;  // that press went to something in the world
    std::function<bool(Vec2)> overGui_;
};

// Drives the pointer like a player's finger, frame by frame, through the same path.
class ScriptedPointer {
public:
    ScriptedPointer(GameHost& host, PointerInput& input, double dt = 1.0 / 60.0)
        : host_(host), input_(input), dt_(dt) {}
    // Presses at a screen point (or a world point, through the main camera) and steps one frame.
    void Press(Vec2 screen);
    void PressWorld(Vec3 world);
    // Moves the pressed (or hovering) pointer to the point in `frames` even steps, one frame each.
    void MoveTo(Vec2 screen, int frames = 10);
    void MoveToWorld(Vec3 world, int frames = 10);
    // Releases where the pointer is and steps one frame.
    void Release();
    // Press, move and release in one go.
    void DragWorld(Vec3 from, Vec3 to, int frames = 10);
    void TapWorld(Vec3 world);
    static Vec2 WorldToScreen(Vec3 world);

private:
    // The object that handles pointer events for a hit (itself or the nearest parent with a
    // handler), kept until the object tree changes.
    GameObject* TargetOf(GameObject* hit);

    GameHost& host_;
    PointerInput& input_;
    double dt_;
    Vec2 at_{};
    bool down_ = false;
};

}  // namespace vd
