// The online options of the game: --backend URL points it at a shared
// back-end server instead of the one it starts inside itself, --offline runs
// it with no back-end at all, and --online-window NAME opens one of the
// online windows a second after the start (for testers and screenshots).
#include "app/AppCommand.h"
#include "online/OnlineWindowOpener.h"
#include "platform/OnlineSettings.h"

namespace {
AppGlobalOptions onlineOptions{[](CLI::App& app, AppContext&) {
    CLI::Option* backend = app.add_option_function<std::string>(
        "--backend",
        [](const std::string& url) {
            if (vd::Status s = vd::OnlineSettings::Set("backend", url); !s)
                throw CLI::ValidationError("--backend", s.error());
        },
        "address of a shared back-end server (https://HOST[:PORT], or http:// on this machine) instead of the one "
        "started inside the game");
    app.add_flag_callback(
           "--offline", [] { (void)vd::OnlineSettings::Set("backend", "offline"); },
           "run with no back-end: rankings and backup show their offline messages")
        ->excludes(backend);
    std::string names;
    for (const std::string& n : OnlineWindowOpener::Names()) names += (names.empty() ? "" : ", ") + n;
    app.add_option("--online-window", OnlineWindowOpener::Requested(),
                   "online window to open a second after the start: " + names)
        ->check(CLI::IsMember(OnlineWindowOpener::Names()));
}};
}  // namespace
