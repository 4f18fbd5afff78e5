// --open NAME: the game opens one of the daily windows a second after it starts
// (daily reward, quests, achievements, lucky spin, gift code, the kingdom and
// wardrobe windows), so that a tester can look at a given day with --clock without going through the home screen.
#include "app/AppCommand.h"
#include "app/DailyPopupOpener.h"

namespace {
AppGlobalOptions openOption{[](CLI::App& app, AppContext&) {
    std::string names;
    for (const std::string& n : DailyPopupOpener::Names()) names += (names.empty() ? "" : ", ") + n;
    app.add_option("--open", DailyPopupOpener::Requested(), "window to open a second after the start: " + names)
        ->check(CLI::IsMember(DailyPopupOpener::Names()));
}};
}  // namespace
