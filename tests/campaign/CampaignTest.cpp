// The shipped campaign is proven winnable by playing it, and the level check
// finds the faults a designer makes, on small folders of level files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/LevelValidator.h"
#include "data/LibraryResources.h"
#include "data/ResourcesController.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "tools/CampaignCheck.h"
#include "tools/CurveRules.h"
#include "tools/DifficultyScore.h"
#include "tools/LevelGenerator.h"

namespace fs = std::filesystem;

namespace {

// The shipped campaign's templates read in order, Level1 up to the first number missing;
// a template that does not parse fails the test at its name.
std::vector<std::shared_ptr<const LevelTemplate>> ShippedTemplates() {
    std::vector<std::shared_ptr<const LevelTemplate>> out;
    for (int n = 1;; ++n) {
        std::ifstream in(vd::Paths::Asset("levels/Level" + std::to_string(n) + ".json"));
        if (!in) break;
        std::stringstream ss;
        ss << in.rdbuf();
        auto parsed = LevelTemplate::Parse(ss.str(), "Level" + std::to_string(n));
        EXPECT_TRUE(parsed) << parsed.error();
        if (!parsed) break;
        out.push_back(*parsed);
    }
    return out;
}

// Runs level files through CampaignCheck, which looks for structural faults and searches for
// winning orders of moves. Some tests read the shipped levels; others build tiny ones with Level,
// write them out with Folder and pass the folder to Check. AllFaults then joins the campaign's and
// the rows' faults into one text to search. The catalogues in ResourcesController::Config are
// shared by the whole process, so they are loaded only when not yet there, and Check sees to that
// before each run.
void UseGameCatalogues() {
    if (ResourcesController::Config) return;
    ASSERT_EQ(ResourcesController::UseCatalogueFolder("").error(), "");
}

// A fresh folder holding the given level files (Level1.json, ...).
std::string Folder(const std::string& name, const std::vector<std::string>& levels, int firstNumber = 1) {
    const fs::path dir = fs::temp_directory_path() / ("valdrune_campaign_" + name);
    // The folder name is the same on every run, so level files left from an earlier run or case
    // must go, or they would be checked too.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (size_t i = 0; i < levels.size(); ++i)
        std::ofstream(dir / ("Level" + std::to_string(firstNumber + static_cast<int>(i)) + ".json")) << levels[i];
    return dir.string();
}

// Builds a level with one hero at home and a single enemy tower. The rooms argument is a JSON
// array pasted in as it stands, so the caller must pass valid JSON. A case that needs two enemy
// towers has to write out the whole level.
std::string Level(const std::string& condition, int hero, const std::string& rooms) {
    return R"({"condition":")" + condition + R"(","homeTower":{"rooms":[{"actors":[{"kind":"Hero","power":)" +
           std::to_string(hero) + R"(}]}]},"enemyTowers":[{"rooms":)" + rooms + "}]}";
}

CampaignCheck::Report Check(const std::string& dir, bool whole = false) {
    UseGameCatalogues();
    vd::Log::SetEcho(false);
    CampaignCheck::Options o;
    o.dir = dir;
    o.wholeCampaign = whole;
    if (whole) o.curveRules = vd::Paths::Asset("levels/curve_rules.json");
    o.solver.dt = 1.0 / 60.0;
    return CampaignCheck::Run(o);
}

// One fault per line keeps a search from matching across the end of one message and the start of
// the next.
std::string AllFaults(const CampaignCheck::Report& r) {
    std::string s;
    for (const auto& f : r.campaignFaults) s += f + "\n";
    for (const auto& row : r.rows)
        for (const auto& f : row.faults) s += f + "\n";
    return s;
}

}  // namespace

TEST(Campaign, EveryShippedLevelIsSoundAndWinnableAndACarelessOrderLoses) {
    const auto report = Check(vd::Paths::Asset("levels"), true);
    std::ostringstream table;
    CampaignCheck::PrintTable(report, table);
    ASSERT_TRUE(report.Passed()) << table.str();
    ASSERT_GE(report.rows.size(), 60u);
    UseGameCatalogues();
    EXPECT_EQ(static_cast<int>(report.rows.size()), ResourcesController::Config->MaxLevelCanReach);
    for (const auto& row : report.rows) {
        EXPECT_GT(row.solved.wins, 0) << row.file;
        // A tutorial takes only the rooms it points at, so its level may be impossible to lose.
        std::ifstream in(vd::Paths::Asset("levels/" + row.file));
        std::stringstream text;
        text << in.rdbuf();
        auto level = LevelTemplate::Parse(text.str(), row.file);
        ASSERT_TRUE(level) << level.error();
        if ((*level)->tutorial == "none") {
            EXPECT_LT(row.solved.wins, row.solved.tried) << row.file << ": every order tried wins";
        }
    }
}

