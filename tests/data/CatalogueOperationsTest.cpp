/*
 * Exercises the operations of the game's catalogues: castles, worlds, skins, daily quests,
 * achievements, rewards and the library. The first two tests build small castles by hand, and the
 * rest work on the shared objects behind ResourcesController, changing coins, level, current world
 * or clock and then asking the catalogue again. Export and import are checked by exporting,
 * changing something, importing and comparing the text. Order matters within a test, since later
 * expectations build on flags and counts set by earlier lines.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/Data.h"

namespace {
// Stage ids are the prefix plus the index and costs rise by one base cost per stage:
// Castle("t_a_", 3) gives t_a_0, t_a_1 and t_a_2 at 100, 200 and 300. Castles put in one world
// need different prefixes, or their stage ids would coincide.
CastleResources Castle(const std::string& prefix, int stages, int cost = 100) {
    CastleResources c;
    for (int i = 0; i < stages; ++i) c.Castles.push_back(CastleData{prefix + std::to_string(i), "", cost * (i + 1)});
    return c;
}
}  // namespace

using CatalogueOperations = FreshInstall;

// The current stage is the highest one built, and null while nothing is built. With stages 0 and 1
// set, BuildOrUpgrade therefore builds stage 2. A castle without stages counts as complete.
TEST_F(CatalogueOperations, CastleStagesBuildInOrder) {
    const CastleResources castle = Castle("t_a_", 3);
    EXPECT_EQ(castle.CastleCurrent(), nullptr);
    castle.Castles[0].SetIsUnlocked(true);
    castle.Castles[1].SetIsUnlocked(true);
    EXPECT_EQ(castle.CastleCurrent(), &castle.Castles[1]);
    castle.BuildOrUpgrade();
    EXPECT_TRUE(castle.Castles[2].IsUnlocked());
    EXPECT_TRUE(castle.IsComplete());
    castle.BuildOrUpgrade();  // nothing left to build
    EXPECT_TRUE(CastleResources{}.IsComplete());
}

TEST_F(CatalogueOperations, WorldExportAndImport) {
    WorldResources world;
    world.Castles = {Castle("t_a_", 3), Castle("t_b_", 2), Castle("t_c_", 4)};
    world.Castles[0].Castles[0].SetIsUnlocked(true);
    // Stages are joined by @ and castles by |, both in catalogue order, so castles of 3, 2 and 4
    // stages give groups of 3, 2 and 4 flags.
    EXPECT_EQ(world.ConvertData(), "True@False@False|False@False|False@False@False@False");

    // "True" into a castle of three builds stage 0 and leaves the others as they were.
    world.Castles[2].Castles[2].SetIsUnlocked(true);
    EXPECT_TRUE(world.Castles[2].TransformData("True"));
    EXPECT_EQ(world.Castles[2].ConvertData(), "True@False@True@False");

    // Extra stored entries are ignored; any case is read.
    EXPECT_TRUE(world.TransformData("false@TRUE@true@true|true|true@false@True@false@true|ignored"));
    // One unreadable flag rejects the whole text. Had the leading "true" been stored, stage 0 of
    // the first castle would read True below; it still reads False from the import before.
    EXPECT_FALSE(world.TransformData("true|maybe"));
    // The second castle received a single flag, so its stage 1 keeps False, while the fourth flag
    // for the first castle and the fifth for the third are dropped.
    EXPECT_EQ(world.ConvertData(), "False@True@True|True@False|True@False@True@False");
}

TEST_F(CatalogueOperations, UniverseExportRoundTripsAndBadImportsStoreNothing) {
    UniverseResources& universe = *ResourcesController::Universe;
    universe.Worlds[0].Castles[0].BuildOrUpgrade();
    universe.Worlds[2].Castles[1].BuildOrUpgrade();
    const std::string saved = universe.ConvertData();
    // rfind with position 0 can match only at the start, which makes this a prefix test; the rest
    // of the export depends on the real catalogue.
    EXPECT_EQ(saved.rfind(R"({"items":[{"data":"True@False@False|False@False@False|)", 0), 0u) << saved;

    // Built after the export was taken, so the state differs from saved. The final import has to
    // turn this stage back to False for the texts to match.
    universe.Worlds[1].Castles[0].BuildOrUpgrade();
    const std::string before = universe.ConvertData();
    EXPECT_FALSE(universe.TransformData(R"({"items":[{"data":"True"},{"data":"nope"}]})"));
    EXPECT_FALSE(universe.TransformData("not json"));
    EXPECT_EQ(universe.ConvertData(), before);
    EXPECT_TRUE(universe.TransformData(saved));
    EXPECT_EQ(universe.ConvertData(), saved);
}

TEST_F(CatalogueOperations, AffordabilityBadges) {
    UniverseResources& universe = *ResourcesController::Universe;
    const WorldResources& desert = universe.Worlds[0];
    const int cheapest = desert.Castles[0].Castles[0].Cost;
    // One coin below the cheapest first stage must keep the badge off, which fixes the limit from
    // both sides.
    Data::Set(keys::CoinTotal, cheapest - 1);
    EXPECT_FALSE(universe.HasNotiBuild());
    Data::Set(keys::CoinTotal, cheapest);  // equal coins suffice
    EXPECT_TRUE(universe.HasNotiBuild());
    EXPECT_TRUE(universe.HasNotiUniverse());
    EXPECT_FALSE(universe.HasNotiWorld());

    // A world that is not open yet counts for the build badge only while it is the current one.
    const WorldResources& later = universe.Worlds[3];
    ASSERT_GT(later.LevelUnlock, Data::Get(keys::CurrentLevel));
    // Builds every stage outside the later world and clears those inside it, so only that world
    // can still raise a badge. The large coin sum below then takes price out of the question.
    for (const WorldResources& w : universe.Worlds)
        for (const CastleResources& c : w.Castles)
            for (const CastleData& s : c.Castles) s.SetIsUnlocked(&w != &later);
    Data::Set(keys::CoinTotal, 1000000);
    Data::Set(keys::WorldCurrent, later.WorldType);
    EXPECT_TRUE(universe.HasNotiBuild());
    EXPECT_FALSE(universe.HasNotiUniverse());
    Data::Set(keys::WorldCurrent, WorldType::Desert);
    EXPECT_FALSE(universe.HasNotiWorld());
}

TEST_F(CatalogueOperations, SkinOwnershipAndBadges) {
    SkinResources& hero = *ResourcesController::Hero;
    hero.Reset();
    ResourcesController::Princess->Reset();
    // The list of unlocked skins leaves out the default one, while the total counts it: one for
    // the hero and one for the princess make 2.
    EXPECT_TRUE(hero.SkinsIsUnlocked().empty());
    EXPECT_EQ(ResourcesController::TotalSkinUnlocked(), 2);

    const SkinData* ranger = hero.GetSkinDataById("hero_02");
    ASSERT_NE(ranger, nullptr);
    // The price of hero_02 serves as the badge's threshold, so this holds only while no other
    // locked skin that the badge counts is cheaper.
    Data::Set(keys::CoinTotal, ranger->Coin - 1);
    EXPECT_FALSE(hero.HasNoti());
    Data::Set(keys::CoinTotal, ranger->Coin);
    EXPECT_TRUE(hero.HasNoti());
    ranger->SetIsUnlocked(true);
    EXPECT_EQ(hero.SkinsIsUnlocked(), std::vector<const SkinData*>{ranger});

    const std::string saved = hero.ConvertData();
    EXPECT_EQ(saved.rfind("True@True@False", 0), 0u);
    // An import can lock as well as unlock, even the default skin. Entries beyond the text, such
    // as index 3, keep their state.
    EXPECT_TRUE(hero.TransformTargetData("false@false@TRUE"));
    EXPECT_FALSE(hero.SkinDefault()->IsUnlocked());
    EXPECT_TRUE(hero.SkinDatas[2].IsUnlocked());
    EXPECT_TRUE(hero.SkinDatas[3].IsUnlocked() == false);
    // "1" is not accepted as a flag, and the valid "true" before it is not stored either: the
    // default skin stays locked.
    EXPECT_FALSE(hero.TransformTargetData("true@1"));
    EXPECT_FALSE(hero.SkinDefault()->IsUnlocked());
}

TEST_F(CatalogueOperations, DailyQuestSetsFollowTheGameDay) {
    DailyQuestResources& quests = *ResourcesController::DailyQuest;
    ASSERT_EQ(quests.DailyQuestDays.size(), 7u);
    const vd::DateTime start = vd::Clock::Now();
    // Game days are counted from this stored start, and the set is the day number modulo the seven
    // sets: day 8 gives set 1, day 9 gives set 2.
    Data::Set(keys::DateTimeStart, Data::FormatDateTime(start));
    // Progress and a claim on day 8 (set 1).
    vd::Clock::SetFixed(start + vd::TimeSpan::FromDays(8));
    // The reference is taken while the clock stands on day 8; after the move to day 9 the same
    // call returns another set.
    DailyQuestDayItem& yesterday = quests.DailyQuestDayCurrent().DailyQuestDayItems[0];
    EXPECT_EQ(&quests.DailyQuestDayCurrent(), &quests.DailyQuestDays[1]);
    yesterday.SetNumberCurrent(1);
    yesterday.SetIsClaimed(true);
    DailyQuestDayItem& otherSet = quests.DailyQuestDays[4].DailyQuestDayItems[0];
    otherSet.SetNumberCurrent(1);

    vd::Clock::SetFixed(start + vd::TimeSpan::FromDays(9));
    EXPECT_EQ(&quests.DailyQuestDayCurrent(), &quests.DailyQuestDays[2]);
    quests.Reset();
    EXPECT_EQ(yesterday.NumberCurrent(), 0);
    EXPECT_FALSE(yesterday.IsClaimed());
    EXPECT_EQ(otherSet.NumberCurrent(), 0);  // every set but today's is wiped, not only yesterday's
    for (const DailyQuestDayItem& item : quests.DailyQuestDayCurrent().DailyQuestDayItems) {
        ASSERT_NE(item.dailyQuestData, nullptr);
        EXPECT_EQ(item.dailyQuestData->Type, item.Type);
    }
}

TEST_F(CatalogueOperations, DailyQuestReportsByKind) {
    DailyQuestResources& quests = *ResourcesController::DailyQuest;
    std::vector<std::string> notices;
    // The handler writes into notices by reference. The connection is declared after the vector
    // and so is destroyed before it.
    vd::Connection listening =
        DailyQuestResources::QuestNotice.Connect([&](DailyQuestDayItem& item) { notices.push_back(item.Id); });

    // Day 0: LogIntoTheGame (1), LevelPassed (3), NormalEnemy (10).
    quests.IncreaseByType(DailyQuestType::Yeti, 1);  // not in today's set: nothing happens
    quests.IncreaseByType(DailyQuestType::LogIntoTheGame, 1);
    DailyQuestDayItem* login = quests.GetItemByType(DailyQuestType::LogIntoTheGame);
    EXPECT_EQ(login->NumberCurrent(), 1);  // counted at once
    EXPECT_EQ(notices, std::vector<std::string>{login->Id});
    EXPECT_EQ(login->Number(), "1/1");
    EXPECT_TRUE(quests.HasNoti());

    // A notice once shown is not offered again.
    login->SetIsShownNoti(true);
    quests.IncreaseByType(DailyQuestType::LogIntoTheGame, 1);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(login->Number(), "1/1");

    quests.IncreaseByType(DailyQuestType::NormalEnemy, 1);
    quests.IncreaseByType(DailyQuestType::NormalEnemy, 1);
    DailyQuestDayItem* enemies = quests.GetItemByType(DailyQuestType::NormalEnemy);
    // Kills are held in NumberTemp and leave the stored count at 0, unlike the login above, which
    // is counted at once.
    EXPECT_EQ(enemies->NumberTemp, 2);
    EXPECT_EQ(enemies->NumberCurrent(), 0);
    EXPECT_EQ(enemies->Title(), "Defeat 10 enemies");
}

TEST_F(CatalogueOperations, AchievementCountingAndTheSkinLadder) {
    AchievementResources& achievements = *ResourcesController::Achievement;
    SkinResources& hero = *ResourcesController::Hero;
    hero.Reset();
    for (const char* id : {"hero_02", "hero_03", "hero_04", "hero_05"}) hero.GetSkinDataById(id)->SetIsUnlocked(true);
    // For BuySkin the amount passed is not added: the count becomes the number of owned skins
    // without the default, here 4 after one call. ClaimDailyReward below does add, so two calls
    // give 2.
    achievements.IncreaseByType(AchievementType::BuySkin, 1);
    EXPECT_EQ(achievements.GetDataByType(AchievementType::BuySkin)->NumberCurrent(), 4);

    achievements.IncreaseByType(AchievementType::ClaimDailyReward, 1);
    achievements.IncreaseByType(AchievementType::ClaimDailyReward, 1);
    EXPECT_EQ(achievements.GetDataByType(AchievementType::ClaimDailyReward)->NumberCurrent(), 2);

    // Three claimed achievements reach the first ladder skin (NumberAchievement 3).
    const auto ladder = hero.SkinAchievements();
    ASSERT_GE(ladder.size(), 2u);
    for (int i = 0; i < 3; ++i) achievements.AchievementDatas[static_cast<size_t>(i)].SetIsClaimed(true);
    // Setting the claimed flags alone is not what is tested here; Reset compares the number of
    // claimed achievements with the ladder and unlocks the skins reached.
    achievements.Reset();
    EXPECT_TRUE(ladder[0]->IsUnlocked());
    EXPECT_FALSE(ladder[1]->IsUnlocked());
    EXPECT_EQ(achievements.GetDatasIsClaimed().size(), 3u);

    const std::string saved = achievements.ConvertData();
    EXPECT_EQ(saved.rfind(R"({"items":[{"isClaimed":true,"number":0},)", 0), 0u) << saved;
    achievements.AchievementTargetDatas[1].SetIsClaimed(true);
    // Only step 1 is expected as True. Step 0 stays False although Reset unlocked its skin,
    // because a step's claimed flag is kept apart from skin ownership.
    std::string targets = R"({"items":[)";
    for (size_t i = 0; i < achievements.AchievementTargetDatas.size(); ++i)
        targets += std::string(i ? "," : "") + (i == 1 ? R"({"data":"True"})" : R"({"data":"False"})");
    EXPECT_EQ(achievements.ConvertDataTarget(), targets + "]}");
    // A text shorter than the ladder changes only the steps it covers, so step 1 keeps the claim
    // set above.
    EXPECT_TRUE(achievements.TransformTargetData(R"({"items":[{"data":"TRUE"}]})"));
    EXPECT_TRUE(achievements.AchievementTargetDatas[0].IsClaimed());
    EXPECT_TRUE(achievements.AchievementTargetDatas[1].IsClaimed());
    EXPECT_TRUE(achievements.TransformData(R"({"items":[{"isClaimed":false,"number":9}]})"));
    EXPECT_FALSE(achievements.AchievementDatas[0].IsClaimed());
    EXPECT_EQ(achievements.AchievementDatas[0].NumberCurrent(), 9);
}

TEST_F(CatalogueOperations, WorldCompletionIsReported) {
    UniverseResources& universe = *ResourcesController::Universe;
    for (const CastleResources& c : universe.Worlds[0].Castles)
        for (const CastleData& s : c.Castles) s.SetIsUnlocked(true);
    ResourcesController::Achievement->CheckCompleteCastle();
    // Each call reports a completed world again, so two calls count 2; callers decide how often a
    // completion is counted.
    ResourcesController::Achievement->CheckCompleteCastle();
    EXPECT_EQ(ResourcesController::Achievement->GetDataByType(AchievementType::CompleteDesert)->NumberCurrent(), 2);
    EXPECT_EQ(ResourcesController::Achievement->GetDataByType(AchievementType::CompleteEarth)->NumberCurrent(), 0);
}

TEST_F(CatalogueOperations, DailyRewardBadgeAndLibraryOrder) {
    EXPECT_TRUE(ResourcesController::DailyReward->HasNoti());
    Data::Set(keys::DailyRewardCurrent, 1);
    EXPECT_FALSE(ResourcesController::DailyReward->HasNoti());

    LibraryResources& library = *ResourcesController::Library;
    // Reversing first gives Reset an order to repair: it must sort the entries by rising
    // LevelUnlock.
    std::reverse(library.LibraryDatas.begin(), library.LibraryDatas.end());
    library.Reset();
    for (size_t i = 1; i < library.LibraryDatas.size(); ++i)
        EXPECT_LE(library.LibraryDatas[i - 1].LevelUnlock, library.LibraryDatas[i].LevelUnlock);
    // Reaching an entry's level exactly unlocks it. The check on entry 2 needs its level to be
    // strictly higher than that of entry 1.
    Data::Set(keys::CurrentLevel, library.LibraryDatas[1].LevelUnlock);
    EXPECT_TRUE(library.LibraryDatas[1].IsUnlocked());
    EXPECT_FALSE(library.LibraryDatas[2].IsUnlocked());
}
