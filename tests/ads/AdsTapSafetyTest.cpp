// Interstitials never take a tap meant for the game: none opens while the
// player's hand is on the screen or within a second of it, and one that has
// just opened takes no press (its close control included) for its first
// second. Driven on the simulated clock through the real adapter, the ad
// placeholder the window draws and the scripted pointer.
#include "AdsFixture.h"
#include "ads/AdPlaceholder.h"
#include "ads/ToponAdsManager.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Physics2D.h"
#include "platform/SimulatedAdNetwork.h"
#include "ui/ButtonCustom.h"
#include "ui/UiFactory.h"

using vd::AdKind;

class AdsTapSafety : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        physics = vd::Physics2D::Create(*host);
        pointer = std::make_unique<vd::ScriptedPointer>(*host, *input);
        vd::Camera::SetScreenSize({540, 960});
        // The game's own button, under where the ad's close control is drawn.
        auto* canvas = vd::GameObject::Create("GameCanvas");
        canvas->AddComponent<vd::Canvas>()->sortingOrder = 1;
        UiFactory::Button(canvas->transform(), "Play", {190, 400}, {200, 100}, "ButtonGreen", "",
                          [this] { ++gameClicks; });
        placeholder = AdPlaceholder::Install();
        Settings("latency=0,duration=30,close=manual");
        ads = Create<ToponAdsManager>();
        ads->SetTouchFlag(false);  // the paced rule alone, unless a test asks for the idle one
        host->Step(1.0 / 60);
    }
    void TearDown() override {
        pointer.reset();
        physics.reset();
        AdsFixture::TearDown();
    }
    int Interstitials() { return CountCalls(TopOnNet(), "show", AdKind::Interstitial); }
    static bool AdOnScreen() { return vd::SimulatedAdNetwork::OnScreen().network != nullptr; }
    int AdClicks() const {
        int n = 0;
        for (const std::string& e : AdEventTexts()) n += e.rfind("clicked interstitial", 0) == 0;
        return n;
    }
    vd::Vec2 ScreenOf(const char* name) const {
        for (vd::Transform* c : placeholder->screen->transform().children())
            if (c->gameObject().name == name) return vd::Canvas::CanvasToScreen(c->position().xy());
        return vd::Canvas::CanvasToScreen({0, 0});
    }
    void Tap(vd::Vec2 at) {
        pointer->Press(at);
        pointer->Release();
    }
    // A paced interstitial that is due, requested with nobody touching the screen.
    void OpenPacedInterstitial() {
        ads->_loopInterstitialTimer = 100;
        ads->GameStartShowInterstitial();
        ASSERT_EQ(Interstitials(), 1);
        host->Step(1.0 / 60);
        ASSERT_TRUE(AdOnScreen());
    }

    std::unique_ptr<vd::Physics2DWorld> physics;
    std::unique_ptr<vd::ScriptedPointer> pointer;
    AdPlaceholder* placeholder = nullptr;
    ToponAdsManager* ads = nullptr;
    int gameClicks = 0;
};

TEST_F(AdsTapSafety, TapsInTheFirstSecondOfAnInterstitialReachNeitherTheAdNorItsClose) {
    OpenPacedInterstitial();
    Run(0.2);
    Tap(ScreenOf("Close"));
    Tap(ScreenOf("Text"));
    EXPECT_TRUE(AdOnScreen()) << "a tap 0.2 s after opening closed the ad";
    EXPECT_EQ(AdClicks(), 0) << "a tap 0.2 s after opening was counted as an ad click";
    EXPECT_EQ(gameClicks, 0) << "the game under the ad is held still";

    // A press that began in the deaf second does nothing when let go after it.
    pointer->Press(ScreenOf("Close"));
    Run(1.5);
    pointer->Release();
    EXPECT_TRUE(AdOnScreen()) << "a press from the first second closed the ad when let go";

    // Past the first second, with the hand lifted, the ad takes taps again.
    Run(0.1);
    Tap(ScreenOf("Text"));
    EXPECT_EQ(AdClicks(), 1);
    Tap(ScreenOf("Close"));
    EXPECT_FALSE(AdOnScreen());
}

TEST_F(AdsTapSafety, APacedInterstitialWaitsUntilTheHandHasBeenStillForASecond) {
    ads->_loopInterstitialTimer = 100;
    Tap(ScreenOf("Close"));  // the player's Continue, say, which asks for the interstitial
    ads->GameStartShowInterstitial();
    EXPECT_EQ(Interstitials(), 0) << "opened under the tap that asked for it";
    EXPECT_TRUE(ads->InterstitialWaiting());

    // A second tap restarts the wait; a mouse that keeps moving holds it off.
    Run(0.6);
    Tap(ScreenOf("Close"));
    Run(0.6);
    EXPECT_EQ(Interstitials(), 0) << "opened 0.6 s after a tap";
    for (int step = 0; step < 30; ++step) {
        input->SetPointer({100.0f + step, 300}, false);
        Run(0.1);
    }
    EXPECT_EQ(Interstitials(), 0) << "opened under a moving mouse";
    // A finger held down, even still, is a hand on the screen.
    input->SetPointer({130, 300}, true);
    Run(3);
    EXPECT_EQ(Interstitials(), 0) << "opened under a held finger";
    input->SetPointer({130, 300}, false);
    Run(0.9);
    EXPECT_EQ(Interstitials(), 0);
    Run(0.2);
    EXPECT_EQ(Interstitials(), 1) << "the waiting interstitial did not open once the hand was still";
    EXPECT_FALSE(ads->InterstitialWaiting());
}

TEST_F(AdsTapSafety, AWaitingInterstitialIsDroppedWhenTheScreenNowWaitsForThePlayer) {
    ads->_loopInterstitialTimer = 100;
    Tap(ScreenOf("Close"));
    ads->GameStartShowInterstitial();
    const int popup = 0;
    BaseAdsManager::HoldInterstitials(&popup);  // the tap opened a popup
    Run(3);
    BaseAdsManager::ReleaseInterstitials(&popup);
    Run(3);
    EXPECT_EQ(Interstitials(), 0);
}
