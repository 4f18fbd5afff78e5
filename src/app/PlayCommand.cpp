// `valdrune play`: installs one level in a headless game scene, plays a list of
// room choices as a player would and prints the outcome, for designers and tests.
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/AppCommand.h"
#include "app/MoveList.h"
#include "content/LevelTemplate.h"
#include "content/LevelValidator.h"
#include "data/ResourcesController.h"
#include "level/LevelData.h"
#include "platform/JsonText.h"
#include "platform/Random.h"
#include "tools/HeadlessLevel.h"

namespace {

// The callback at the end binds the command line to a shared PlayOptions and returns a closure
// that hands it to Run. Run checks the options, the move list, the level file and the catalogues
// in that order, then loads a HeadlessLevel and feeds it moves until the list or the level ends. A
// failure on this path goes to stderr and returns 2. A completed run returns 0 whether the level
// was won or not, so a script must read the result from stdout.
struct PlayOptions {
    std::string levelFile;
    // 0 means that --level was not given; the option's range check starts at 1, so a user cannot
    // enter it.
    int level = 0;
    std::string moves;
    uint64_t seed = 0;
    // Tells an explicit --seed 0 from no seed, which the value alone cannot do.
    bool seedGiven = false;
    bool json = false;
};

int Run(const PlayOptions& o) {
    if (o.levelFile.empty() && o.level == 0) {
        std::cerr << "valdrune play: give --level-file FILE.json or --level N\n";
        return 2;
    }
    const vd::Result<std::vector<int>> parsed = MoveList::Parse("--moves", o.moves);
    if (!parsed) {
        std::cerr << "valdrune play: " << parsed.error() << "\n";
        return 2;
    }
    const std::vector<int>& moves = *parsed;
    // Stays empty when only --level is given, and reaches Load that way.
    std::optional<std::string> text;
    if (!o.levelFile.empty()) {
        vd::Result<std::string> read = vd::JsonText::ReadFile(o.levelFile);
        if (!read) {
            std::cerr << "valdrune play: --level-file: " << read.error() << "\n";
            return 2;
        }
        text = std::move(*read);
        // The parsed template serves only the checks in this block and is dropped with it; Load
        // receives the text itself.
        auto level = LevelTemplate::Parse(*text, o.levelFile);
        if (!level) {
            std::cerr << "valdrune play: " << level.error() << "\n";
            return 2;
        }
        // A level that is not sound (a teleport with three ends, say) is refused as
        // `levels check` refuses it, before anything of it is built.
        const auto faults = LevelValidator::StructuralFaults(**level);
        if (!faults.empty()) {
            for (const auto& f : faults) std::cerr << "valdrune play: " << o.levelFile << ": " << f << "\n";
            return 2;
        }
    }
    if (auto used = ResourcesController::UseCatalogueFolder(""); !used) {
        std::cerr << "valdrune play: the game's catalogues cannot be read: " << used.error() << "\n";
        return 2;
    }
    // Comes before Load, so that random draws made while the level is built follow the seed too.
    if (o.seedGiven) vd::Random::Seed(o.seed);
    // The index counts from 0 and the player from 1: --level 12 gives 11. A file without --level
    // gets index 0 and is printed as level 1.
    const int fakeIndex = o.level > 0 ? o.level - 1 : 0;
    HeadlessLevel game;
    if (auto loaded = game.Load(fakeIndex, text); !loaded) {
        std::cerr << "valdrune play: " << loaded.error() << "\n";
        return 2;
    }
    std::vector<HeadlessLevel::MoveResult> results;
    // A refused move is stored with accepted false and play goes on; only an error from Move ends
    // the command. If the level ends after the third of five moves, results holds three and two
    // are reported as not played.
    for (size_t i = 0; i < moves.size() && !game.Ended(); ++i) {
        auto r = game.Move(moves[i]);
        if (!r) {
            std::cerr << "valdrune play: move " << i + 1 << ": " << r.error() << "\n";
            return 2;
        }
        results.push_back(*r);
    }
    game.WaitForControl();
    if (o.json) {
        nlohmann::json out;
        out["result"] = game.Result();
        out["condition"] = ToString(game.Condition());
        out["heroDamage"] = game.HeroDamage();
        out["moves"] = nlohmann::json::array();
        for (const auto& r : results)
            out["moves"].push_back(
                {{"room", r.room}, {"accepted", r.accepted}, {"heroDamageAfter", r.heroDamageAfter}});
        // The key is absent when every move was played. The unsigned subtraction cannot wrap,
        // because results gets at most one entry for each move.
        if (moves.size() > results.size()) out["movesNotPlayed"] = moves.size() - results.size();
        std::cout << out.dump(2) << "\n";
    } else {
        std::cout << "level " << fakeIndex + 1 << ", condition " << ToString(game.Condition()) << "\n";
        for (size_t i = 0; i < results.size(); ++i)
            std::cout << "move " << i + 1 << ": room " << results[i].room << " "
                      << (results[i].accepted ? "accepted" : "refused") << ", hero " << results[i].heroDamageAfter
                      << "\n";
        if (moves.size() > results.size())
            std::cout << moves.size() - results.size() << " move(s) not played: the level had ended\n";
        std::cout << "result: " << game.Result() << ", hero " << game.HeroDamage() << "\n";
    }
    return 0;
}

AppCommand playCommand{"play", "play a level headless from a list of room choices and print the result",
                       [](CLI::App& cmd, AppContext&) -> AppRun {
                           // The parser writes through references into this object after the
                           // callback has returned, so it lives on the heap and the returned
                           // closure keeps it alive.
                           auto o = std::make_shared<PlayOptions>();
                           cmd.add_option("--level-file", o->levelFile, "a level file (JSON) to play");
                           cmd.add_option("--level", o->level, "the campaign level, as the player sees it (from 1)")
                               ->check(CLI::Range(1, 100000));
                           cmd.add_option("--moves", o->moves,
                                          "rooms of the current enemy tower to send the hero to, e.g. 2,0,1");
                           cmd.add_option_function<uint64_t>(
                               "--seed",
                               [o](const uint64_t& s) {
                                   o->seed = s;
                                   o->seedGiven = true;
                               },
                               "seed of every random choice");
                           cmd.add_flag("--json", o->json, "print the outcome as JSON");
                           return [o]() { return Run(*o); };
                       }};

}  // namespace
