// The level flow: win and loss with their delays and data, next level, replay, skip,
// and the template choice of the level loader.
#include "LevelTestKit.h"

#include "ads/BaseAdsManager.h"
#include "content/DataBridge.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "platform/Addressables.h"
#include "platform/Camera.h"
#include "platform/Time.h"

namespace {

// The two differ by one point: 11 against 10 wins, 10 against 10 loses because equal numbers lose.
// The heroes' numbers also tell which of the two levels is installed.
const std::string kEasy = kit::Level(11, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 10) + "]}]"});
const std::string kDeadly = kit::Level(10, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 10) + "]}]"});

class FakeAds : public BaseAdsManager {
public:
    bool grant = true;
    int interstitials = 0;
    int rewards = 0;
    // With grant set, the callback runs within the call itself; a refused video still counts in
    // rewards but its callback is never run.
    void ShowRewardAds(RewardType, std::function<void()> action) override {
        ++rewards;
        if (grant && action) action();
    }
    void GameStartShowInterstitial() override { ++interstitials; }
};

// Catalogues with a small template range, so levels beyond it are easy to reach.
struct SmallRange {
    // ASSERT cannot be used in a constructor, so a failed read is reported and left by hand before
    // the catalogues are dereferenced. They are changed while still held here, then handed over;
    // the destructor passes nullptr to end their use.
    explicit SmallRange(int max, std::vector<int> skips = {}, int cache = 60) {
        auto read = ResourcesController::ReadCatalogues("");  // the game's own, with a small range
        EXPECT_TRUE(read) << read.error();
        if (!read) return;
        auto& set = *read;
        set->config.MaxLevelCanReach = max;
        set->config.LevelSkips = std::move(skips);
        set->config.MaxLevelWithOutTutorial = cache;
        ResourcesController::UseCatalogues(std::move(set));
    }
    ~SmallRange() { ResourcesController::UseCatalogues(nullptr); }
};

TEST(LevelFlow, WinStoresTheNextLevelAndItsCoinsAtOnceAndOpensTheWinScreenTwoSecondsLater) {
    struct Case {
        int index;
        bool flag10;
    };
    // FirstWin(9) must be set by a win at index 9, which makes the current level 10, and stay
    // unset after a win at index 10, which makes it 11.
    for (Case c : {Case{9, true}, Case{10, false}}) {
        kit::PopupRecorder popups;
        kit::Game g(kEasy, c.index);
        const int coins = Data::Get(keys::CoinTotal);
        g.Move(0);
        g.level.WaitForControl();
        ASSERT_EQ(g.level.Result(), "win");
        const double wonAt = vd::Time::time();
        // These checks run before any more game time passes, so they prove that coins and levels
        // are stored at the win and not when the screen opens.
        EXPECT_EQ(Data::Get(keys::CoinTotal), coins + GameController::CoinBonusPerLevel());
        EXPECT_EQ(g.gc()->GameState, EGameState::Win);
        EXPECT_EQ(Data::Get(keys::CurrentLevel), c.index + 1);
        EXPECT_EQ(Data::Get(keys::MaxLevel), c.index + 1);
        EXPECT_EQ(Data::Get(keys::CountPlayLevel), 1);
        EXPECT_EQ(Data::Get(*keys::FirstWin(9)), c.flag10);
        g.Run(2.5);
        EXPECT_NEAR(popups.winAt - wonAt, 2.0, 0.05);
        EXPECT_EQ(popups.rate, 0);
        EXPECT_EQ(Data::Get(keys::CoinTotal), coins + GameController::CoinBonusPerLevel()) << "paid once";
    }
}

