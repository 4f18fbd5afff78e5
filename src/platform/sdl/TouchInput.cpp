#include "platform/sdl/TouchInput.h"

#include <cmath>

#include "platform/sdl/MouseInput.h"

namespace vd::sdl {

bool TouchInput::Handle(const SDL_Event& event, const SDL_Rect& view, int outputWidth, int outputHeight) {
    if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERMOTION && event.type != SDL_FINGERUP) return false;
    const SDL_TouchFingerEvent& f = event.tfinger;
    const int x = static_cast<int>(std::lround(f.x * outputWidth));
    const int y = static_cast<int>(std::lround(f.y * outputHeight));
    const PointerHandlers& h = MouseInput::Handlers();
    switch (event.type) {
        case SDL_FINGERDOWN: {
            // A second finger while one plays is not a second pointer.
            if (finger_) return true;
            const SDL_Point p{x, y};
            // A touch outside the game view is not a touch of the game.
            if (!SDL_PointInRect(&p, &view)) return true;
            finger_ = f.fingerId;
            position_ = MouseInput::ToScreen(x, y, view);
            if (h.press) h.press(position_);
            return true;
        }
        case SDL_FINGERMOTION:
            if (!finger_ || *finger_ != f.fingerId) return true;
            position_ = MouseInput::ToScreen(x, y, view);
            if (h.move) h.move(position_);
            return true;
        default:
            // Lifted or cancelled: the pointer is released where the finger is now.
            if (!finger_ || *finger_ != f.fingerId) return true;
            finger_.reset();
            position_ = MouseInput::ToScreen(x, y, view);
            if (h.release) h.release(position_);
            return true;
    }
}

}  // namespace vd::sdl
