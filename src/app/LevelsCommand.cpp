// `valdrune levels check [DIR]`: checks every level file of a folder (the
// shipped campaign by default) for structural faults, proves each level
// winnable by playing it headless, prints one row per level and exits
// non-zero when any level has a fault or cannot be won.
#include <iostream>

#include "app/AppCommand.h"
#include "app/ContactSheet.h"
#include "app/CurveChart.h"
#include "app/WindowSettings.h"
#include "data/ResourcesController.h"
#include "platform/JsonText.h"
#include "platform/Paths.h"
#include "tools/CampaignCheck.h"
#include "tools/CurveRules.h"
#include "tools/LevelGenerator.h"

namespace {

struct LevelsOptions {
    std::string dir;
    std::string rules;  // a curve rules file (default: the shipped one, for the shipped campaign)
    std::string png;    // levels curve: the PNG to draw the curve into
    int maxOrders = LevelSolver::Options{}.maxOrders;
    int maxMoves = LevelSolver::Options{}.maxMoves;
    double dt = 1.0 / 60.0;
};

int RunCheck(const LevelsOptions& o, bool curve) {
    if (auto used = ResourcesController::UseCatalogueFolder(""); !used) {
        std::cerr << "valdrune levels check: the game's catalogues cannot be read: " << used.error() << "\n";
        return 2;
    }
    CampaignCheck::Options options;
    options.wholeCampaign = o.dir.empty();
    options.dir = o.dir.empty() ? vd::Paths::Asset("levels") : o.dir;
    options.solver.maxOrders = o.maxOrders;
    options.solver.maxMoves = o.maxMoves;
    options.solver.dt = o.dt;
    options.curveRules = !o.rules.empty() ? o.rules : o.dir.empty() ? vd::Paths::Asset("levels/curve_rules.json") : "";
    std::vector<int> worlds;
    if (!options.curveRules.empty()) {
        auto rules = CurveRules::Read(options.curveRules);
        if (!rules) {
            std::cerr << "valdrune levels: " << rules.error() << "\n";
            return 2;
        }
        worlds = rules->worlds;
    }
    const auto report = CampaignCheck::Run(options);
    if (!curve) {
        CampaignCheck::PrintTable(report, std::cout);
        return report.Passed() ? 0 : 1;
    }
    CampaignCheck::PrintCurve(report, worlds, std::cout);
    if (!o.png.empty())
        if (auto drawn = DrawCurvePng(report, worlds, o.png); !drawn) {
            std::cerr << "valdrune levels curve: " << drawn.error() << "\n";
            return 1;
        }
    return report.curveFaults.empty() ? 0 : 1;
}

// "30-50" or "40" (a band of one score).
bool ParseBand(const std::string& text, double& lo, double& hi) {
    const size_t dash = text.find('-');
    try {
        size_t used = 0;
        lo = std::stod(text.substr(0, dash), &used);
        if (used != (dash == std::string::npos ? text.size() : dash)) return false;
        hi = dash == std::string::npos ? lo : std::stod(text.substr(dash + 1), &used);
        if (dash != std::string::npos && used != text.size() - dash - 1) return false;
    } catch (const std::exception&) {
        return false;
    }
    return lo >= 0 && hi <= 100 && lo <= hi;
}

int RunSheet(const LevelsOptions& o, int from, int to, const std::string& png, int width, int height) {
    if (auto used = ResourcesController::UseCatalogueFolder(""); !used) {
        std::cerr << "valdrune levels sheet: the game's catalogues cannot be read: " << used.error() << "\n";
        return 2;
    }
    if (to < from) {
        std::cerr << "valdrune levels sheet: --to " << to << " comes before --from " << from << "\n";
        return 2;
    }
    CampaignCheck::Options options;
    options.wholeCampaign = false;
    options.dir = o.dir.empty() ? vd::Paths::Asset("levels") : o.dir;
    options.curveRules = !o.rules.empty() ? o.rules : o.dir.empty() ? vd::Paths::Asset("levels/curve_rules.json") : "";
    std::vector<int> worlds;
    if (!options.curveRules.empty())
        if (auto rules = CurveRules::Read(options.curveRules)) worlds = rules->worlds;
    const auto report = CampaignCheck::Run(options);
    std::vector<SheetLevel> levels;
    for (const auto& row : report.rows) {
        if (row.number < from || row.number > to) continue;
        SheetLevel s;
        s.number = row.number;
        s.score = row.solved.won ? row.score : -1;
        if (auto text = vd::JsonText::ReadFile(options.dir + "/" + row.file))
            if (auto parsed = LevelTemplate::Parse(*text, row.file)) s.level = *parsed;
        levels.push_back(std::move(s));
    }
    if (levels.empty()) {
        std::cerr << "valdrune levels sheet: no level from " << from << " to " << to << " in " << options.dir << "\n";
        return 1;
    }
    if (auto drawn = DrawContactSheet(levels, worlds, png, width, height); !drawn) {
        std::cerr << "valdrune levels sheet: " << drawn.error() << "\n";
        return 1;
    }
    std::cout << levels.size() << " levels drawn into " << png << "\n";
    return 0;
}

int RunGenerate(const LevelGenerator::Options& o, const std::string& out) {
    if (auto used = ResourcesController::UseCatalogueFolder(""); !used) {
        std::cerr << "valdrune levels generate: the game's catalogues cannot be read: " << used.error() << "\n";
        return 2;
    }
    auto outcome = LevelGenerator::Generate(o);
    if (!outcome) {
        std::cerr << "valdrune levels generate: " << outcome.error() << "\n";
        return 2;
    }
    if (auto written = LevelGenerator::Write(*outcome, out); !written) {
        std::cerr << "valdrune levels generate: " << written.error() << "\n";
        return 1;
    }
    for (size_t i = 0; i < outcome->candidates.size(); ++i) {
        const auto& c = outcome->candidates[i];
        std::cout << out << "/Level" << i + 1 << ".json  score " << static_cast<int>(c.score + 0.5) << "  wins "
                  << c.wins << "/" << c.tried << "  winning order " << CampaignCheck::OrderText(c.winningOrder) << "\n";
    }
    std::cout << outcome->candidates.size() << " of " << o.count << " candidates found in " << outcome->attempts
              << " levels tried\n";
    return outcome->candidates.empty() ? 1 : 0;
}

AppCommand levelsCommand{
    "levels", "check level files: structural faults, and a winning order for each level found by playing it",
    [](CLI::App& cmd, AppContext&) -> AppRun {
        auto o = std::make_shared<LevelsOptions>();
        auto* check = cmd.add_subcommand(
            "check",
            "check every Level<N>.json of DIR (default: the shipped campaign): faults, a winning order, the figures "
            "of its difficulty and the curve rules");
        auto* curve = cmd.add_subcommand(
            "curve", "the difficulty score over the levels of DIR as a table (and a PNG with --png), worlds marked");
        for (CLI::App* sub : {check, curve}) {
            sub->add_option("dir", o->dir, "the folder of level files");
            sub->add_option("--max-orders", o->maxOrders, "complete orders of moves to try per level at most")
                ->check(CLI::Range(1, 100000));
            sub->add_option("--max-moves", o->maxMoves, "moves to play per level at most, replays included")
                ->check(CLI::Range(1, 10000000));
            sub->add_option("--step", o->dt,
                            "frame step of the search in seconds (winning orders are replayed at 1/60)")
                ->check(CLI::Range(1.0 / 240.0, 0.1));
            sub->add_option("--rules", o->rules,
                            "curve rules file (default: assets/levels/curve_rules.json for the shipped campaign)")
                ->type_name("FILE");
        }
        curve->add_option("--png", o->png, "draw the curve into this PNG file (offscreen)")->type_name("FILE");
        auto g = std::make_shared<LevelGenerator::Options>();
        auto out = std::make_shared<std::string>("candidates");
        auto* generate = cmd.add_subcommand(
            "generate", "propose winnable candidate levels inside a band of difficulty, written as level files");
        generate
            ->add_option_function<std::string>(
                "--kinds",
                [g](const std::string& text) {
                    g->kinds.clear();
                    std::string::size_type from = 0;
                    while (from <= text.size()) {
                        const auto comma = std::min(text.find(',', from), text.size());
                        if (comma > from) g->kinds.push_back(text.substr(from, comma - from));
                        from = comma + 1;
                    }
                },
                "enemy and item kinds to use, e.g. EnemyMelee,EnemyGoblin,Sword,Food")
            ->required();
        generate->add_option_function<std::string>(
            "--rooms",
            [g](const std::string& text) {
                double lo = 0, hi = 0;
                if (!ParseBand(text, lo, hi) || lo < 1 || lo != static_cast<int>(lo) || hi != static_cast<int>(hi))
                    throw CLI::ValidationError("--rooms", "rooms per level, N or MIN-MAX (for example 4-6)");
                g->minRooms = static_cast<int>(lo);
                g->maxRooms = static_cast<int>(hi);
            },
            "rooms per level over all its towers, N or MIN-MAX (default 3-5)");
        generate->add_option("--towers", g->towers, "enemy towers per level (default 1)")->check(CLI::Range(1, 4));
        generate->add_option_function<std::string>(
            "--difficulty",
            [g](const std::string& text) {
                if (!ParseBand(text, g->minScore, g->maxScore))
                    throw CLI::ValidationError("--difficulty", "a score or a band of scores from 0 to 100, e.g. 30-50");
            },
            "the band of difficulty scores to keep, e.g. 30-50 (default 0-100)");
        generate->add_option("--count", g->count, "candidates to propose (default 5)")->check(CLI::Range(1, 1000));
        generate->add_option("--seed", g->seed, "seed of the generator (the same seed proposes the same levels)");
        generate->add_option("--out", *out, "folder to write Level1.json, Level2.json, ... into (default candidates)");
        struct Sheet {
            int from = 1, to = 100000, width = 1620, height = 2880;
            std::string png;
        };
        auto sh = std::make_shared<Sheet>();
        auto* sheet = cmd.add_subcommand(
            "sheet", "a contact sheet of levels: each level's towers and rooms with its number, score and idea");
        sheet->add_option("dir", o->dir, "the folder of level files");
        sheet->add_option("--from", sh->from, "the first level (default 1)")->check(CLI::Range(1, 100000));
        sheet->add_option("--to", sh->to, "the last level (default the last one)")->check(CLI::Range(1, 100000));
        sheet->add_option("--screenshot", sh->png, "the PNG file to draw it into")->required()->type_name("FILE");
        sheet->add_option_function<std::string>(
            "--window",
            [sh](const std::string& text) {
                if (std::string err = WindowSettings::ParseSize(text, sh->width, sh->height); !err.empty())
                    throw CLI::ValidationError("--window", err);
            },
            "picture size WIDTHxHEIGHT (default 1620x2880)");
        cmd.require_subcommand(1);
        return [o, curve, generate, g, out, sheet, sh]() {
            if (sheet->parsed()) return RunSheet(*o, sh->from, sh->to, sh->png, sh->width, sh->height);
            if (generate->parsed()) return RunGenerate(*g, *out);
            return RunCheck(*o, curve->parsed());
        };
    }};

}  // namespace
