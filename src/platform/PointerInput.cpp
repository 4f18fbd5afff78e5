#include "platform/PointerInput.h"

#include <map>

#include "platform/Camera.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/UiRaycaster.h"

namespace vd {

namespace {
std::map<const GameHost*, PointerInput*>& Inputs() {
    static std::map<const GameHost*, PointerInput*> inputs;
    return inputs;
}
int Depth(const GameObject* o) {
    int d = 0;
    for (const Transform* t = o->transform().parent(); t; t = t->parent()) ++d;
    return d;
}
template <typename H>
H* HandlerUp(GameObject* start, GameObject** owner = nullptr) {
    for (GameObject* o = start; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = ComponentCast<H>(c.get())) {
                if (owner) *owner = o;
                return h;
            }
        }
    }
    return nullptr;
}
// The object that handles any pointer event, walking up from the hit object.
GameObject* EventTarget(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() &&
                (ComponentCast<IPointerDownHandler>(c.get()) || ComponentCast<IPointerUpHandler>(c.get()) ||
                 ComponentCast<IPointerEnterHandler>(c.get()) || ComponentCast<IPointerExitHandler>(c.get())))
                return o;
    return nullptr;
}
}  // namespace

PointerInput::PointerInput(GameHost& host) : host_(host) {
    Inputs()[&host] = this;
    host.AddSystem(this);
}

PointerInput::~PointerInput() {
    host_.RemoveSystem(this);
    auto it = Inputs().find(&host_);
    if (it != Inputs().end() && it->second == this) Inputs().erase(it);
}

PointerInput* PointerInput::Current() {
    if (!GameHost::HasCurrent()) return nullptr;
    auto it = Inputs().find(&GameHost::Current());
    return it == Inputs().end() ? nullptr : it->second;
}

void PointerInput::SetPointer(Vec2 screen, bool down) {
    // A press is kept for the next frame even when the release comes before it (a quick click
    // or tap between two frames), so that it is not lost.
    if (down && !rawDown_) {
        pressLatched_ = true;
        latchedAt_ = screen;
    }
    raw_ = screen;
    rawDown_ = down;
}

GameObject* PointerInput::Raycast(Vec2 screen) const {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    const Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    GameObject* best = nullptr;
    int bestDepth = -1;
    for (Collider2D* c : Physics2D::OverlapPointAll(world.xy(), ~0, false)) {
        GameObject* o = &c->gameObject();
        const int d = Depth(o);
        if (d >= bestDepth) {
            best = o;
            bestDepth = d;
        }
    }
    return best;
}

void PointerInput::BeforeUpdate(double, double unscaledDt) {
    // A press made since the last frame is taken where it was pressed, even when the pointer
    // has moved on (a quick drag's first moves arrive with the press) or was already released
    // (the release then follows on the next frame); the moves count from the next frame.
    // A finger lifted and put down again since the last frame (a release the window missed,
    // a quick second click): this frame lifts it where it was, the next one presses anew.
    const bool relift = pressLatched_ && wasDown_;
    // A finger let go after moving since the last frame (a quick flick, whose last moves and
    // release arrive together): this frame still holds it where it was let go, so that the
    // drag sees those moves; the release follows on the next frame.
    const bool heldForMoves = !relift && !rawDown_ && !pressLatched_ && wasDown_ && !(raw_ == finger_.screenPosition);
    const bool down = !relift && (rawDown_ || pressLatched_ || heldForMoves);
    const Vec2 at = relift ? finger_.screenPosition : pressLatched_ ? latchedAt_ : raw_;
    if (!relift) pressLatched_ = false;
    finger_.lastScreenPosition = finger_.set ? finger_.screenPosition : at;
    finger_.screenPosition = at;
    const bool pressed = down && !wasDown_;
    const bool released = !down && wasDown_;
    wasDown_ = down;
    sinceRelease_ = released ? 0 : sinceRelease_ + unscaledDt;
    if (pressed) {
        finger_.lastScreenPosition = at;
        finger_.startedOverGui = overGui_ && overGui_(at);
    }
    finger_.set = down;

    PointerEventData e{at, pressPosition_, press_};
    // The scene under a pointer that stands still is looked at again only a few times a second.
    const bool moved = !(at == lastRaycastAt_);
    if (moved || pressed || released || ++framesSinceRaycast_ >= 6) {
        framesSinceRaycast_ = 0;
        lastRaycastAt_ = at;
        // Interface elements take the pointer before the world's colliders.
        const UiHit ui = UiRaycaster::Raycast(at);
        lastOverUi_ = ui.object != nullptr;
        lastTarget_ = ui.object ? (ui.interactable ? TargetOf(ui.object) : nullptr) : TargetOf(Raycast(at));
        lastTargetUi_ = ui.object != nullptr;
    }
    if (pressed && lastOverUi_) finger_.startedOverGui = true;
    // A finger that began over a control leaves the world alone until it is lifted.
    GameObject* target = finger_.startedOverGui && down && !lastTargetUi_ ? nullptr : lastTarget_;
    if (target != hover_) {
        // The exit goes to the handler found when the pointer came in, even if the object under
        // it has moved elsewhere in the tree since (the dragged hero changes rooms).
        if (exitOwner_ && exitOwner_->activeInHierarchy())
            if (auto* h = HandlerUp<IPointerExitHandler>(exitOwner_)) h->OnPointerExit(e);
        hover_ = target;
        exitOwner_ = nullptr;
        if (hover_) {
            if (auto* h = HandlerUp<IPointerEnterHandler>(hover_)) h->OnPointerEnter(e);
            HandlerUp<IPointerExitHandler>(hover_, &exitOwner_);
        }
    }
    if (pressed) {
        pressPosition_ = at;
        press_ = upOwner_ = nullptr;
        if (target) {
            GameObject* owner = nullptr;
            if (auto* h = HandlerUp<IPointerDownHandler>(target, &owner)) {
                press_ = owner;
                // The release goes to the handler found now, wherever the pressed object has
                // moved in the tree by then.
                upOwner_ = nullptr;
                HandlerUp<IPointerUpHandler>(owner, &upOwner_);
                h->OnPointerDown(PointerEventData{at, at, owner});
            }
        }
    }
    if (released) {
        GameObject* pressed_ = press_;
        GameObject* up = upOwner_;
        press_ = upOwner_ = nullptr;
        releaseRetakable_ = pressed_ && !finger_.startedOverGui;
        if (pressed_ && up && up->activeInHierarchy())
            if (auto* h = HandlerUp<IPointerUpHandler>(up))
                h->OnPointerUp(PointerEventData{at, pressPosition_, pressed_});
    }
}