TEST(Campaign, EveryKindConditionAndMechanicAppears) {
    std::set<std::string> kinds, conditions;
    int locks = 0, princesses = 0, teleports = 0, multiTower = 0, cameraMoves = 0, tutorials = 0;
    for (const auto& level : ShippedTemplates()) {
        conditions.insert(ToString(level->condition));
        multiTower += level->enemyTowers.size() > 1;
        cameraMoves += level->DurationMoveCamera > 0;
        tutorials += level->tutorial != "none";
        for (const auto& t : level->enemyTowers)
            for (const auto& r : t.rooms) {
                for (const auto& a : r.actors) kinds.insert(a.kind), princesses += a.kind == "Princess";
                for (const auto& i : r.items)
                    kinds.insert(i.kind), locks += i.kind == "Lock", teleports += i.kind == "ItemTeleport";
            }
    }
    for (const auto* list : {&LevelTemplate::ActorKinds(), &LevelTemplate::ItemKinds()}) {
        for (const auto& k : *list) {
            if (k == "Hero") continue;
            EXPECT_TRUE(kinds.count(k)) << k << " appears in no level";
        }
    }
    for (int c = 0; c <= static_cast<int>(ELevelCondition::KillFire); ++c)
        EXPECT_TRUE(conditions.count(ToString(static_cast<ELevelCondition>(c))))
            << ToString(static_cast<ELevelCondition>(c)) << " is the condition of no level";
    EXPECT_GT(locks, 0);
    EXPECT_GT(princesses, 0);
    EXPECT_GT(teleports, 0);
    EXPECT_GT(multiTower, 0);
    EXPECT_GT(cameraMoves, 0);
    EXPECT_GT(tutorials, 0);
}

TEST(Campaign, EveryKindMetInTheFirstTwoWorldsComesBackLater) {
    // The kinds (and the locked princess) of levels 1 to 60, and those of the levels after them.
    std::set<std::string> early, later;
    const auto levels = ShippedTemplates();
    for (size_t n = 1; n <= levels.size(); ++n) {
        auto& into = n <= 60 ? early : later;
        for (const auto& t : levels[n - 1]->enemyTowers)
            for (const auto& r : t.rooms) {
                for (const auto& a : r.actors) into.insert(a.kind + (a.locked ? " (locked)" : ""));
                for (const auto& i : r.items) into.insert(i.kind);
            }
    }
    ASSERT_FALSE(later.empty()) << "no level past the first two worlds";
    for (const auto& kind : early) EXPECT_TRUE(later.count(kind)) << kind << " never comes back after Level60";
}

TEST(Campaign, ShippedLevelsAreAllDifferent) {
    std::set<std::string> seen;
    for (const auto& entry : fs::directory_iterator(vd::Paths::Asset("levels"))) {
        if (entry.path().extension() != ".json" || entry.path().filename().string().rfind("Level", 0) != 0) continue;
        std::ifstream in(entry.path());
        std::stringstream ss;
        ss << in.rdbuf();
        auto parsed = LevelTemplate::Parse(ss.str(), entry.path().string());
        ASSERT_TRUE(parsed) << parsed.error();
        const auto& level = *parsed;
        // The layout alone, without the level's name.
        std::string key = ToString(level->condition);
        for (const auto& t : level->enemyTowers) {
            key += "|";
            for (const auto& r : t.rooms) {
                key += "[";
                for (const auto& a : r.actors) key += a.kind + std::to_string(a.power) + " ";
                for (const auto& i : r.items) key += i.kind + std::to_string(i.power) + " ";
                key += "]";
            }
        }
        EXPECT_TRUE(seen.insert(key).second) << entry.path().filename() << " repeats another level";
    }
}

