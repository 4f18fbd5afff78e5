// The placement rules every adapter shares: paced and idle interstitials, and
// rewarded videos with their grant, driven through the real adapters.
#include "AdsFixture.h"
#include "ads/MAXAdsManager.h"
#include "ads/ToponAdsManager.h"
#include "platform/Application.h"
#include "platform/Time.h"

using vd::AdKind;
using RT = BaseAdsManager::RewardType;

// Drives the real adapters against simulated ad networks and checks what was shown, when, and what
// was granted. A loop timer decides whether a paced request may show an interstitial, while a
// separate idle timer, held back by touches, shows one by itself. Rewarded requests keep their
// type in the shared rewardType until a grant sets it back to Null. Tests usually choose the
// network settings first, then create the manager and advance time, often with the touch flag off
// so that idle ads do not disturb the timers.
class Pacing : public AdsFixture {
protected:
    // A TopOn manager (its timers run from the start) with ads loaded at once.
    ToponAdsManager* Topon() {
        Settings("latency=0");
        return Create<ToponAdsManager>();
    }
    // The count covers the whole test so far, so a later check compares totals and not new calls.
    int Interstitials() { return CountCalls(TopOnNet(), "show", AdKind::Interstitial); }
};

TEST_F(Pacing, APacedRequestAtExactlyTheCooldownShowsNothing) {
    auto* ads = Topon();
    // Left on, the flag would let an idle interstitial play after 10 s and reset the loop timer
    // long before it reached 60.
    ads->SetTouchFlag(false);
    // 0.25 s steps add up exactly, so the timer reaches the cooldown itself.
    ASSERT_TRUE(host->RunUntil([&] { return ads->_loopInterstitialTimer >= 60; }, 70, 0.25));
    ASSERT_EQ(ads->_loopInterstitialTimer, 60.0f);
    ads->GameStartShowInterstitial();
    EXPECT_EQ(Interstitials(), 0);
    // The comparison is strict: 60 is refused, and one more step makes 60.25, which is let
    // through.
    host->Step(0.25);
    ads->GameStartShowInterstitial();
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(ads->_loopInterstitialTimer, 0.0f);
    EXPECT_TRUE(vd::Log::CapturedContains("_loopInterstitialTimer > LoopInterstitialCD"));
}

TEST_F(Pacing, TheCooldownFollowsTheRemoteValueAndEachChangeRestartsTheCount) {
    auto* ads = Create<MAXAdsManager>();
    EXPECT_EQ(ads->LoopInterstitialCD, 40);  // the MAX default, until the first frame
    ads->SetTouchFlag(false);
    Run(35);
    EXPECT_EQ(ads->LoopInterstitialCD, 60);
    BaseAdsManager::INTER_ADS = 30;  // as a remote update would set it
    host->Step(1.0 / 60);
    EXPECT_EQ(ads->LoopInterstitialCD, 30);
    // A count kept from the 35 seconds already run could exceed the new limit of 30 and let an
    // interstitial through at once. After the restart, one frame adds only about 0.017.
    EXPECT_LT(ads->_loopInterstitialTimer, 0.1f);
}

TEST_F(Pacing, TouchesEveryTenSecondsNeverTriggerTheIdleInterstitial) {
    Topon();
    // Each round is 0.25 s down and 9.75 s up, so the idle time never gets beyond 10 s although
    // the twelve rounds last 120 s.
    for (int i = 0; i < 12; ++i) {  // a tap (a frame down, then up) every 10 s
        input->SetPointer({100, 100}, true);
        host->Step(0.25);
        input->SetPointer({100, 100}, false);
        Run(9.75, 0.25);
    }
    EXPECT_EQ(Interstitials(), 0);

    input->SetPointer({100, 100}, true);  // a finger held down keeps the idle timer at 0
    Run(30, 0.25);
    EXPECT_EQ(Interstitials(), 0);
    input->SetPointer({100, 100}, false);
    Run(10, 0.25);
    EXPECT_EQ(Interstitials(), 0) << "exactly 10 s idle is not more than 10";
    // Two more quarter-second steps bring the idle time to 10.5, over the strict limit.
    Run(0.5, 0.25);
    EXPECT_EQ(Interstitials(), 1);
}

TEST_F(Pacing, AnIdleInterstitialResetsTheLoopSoTheNextTransitionShowsNone) {
    auto* ads = Topon();
    Run(12);  // 10 s idle: an interstitial plays (3 s), the loop timer went back to 0
    EXPECT_EQ(Interstitials(), 1);
    ads->GameStartShowInterstitial();
    EXPECT_EQ(Interstitials(), 1);
}

