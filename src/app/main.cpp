// The valdrune executable: the game for players (no command) and the commands for
// designers and testers (each registered from its own file, see AppCommand.h).
#include <iostream>
#include <string>

#include "app/AppCommand.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Vibration.h"

namespace {
// Applies the global options; returns an exit code other than 0 on bad input.
int ApplyContext(const AppContext& ctx) {
    if (!ctx.dataDir.empty()) vd::Paths::SetDataDir(ctx.dataDir);
    if (auto err = vd::Paths::EnsureDataDir()) {
        std::cerr << "valdrune: " << *err << "\n";
        return 2;
    }
    vd::Log::SetFile(vd::Paths::DataFile("valdrune.log"));
    if (!ctx.clock.empty())
        if (auto err = vd::Clock::Configure(ctx.clock)) {
            std::cerr << "valdrune: --clock: " << *err << "\n";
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
    app.add_option("--data-dir", ctx.dataDir, "where the player's data is kept");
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
    if (const int code = ApplyContext(ctx)) return code;
    for (auto& [sub, run] : runs)
        if (sub->parsed()) return run ? run() : 0;
    return RunGame(ctx);
}
