// A touch screen as the player's finger: turns SDL's finger events over the game
// view into the same pointer presses, moves and releases as the mouse
// (MouseInput's handlers), so a phone's finger drives exactly what the mouse and
// the tests' scripted pointer drive. One finger plays: the first that touches the
// game view drives the pointer until it lifts; a second finger meanwhile is
// ignored, and a touch the system cancels (a call coming in, a gesture of the
// browser) ends as a release where the finger was last seen.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/Math.h"

namespace vd::sdl {

class TouchInput {
public:
    // Handles one SDL event given the game view's rectangle and the renderer's size in
    // pixels (finger positions come as fractions of the window); true when it was a
    // finger event, whether it moved the pointer or was ignored.
    bool Handle(const SDL_Event& event, const SDL_Rect& view, int outputWidth, int outputHeight);
    // A finger is down and drives the pointer.
    bool active() const { return finger_.has_value(); }
    // The last position of the driving finger in game-view pixels (bottom-left origin).
    Vec2 position() const { return position_; }

private:
    std::optional<SDL_FingerID> finger_;
    Vec2 position_;
};

}  // namespace vd::sdl
