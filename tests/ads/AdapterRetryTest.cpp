// Load retries and banners of both adapters, on the simulated networks and the frame clock.
#include <algorithm>

#include "AdsFixture.h"
#include "ads/MAXAdsManager.h"
#include "ads/ToponAdsManager.h"
#include "platform/Camera.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

using vd::AdKind;

namespace {
// Yields one value fewer than it is given; a list of none or one gives an empty result, because
// the loop starts at the second time.
std::vector<double> Gaps(const std::vector<double>& times) {
    std::vector<double> g;
    for (size_t i = 1; i < times.size(); ++i) g.push_back(times[i] - times[i - 1]);
    return g;
}
// Compares the leading gaps and ignores later ones, so a run may go on past the last expected
// load. The size check leaves this helper before the loop can index past the end. The 0.1 s
// tolerance allows for loads landing on frame steps of 1/60 s.
void ExpectGaps(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_GE(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 0.1) << "gap " << i;
}
}  // namespace

class AdapterRetry : public AdsFixture {};

// The wait doubles with each failure, 2, 4, 8 up to 64 s at the sixth; the seventh would give 128
// and is held at 64.
TEST_F(AdapterRetry, SevenRewardedLoadFailuresBackOffUpToSixtyFourSeconds) {
    Settings("latency=0,max.rewarded.load_failures=7");
    Create<MAXAdsManager>()->SetTouchFlag(false);  // no idle interstitial (its reload would reset the count)
    // The waits add up to 190 s, and the 5 s on top leave room for the eighth load to finish.
    Run(2 + 4 + 8 + 16 + 32 + 64 + 64 + 5);
    const auto loads = CallTimes(MaxNet(), "load", AdKind::Rewarded);
    ASSERT_EQ(loads.size(), 8u) << "seven failed loads and the eighth that succeeds";
    ExpectGaps(Gaps(loads), {2, 4, 8, 16, 32, 64, 64});
    EXPECT_TRUE(vd::AdServices::Max().IsRewardedAdReady(""));
    // The successful load puts the shared counter back to 0, so a later failure would begin again
    // at 2 s.
    EXPECT_EQ(BaseAdsManager::Instance()->retryAttempt, 0);
}

TEST_F(AdapterRetry, AnInterstitialSuccessResetsTheSharedBackOff) {
    // Rewarded fails at once, twice; the interstitial loads after 1 s, between the two failures.
    Settings("latency=0,max.rewarded.load_failures=2,max.interstitial.latency=1");
    Create<MAXAdsManager>()->SetTouchFlag(false);
    Run(10);
    // The first failure sets a wait of 2 s, the interstitial clears the counter at 1 s, and the
    // second failure at 2 s counts as a first one again. Without that reset the second gap would
    // be 4.
    ExpectGaps(Gaps(CallTimes(MaxNet(), "load", AdKind::Rewarded)), {2, 2});
}

TEST_F(AdapterRetry, ToponInterstitialFailuresWaitTwoFourEight) {
    Settings("latency=0,topon.interstitial.load_failures=3");
    Create<ToponAdsManager>()->SetTouchFlag(false);
    Run(20);
    const auto loads = CallTimes(TopOnNet(), "load", AdKind::Interstitial);
    ASSERT_EQ(loads.size(), 4u);
    ExpectGaps(Gaps(loads), {2, 4, 8});
    const auto events = AdEventTexts();
    // Each failed load is reported as a failed show, although no interstitial was asked for. With
    // the one banner event this makes the four events checked below, so the fourth load, which
    // succeeds, reports nothing.
    EXPECT_EQ(std::count(events.begin(), events.end(), "failed_show interstitial topon Interstitial"), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "show banner topon Banner"), 1);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(AdapterRetry, DisplayFailuresReloadAtOnceWithoutBackOff) {
    Settings("latency=0,max.rewarded.display_failures=1");
    auto* ads = Create<MAXAdsManager>();
    Run(1);
    ads->ShowRewardAds(BaseAdsManager::RewardType::GetSkin, [] {});
    Run(0.5);
    // The run ends half a second after the show, so a reload put off by the 2 s back-off could not
    // be in this list yet.
    const auto loads = CallTimes(MaxNet(), "load", AdKind::Rewarded);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_LT(loads[1] - loads[0], 1.0);
    EXPECT_EQ(ads->retryAttempt, 0);
    EXPECT_TRUE(vd::Log::CapturedContains("Reward is Loaded? :True GetSkin"));
    EXPECT_EQ(AdEventTexts().back(), "failed_show rewarded_video applovin Get_Skin");
}

