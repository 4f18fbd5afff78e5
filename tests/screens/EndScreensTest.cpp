// The win and lose screens and the coin flight, shown through the popup controller and pressed with the
// scripted pointer as a player would.
#include <gtest/gtest.h>

#include <set>

#include <memory>

#include "ads/BaseAdsManager.h"
#include "ads/ButtonAd.h"
#include "data/Data.h"
#include "data/EventController.h"
#include "flow/EndScreens.h"
#include "flow/LevelPopupSet.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/Singleton.h"
#include "platform/Text.h"
#include "ui/CoinGeneration.h"

namespace {

// Plays the win and lose popups on a host stepped by hand, so a wait is simulated time at 60
// frames a second. The Screens fixture swaps in a memory preference store, builds the host with
// its physics and pointer, adds an ads object that answers at once, and installs the popup set.
// Its tests show a popup, run some frames, click buttons by their position on the canvas, and
// compare the widgets with the coin total held in Data. The coin flight test at the end needs none
// of that and steps a host of its own.
class FakeAds : public BaseAdsManager {
public:
    bool grant = true;
    std::vector<RewardType> asked;
    // The request is noted before the grant is decided, so a refused video counts in `asked` too.
    // A granted one runs its action before returning, which lets a test read the outcome right
    // after the click, without running a frame.
    void ShowRewardAds(RewardType type, std::function<void()> action) override {
        asked.push_back(type);
        if (grant && action) action();
    }
};

struct Screens : ::testing::Test {
    // The store that was installed before the test, kept here so that TearDown can put it back.
    std::unique_ptr<vd::PreferenceStore> previous;
    std::unique_ptr<vd::GameHost> host;
    std::unique_ptr<vd::Physics2DWorld> physics;
    std::unique_ptr<vd::PointerInput> input;
    std::unique_ptr<vd::ScriptedPointer> pointer;
    LevelPopupSet* set = nullptr;
    FakeAds* ads = nullptr;
    void SetUp() override {
        previous = vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
        host = std::make_unique<vd::GameHost>();
        physics = vd::Physics2D::Create(*host);
        input = std::make_unique<vd::PointerInput>(*host);
        pointer = std::make_unique<vd::ScriptedPointer>(*host, *input);
        // Click turns canvas positions into screen positions, so the screen size is set before any
        // popup is laid out or pressed.
        vd::Camera::SetScreenSize({540, 960});
        ads = vd::GameObject::Create("Ads")->AddComponent<FakeAds>();
        set = LevelPopupSet::Install();
        Run(0.1);
    }
    // Takes things down in the reverse order of SetUp. The pointer was built on the input and the
    // host, and the input and physics on the host, so each goes before what it was given. The
    // singletons are reset while the host still exists, and the earlier preference store returns
    // last.
    void TearDown() override {
        vd::Singletons::ResetAll();
        pointer.reset();
        input.reset();
        physics.reset();
        host.reset();
        vd::PreferenceStore::Install(std::move(previous));
    }
    void Run(double s) { host->RunFor(s, 1.0 / 60); }
    // Reads the button's position at the moment of the call, so a button that has moved is pressed
    // where it now stands. Press and release happen with no frame between them.
    void Click(const vd::GameObject& o) {
        pointer->Press(vd::Canvas::CanvasToScreen(o.transform().position().xy()));
        pointer->Release();
    }
    WinPopup* Win() { return set->popups->Get<WinPopup>(); }
    LosePopup* Lose() { return set->popups->Get<LosePopup>(); }
};

TEST_F(Screens, WinNamesTheLevelJustWonAndItsStoredCoinsFlyIntoTheCounter) {
    // The level's coins are stored with the win itself; the screen shows them arriving.
    Data::Set(keys::CurrentLevel, 2);  // level 2 was won: the next level (index 2) is already stored
    // This total already contains the level's 50 coins. The counter therefore has to start from
    // 950 and climb to 1000 while the stored value stays as it is.
    Data::Set(keys::CoinTotal, 1000);
    set->ShowWin();
    EXPECT_FALSE(Win()->claimX5Button->activeSelf());
    EXPECT_FALSE(Win()->tapToContinueButton->activeSelf());
    EXPECT_EQ(Win()->txtReward->text, "+50");
    vd::Transform* label = Win()->transform().Find("Container/LevelText");
    ASSERT_NE(label, nullptr);
    Run(0.5);
    EXPECT_EQ(label->gameObject().GetComponent<vd::Text>()->text, "Level 2");
    EXPECT_GT(Win()->coinGeneration->CoinsInFlight(), 0) << "the level's own coins fly too";
    EXPECT_FALSE(Win()->claimX5Button->activeSelf()) << "the video's offer waits for the coins";
    // Half a second in, some coins are still in the air, so the counter may read anything from 950
    // up to, but not including, 1000.
    const int shown = std::stoi(Win()->counter->text->text);
    EXPECT_GE(shown, 950);
    EXPECT_LT(shown, 1000) << "the counter counts the flying coins in";
    Run(3);  // the coins land, then the progress gift moves
    EXPECT_EQ(Data::Get(keys::CoinTotal), 1000) << "paid once, at the win";
    EXPECT_EQ(Win()->counter->text->text, "1000");
    EXPECT_EQ(Win()->coinGeneration->CoinsInFlight(), 0);
    EXPECT_TRUE(Win()->claimX5Button->activeSelf());
    EXPECT_TRUE(Win()->tapToContinueButton->activeSelf());
}

TEST_F(Screens, AGrantedVideoPaysFiveTimesMoreShowsTheNewAmountAndClosesTheGap) {
    Data::Set(keys::CoinTotal, 1000);
    set->ShowWin();
    // Long enough for the level's own coins to land and the buttons to appear; the video button
    // cannot be clicked before that.
    Run(2.5);
    ASSERT_EQ(Data::Get(keys::CoinTotal), 1000);
    // The layout is measured before the click, because a granted video hides this button and moves
    // the two below it.
    const float claimY = Win()->claimX5Button->transform().localPosition().y;
    const float gap =
        Win()->homeButton->transform().localPosition().y - Win()->tapToContinueButton->transform().localPosition().y;
    // Collects the stored total at each change event. The connection is cut straight after the
    // click, so a single entry of 1250 proves that the reward was written once and at the grant,
    // not coin by coin during the flight.
    std::vector<int> seen;
    vd::Connection coinTotalChangedHeard =
        EventController::CoinTotalChanged.Connect([&] { seen.push_back(Data::Get(keys::CoinTotal)); });
    Click(*Win()->claimX5Button);
    coinTotalChangedHeard.Disconnect();
    ASSERT_EQ(ads->asked, std::vector<BaseAdsManager::RewardType>{BaseAdsManager::RewardType::DoubleMoney});
    EXPECT_FALSE(Win()->claimX5Button->activeSelf());
    // 50 for the level and 5 x 50 = 250 for the video make 300.
    EXPECT_EQ(Win()->txtReward->text, "+300") << "the panel shows what the level paid in all";
    // The reward is stored when the video is granted, before any coin has landed, so a game
    // closed during the flight keeps it; the counter counts up to it as the coins land.
    EXPECT_EQ(seen, std::vector<int>{1250});  // 1000 + 5 x 50
    EXPECT_EQ(Win()->counter->text->text, "1000");
    std::set<int> shown;
    // Three seconds, sampled after every frame. The set keeps the distinct values shown: the first
    // must be the old total, the last the new one, and more than three in all means that there
    // were steps in between.
    for (int frame = 0; frame < 180; ++frame) {
        Run(1.0 / 60);
        shown.insert(std::stoi(Win()->counter->text->text));
    }
    EXPECT_GT(shown.size(), 3u) << "the counter counts up coin by coin";
    EXPECT_EQ(*shown.begin(), 1000);
    EXPECT_EQ(*shown.rbegin(), 1250);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 1250);
    EXPECT_EQ(Win()->counter->text->text, "1250");
    EXPECT_EQ(Win()->coinGeneration->CoinsInFlight(), 0);
    EXPECT_FALSE(Win()->coinGeneration->overlay->activeSelf());
    // Continue takes the video button's place and Home follows it.
    EXPECT_NEAR(Win()->tapToContinueButton->transform().localPosition().y, claimY, 1);
    EXPECT_NEAR(
        Win()->homeButton->transform().localPosition().y - Win()->tapToContinueButton->transform().localPosition().y,
        gap, 1);

