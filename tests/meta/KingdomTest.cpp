// Building the kingdom through its screens: stages bought in order with the
// exact coins, the notices the world screen hears, affordability at exactly
// enough coins, a stage never paid twice, the world change and locked worlds,
// and the castle rows of a world with fewer castles.
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "data/AchievementResources.h"
#include "data/Data.h"
#include "meta/CastlePopup.h"
#include "meta/Kingdom.h"
#include "meta/WorldCollectPopup.h"
#include "meta/WorldPopup.h"
#include "platform/LocalizationLabel.h"

namespace {

// Scans the achievement catalogue and returns the progress of the first CompleteDesert entry, or
// -1 when there is none. A missing entry cannot pass the before/after comparison that uses this
// helper: both reads would give -1, while the test expects the second to be one higher.
int CompleteDesertCount() {
    for (const AchievementData& a : ResourcesController::Achievement->AchievementDatas)
        if (a.Type == AchievementType::CompleteDesert) return a.NumberCurrent();
    return -1;
}

TEST_F(MetaTest, BuildingPaysTheNextStageInOrderAndTheWorldScreenPlaysIt) {
    std::vector<int> built;
    int coinNotices = 0;
    Popups().Show<WorldPopup>({}, ShowAction::DoNothing);
    WorldPopup* world = Popups().Get<WorldPopup>();
    vd::Connection coinTotalChangedHeard = EventController::CoinTotalChanged.Connect([&] { ++coinNotices; });
    const CastleResources& castle = Universe().WorldCurrent()->Castles[0];
    const int cost0 = castle.Castles[0].Cost, cost1 = castle.Castles[1].Cost;
    Data::Set(keys::CoinTotal, cost0 + cost1);
    coinNotices = 0;
    // The world screen is CastleBuilded's one listener; a spy joins after it.
    vd::Connection castleBuildedHeard = EventController::CastleBuilded.Connect([&](int i) { built.push_back(i); });

    ASSERT_TRUE(world->hint->activeSelf()) << "no castle yet: the hint asks for the first";
    world->OnClickBuildButton();
    CastlePopup* castles = Popups().Get<CastlePopup>();
    ASSERT_EQ(Popups().GetTopPopup(), castles);
    Castle* row = castles->castles[0];
    ASSERT_TRUE(row->buildButton->activeSelf());
    EXPECT_FALSE(row->upgradeButton->activeSelf());
    EXPECT_FLOAT_EQ(row->progress->fillAmount, 0);
    row->OnClickBuildOrUpgrade();
    EXPECT_EQ(Data::Get(keys::CoinTotal), cost1);
    EXPECT_EQ(coinNotices, 1);
    EXPECT_EQ(built, std::vector<int>{0});
    EXPECT_TRUE(castle.Castles[0].IsUnlocked());
    EXPECT_FALSE(castle.Castles[1].IsUnlocked());
    EXPECT_FALSE(castles->gameObject().activeSelf()) << "the castle screen closes at once";
    EXPECT_FALSE(world->hint->activeSelf()) << "the hint stays over the castle it asked for";
    // The hammer works for 2.2 s, then the castle shows its new stage.
    World* w = world->worldCurrent;
    ASSERT_NE(w, nullptr);
    Step(1.0);
    EXPECT_TRUE(w->hammer->gameObject().activeSelf());
    EXPECT_FALSE(w->castles[0]->gameObject().activeSelf());
    Step(1.3);
    EXPECT_FALSE(w->hammer->gameObject().activeSelf());
    EXPECT_TRUE(w->castles[0]->gameObject().activeSelf());
    EXPECT_EQ(w->castles[0]->sprite, castle.Castles[0].Sprite);
    EXPECT_TRUE(w->smoke->isPlaying());
    // The puff rises from the castle's plot, not from the air above it.
    ASSERT_EQ(w->plots.size(), w->castles.size());
    const vd::Vec3 puff = w->smoke->transform().position(), plot = w->plots[0]->transform().position();
    const vd::Vec3 top = w->castles[0]->transform().position();
    EXPECT_NEAR(puff.x, plot.x, 1.0f);
    EXPECT_GE(puff.y, plot.y);
    EXPECT_LT(puff.y, top.y) << "the puff plays above the middle of the castle, away from its plot";
    EXPECT_TRUE(Data::Get(keys::IsBuildFirstKingdomItem));

    // Exactly enough for the upgrade: the row offers it, from stage 0 to stage 1.
    world->OnClickBuildButton();
    EXPECT_TRUE(row->upgradeButton->activeSelf());
    EXPECT_TRUE(row->arrow->activeSelf());
    EXPECT_EQ(row->from->sprite, castle.Castles[0].Sprite);
    EXPECT_EQ(row->to->sprite, castle.Castles[1].Sprite);
    EXPECT_EQ(row->cost->text, std::to_string(cost1));
    row->OnClickBuildOrUpgrade();
    EXPECT_EQ(Data::Get(keys::CoinTotal), 0);
    EXPECT_EQ(built, (std::vector<int>{0, 0}));
    // A second press of the stale button neither pays nor builds.
    row->OnClickBuildOrUpgrade();
    EXPECT_EQ(Data::Get(keys::CoinTotal), 0);
    EXPECT_EQ(built.size(), 2u);
    EXPECT_FALSE(castle.Castles[2].IsUnlocked());
}

// With stages 0 and 1 unlocked the next one to buy is index 2, and the purse is a single coin
// short of it. The handler is called directly, so it has to refuse by itself and not rely on which
// button is visible.
TEST_F(MetaTest, TooFewCoinsShowTheGreyButtonWhichBuysNothing) {
    const CastleResources& castle = Universe().WorldCurrent()->Castles[0];
    castle.Castles[0].SetIsUnlocked(true);
    castle.Castles[1].SetIsUnlocked(true);
    Data::Set(keys::CoinTotal, castle.Castles[2].Cost - 1);
    Popups().Show<CastlePopup>({}, ShowAction::DoNothing);
    Castle* row = Popups().Get<CastlePopup>()->castles[0];
    EXPECT_TRUE(row->disableButton->activeSelf());
    EXPECT_FALSE(row->arrow->activeSelf());
    EXPECT_FALSE(row->from->gameObject().activeSelf());
    // The expected fill is the two unlocked stages over the stage count less one, so a castle of
    // five stages would show 2 / 4 = 0.5. The float literal keeps this from being an integer
    // division.
    EXPECT_FLOAT_EQ(row->progress->fillAmount, 2.0f / (castle.Castles.size() - 1));
    EXPECT_EQ(row->starActives[0]->sprite, "StarOn");
    EXPECT_EQ(row->starActives[2]->sprite, "StarOff");
    row->OnClickBuildOrUpgrade();
    EXPECT_FALSE(castle.Castles[2].IsUnlocked());
    EXPECT_EQ(Data::Get(keys::CoinTotal), castle.Castles[2].Cost - 1);
    // With exactly enough, the same stage becomes affordable.
    Data::Set(keys::CoinTotal, castle.Castles[2].Cost);
    // The comparison with the price is inclusive. Both checks read the stored coins directly, so
    // the open popup needs no redraw first.
    EXPECT_TRUE(Kingdom::CanAfford(castle));
    EXPECT_TRUE(Universe().HasNotiBuild());
}

TEST_F(MetaTest, FinishingTheWorldCountsItsCompletionAchievement) {
    const WorldResources& desert = *Universe().WorldCurrent();
    // Unlocks the whole world directly, then takes back the last stage of the last castle, which
    // leaves a single purchase between the player and completion.
    for (const CastleResources& c : desert.Castles)
        for (const CastleData& s : c.Castles) s.SetIsUnlocked(true);
    const CastleResources& last = desert.Castles.back();
    last.Castles.back().SetIsUnlocked(false);
    Data::Set(keys::CoinTotal, last.Castles.back().Cost);
    Popups().Show<CastlePopup>({}, ShowAction::DoNothing);
    CastlePopup* castles = Popups().Get<CastlePopup>();
    // Read after the direct unlocking above, so the difference measured below comes from the
    // purchase only.
    const int before = CompleteDesertCount();
    // Indexed by the world's castle count and not with back(), because the popup can have more
    // rows than the world has castles, and its last row may then be an unused one.
    castles->castles[desert.Castles.size() - 1]->OnClickBuildOrUpgrade();
    EXPECT_TRUE(desert.IsComplete());
    EXPECT_EQ(CompleteDesertCount(), before + 1);
    // Buying closes the castle screen, so it is shown again to redraw the row in its finished
    // state.
    Popups().Show<CastlePopup>({}, ShowAction::DoNothing);
    Castle* done = castles->castles[desert.Castles.size() - 1];
    EXPECT_TRUE(done->doneIcon->activeSelf());
    EXPECT_FLOAT_EQ(done->progress->fillAmount, 1);
    EXPECT_EQ(done->to->sprite, last.Castles.back().Sprite);
}

// Runs without the fixture, so it installs the in-memory store itself before the unlock flag is
// touched. Valid castle indices run from 0 to size - 1; a negative index, an index equal to the
// size and a null world each give nullptr.
TEST(KingdomRules, ProgressOfAOneStageCastleAndRowsBeyondTheWorld) {
    vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
    CastleResources one;
    one.Castles.push_back({"test_one_stage", "Castle_Desert1_0", 10});
    EXPECT_FLOAT_EQ(Kingdom::Progress(one), 0);  // no division by zero
    one.Castles[0].SetIsUnlocked(true);
    EXPECT_FLOAT_EQ(Kingdom::Progress(one), 1);
    WorldResources small;
    small.Castles.push_back(one);
    EXPECT_NE(Kingdom::CastleAt(&small, 0), nullptr);
    EXPECT_EQ(Kingdom::CastleAt(&small, 1), nullptr);
    EXPECT_EQ(Kingdom::CastleAt(&small, -1), nullptr);
    EXPECT_EQ(Kingdom::CastleAt(nullptr, 0), nullptr);
}

TEST_F(MetaTest, ARowWithoutACastleInThisWorldIsLeftOut) {
    CastlePopup* castles = Popups().Get<CastlePopup>();
    // The test needs a surplus row. Without this guard back() could be the row of a real castle,
    // and the checks below would mean nothing.
    ASSERT_GT(castles->castles.size(), Universe().WorldCurrent()->Castles.size());
    Popups().Show<CastlePopup>({}, ShowAction::DoNothing);
    Castle* extra = castles->castles.back();
    EXPECT_FALSE(extra->gameObject().activeSelf());
    extra->OnClickBuildOrUpgrade();  // nothing to build, nothing paid
}

TEST_F(MetaTest, WorldChoiceOpensOnlyOpenWorldsAndRedrawsTheWorldScreen) {
    const WorldResources& earth = Universe().Worlds[1];
    ASSERT_EQ(earth.WorldType, WorldType::Earth);
    int reseted = 0;
    Popups().Show<WorldPopup>({}, ShowAction::DoNothing);
    vd::Connection castleResetedHeard = EventController::CastleReseted.Connect([&] { ++reseted; });
    // CurrentLevel counts from 0 and the world opens when it reaches LevelUnlock. With a
    // LevelUnlock of 30, for example, 29 is still locked, 30 is open, and the label reads "Level
    // 31".
    Data::Set(keys::CurrentLevel, earth.LevelUnlock - 1);
    Popups().Show<WorldCollectPopup>({}, ShowAction::DoNothing);
    WorldCollect* row = Popups().Get<WorldCollectPopup>()->worldCollects[1];
    EXPECT_TRUE(row->lockButton->activeSelf());
    EXPECT_FALSE(row->visitButton->activeSelf());
    EXPECT_FALSE(row->noti->activeSelf());
    // Shown counted from 1, as the level screen counts: the world opens on that level.
    EXPECT_EQ(row->level->gameObject().GetComponent<vd::LocalizationLabel>()->CurrentText(),
              "Level " + std::to_string(earth.LevelUnlock + 1));
    // The visit button is hidden, yet its handler must still refuse, and so must Kingdom::Visit
    // when called directly. Neither may raise CastleReseted.
    row->OnClickVisitButton();
    EXPECT_EQ(Data::Get(keys::WorldCurrent), WorldType::Desert);
    EXPECT_FALSE(Kingdom::Visit(earth));
    EXPECT_EQ(reseted, 0);

    // Closed before the level and coins change, so that the next Show draws the row from the new
    // values.
    Popups().Get<WorldCollectPopup>()->Close();
    Data::Set(keys::CurrentLevel, earth.LevelUnlock);
    // Enough for the first stage of this world's first castle, which gives the row's notification
    // mark something to announce.
    Data::Set(keys::CoinTotal, earth.Castles[0].Castles[0].Cost);
    Popups().Show<WorldCollectPopup>({}, ShowAction::DoNothing);
    EXPECT_TRUE(row->visitButton->activeSelf());
    EXPECT_TRUE(row->noti->activeSelf());
    row->OnClickVisitButton();
    EXPECT_EQ(Data::Get(keys::WorldCurrent), WorldType::Earth);
    EXPECT_EQ(reseted, 1);
    WorldPopup* world = Popups().Get<WorldPopup>();
    // The world screen opened at the start of the test has to hold the new world by now; the guard
    // protects the dereferences that follow.
    ASSERT_NE(world->worldCurrent, nullptr);
    EXPECT_EQ(world->worldCurrent->WorldType(), WorldType::Earth);
    EXPECT_TRUE(world->worldCurrent->gameObject().activeSelf());
}

}  // namespace
