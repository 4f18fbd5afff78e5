#include "platform/sdl/MouseInput.h"

#include "platform/PointerInput.h"

namespace vd::sdl {
namespace {
PointerHandlers& Stored() {
    static PointerHandlers handlers;
    return handlers;
}
}  // namespace

void MouseInput::SetHandlers(PointerHandlers handlers) { Stored() = std::move(handlers); }
const PointerHandlers& MouseInput::Handlers() { return Stored(); }

void MouseInput::Drive(PointerInput& input) {
    // A move keeps the button as it is now, not as the last frame saw it: a press and a move
    // that arrive between two frames must stay a press.
    SetHandlers({[&input](Vec2 p) { input.SetPointer(p, true); },
                 [&input](Vec2 p) { input.SetPointer(p, input.held()); },
                 [&input](Vec2 p) { input.SetPointer(p, false); }});
}

Vec2 MouseInput::ToScreen(int windowX, int windowY, const SDL_Rect& view) {
    return {static_cast<float>(windowX - view.x), static_cast<float>(view.h - (windowY - view.y))};
}

bool MouseInput::Handle(const SDL_Event& event, const SDL_Rect& view) {
    const PointerHandlers& h = Stored();
    // A release the window never saw (let go outside it, or while another window had the
    // mouse) must not leave the finger down: the next press would not count as one.
    auto lift = [&](Vec2 at) {
        pressed_ = false;
        position_ = at;
        if (h.release) h.release(position_);
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            const SDL_Point p{event.button.x, event.button.y};
            // A press outside the game view is not a touch of the game.
            if (!SDL_PointInRect(&p, &view)) return false;
            if (pressed_) lift(position_);
            pressed_ = true;
            position_ = ToScreen(p.x, p.y, view);
            if (h.press) h.press(position_);
            return true;
        }
        case SDL_MOUSEMOTION:
            position_ = ToScreen(event.motion.x, event.motion.y, view);
            if (h.move) h.move(position_);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !pressed_) return false;
            lift(ToScreen(event.button.x, event.button.y, view));
            return true;
        default: return false;
    }
}

void MouseInput::LiftIfReleased() {
    if (!pressed_) return;
    int x = 0, y = 0;
    if (!(SDL_GetGlobalMouseState(&x, &y) & SDL_BUTTON_LMASK)) {
        pressed_ = false;
        if (Stored().release) Stored().release(position_);
    }
}

}  // namespace vd::sdl