TEST_F(Pacing, NoIdleInterstitialWhileTheTouchFlagIsOff) {
    auto* ads = Topon();
    ads->SetTouchFlag(false);  // the intro cinematic
    Run(60);
    EXPECT_EQ(Interstitials(), 0);
    ads->SetTouchFlag(true);
    // 10.5 s is just over the idle limit, enough for one interstitial and too short for a second.
    Run(10.5);
    EXPECT_EQ(Interstitials(), 1);
}

TEST_F(Pacing, TimersStandStillWhileAnAdHoldsTheGame) {
    auto* ads = Topon();
    ads->SetTouchFlag(false);
    Settings("duration=20");
    Run(5);
    // Called directly because a paced request would be refused only 5 s into the cooldown.
    ads->ShowInterstitial();
    Run(1);
    const float loop = ads->_loopInterstitialTimer;
    // This ends 11 s into the 20-second ad, so the timer must be exactly equal, not just close.
    // The next 10 s pass the end of the ad and counting resumes.
    Run(10);
    EXPECT_EQ(ads->_loopInterstitialTimer, loop);
    Run(10);
    EXPECT_GT(ads->_loopInterstitialTimer, loop);
}

class Rewards : public AdsFixture {};

// Every reward kind can be asked for, watched on either network and granted once.
TEST_F(Rewards, EveryRewardTypeIsWatchedAndGrantedOnBothNetworks) {
    for (const bool max : {true, false}) {
        // Starting the fixture afresh for each network keeps the first network's events out of the
        // second one's list.
        AdsFixture::TearDown();
        AdsFixture::SetUp();
        Settings("latency=0,duration=3");
        // The cast gives the conditional a common type, as pointers to two different derived
        // classes do not convert to each other.
        BaseAdsManager* ads = max ? static_cast<BaseAdsManager*>(Create<MAXAdsManager>()) : Create<ToponAdsManager>();
        ads->SetTouchFlag(false);
        Run(1);
        std::vector<std::string> expected;
        for (RT type : {RT::GetMoney, RT::DoubleMoney, RT::GetSkin, RT::Revive, RT::ExtraBonus, RT::SkipLevel}) {
            int granted = 0;
            ads->ShowRewardAds(type, [&] { ++granted; });
            // Half a second is well inside the 3-second video; the 3 s after it bring the total to
            // 3.5, past the end.
            Run(0.5);
            EXPECT_EQ(vd::Time::timeScale(), 0.0f) << "the game holds still under the video";
            EXPECT_EQ(granted, 0);
            Run(3);
            EXPECT_EQ(granted, 1) << BaseAdsManager::RewardTypeName(type);
            EXPECT_EQ(vd::Time::timeScale(), 1.0f);
            EXPECT_EQ(BaseAdsManager::rewardType, RT::Null);
            expected.push_back("show rewarded_video " + ads->GaSdkName() + " " + BaseAdsManager::PlacementName(type));
        }
        EXPECT_EQ(AdEventTexts().size(), expected.size() + 1);  // and the banner
        auto events = AdEventTexts();
        // The banner's place among the rewarded videos does not matter here, so it is taken out
        // before the order is compared.
        events.erase(std::remove(events.begin(), events.end(), "show banner " + ads->GaSdkName() + " Banner"),
                     events.end());
        EXPECT_EQ(events, expected);
    }
}

TEST_F(Rewards, AGrantResetsTheLoopTimerAndASecondGrantRunsNothing) {
    Settings("latency=0");
    auto* ads = Create<ToponAdsManager>();
    ads->SetTouchFlag(false);
    // 65 s is over the 60-second cooldown, so without the reset by the grant the paced request
    // below would show an interstitial.
    Run(65);
    int granted = 0;
    ads->ShowRewardAds(RT::DoubleMoney, [&] { ++granted; });
    Run(4);
    ASSERT_EQ(granted, 1);
    EXPECT_LT(ads->_loopInterstitialTimer, 1.0f);
    ads->GameStartShowInterstitial();
    EXPECT_EQ(CountCalls(TopOnNet(), "show", AdKind::Interstitial), 0) << "a request right after a video shows nothing";
    // The first grant has already set rewardType to Null, and Null runs no action.
    ads->ProcessGetReward(BaseAdsManager::rewardType);  // a duplicate grant report
    EXPECT_EQ(granted, 1);
}

TEST_F(Rewards, NullNeverRunsItsActionAndReportsTheEmptyPlacement) {
    Settings("latency=0");
    auto* ads = Create<MAXAdsManager>();
    ads->SetTouchFlag(false);
    Run(1);
    int granted = 0;
    ads->ShowRewardAds(RT::Null, [&] { ++granted; });
    Run(4);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(BaseAdsManager::PlacementName(RT::Null), "");
    // The text ends in a space because the placement name after it is empty. The video itself is
    // still shown.
    EXPECT_EQ(AdEventTexts().back(), "show rewarded_video applovin ");
}

