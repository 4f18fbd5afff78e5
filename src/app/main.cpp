// The valdrune executable: the game for players (no command) and the commands for
// designers and testers (each registered from its own file, see AppCommand.h).
#include <stdlib.h>
#include <unistd.h>

#include <chrono>

#include <filesystem>
#include <iostream>
#include <string>

#include "app/AppCommand.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Vibration.h"

namespace {
// A folder of its own for a tool's run, removed when the run ends: the commands play
// levels and show screens, and what they count and save is not the player's progress.
class ToolDataDir {
public:
    bool Make() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "valdrune-tool-XXXXXX").string();
        if (ec) pattern = "/tmp/valdrune-tool-XXXXXX";
        if (!mkdtemp(pattern.data())) return false;
        path_ = pattern;
        return true;
    }
    const std::string& path() const { return path_; }
    ~ToolDataDir() {
        if (path_.empty()) return;
        vd::Log::SetFile("");
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::string path_;
};

// Applies the global options; returns an exit code other than 0 on bad input.
int ApplyContext(const AppContext& ctx) {
    vd::Log::SetVerbose(ctx.verbose);
    if (!ctx.dataDir.empty()) vd::Paths::SetDataDir(ctx.dataDir);
    if (vd::Status made = vd::Paths::EnsureDataDir(); !made) {
        std::cerr << "valdrune: " << made.error() << "\n";
        return 2;
    }
#ifdef __EMSCRIPTEN__
    // The browser copies the data folder to its storage after each change: the log, which
    // changes all the time, stays outside it (the page's console shows it too).
    vd::Log::SetFile("/tmp/valdrune.log");
#else
    vd::Log::SetFile(vd::Paths::DataFile("valdrune.log"));
#endif
    if (!ctx.clock.empty())
        if (vd::Status clock = vd::Clock::Configure(ctx.clock); !clock) {
            std::cerr << "valdrune: --clock: " << clock.error() << "\n";
            return 2;
        }
    if (ctx.seedGiven) vd::Random::Seed(ctx.seed);
    vd::Vibration::Init();
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Valdrune: drag the hero into the enemy's rooms, beat the lower numbers, rescue the princess."};
    AppContext ctx;
    // Global options may stand before or after the command's name.
    app.fallthrough();
    app.add_option("--data-dir", ctx.dataDir,
                   "where the player's data is kept (commands use a temporary folder unless given)");
    app.add_flag("--verbose", ctx.verbose, "print every log line on the console, not only warnings");
    app.add_option("--clock", ctx.clock, "'real', a date-time 'YYYY-MM-DD HH:MM[:SS]' or an offset like +3d");
    app.add_option_function<uint64_t>(
        "--seed",
        [&](const uint64_t& s) {
            ctx.seed = s;
            ctx.seedGiven = true;
        },
        "seed of every random choice");
    for (AppGlobalOptions* hook : AppGlobalOptions::All()) hook->setup(app, ctx);

    AppRun chosen;
    std::vector<std::pair<CLI::App*, AppRun>> runs;
    for (AppCommand* command : AppCommand::All()) {
        CLI::App* sub = app.add_subcommand(command->name, command->description);
        runs.emplace_back(sub, command->setup(*sub, ctx));
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    AppRun* command = nullptr;
    for (auto& [sub, run] : runs)
        if (sub->parsed()) command = &run;
    ToolDataDir toolDir;
    if (command && ctx.dataDir.empty()) {
        if (!toolDir.Make()) {
            std::cerr << "valdrune: cannot make a temporary data folder; give one with --data-dir\n";
            return 2;
        }
        ctx.dataDir = toolDir.path();
    }
    if (const int code = ApplyContext(ctx)) return code;
    if (command) return *command ? (*command)() : 0;
    // The game draws its backdrops and other chances afresh at each start; the tools (and a
    // game given --seed) repeat theirs.
    if (!ctx.seedGiven)
        vd::Random::Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         static_cast<uint64_t>(::getpid()));
    return RunGame(ctx);
}