TEST(LevelFlow, WinThatReachesTheRatingLevelAsksForARatingOnceTheWinScreenIsLeft) {
    vd::Addressables::RegisterText(DataBridge::Address(5), kEasy);
    kit::PopupRecorder popups;
    kit::Game g(kEasy, 4);  // the new level is 5, the default rating level
    g.Move(0);
    g.Run(3);
    EXPECT_EQ(popups.rate, 0) << "the request would cover the win screen";
    // The request waits for the win screen to be left: none after three seconds of waiting, one
    // when level 5 is installed, and still one a second later.
    g.gc()->OnNextLevel();
    ASSERT_TRUE(g.RunUntil([&] { return g.map() && g.map()->CurrentFakeLevelIndex == 5; }, 5));
    EXPECT_EQ(popups.rate, 1);
    g.Run(1);
    EXPECT_EQ(popups.rate, 1) << "asked once";
}

TEST(LevelFlow, LossEmptiesTheHomeTowerThenOpensTheLoseScreenASecondLater) {
    kit::PopupRecorder popups;
    kit::Game g(kDeadly);
    g.Move(0);
    ASSERT_TRUE(g.RunUntil([&] { return g.level.Ended(); }, 10));
    EXPECT_EQ(g.gc()->GameState, EGameState::Playing);  // still playing while the tower collapses
    // Both conditions are needed: slots may be empty while rooms are still shrinking, and the
    // one-second delay is measured from the moment they are gone.
    ASSERT_TRUE(
        g.RunUntil([&] { return g.map()->homeTower->slots.empty() && g.map()->homeTower->ShrinkingRooms() == 0; }, 5));
    const double emptyAt = vd::Time::time();
    EXPECT_EQ(g.gc()->GameState, EGameState::Lose);
    g.Run(1.5);
    EXPECT_NEAR(popups.loseAt - emptyAt, 1.0, 0.05);
    EXPECT_EQ(Data::Get(keys::CurrentLevel), 0);
}

TEST(LevelFlow, NextLevelInstallsTheFollowingLevelAndAsksForAnInterstitial) {
    // Served before the level starts, since the level fetches its follower ahead.
    vd::Addressables::RegisterText(DataBridge::Address(3), kDeadly);
    kit::Game g(kEasy, 2);
    auto* ads = vd::GameObject::Create("Ads")->AddComponent<FakeAds>();
    g.Move(0);
    g.Run(3);
    g.gc()->OnNextLevel();
    ASSERT_TRUE(g.RunUntil([&] { return g.map() && g.map()->CurrentFakeLevelIndex == 3 && g.hero(); }, 5));
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_EQ(g.hero()->Damage(), 10);
    EXPECT_EQ(g.gc()->GameState, EGameState::Playing);
}

TEST(LevelFlow, SkipRaisesTheLevelOnlyWhenTheRewardIsGrantedAndNeverTheMaximum) {
    kit::Game g(kDeadly, 3);
    auto* ads = vd::GameObject::Create("Ads")->AddComponent<FakeAds>();
    vd::Addressables::RegisterText(DataBridge::Address(4), kEasy);
    ads->grant = false;
    kit::PopupRecorder popups;
    g.gc()->OnSkipLevel();
    g.Run(0.5);
    EXPECT_EQ(Data::Get(keys::CurrentLevel), 3);
    EXPECT_EQ(popups.dismissed, 0) << "a refused video keeps the screen that offered the skip";
    ads->grant = true;
    bool completed = false;
    // The fake grants the reward within the call, so the skip is complete and stored without any
    // step of the game. MaxLevel stays 0 because a skipped level was not won.
    g.gc()->OnSkipLevel([&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(Data::Get(keys::CurrentLevel), 4);
    EXPECT_EQ(Data::Get(keys::MaxLevel), 0);
    ASSERT_TRUE(g.RunUntil([&] { return g.map() && g.map()->CurrentFakeLevelIndex == 4; }, 5));
}

TEST(LevelFlow, ReplayBeyondTheAuthoredRangeRepeatsTheSameTemplate) {
    SmallRange range(53);
    // Each template has a hero of 100 plus its index, so the hero's number alone tells which was
    // drawn: 150, 151 or 152.
    for (int real = 50; real < 53; ++real)
        vd::Addressables::RegisterText(
            DataBridge::Address(real),
            kit::Level(100 + real, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 500) + "]}]"}));
    kit::Game g(kit::Level(1, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 500) + "]}]"}), 0);
    Data::Set(keys::CurrentLevel, 60);
    g.gc()->OnReplayLevel();  // a load of index 60 through the replay path: the slot holds index 0, so it loads anew
    ASSERT_TRUE(g.RunUntil([&] { return g.map() && g.map()->CurrentFakeLevelIndex == 60 && g.hero(); }, 5));
    const int first = g.hero()->Damage();
    const int real = g.map()->CurrentRealLevelIndex;
    EXPECT_GE(real, 50);
    EXPECT_LT(real, 53);
    EXPECT_EQ(first, 100 + real);
    // Four repeats, because one could match by chance: drawing evenly from three templates each
    // time would still pass all four in 1 of 81 runs.
    for (int i = 0; i < 4; ++i) {
        g.gc()->OnReplayLevel();
        ASSERT_TRUE(g.RunUntil([&] { return g.map() && g.hero() && g.gc()->GameState == EGameState::Playing; }, 5));
        g.Run(0.1);
        EXPECT_EQ(g.hero()->Damage(), first);
        EXPECT_EQ(g.map()->CurrentRealLevelIndex, real);
    }
    // Registered texts outlive the game object and would otherwise still be served for these
    // addresses in later tests.
    vd::Addressables::ClearRegistered();
}