TEST_F(Rewards, NoVideoOrAnUnrewardedEndLeavesTheRequestPending) {
    Settings("max.rewarded.fill=0,topon.rewarded.reward=0,latency=0");
    auto* max = Create<MAXAdsManager>();
    max->SetTouchFlag(false);
    Run(1);
    int granted = 0;
    max->ShowRewardAds(RT::GetMoney, [&] { ++granted; });
    // Both lines are logged even when no video is loaded, so the count of show calls is what tells
    // whether one played.
    EXPECT_TRUE(vd::Log::CapturedContains("Reward is Loaded? :False GetMoney"));
    EXPECT_TRUE(vd::Log::CapturedContains("Show reward ads success!GetMoney"));
    Run(5);
    EXPECT_EQ(granted, 0);
    // A grant would have set this to Null; the kept type marks the request as still open.
    EXPECT_EQ(BaseAdsManager::rewardType, RT::GetMoney);
    EXPECT_EQ(CountCalls(MaxNet(), "show", AdKind::Rewarded), 0);
}

TEST_F(Rewards, ClosingTheVideoEarlyGrantsNothing) {
    Settings("latency=0,duration=5");
    auto* ads = Create<ToponAdsManager>();
    ads->SetTouchFlag(false);
    Run(1);
    int granted = 0;
    ads->ShowRewardAds(RT::GetSkin, [&] { ++granted; });
    Run(1);
    const auto screen = vd::SimulatedAdNetwork::OnScreen();
    ASSERT_NE(screen.network, nullptr);
    EXPECT_EQ(screen.kind, AdKind::Rewarded);
    EXPECT_NEAR(screen.secondsLeft, 4.0, 0.1);
    vd::SimulatedAdNetwork::CloseOnScreen();
    // 1 + 6 seconds passes the video's planned end at 5, so a grant that still arrived after the
    // early close would be caught.
    Run(6);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(vd::Time::timeScale(), 1.0f);
    EXPECT_EQ(BaseAdsManager::rewardType, RT::GetSkin);
}

TEST_F(Rewards, ManualCloseWaitsForThePlayerAndClicksAreReported) {
    Settings("latency=0,duration=2,close=manual");
    auto* ads = Create<MAXAdsManager>();
    ads->SetTouchFlag(false);
    Run(1);
    int granted = 0;
    ads->ShowRewardAds(RT::ExtraBonus, [&] { ++granted; });
    Run(1);
    vd::SimulatedAdNetwork::ClickOnScreen();
    // Six seconds in, the 2-second video has run and paid out, but the game stays held until the
    // ad is closed.
    Run(5);
    EXPECT_EQ(granted, 1) << "the reward is earned when the video has run";
    EXPECT_EQ(vd::Time::timeScale(), 0.0f) << "still on screen";
    vd::SimulatedAdNetwork::CloseOnScreen();
    Run(0.1);
    EXPECT_EQ(vd::Time::timeScale(), 1.0f);
    const auto events = AdEventTexts();
    EXPECT_NE(std::find(events.begin(), events.end(), "clicked rewarded_video applovin Extra_Bonus"), events.end());
}

TEST_F(Rewards, ComingBackFromTheBackgroundUnderAnAdKeepsTheGameHeld) {
    Settings("latency=0,duration=5");
    auto* ads = Create<ToponAdsManager>();
    ads->SetTouchFlag(false);
    Run(1);
    ads->ShowRewardAds(RT::GetMoney, [] {});
    Run(1);
    vd::Application::SetPaused(true);
    // Resuming normally sets the time scale back to 1, as the end of this test shows; under an ad
    // it must leave it at 0.
    vd::Application::SetPaused(false);
    EXPECT_EQ(vd::Time::timeScale(), 0.0f);
    Run(5);
    EXPECT_EQ(vd::Time::timeScale(), 1.0f);
    vd::Application::SetPaused(true);
    EXPECT_EQ(vd::Time::timeScale(), 0.0f);
    vd::Application::SetPaused(false);
    EXPECT_EQ(vd::Time::timeScale(), 1.0f);
}

TEST_F(Rewards, ASecondManagerRemovesItselfAndTheFirstStays) {
    auto* first = Create<ToponAdsManager>();
    auto* second = Create<ToponAdsManager>();
    EXPECT_EQ(BaseAdsManager::Instance(), first);
    // The second manager is marked destroyed as soon as it is created, before any frame runs.
    EXPECT_TRUE(second->IsDestroyed());
    Run(0.1);
    EXPECT_EQ(BaseAdsManager::Instance(), first);
    EXPECT_EQ(vd::Time::targetFrameRate(), 30);
    // A single load shows that the duplicate did not start requesting ads of its own.
    EXPECT_EQ(CountCalls(TopOnNet(), "load", AdKind::Rewarded), 1);
}
