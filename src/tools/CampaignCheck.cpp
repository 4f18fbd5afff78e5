#include "tools/CampaignCheck.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <regex>
#include <sstream>

#include "content/DataBridge.h"
#include "content/LevelValidator.h"
#include "data/ResourcesController.h"
#include "level/LevelData.h"
#include "platform/Addressables.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "tools/DifficultyScore.h"

namespace fs = std::filesystem;

bool CampaignCheck::Report::Passed() const {
    if (!campaignFaults.empty() || !curveFaults.empty() || rows.empty()) return false;
    return std::all_of(rows.begin(), rows.end(), [](const Row& r) { return r.faults.empty() && r.solved.won; });
}

// The moves {1, 0, 2} become "1,0,2", and an empty order an empty string.
std::string CampaignCheck::OrderText(const std::vector<int>& order) {
    std::string s;
    for (int m : order) s += (s.empty() ? "" : ",") + std::to_string(m);
    return s;
}

// Fixes the moves the tutorial shows as the opening and lets the solver search for the rest, so
// the hints need not be a whole winning order, only the start of one. Returns nothing when the
// level has no tutorial or the hints hold good.
std::optional<std::string> CampaignCheck::HintFault(const LevelTemplate& level, int fakeIndex,
                                                    const LevelSolver::Options& options) {
    const int steps = level.TutorialSteps();
    if (steps == 0) return std::nullopt;
    if (static_cast<int>(level.hints.size()) < steps)
        return "hints: the tutorial shows " + std::to_string(steps) + " step(s) but the level names " +
               std::to_string(level.hints.size()) + " hint(s)";
    // The length check above keeps this range inside the list. With hints {1, 0, 2} and two steps
    // only {1, 0} is tested; later hints are ignored.
    const std::vector<int> shown(level.hints.begin(), level.hints.begin() + steps);
    LevelSolver::Options fine = options;
    fine.dt = 1.0 / 60.0;  // the game's own step
    LevelSolver solver(fine);
    const LevelSolver::Result r = solver.Solve(fakeIndex, shown);
    if (!r.error.empty()) return "hints " + OrderText(shown) + ": " + r.error;
    if (!r.won) return "hints: the tutorial points at " + OrderText(shown) + ", which starts no winning order";
    return std::nullopt;
}

