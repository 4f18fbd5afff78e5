/*
 * Maps a short name to an action that shows a window or starts a backup or restore, and hands the
 * requested one to the start-up opener. The requested name is one static string that must be
 * filled before InstallIfRequested runs. Listing and lookup read the same table, so a new entry
 * appears in both.
 */
#include "online/OnlineWindowOpener.h"

#include <functional>
#include <utility>

#include "online/CloudBackup.h"
#include "online/LeaderboardController.h"
#include "online/LeaderboardRescuePartyController.h"
#include "online/TGRankController.h"
#include "ui/StartUpOpener.h"

namespace {
const std::vector<std::pair<std::string, std::function<void()>>>& Table() {
    static const std::vector<std::pair<std::string, std::function<void()>>> table = {
        {"leaderboard", [] { LeaderboardController::Get()->Show(); }},
        {"rescue-party", [] { LeaderboardRescuePartyController::Get()->Show(); }},
        {"tg-rank", [] { TGRankController::Get()->Show(); }},
        {"backup", [] { CloudBackup::Start(true); }},
        {"restore", [] { CloudBackup::Start(false); }},
    };
    return table;
}
}  // namespace

std::string& OnlineWindowOpener::Requested() {
    static std::string name;
    return name;
}

std::vector<std::string> OnlineWindowOpener::Names() {
    std::vector<std::string> out;
    for (const auto& [name, open] : Table()) out.push_back(name);
    return out;
}

bool OnlineWindowOpener::Open(const std::string& name) {
    for (const auto& [n, open] : Table())
        if (n == name) {
            // True tells that the name was known, not that the window came up.
            open();
            return true;
        }
    return false;
}

void OnlineWindowOpener::InstallIfRequested() {
    if (Requested().empty()) return;
    // The lambda reads the name when it runs, but the failure text is built here.
    StartUpOpener::Install(
        "OnlineWindowOpener", [] { return Open(Requested()); }, "--online-window: cannot open \"" + Requested() + "\"");
}
