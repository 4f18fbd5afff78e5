// The mouse as the player's finger: turns SDL mouse events over the game view
// into pointer presses, moves and releases in screen pixels (origin at the
// bottom-left of the game view, the convention of Camera::ScreenToWorldPoint).
// This is the one place where the window meets the engine's pointer path: the
// handlers set here receive exactly what a scripted pointer would send.
#pragma once

#include <SDL.h>

#include <functional>

#include "platform/Math.h"

namespace vd {
class PointerInput;
}

namespace vd::sdl {

struct PointerHandlers {
    std::function<void(Vec2 screen)> press;
    std::function<void(Vec2 screen)> move;
    std::function<void(Vec2 screen)> release;
};

class MouseInput {
public:
    // Where the pointer events go (replaces the previous handlers).
    static void SetHandlers(PointerHandlers handlers);
    static const PointerHandlers& Handlers();
    // Makes the mouse drive the engine's pointer input (press, drag and release as a finger).
    static void Drive(PointerInput& input);

    // Handles one SDL event given the game view's rectangle in window pixels;
    // true when it was a mouse event of the left button or a move.
    bool Handle(const SDL_Event& event, const SDL_Rect& view);
    bool pressed() const { return pressed_; }
    // The window lost the mouse (it left, or focus went elsewhere): a button no longer held
    // counts as released where the pointer was last seen.
    void LiftIfReleased();
    // The last pointer position in game-view pixels (bottom-left origin).
    Vec2 position() const { return position_; }
    // Window pixels to game-view pixels with the origin at the bottom-left.
    static Vec2 ToScreen(int windowX, int windowY, const SDL_Rect& view);

private:
    bool pressed_ = false;
    Vec2 position_;
};

}  // namespace vd::sdl
