// --autoplay: the window game plays a list of room choices by itself in the level
// it opens at, the way a player's finger would, for demonstrations and screenshots.
#include "app/AppCommand.h"
#include "app/MoveList.h"
#include "tools/AutoPlayer.h"

namespace {
AppGlobalOptions autoplayOption{[](CLI::App& app, AppContext&) {
    app.add_option_function<std::string>(
        "--autoplay",
        [](const std::string& text) {
            std::string error;
            if (!MoveList::Parse("--autoplay", text, AutoPlayer::Requested(), error))
                throw CLI::ValidationError(error);
        },
        "room choices the window game plays by itself in its first level, e.g. 1,0 (rooms of the enemy tower "
        "counted from 0, as `play --moves` takes them)");
}};
}  // namespace