// Past the authored range the fetch-ahead draws a random template for the next level. When it
// draws the template being played, the replay must still find that template marked as the
// current level, not as the next one. The seeds are ones whose draws collide in this way.
TEST(LevelFlow, ReplayPastTheRangeKeepsItsTemplateWhenTheNextLevelDrawsTheSameOne) {
    SmallRange range(55);
    for (int real = 50; real < 55; ++real)
        vd::Addressables::RegisterText(
            DataBridge::Address(real),
            kit::Level(100 + real, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 500) + "]}]"}));
    for (uint64_t seed : {5, 6, 7, 9, 10, 12, 14}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        kit::Game g(kit::Level(1, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 500) + "]}]"}), 0, seed);
        Data::Set(keys::CurrentLevel, 70);
        g.gc()->OnReplayLevel();
        ASSERT_TRUE(g.RunUntil([&] { return g.map() && g.map()->CurrentFakeLevelIndex == 70 && g.hero(); }, 5));
        const int real = g.map()->CurrentRealLevelIndex;
        for (int attempt = 0; attempt < 3; ++attempt) {
            g.level.WaitForControl();
            g.Move(0);  // the enemy of 500 beats the hero
            g.level.WaitForControl();
            ASSERT_EQ(g.level.Result(), "lose");
            g.gc()->OnReplayLevel();
            g.Run(0.5);
            ASSERT_TRUE(g.RunUntil([&] { return g.map() && g.hero() && g.gc()->GameState == EGameState::Playing; }, 5));
            EXPECT_EQ(g.map()->CurrentRealLevelIndex, real) << "attempt " << attempt + 2;
            EXPECT_EQ(g.map()->CurrentFakeLevelIndex, 70);
            EXPECT_EQ(g.hero()->Damage(), 100 + real);
        }
        DataBridge::Instance()->PreviousLevelLoaded = nullptr;
        DataBridge::Instance()->NextLevelLoaded = nullptr;
    }
    vd::Addressables::ClearRegistered();
}

TEST(DataBridgeTest, AddressesAndRandomTemplatesBeyondTheRange) {
    SmallRange range(200);
    EXPECT_EQ(DataBridge::Address(0), "Level1");
    EXPECT_EQ(DataBridge::Address(199), "Level200");
    kit::Game g(kEasy);
    DataBridge* bridge = DataBridge::Instance();
    std::vector<int> reals;
    // With a range of 200 the last authored index is 199 and is returned unchanged. 200 and 450
    // lie beyond it and draw a template from 50 to 199; 200 is asked for several times because the
    // draw is random.
    for (int f : {0, 199, 200, 200, 200, 450}) bridge->GetLevel(f, [&](auto, int real, int) { reals.push_back(real); });
    g.Run(0.1);
    ASSERT_EQ(reals.size(), 6u);
    EXPECT_EQ(reals[0], 0);
    EXPECT_EQ(reals[1], 199);
    for (size_t i = 2; i < reals.size(); ++i) {
        EXPECT_GE(reals[i], 50);
        EXPECT_LT(reals[i], 200);
    }
}