// Each case is a very small level with the fault it should show and a piece of the expected
// message. In the unwinnable case, for example, a hero of 10 faces 30 and 12, so either first move
// already loses. Other faults may be reported beside the expected one, as only its presence is
// checked.
TEST(LevelCheck, StructuralFaultsAreNamed) {
    struct Case {
        const char* name;
        std::string level;
        const char* fault;
    } cases[] = {
        {"unknown kind", Level("KillAll", 10, R"([{"actors":[{"kind":"EnemyTroll","power":3}]}])"),
         "unknown actor kind \"EnemyTroll\""},
        {"chest level without chest", Level("CollectChest", 10, R"([{"actors":[{"kind":"EnemyMelee","power":3}]}])"),
         "has no chest"},
        {"chest without key", Level("CollectChest", 10, R"([{"items":[{"kind":"Chest"}]}])"), "chest needs a key"},
        {"lock without key",
         Level("KillAll", 10, R"([{"actors":[{"kind":"EnemyMelee","power":3}],"items":[{"kind":"Lock"}]},
                                  {"actors":[{"kind":"EnemyMelee","power":2}]}])"),
         "a lock without a key"},
        {"key behind its lock",
         Level("KillAll", 10,
               R"([{"actors":[{"kind":"EnemyMelee","power":3}],"items":[{"kind":"Lock"},{"kind":"Key"}]},
                                  {"actors":[{"kind":"EnemyMelee","power":2}]}])"),
         "the only key is behind the lock"},
        {"two locks", Level("KillAll", 10, R"([{"actors":[{"kind":"EnemyMelee","power":3}],"items":[{"kind":"Lock"}]},
                                  {"actors":[{"kind":"EnemyMelee","power":4}],"items":[{"kind":"Lock"}]},
                                  {"items":[{"kind":"Key"}]}])"),
         "a key opens only the first one"},
        {"princess level without princess",
         Level("SavePrincess", 10, R"([{"actors":[{"kind":"EnemyMelee","power":3}]}])"), "has no princess"},
        {"locked princess without key",
         Level("SavePrincess", 10, R"([{"actors":[{"kind":"Princess","locked":true}]}])"),
         "locked princess needs a key"},
        {"gold level without gems", Level("CollectGold", 10, R"([{"actors":[{"kind":"EnemyMelee","power":3}]}])"),
         "has no gem group"},
        {"wolf level without wolves", Level("KillWolf", 10, R"([{"actors":[{"kind":"EnemyMelee","power":3}]}])"),
         "holds no EnemyWolf"},
        {"kill level without enemies", Level("KillAll", 10, R"([{"items":[{"kind":"Food"}]}])"), "no enemy to defeat"},
        {"empty room", Level("KillAll", 10, R"([{"actors":[{"kind":"EnemyMelee","power":3}]},{}])"),
         "the room is empty"},
        {"teleport without partner",
         Level("KillAll", 10,
               R"([{"actors":[{"kind":"EnemyMelee","power":3}],"items":[{"kind":"ItemTeleport","pair":"a"}]}])"),
         "the teleport \"a\" has no partner"},
        {"teleport into another tower",
         R"({"condition":"KillAll","homeTower":{"rooms":[{"actors":[{"kind":"Hero","power":10}]}]},"enemyTowers":[
             {"rooms":[{"actors":[{"kind":"EnemyMelee","power":3}],"items":[{"kind":"ItemTeleport","pair":"a"}]}]},
             {"rooms":[{"actors":[{"kind":"EnemyMelee","power":3}],"items":[{"kind":"ItemTeleport","pair":"a"}]}]}]})",
         "leads into another enemy tower"},
        {"kraken arms without pieces",
         Level("KillAll", 10, R"([{"actors":[{"kind":"EnemyKraken1","power":3,"count":1}]},
                                  {"actors":[{"kind":"EnemyKraken","power":1},{"kind":"EnemyKraken","power":2}]}])"),
         "2 kraken arms but the kraken's head has only 1 pieces"},
        {"unwinnable", Level("KillAll", 10, R"([{"actors":[{"kind":"EnemyMelee","power":30}]},
                                              {"actors":[{"kind":"EnemyMelee","power":12}]}])"),
         "cannot be won: every order of moves loses"},
    };
    for (const auto& c : cases) {
        // All cases use the same folder name, which works because Folder empties it before writing
        // the next level.
        const auto report = Check(Folder("fault", {c.level}));
        EXPECT_FALSE(report.Passed()) << c.name;
        EXPECT_NE(AllFaults(report).find(c.fault), std::string::npos) << c.name << ":\n" << AllFaults(report);
    }
}