    // Shown again (the next win), the screen has its video button and full layout back.
    set->DismissAll();
    // Gives the dismissal time to settle before the same popup instance is shown a second time.
    Run(0.5);
    set->ShowWin();
    Run(2.5);
    EXPECT_TRUE(Win()->claimX5Button->activeSelf());
    EXPECT_EQ(Win()->txtReward->text, "+50");
    // With the video button back in its place, Continue sits more than 50 units below it again.
    EXPECT_LT(Win()->tapToContinueButton->transform().localPosition().y, claimY - 50);
}

TEST_F(Screens, AVideoNotGrantedLeavesTheOfferAndTheCoins) {
    // With `grant` off the fake records the request and never runs the action, as when a player
    // gets no reward.
    ads->grant = false;
    set->ShowWin();
    Run(2.5);
    // Taken after the win screen has settled, so any later difference could come only from the
    // refused video.
    const int coins = Data::Get(keys::CoinTotal);
    Click(*Win()->claimX5Button);
    Run(2);
    EXPECT_EQ(ads->asked.size(), 1u);
    EXPECT_TRUE(Win()->claimX5Button->activeSelf());
    EXPECT_EQ(Data::Get(keys::CoinTotal), coins);
}

TEST_F(Screens, TheVideoButtonDoesNotReactWhileItsVideoLoads) {
    set->ShowWin();
    Run(2.5);
    // Raising the event by hand puts the button in its loading state without a real ad request. A
    // click must then reach no ads call, and the loaded event has to make the same button work
    // again.
    EventController::AdsRewardRequested.Raise();
    auto* ad = Win()->claimX5Button->GetComponent<ButtonAd>();
    EXPECT_TRUE(ad->loadingImage->activeSelf());
    Click(*Win()->claimX5Button);
    EXPECT_TRUE(ads->asked.empty());
    EventController::AdsRewardLoaded.Raise();
    EXPECT_FALSE(ad->loadingImage->activeSelf());
    Click(*Win()->claimX5Button);
    EXPECT_EQ(ads->asked.size(), 1u);
}

