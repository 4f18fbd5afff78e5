// The scene flow of a real start: a fresh install goes loading -> intro -> the
// first level, a later start loading -> home, and the registry stamps the
// first start in the store from the first frame.
#include "ShellFixture.h"

#include "actors/FighterOverlay.h"
#include "data/Data.h"
#include "flow/GameController.h"
#include "platform/Time.h"
#include "shell/IntroController.h"
#include "shell/LoadingController.h"

TEST_F(ShellFixture, AFreshInstallPlaysTheIntroThenTheFirstLevelAndALaterStartOpensHome) {
    Start();
    EXPECT_EQ(Scene(), "LoadingScene");
    // The registry runs before the first frame: the first start is stamped in the store.
    const std::string stamped = Data::Get(keys::DateTimeStart);
    EXPECT_FALSE(stamped.empty());
    EXPECT_EQ(Data::Get(keys::DateTimeStartRescueParty), stamped);
    Run(0.1);
    EXPECT_TRUE(ResourcesController::Hero->SkinDefault()->IsUnlocked());
    EXPECT_TRUE(ResourcesController::Princess->SkinDefault()->IsUnlocked());
    ASSERT_TRUE(RunUntilScene("IntroScene", 5));
    EXPECT_TRUE(Data::Get(keys::IsIntro));
    ASSERT_TRUE(RunUntilScene("GameScene", 40)) << "the intro did not end";
    EXPECT_FALSE(Data::Get(keys::IsIntro));
    EXPECT_EQ(Data::Get(keys::CurrentLevel), 0);
    Run(0.5);
    ASSERT_NE(GameController::Instance(), nullptr);
    Stop();

    // The next start, a day and a half later: the stamps stay, the home screen opens.
    vd::Clock::Advance(vd::TimeSpan::FromHours(36));
    Start();
    EXPECT_EQ(Data::Get(keys::DateTimeStart), stamped);
    EXPECT_EQ(Data::TotalDays(), 1);
    ASSERT_TRUE(RunUntilScene("HomeScene", 5));
}

// The player sees the bar fill: it stands part-way for a good many frames before the next scene.
TEST_F(ShellFixture, TheLoadingBarVisiblyFillsBeforeTheNextSceneOpens) {
    Start();
    ASSERT_EQ(Scene(), "LoadingScene");
    const vd::Image* bar = nullptr;
    int partWay = 0;
    float last = 0;
    bool neverBack = true;
    host->RunUntil(
        [&] {
            if (Scene() != "LoadingScene") return true;
            if (auto* lc = vd::FindObjectOfType<LoadingController>(); lc && lc->progress) bar = lc->progress;
            if (!bar) return false;
            neverBack = neverBack && bar->fillAmount >= last;
            last = bar->fillAmount;
            partWay += bar->fillAmount > 0.1f && bar->fillAmount < 0.9f;
            return false;
        },
        10);
    EXPECT_NE(Scene(), "LoadingScene");
    ASSERT_NE(bar, nullptr) << "no loading bar";
    EXPECT_GE(partWay, 30) << "the bar was part-way for only " << partWay << " frames at 60 Hz";
    EXPECT_TRUE(neverBack);
}

TEST_F(ShellFixture, AStoredRetiredHeroSkinIsWornAsTheFirstHeroFromTheLoadingScreenOn) {
    for (const auto& [stored, worn] : {std::pair{"Angel", "Hero1"}, std::pair{"Hero3", "Hero3"}}) {
        Start();
        Data::Set(keys::CurrentSkinHero, stored);
        Run(0.05);
        EXPECT_EQ(Data::Get(keys::CurrentSkinHero), worn) << stored;
        Stop();
    }
}

// The dragon's fire fills the screen as a still wash with flames at its foot and flame bursts
// over it, never as copies of the whole-screen picture; the wash goes when the flames die down.
TEST_F(ShellFixture, TheIntrosFireWallIsAStillWashUnderFlameBursts) {
    Start();
    ASSERT_TRUE(RunUntilScene("IntroScene", 5));
    vd::GameObject* object = vd::GameObject::Find("FireFull");
    ASSERT_NE(object, nullptr);
    FireFull* fire = object->GetComponent<FireFull>();
    ASSERT_TRUE(fire && fire->Wash && fire->Fx);
    EXPECT_FALSE(fire->Wash->gameObject().activeSelf());
    ASSERT_TRUE(host->RunUntil([fire] { return fire->Wash->gameObject().activeSelf(); }, 20)) << "no fire";
    EXPECT_EQ(fire->Wash->sprite, "FireFull");
    EXPECT_GE(fire->Flames.size(), 8u);
    for (vd::ParticleSystem* p : fire->Flames) {
        EXPECT_TRUE(p->isPlaying());
        EXPECT_NE(p->sprite, "FireFull");
    }
    EXPECT_NE(fire->Fx->sprite, "FireFull");
    Run(fire->duration + 0.1);
    EXPECT_FALSE(fire->Wash->gameObject().activeSelf());
}

TEST_F(ShellFixture, TheIntroCanBeSkippedOnlyAfterFiveSecondsAndHoldsTheIdleInterstitialMeanwhile) {
    Start();
    ASSERT_TRUE(RunUntilScene("IntroScene", 5));
    Run(4.8);
    EXPECT_EQ(Named("SkipButton"), nullptr);
    // The ad manager is made by the start-up wait while the intro plays; it is held off at once.
    Run(5.5);
    ASSERT_NE(BaseAdsManager::Instance(), nullptr) << "no ad manager";
    EXPECT_FALSE(BaseAdsManager::Instance()->TouchFlag);
    vd::GameObject* skip = Named("SkipButton");
    ASSERT_NE(skip, nullptr);
    Tap(*skip);
    ASSERT_TRUE(RunUntilScene("GameScene", 1));
    EXPECT_TRUE(BaseAdsManager::Instance()->TouchFlag);
    EXPECT_FALSE(Data::Get(keys::IsIntro));
}

TEST_F(ShellFixture, AnInterruptedIntroPlaysAgainOnTheNextStart) {
    Start();
    ASSERT_TRUE(RunUntilScene("IntroScene", 5));
    Run(3);
    Stop();
    Start();
    EXPECT_TRUE(RunUntilScene("IntroScene", 5));
}

TEST_F(ShellFixture, WithoutARemoteAnswerTheTopOnManagerComesTenSecondsAfterStartEvenAfterTheLoadingScreen) {
    vd::Log::StartCapture();
    Start();
    ASSERT_TRUE(RunUntilScene("IntroScene", 5));
    EXPECT_EQ(BaseAdsManager::Instance(), nullptr);
    host->RunUntil([] { return vd::Time::time() >= 9.8; }, 20);
    EXPECT_EQ(BaseAdsManager::Instance(), nullptr) << "not before the ten seconds";
    Run(0.4);
    ASSERT_NE(BaseAdsManager::Instance(), nullptr);
    bool local = false;
    for (const auto& line : vd::Log::StopCapture()) local = local || line.find("Add Topon local") != std::string::npos;
    EXPECT_TRUE(local);
}
