// --autoplay: the window game plays a list of room choices by itself in the level
// it opens at, the way a player's finger would, for demonstrations and screenshots.
#include <utility>

#include "app/AppCommand.h"
#include "app/MoveList.h"
#include "tools/AutoPlayer.h"

namespace {
AppGlobalOptions autoplayOption{[](CLI::App& app, AppContext&) {
    app.add_option_function<std::string>(
        "--autoplay",
        [](const std::string& text) {
            vd::Result<std::vector<int>> moves = MoveList::Parse("--autoplay", text);
            if (!moves) throw CLI::ValidationError(moves.error());
            AutoPlayer::Requested() = std::move(*moves);
        },
        "room choices the window game plays by itself in its first level, e.g. 1,0 (rooms of the enemy tower "
        "counted from 0, as `play --moves` takes them)");
}};
}  // namespace