TEST_F(AdapterRetry, MaxBannerAppearsFiveSecondsAfterEachSceneChange) {
    // The scenes have empty callbacks because the banner timing needs just the change of scene,
    // not its content.
    vd::SceneManager::Register("HomeScene", 2, [] {});
    vd::SceneManager::Register("GameScene", 3, [] {});
    Create<MAXAdsManager>()->SetTouchFlag(false);  // an idle interstitial would hold scaled time
    auto& net = MaxNet();
    Run(20);
    EXPECT_FALSE(net.BannerVisible()) << "hidden until the first scene change";
    // The show event is recorded even though the banner is still hidden, so it does not tell
    // whether a player saw it.
    EXPECT_EQ(AdEventTexts(), std::vector<std::string>{"show banner applovin Banner"});

    for (const char* scene : {"HomeScene", "GameScene"}) {
        // The first pass leaves the banner up; unless it is hidden here, the check at 4.9 s in the
        // second pass could meet the old banner.
        vd::AdServices::Max().HideBanner("");
        vd::SceneManager::LoadScene(scene);
        // The two runs bracket the delay: still hidden at 4.9 s, shown by 5.1 s.
        Run(4.9);
        EXPECT_FALSE(net.BannerVisible()) << scene;
        Run(0.2);
        EXPECT_TRUE(net.BannerVisible()) << scene;
        EXPECT_EQ(vd::SimulatedAdNetwork::VisibleBanner(), &net);
    }
    net.ClickBanner();
    EXPECT_EQ(AdEventTexts().back(), "clicked banner applovin Banner");
    EXPECT_TRUE(vd::Log::CapturedContains("Show Banner Success!"));
    EXPECT_TRUE(vd::Log::CapturedContains("InitializeBannerAds Success!"));
}

TEST_F(AdapterRetry, ToponBannerIsSizedToTheScreenAndWaitsForASceneUnlessAskedAtStart) {
    // The screen size has to be set before the adapter is created, because the banner extras are
    // read back straight after Create, with no frame run between.
    vd::Camera::SetScreenSize({1080, 1920});
    Settings("topon.banner_placement=b1");
    auto* ads = Create<ToponAdsManager>();
    const auto extras = vd::AdServices::SimulatedTopOnService()->LastExtras(AdKind::Banner, "b1");
    EXPECT_EQ(extras.at(vd::kTopOnBannerSize), "1080x168");
    EXPECT_EQ(extras.at(vd::kTopOnInlineAdaptiveWidth), "1080");
    EXPECT_EQ(extras.at(vd::kTopOnInlineAdaptiveOrientation), "portrait");
    Run(10);
    EXPECT_FALSE(TopOnNet().BannerVisible()) << "initScenBanner is off by default";
    EXPECT_FALSE(ads->initScenBanner);
    // The height follows the width at a fixed ratio: 168 for 1080 above and 112 for 720 here are
    // both 7/45 of the width.
    EXPECT_EQ(ToponAdsManager::BannerSize(720).second, 112);
}

TEST_F(AdapterRetry, ClosingAMaxInterstitialRestoresTheStartTimeScaleAndRaisesTheCloseEvent) {
    Settings("latency=0,duration=2");
    auto* ads = Create<MAXAdsManager>();
    int closed = 0;
    vd::Connection heard = ads->onCloseInterstitial.Connect([&] { ++closed; });
    // Set after Create and still picked up, so the manager takes its original scale in the frames
    // that follow and not on creation.
    vd::Time::SetTimeScale(0.5f);  // the scale the game runs at when the manager starts
    Run(1);
    EXPECT_FLOAT_EQ(ads->originTimeScale, 0.5f);
    ads->ShowInterstitial();
    Run(0.1);
    ASSERT_EQ(vd::SimulatedAdNetwork::OnScreen().kind, AdKind::Interstitial);
    EXPECT_EQ(vd::Time::timeScale(), 0.0f);
    EXPECT_EQ(closed, 0);
    // The ad lasts 2 s and closes after 2.1 s in all, although the time scale is 0 meanwhile; its
    // duration therefore cannot be counted in scaled time.
    Run(2);
    EXPECT_EQ(vd::SimulatedAdNetwork::OnScreen().network, nullptr);
    EXPECT_FLOAT_EQ(vd::Time::timeScale(), 0.5f);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(vd::Log::CapturedContains("关闭插页广告"));
    EXPECT_EQ(CountCalls(MaxNet(), "load", AdKind::Interstitial), 2) << "the next interstitial is loaded";
    const auto impressions = Events("impression");
    ASSERT_EQ(impressions.size(), 1u) << "the impression revenue reaches analytics";
    EXPECT_EQ(impressions[0]["network"], "applovin");
    EXPECT_EQ(impressions[0]["type"], "interstitial");
    EXPECT_GT(impressions[0]["revenue"].get<double>(), 0);
}

TEST_F(AdapterRetry, IdentifiersComeFromSettingsAndStayOutOfTheLog) {
    // The banner gets no fill so that the failure path, which has a unit to report, writes its
    // message too.
    Settings("max.sdk_key=KEY_abc123,max.banner_unit=BANNER_UNIT_42,max.banner.fill=0,latency=0");
    auto* ads = Create<MAXAdsManager>();
    Run(1);
    EXPECT_EQ(ads->SDK_KEY_STR, "KEY_abc123");
    EXPECT_EQ(ads->bannerAppid, "BANNER_UNIT_42");
    EXPECT_TRUE(vd::Log::CapturedContains("Load Banner Failed! (set)"));
    // Capture began in SetUp, before the settings were applied, so lines written while reading the
    // identifiers are searched as well.
    for (const auto& line : vd::Log::Captured()) {
        EXPECT_EQ(line.find("KEY_abc123"), std::string::npos) << line;
        EXPECT_EQ(line.find("BANNER_UNIT_42"), std::string::npos) << line;
    }
}
