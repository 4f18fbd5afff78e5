// Interstitials keep out of the player's way: none before the level the remote
// value START_ADS_LV names, none (idle or paced) while a screen that waits for
// the player holds them, the idle count starts again once it is gone, and a
// mouse that moves counts as a player who is there.
#include "AdsFixture.h"
#include "ads/ToponAdsManager.h"

using vd::AdKind;

class AdsRespectPlay : public AdsFixture {
protected:
    ToponAdsManager* Topon() {
        Settings("latency=0");
        return Create<ToponAdsManager>();
    }
    int Interstitials() { return CountCalls(TopOnNet(), "show", AdKind::Interstitial); }
};

TEST_F(AdsRespectPlay, NoInterstitialBeforeTheStartLevelAndBothKindsFromIt) {
    // START_ADS_LV counts levels as the player does (from 1); the stored index counts from 0.
    struct Case {
        int startLevel, levelIndex;
        bool shown;
    };
    for (const Case c : {Case{3, 0, false}, Case{3, 1, false}, Case{3, 2, true}, Case{3, 7, true}, Case{2, 0, false},
                         Case{2, 1, true}, Case{1, 0, true}}) {
        SCOPED_TRACE("START_ADS_LV " + std::to_string(c.startLevel) + ", level " + std::to_string(c.levelIndex + 1));
        vd::AdServices::Reset();
        vd::Singletons::ResetAll();
        BaseAdsManager::START_ADS_LV = c.startLevel;
        SetLevelIndex(c.levelIndex);
        auto* ads = Topon();
        Run(10.5, 0.25);  // idle past the cooldown
        EXPECT_EQ(Interstitials(), c.shown ? 1 : 0) << "idle";
        Run(5, 0.25);
        ads->SetTouchFlag(false);
        ads->_loopInterstitialTimer = 100;  // long past the loop cooldown
        const int before = Interstitials();
        ads->GameStartShowInterstitial();
        EXPECT_EQ(Interstitials() - before, c.shown ? 1 : 0) << "paced";
        Run(5, 0.25);  // the ad closes and gives the game its time back
        vd::GameObject::Destroy(&ads->gameObject());
        host->Step(0.25);
    }
}

TEST_F(AdsRespectPlay, AScreenWaitingForThePlayerHoldsBothKindsAndTheIdleCountRestartsAfterIt) {
    auto* ads = Topon();
    const int popup = 0, tutorial = 0;
    BaseAdsManager::HoldInterstitials(&popup);
    BaseAdsManager::HoldInterstitials(&tutorial);
    Run(40, 0.25);
    EXPECT_EQ(Interstitials(), 0) << "idle over a popup";
    ads->_loopInterstitialTimer = 100;
    ads->SetTouchFlag(false);
    ads->GameStartShowInterstitial();
    EXPECT_EQ(Interstitials(), 0) << "paced over a popup";
    EXPECT_EQ(ads->_loopInterstitialTimer, 100) << "a declined request keeps the loop time";
    ads->SetTouchFlag(true);

    BaseAdsManager::ReleaseInterstitials(&popup);
    Run(20, 0.25);
    EXPECT_EQ(Interstitials(), 0) << "one holder left";
    BaseAdsManager::ReleaseInterstitials(&tutorial);
    EXPECT_FALSE(BaseAdsManager::InterstitialsHeld());
    Run(9.5, 0.25);
    EXPECT_EQ(Interstitials(), 0) << "the idle time under the popup does not count";
    Run(1, 0.25);
    EXPECT_EQ(Interstitials(), 1);
}

TEST_F(AdsRespectPlay, AMouseMovingOverTheScreenIsAPlayerWhoIsThere) {
    // A mouse on its way to a button, never pressed: no idle interstitial opens under it.
    Topon();
    for (int step = 0; step < 60; ++step) {
        input->SetPointer({100.0f + step, 300}, false);
        Run(0.25, 0.25);
    }
    EXPECT_EQ(Interstitials(), 0) << "an interstitial opened while the mouse moved";
    // Once the mouse stands still, the idle count runs again.
    Run(10.5, 0.25);
    EXPECT_EQ(Interstitials(), 1);
}