GameObject* PointerInput::TargetOf(GameObject* hit) {
    // Which object handles a hit depends only on the tree and on which objects and components
    // are switched on, and every change of those moves the tree version on.
    const uint64_t version = GameObject::treeVersion();
    if (hit != targetHit_ || version != targetVersion_) {
        targetHit_ = hit;
        targetVersion_ = version;
        targetOfHit_ = EventTarget(hit);
    }
    return targetOfHit_;
}

void PointerInput::RetakeClickHeldBack() {
    if (wasDown_ || rawDown_ || pressLatched_ || !releaseRetakable_ || sinceRelease_ > 0.2) return;
    pressLatched_ = true;
    latchedAt_ = pressPosition_;
    releaseRetakable_ = false;
}

void PointerInput::OnObjectRemoved(const GameObject* object) {
    if (hover_ == object) hover_ = nullptr;
    if (exitOwner_ == object) exitOwner_ = nullptr;
    if (lastTarget_ == object) lastTarget_ = nullptr;
    if (press_ == object) press_ = nullptr;
    if (upOwner_ == object) upOwner_ = nullptr;
}

// --- ScriptedPointer -----------------------------------------------------------------

Vec2 ScriptedPointer::WorldToScreen(Vec3 world) {
    Camera* cam = Camera::main();
    if (!cam) return world.xy();
    return cam->WorldToScreenPoint(world).xy();
}

void ScriptedPointer::Press(Vec2 screen) {
    at_ = screen;
    down_ = true;
    input_.SetPointer(at_, true);
    host_.Step(dt_);
}
void ScriptedPointer::PressWorld(Vec3 world) { Press(WorldToScreen(world)); }

void ScriptedPointer::MoveTo(Vec2 screen, int frames) {
    if (frames < 1) frames = 1;
    const Vec2 from = at_;
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        at_ = {from.x + (screen.x - from.x) * t, from.y + (screen.y - from.y) * t};
        input_.SetPointer(at_, down_);
        host_.Step(dt_);
    }
}
void ScriptedPointer::MoveToWorld(Vec3 world, int frames) { MoveTo(WorldToScreen(world), frames); }

void ScriptedPointer::Release() {
    down_ = false;
    input_.SetPointer(at_, false);
    host_.Step(dt_);
}

void ScriptedPointer::DragWorld(Vec3 from, Vec3 to, int frames) {
    PressWorld(from);
    MoveToWorld(to, frames);
    Release();
}

void ScriptedPointer::TapWorld(Vec3 world) {
    PressWorld(world);
    Release();
}

}  // namespace vd