TEST(LevelCheck, FolderFaults) {
    const std::string ok = Level("KillAll", 10, R"([{"actors":[{"kind":"EnemyMelee","power":3}]}])");
    // Numbering with a gap.
    auto dir = Folder("gap", {ok});
    // With Level1 and Level3 present, the missing number is 2.
    std::ofstream(fs::path(dir) / "Level3.json") << ok;
    EXPECT_NE(AllFaults(Check(dir)).find("Level2.json is missing"), std::string::npos);
    // The shipped-campaign check compares the count with the configured number of levels.
    EXPECT_NE(AllFaults(Check(Folder("count", {ok, ok}), true)).find("MaxLevelCanReach is"), std::string::npos);
    // A folder without levels has to be reported as a fault and not pass for lack of rows.
    EXPECT_NE(AllFaults(Check(Folder("none", {}))).find("no level files"), std::string::npos);
}

TEST(LevelCheck, SolverFindsTheOnlyWinningOrderAndCountsTheLosingOnes) {
    // Rooms [5] and [12] for a hero of 10: only the weak one first wins; the hero stands in the
    // cleared room 0 (which still counts) when it goes on to room 1.
    const auto report = Check(Folder("solve", {Level("KillAll", 10, R"([{"actors":[{"kind":"EnemyMelee","power":5}]},
                                                                        {"actors":[{"kind":"EnemyMelee","power":12}]}])")}));
    ASSERT_TRUE(report.Passed()) << AllFaults(report);
    const auto& s = report.rows[0].solved;
    EXPECT_EQ(CampaignCheck::OrderText(s.winningOrder), "0,1");
    EXPECT_EQ(s.wins, 1);
    // The two orders are 0 then 1, which wins, and a start in room 1, which loses at once to the
    // 12. The table shows this as wins over tries, 1/2.
    EXPECT_EQ(s.tried, 2);
    EXPECT_TRUE(s.exhaustive);
    std::ostringstream table;
    CampaignCheck::PrintTable(report, table);
    EXPECT_NE(table.str().find("KillAll"), std::string::npos);
    EXPECT_NE(table.str().find("0,1"), std::string::npos);
    EXPECT_NE(table.str().find("1/2"), std::string::npos);
}

TEST(LevelCheck, AChestThatWaitsForItsKeyIsNotAnOrderOfItsOwn) {
    // Entering the chest room without the key gives control back with nothing changed.
    const auto report = Check(Folder("chest", {Level("CollectChest", 10, R"([{"items":[{"kind":"Chest"}]},
                                                                            {"actors":[{"kind":"EnemyMelee","power":4}],"items":[{"kind":"Key","x":120}]}])")}));
    ASSERT_TRUE(report.Passed()) << AllFaults(report);
    // Going to the chest first changes nothing, so the solver must not report a longer order such
    // as 0,1,0.
    EXPECT_EQ(CampaignCheck::OrderText(report.rows[0].solved.winningOrder), "1,0");
}

TEST(LevelCheck, LibraryUnlockLevelsMatchFirstAppearances) {
    auto p1 = LevelTemplate::Parse(Level("KillAll", 10, R"([{"actors":[{"kind":"EnemyMelee","power":3}]}])"), "L1");
    auto p2 = LevelTemplate::Parse(Level("KillAll", 10, R"([{"actors":[{"kind":"EnemyGoblin","power":3}]}])"), "L2");
    auto p3 = LevelTemplate::Parse(Level("KillAll", 10, R"([{"actors":[{"kind":"EnemyWolfGhost","power":3}]}])"), "L3");
    ASSERT_TRUE(p1 && p2 && p3) << p1.error() << p2.error() << p3.error();
    const auto &l1 = *p1, &l2 = *p2, &l3 = *p3;
    LibraryResources library;
    // LevelUnlock counts from 0. The goblin first appears in the second level, index 1, and
    // matches; the ghost wolf first appears at index 2, so its 1 is a level too early.
    for (auto [name, unlock] : std::vector<std::pair<std::string, int>>{
             {"EnemyGoblin", 1}, {"EnemyWolfGhost", 1}, {"EnemyKappa", 0}, {"nessie", 4}}) {
        LibraryData d;
        d.Name = name;
        d.SkeDataAsset = name;
        d.LevelUnlock = unlock;
        library.LibraryDatas.push_back(d);
    }
    std::vector<std::string> faults, notes;
    // The validator gets plain pointers, so the parsed levels must stay alive during the call.
    LevelValidator::CheckLibrary({l1.get(), l2.get(), l3.get()}, library, faults, notes);
    ASSERT_EQ(faults.size(), 1u);  // the goblin is right; the wolf comes a level later
    EXPECT_NE(faults[0].find("\"EnemyWolfGhost\" unlocks at level index 1 (Level2) but first appears in Level3"),
              std::string::npos);
    ASSERT_EQ(notes.size(), 2u);  // the kappa is in no level yet, and "nessie" is no enemy kind
}

TEST(LevelCheck, TutorialHintsMustStartAWinningOrder) {
    // Rooms [5] and [12] for a hero of 10 with a tap tutorial of two steps: only 0 then 1 wins.
    const std::string rooms =
        R"([{"actors":[{"kind":"EnemyMelee","power":5}]},{"actors":[{"kind":"EnemyMelee","power":12}]}])";
    auto withHints = [&](const std::string& hints) {
        std::string level = Level("KillAll", 10, rooms);
        // Replacing no characters at position 1 inserts the text just after the opening brace.
        // Each non-empty hints string must end in a comma to keep the JSON valid. The lambda
        // returns a copy of the string, not a reference to its local.
        return level.replace(1, 0, R"("tutorial":"tap",)" + hints);
    };
    struct Case {
        const char* name;
        std::string hints;
        const char* fault;  // nullptr: no fault
    };
    // Order 1,0 meets the 12 first and loses. In 0,7 the first move is fine, but there are only
    // two rooms, so the replay stops at move 2.
    for (const Case& c :
         {Case{"right", R"("hints":[0,1],)", nullptr},
          Case{"wrong", R"("hints":[1,0],)", "points at 1,0, which starts no winning order"},
          Case{"short", R"("hints":[0],)", "the tutorial shows 2 step(s) but the level names 1 hint(s)"},
          Case{"none", "", "names 0 hint(s)"},
          Case{"missing room", R"("hints":[0,7],)", "hints 0,7: replaying move 2"}}) {
        // Puts the case name into any failure message from this pass of the loop.
        SCOPED_TRACE(c.name);
        const auto report = Check(Folder(std::string("hints_") + c.name, {withHints(c.hints)}));
        const std::string faults = AllFaults(report);
        // A null fault means the level must pass; it must not reach find, which needs a real
        // string.
        if (!c.fault) EXPECT_TRUE(report.Passed()) << faults;
        else EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
    }
}

TEST(LevelCheck, FiguresOfDifficultyAndTheirScore) {
    // Rooms [5] [12] [20] for a hero of 10: 5 then 12 then 20 is the only win; of the first moves,
    // the two big rooms lose at once.
    const auto report = Check(Folder("figures", {Level("KillAll", 10, R"([{"actors":[{"kind":"EnemyMelee","power":5}]},
        {"actors":[{"kind":"EnemyMelee","power":12}]},{"actors":[{"kind":"EnemyMelee","power":20}]}])")}));
    ASSERT_TRUE(report.Passed()) << AllFaults(report);
    const auto& s = report.rows[0].solved;
    EXPECT_EQ(s.shortestWin, 3);
    EXPECT_EQ(s.firstMoves, 3);
    EXPECT_EQ(s.firstMovesLosing, 2);
    EXPECT_EQ(report.rows[0].towers, 1);
    EXPECT_GT(report.rows[0].score, 0);
    // The score grows with each figure that makes a level harder.
    const LevelFigures base{1, 4, 8, 3, 4, 1};
    const double b = DifficultyScore::Of(base);
    for (auto harder : {LevelFigures{2, 4, 8, 3, 4, 1}, LevelFigures{1, 1, 8, 3, 4, 1}, LevelFigures{1, 4, 8, 6, 4, 1},
                        LevelFigures{1, 4, 8, 3, 4, 3}})
        EXPECT_GT(DifficultyScore::Of(harder), b);
    EXPECT_EQ(DifficultyScore::Of({1, 1, 1, 1, 1, 0}), 0) << "one move that always wins";
}

TEST(CurveRulesTest, EachRuleNamesTheLevelThatBreaksIt) {
    auto rules = CurveRules::Parse(R"({"worlds":[1,4],"loseOrdersFrom":3,"maxWinningShare":0.5,"maxRisesInARow":2,
        "showpieceEvery":5,"showpieceFrom":5,"breatherAfterShowpiece":0.8,"ideaPerLevel":true,"worldsRise":true})",
                                   "rules.json");
    ASSERT_TRUE(rules) << rules.error();
    // A curve that keeps every rule: rises of two at most, level 5 the hardest of 1-5 with a breather after it,
    // the second world harder on average.
    std::vector<CurveRules::Point> good = {{1, 10, 1, 2, "a"}, {2, 20, 1, 2, "b"}, {3, 15, 1, 4, "c"},
                                           {4, 25, 1, 4, "d"}, {5, 40, 1, 4, "e"}, {6, 30, 1, 4, "f"}};
    EXPECT_TRUE(rules->Check(good).empty());
    struct Case {
        const char* name;
        std::function<void(std::vector<CurveRules::Point>&)> spoil;
        const char* fault;
    } cases[] = {
        {"too many winning orders", [](auto& c) { c[2].wins = 3; }, "Level3: 3 of 4 orders win, more than 50%"},
        {"no breather", [](auto& c) { c[2].score = 22; }, "Level4: 3 levels in a row each harder"},
        {"showpiece not hardest", [](auto& c) { c[3].score = 45; },
         "Level5 is a showpiece but scores 40.0, below Level4"},
        {"no breather after the showpiece", [](auto& c) { c[5].score = 35; }, "Level6: the level after a showpiece"},
        {"same idea twice", [](auto& c) { c[1].idea = "a"; }, "Level2: the same idea as the level before"},
        {"no idea", [](auto& c) { c[3].idea.clear(); }, "Level4: names no idea"},
        {"worlds fall", [](auto& c) { c[3].score = c[4].score = c[5].score = 5; }, "not above the world from Level1"},
    };
    for (const auto& c : cases) {
        auto curve = good;
        c.spoil(curve);
        std::string all;
        for (const auto& f : rules->Check(curve)) all += f + "\n";
        EXPECT_NE(all.find(c.fault), std::string::npos) << c.name << ":\n" << all;
    }
    for (const char* bad : {R"({"maxWinningShare":2})", R"({"worlds":[5,3]})", R"({"risesInARow":2})", "[]"})
        EXPECT_FALSE(CurveRules::Parse(bad, "rules.json")) << bad;
}

TEST(LevelGeneratorTest, CandidatesAreWinnableAndInsideTheirBand) {
    UseGameCatalogues();
    vd::Log::SetEcho(false);
    for (uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LevelGenerator::Options o;
        o.kinds = {"EnemyMelee", "EnemyGoblin", "Sword", "Food"};
        o.minRooms = 3;
        o.maxRooms = 5;
        o.minScore = 35;
        o.maxScore = 60;
        o.count = 3;
        o.seed = seed;
        auto outcome = LevelGenerator::Generate(o);
        ASSERT_TRUE(outcome) << outcome.error();
        ASSERT_EQ(outcome->candidates.size(), 3u);
        const std::string dir = (fs::temp_directory_path() / ("valdrune_generated_" + std::to_string(seed))).string();
        fs::remove_all(dir);
        ASSERT_TRUE(LevelGenerator::Write(*outcome, dir));
        // Checked afresh as a designer would check them: winnable, in the band, with the order given.
        const auto report = Check(dir);
        ASSERT_TRUE(report.Passed()) << AllFaults(report);
        for (size_t i = 0; i < report.rows.size(); ++i) {
            EXPECT_GE(report.rows[i].score, o.minScore);
            EXPECT_LE(report.rows[i].score, o.maxScore);
            EXPECT_EQ(report.rows[i].solved.winningOrder, outcome->candidates[i].winningOrder);
            EXPECT_NE(
                report.rows[i].idea.find("wins with " + CampaignCheck::OrderText(outcome->candidates[i].winningOrder)),
                std::string::npos);
        }
    }
    struct Bad {
        std::vector<std::string> kinds;
        double lo, hi;
        const char* fault;
    };
    for (const Bad& b : {Bad{{"EnemyTroll"}, 0, 100, "\"EnemyTroll\" is no actor or item kind"},
                         Bad{{"Sword", "Food"}, 0, 100, "at least one enemy kind"},
                         Bad{{"EnemyMelee", "Key"}, 0, 100, "needs a designer's placing"},
                         Bad{{"EnemyMelee"}, 60, 30, "the lower end first"}}) {
        LevelGenerator::Options o;
        o.kinds = b.kinds;
        o.minScore = b.lo;
        o.maxScore = b.hi;
        auto outcome = LevelGenerator::Generate(o);
        ASSERT_FALSE(outcome);
        EXPECT_NE(outcome.error().find(b.fault), std::string::npos) << outcome.error();
    }
}
