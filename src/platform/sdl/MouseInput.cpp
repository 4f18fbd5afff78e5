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
    SetHandlers({[&input](Vec2 p) { input.SetPointer(p, true); },
                 [&input](Vec2 p) { input.SetPointer(p, input.down()); },
                 [&input](Vec2 p) { input.SetPointer(p, false); }});
}

Vec2 MouseInput::ToScreen(int windowX, int windowY, const SDL_Rect& view) {
    return {static_cast<float>(windowX - view.x), static_cast<float>(view.h - (windowY - view.y))};
}

bool MouseInput::Handle(const SDL_Event& event, const SDL_Rect& view) {
    const PointerHandlers& h = Stored();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            const SDL_Point p{event.button.x, event.button.y};
            // A press on the letterbox bars is not a touch of the game.
            if (!SDL_PointInRect(&p, &view)) return false;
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
            pressed_ = false;
            position_ = ToScreen(event.button.x, event.button.y, view);
            if (h.release) h.release(position_);
            return true;
        default:
            return false;
    }
}

}  // namespace vd::sdl