TEST(DataBridgeTest, MakeCacheLevelLeavesOutSkippedTemplatesAndStoresEachOtherOnce) {
    // Ten templates less the two skipped leave exactly eight, the size asked for, so the cache has
    // to hold each of them once. The comparison sorts a copy because the test leaves the cached
    // order open, while the loop at the end checks that the stored keys follow that order.
    SmallRange range(10, {3, 7}, 8);
    kit::Game g(kEasy);
    DataBridge::Instance()->MakeCacheLevel();
    const auto& cache = DataBridge::Instance()->CacheLevels();
    ASSERT_EQ(cache.size(), 8u);
    std::vector<int> sorted(cache.begin(), cache.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 4, 5, 6, 8, 9}));
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Data::Get(keys::CacheLevelIndex(k)), cache[static_cast<size_t>(k)]);
}

TEST(DataBridgeTest, ATemplateThatDoesNotValidateIsLoggedAndNothingIsInstalled) {
    vd::Log::SetEcho(false);
    vd::Log::StartCapture();
    // Loaded directly, since kit::Game would report the refused level as a test failure. The
    // capture starts first so that the messages of the load are caught.
    HeadlessLevel level;
    auto loaded =
        level.Load(0, std::string(R"({"condition":"KillAll","homeTower":{"rooms":[{"actors":[]}]},"enemyTowers":[]})"));
    const auto lines = vd::Log::StopCapture();
    EXPECT_FALSE(loaded.ok());
    auto has = [&](const std::string& s) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(s) != std::string::npos; });
    };
    EXPECT_TRUE(has("Level template Level1 is not valid"));
    EXPECT_TRUE(has("enemyTowers"));
    EXPECT_TRUE(has("Can not instantiate level!"));
    EXPECT_EQ(level.controller()->GameState, EGameState::None);
}

}  // namespace

TEST(LevelFlow, LeavingTheGameSceneBeforeTheWinScreenCancelsIt) {
    // The win screen waits two seconds; a controller gone by then must not be called.
    kit::PopupRecorder popups;
    kit::Game g(kEasy, 3);
    g.Move(0);
    g.level.WaitForControl();
    ASSERT_EQ(g.level.Result(), "win");
    vd::GameObject::Destroy(&g.gc()->gameObject());
    g.Run(0.1);
    // Compared with its value after the controller is gone, over three seconds, which outlasts the
    // two-second wait.
    const double before = popups.winAt;
    g.Run(3);
    EXPECT_EQ(popups.winAt, before);
}

TEST(LevelFlow, ZoomingOutStopsAZoomThatWasHeldByStoppedTime) {
    // End screens may stop the game's time while the camera is still zooming in; the next
    // level's zoom-out must win over the rest of that zoom.
    kit::Game g(kEasy, 3);
    vd::Camera* cam = vd::Camera::main();
    ASSERT_NE(cam, nullptr);
    const float size = cam->orthographicSize;
    const vd::Vec3 at = cam->transform().position();
    g.gc()->ZoomInCamera();
    g.Run(0.2);
    // Stopping time leaves the zoom-in unfinished, and the zoom-out is asked for while time still
    // stands. If the old zoom went on once time resumes, the two would pull the camera different
    // ways and it could miss its starting size and place.
    vd::Time::SetTimeScale(0);
    g.Run(1);
    g.gc()->ZoomOutCamera();
    vd::Time::SetTimeScale(1);
    g.Run(2);
    EXPECT_FLOAT_EQ(cam->orthographicSize, size);
    EXPECT_NEAR(cam->transform().position().x, at.x, 1e-4);
    EXPECT_NEAR(cam->transform().position().y, at.y, 1e-4);
}
