// Command-line commands of the valdrune executable. Each command lives in its own
// file under src/app and registers itself with a static AppCommand object, so
// that adding a command needs no edit of main.cpp:
//
//     static AppCommand play{"play", "play a level headless", [](CLI::App& cmd, AppContext& ctx) {
//         ... add options to cmd ...
//         return [&ctx]() -> int { ... run, return the exit code ... };
//     }};
//
// The global options (--data-dir, --clock, --seed, ...) are parsed and applied
// before a command runs; AppContext carries them.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct AppContext {
    std::string dataDir;
    std::string clock;
    uint64_t seed = 0;
    bool seedGiven = false;
    bool verbose = false;
    // Free-form global settings commands may read (for example "ads" from --ads).
    std::vector<std::string> extra;
};

// What a command does once the command line is parsed; returns the exit code.
using AppRun = std::function<int()>;

struct AppCommand {
    using Setup = std::function<AppRun(CLI::App& command, AppContext& context)>;
    AppCommand(std::string name, std::string description, Setup setup);

    std::string name;
    std::string description;
    Setup setup;

    static std::vector<AppCommand*>& All();
};

// A hook that adds global options (for example --ads) to the top-level command line.
struct AppGlobalOptions {
    using Setup = std::function<void(CLI::App& app, AppContext& context)>;
    explicit AppGlobalOptions(Setup setup);
    Setup setup;
    static std::vector<AppGlobalOptions*>& All();
};

// Runs the game itself (the default when no command is given).
int RunGame(AppContext& context);
// The campaign level (from 1) the game opens straight into, as `art level N` asks; 0: the
// loading screen as a player starts.
int& GameStartLevel();