CampaignCheck::Report CampaignCheck::Run(const Options& o) {
    const auto started = std::chrono::steady_clock::now();
    Report report;
    std::error_code ec;
    if (!fs::is_directory(o.dir, ec)) {
        report.campaignFaults.push_back(o.dir + ": not a folder");
        return report;
    }
    // Level<N>.json, by N.
    const std::regex name("Level([1-9][0-9]{0,3})\\.json");
    std::vector<std::pair<int, fs::path>> files;
    for (const auto& entry : fs::directory_iterator(o.dir, ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (entry.is_regular_file() && std::regex_match(file, m, name))
            files.emplace_back(std::stoi(m[1]), entry.path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        report.campaignFaults.push_back(o.dir + ": no level files (Level1.json, Level2.json, ...)");
        return report;
    }
    for (size_t i = 0; i < files.size(); ++i)
        if (files[i].first != static_cast<int>(i) + 1) {
            report.campaignFaults.push_back("Level" + std::to_string(i + 1) +
                                            ".json is missing: levels run from Level1 without gaps");
            break;
        }
    const int maxLevel = LevelData::MaxLevelCanReach();
    if (o.wholeCampaign && static_cast<int>(files.size()) != maxLevel)
        report.campaignFaults.push_back("MaxLevelCanReach is " + std::to_string(maxLevel) + " but the campaign has " +
                                        std::to_string(files.size()) + " levels");

    // Read and check each level; serve its text at its address so that the game loads exactly these files.
    std::vector<std::shared_ptr<LevelTemplate>> templates;
    for (const auto& [number, path] : files) {
        Row row;
        row.number = number;
        row.file = path.filename().string();
        std::string error;
        std::shared_ptr<LevelTemplate> level;
        const vd::Result<std::string> text = vd::JsonText::ReadFile(path.string());
        if (!text) error = text.error();
        else if (auto parsed = LevelTemplate::Parse(*text, path.string())) level = *parsed;
        else error = parsed.error();
        if (!level) {
            row.faults.push_back(error);
        } else {
            row.condition = ToString(level->condition);
            row.name = level->name;
            row.idea = level->idea;
            row.towers = static_cast<int>(level->enemyTowers.size());
            row.rooms = LevelValidator::EnemyRooms(*level);
            row.enemies = LevelValidator::Enemies(*level);
            row.faults = LevelValidator::StructuralFaults(*level);
            if (number > maxLevel)
                row.faults.push_back("beyond MaxLevelCanReach (" + std::to_string(maxLevel) +
                                     "): the game never serves this file");
            vd::Addressables::RegisterText(DataBridge::Address(number - 1), *text);
        }
        templates.push_back(level);
        report.rows.push_back(std::move(row));
    }
    if (o.wholeCampaign && ResourcesController::Library) {
        std::vector<const LevelTemplate*> levels;
        for (const auto& t : templates) levels.push_back(t.get());
        LevelValidator::CheckLibrary(levels, *ResourcesController::Library, report.campaignFaults, report.notes);
    }

    // Play every sound level.
    vd::Log::SetEcho(false);  // the levels' fetch-ahead of missing neighbours is not news here
    for (auto& row : report.rows) {
        if (!row.faults.empty()) continue;
        row.played = true;
        LevelSolver solver(o.solver);
        row.solved = solver.Solve(row.number - 1);
        if (row.solved.won && o.solver.dt != o.confirmDt) {
            LevelSolver::Options fine = o.solver;
            fine.dt = o.confirmDt;
            LevelSolver confirm(fine);
            const auto replay = confirm.Play(row.number - 1, row.solved.winningOrder);
            if (!replay || *replay != LevelSolver::Outcome::Win) {
                // The coarse step disagrees with the real one: search again at the real step.
                row.solved = confirm.Solve(row.number - 1);
                report.notes.push_back(row.file + ": searched again at the fine step");
            }
        }
        // A tutorial takes only the rooms its hints point at, so wrong hints can make the level
        // unwinnable: they are named first.
        const auto& level = templates[&row - &report.rows[0]];
        const std::optional<std::string> hintFault =
            row.solved.error.empty() && level ? HintFault(*level, row.number - 1, o.solver) : std::nullopt;
        if (!row.solved.error.empty()) row.faults.push_back("cannot be played: " + row.solved.error);
        else if (hintFault) row.faults.push_back(*hintFault);
        else if (!row.solved.won)
            row.faults.push_back(row.solved.exhaustive ? "cannot be won: every order of moves loses"
                                                       : "no winning order found among the orders tried");
    }
    for (const auto& [number, path] : files) vd::Addressables::Unregister(DataBridge::Address(number - 1));
    std::vector<CurveRules::Point> curve;
    for (auto& row : report.rows) {
        if (!row.solved.won) continue;
        const LevelSolver::Result& s = row.solved;
        row.score = DifficultyScore::Of({row.towers, s.wins, s.tried, s.shortestWin, s.firstMoves, s.firstMovesLosing});
        curve.push_back({row.number, row.score, s.wins, s.tried, row.idea});
    }
    if (!o.curveRules.empty()) {
        if (auto rules = CurveRules::Read(o.curveRules)) report.curveFaults = rules->Check(curve);
        else report.campaignFaults.push_back(rules.error());
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

void CampaignCheck::PrintTable(const Report& report, std::ostream& out) {
    out << std::left << std::setw(6) << "level" << std::setw(16) << "condition" << std::right << std::setw(6) << "rooms"
        << std::setw(7) << "towers" << std::setw(8) << "enemies"
        << "  " << std::left << std::setw(24) << "winning order" << std::setw(11) << "wins/tried" << std::right
        << std::setw(9) << "shortest" << std::setw(11) << "lose at 1" << std::setw(7) << "score"
        << "  idea\n";
    int solved = 0;
    for (const auto& r : report.rows) {
        std::string order = r.solved.won ? OrderText(r.solved.winningOrder) : (r.played ? "none" : "-");
        std::string wins = r.played ? std::to_string(r.solved.wins) + "/" + std::to_string(r.solved.tried) +
                                          (r.solved.exhaustive ? "" : "+")
                                    : "-";
        std::string first =
            r.played ? std::to_string(r.solved.firstMovesLosing) + "/" + std::to_string(r.solved.firstMoves) : "-";
        std::ostringstream score;
        if (r.solved.won) score << std::fixed << std::setprecision(1) << r.score;
        else score << "-";
        out << std::left << std::setw(6) << r.number << std::setw(16) << r.condition << std::right << std::setw(6)
            << r.rooms << std::setw(7) << r.towers << std::setw(8) << r.enemies << "  " << std::left << std::setw(24)
            << order << std::setw(11) << wins << std::right << std::setw(9)
            << (r.solved.won ? std::to_string(r.solved.shortestWin) : "-") << std::setw(11) << first << std::setw(7)
            << score.str() << "  " << r.idea << "\n";
        for (const auto& f : r.faults) out << "      fault: " << f << "\n";
        solved += r.faults.empty() && r.solved.won;
    }
    for (const auto& f : report.campaignFaults) out << "fault: " << f << "\n";
    for (const auto& f : report.curveFaults) out << "curve: " << f << "\n";
    for (const auto& n : report.notes) out << "note: " << n << "\n";
    out << solved << " of " << report.rows.size() << " levels proven winnable"
        << (report.Passed() ? "" : "; the check FAILED") << " (" << std::fixed << std::setprecision(2) << report.seconds
        << " s)\n";
}

void CampaignCheck::PrintCurve(const Report& report, const std::vector<int>& worlds, std::ostream& out) {
    out << std::left << std::setw(7) << "level" << std::right << std::setw(6) << "score"
        << "  (one # for two points)\n";
    for (const auto& r : report.rows) {
        const auto w = std::find(worlds.begin(), worlds.end(), r.number);
        if (w != worlds.end()) out << "------ world " << (w - worlds.begin() + 1) << " from Level" << r.number << "\n";
        std::ostringstream score;
        if (r.solved.won) score << std::fixed << std::setprecision(1) << r.score;
        else score << "-";
        out << std::left << std::setw(7) << r.number << std::right << std::setw(6) << score.str() << "  "
            << std::string(r.solved.won ? static_cast<size_t>(r.score / 2 + 0.5) : 0, '#') << "\n";
    }
    for (const auto& f : report.curveFaults) out << "curve: " << f << "\n";
}