TEST_F(Screens, LoseHidesReplayForItsFirstSecond) {
    // The win popup is opened first so that the lose popup has something to replace. Win must be
    // inactive at once, with no frame run in between.
    set->ShowWin();
    Run(0.5);
    set->ShowLose();  // the lose screen replaces whatever was open
    EXPECT_EQ(set->popups->GetTopPopup(), Lose());
    EXPECT_FALSE(Win()->gameObject().activeSelf());
    // 0.9 seconds is just inside the hidden second, and the further 0.5 brings the time to 1.4,
    // past it.
    Run(0.9);
    EXPECT_FALSE(Lose()->tapToReplayButton->activeSelf());
    Run(0.5);
    EXPECT_TRUE(Lose()->tapToReplayButton->activeSelf());
    set->DismissAll();
    EXPECT_EQ(set->popups->GetTopPopup(), nullptr);
    // A second showing has to hide the button again, even though the first one left it visible.
    set->ShowLose();
    EXPECT_FALSE(Lose()->tapToReplayButton->activeSelf());
}

TEST(CoinFlight, CountsEveryLandingAndFliesToWhereTheTargetIsNow) {
    vd::GameHost host;
    auto* o = vd::GameObject::Create("Flight");
    auto* flight = o->AddComponent<CoinGeneration>();
    auto* from = vd::GameObject::Create("From");
    auto* to = vd::GameObject::Create("To");
    to->transform().SetPosition({5, 5, 0});
    flight->delay = 0;
    host.Step(1.0 / 60);
    // Ten landings take the total from 100 to 110, then the final callback sets it to 137. Ending
    // on exactly 137 shows that the final callback came after the last landing, since a later
    // landing would have added one more.
    int one = 0, all = 0, total = 100;
    const int target = total + 37;
    flight->GenerateCoin(
        [&] {
            ++one;
            ++total;
        },
        [&] {
            ++all;
            total = target;
        },
        from, to, 10);
    EXPECT_EQ(flight->CoinsInFlight(), 10);
    host.RunFor(flight->durationNear / 2, 1.0 / 60);
    to->transform().SetPosition({-5, 0, 0});  // the counter moves while the coins scatter
    // Runs out the scatter and then 70% of the leg to the target, so coins are still under way
    // when their positions are read.
    host.RunFor(flight->durationNear / 2 + flight->durationTarget * 0.7, 1.0 / 60);
    bool headingToNewPlace = false;
    // The target first stood at x = 5 and now stands at x = -5, so a coin at a negative x is on
    // the side of the new place.
    for (vd::Transform* c : o->transform().children()) headingToNewPlace = headingToNewPlace || c->position().x < 0;
    EXPECT_TRUE(headingToNewPlace);
    host.RunFor(1, 1.0 / 60);
    EXPECT_EQ(one, 10);
    EXPECT_EQ(all, 1);
    EXPECT_EQ(total, target);
    // A later flight without a start keeps the earlier one.
    EXPECT_EQ(flight->from, from);
}

}  // namespace
