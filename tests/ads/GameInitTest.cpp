// The choice of the ad-mediation service at start-up: the remote "ADSP" value,
// the 10-second fall-back, Chinese-language devices and late answers.
#include <fstream>

#include "AdsFixture.h"
#include "ads/MAXAdsManager.h"
#include "ads/ToponAdsManager.h"
#include "platform/DeviceInfo.h"
#include "platform/SceneManager.h"
#include "shell/GameInit.h"

// Starts a real GameInit component under a simulated clock and checks which ads manager ends up as
// BaseAdsManager::Instance. A test that needs a particular remote answer prepares it with Remote
// before calling Start, then moves time on with Run to either side of the 10-second limit. The
// flags on GameInit, the captured log and the number of live managers show which path was taken.
class StartUp : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        vd::DeviceInfo::SetLanguage("en");
    }
    void TearDown() override {
        AdsFixture::TearDown();
        vd::DeviceInfo::ResetToSystem();
    }
    // The remote answers `file` after `delay` seconds (nullptr: no file, an answer without values).
    void Remote(const char* file, double delay) {
        // The temporary stream is closed at the end of the statement, so the file is complete on
        // disk before any frame can read it.
        if (file) std::ofstream(dir / "remote_config.json") << file;
        vd::Analytics::SetRemoteConfigDelay(delay);
    }
    GameInit* Start() { return vd::GameObject::Create("GameInit")->AddComponent<GameInit>(); }
    static int Managers() { return static_cast<int>(vd::FindObjectsOfType<BaseAdsManager>().size()); }
};

TEST_F(StartUp, AdspOfOneSelectsMaxAndAnythingElseTopon) {
    struct Case {
        const char* file;
        bool max;
    };
    for (const Case c :
         {Case{R"({"ADSP": "1"})", true}, Case{R"({"ADSP": " 1 "})", true}, Case{R"({"ADSP": "0"})", false},
          Case{R"({"ADSP": "2"})", false}, Case{nullptr, false}, Case{R"({"ADSP": "max"})", false}}) {
        // The framework has already run SetUp before the body, so each case first tears that state
        // down and then builds its own. The last case is left to the normal TearDown.
        AdsFixture::TearDown();
        SetUp();
        Remote(c.file, 1);
        GameInit* init = Start();
        Run(2);
        const std::string label = c.file ? c.file : "no value";
        ASSERT_NE(BaseAdsManager::Instance(), nullptr) << label;
        EXPECT_EQ(dynamic_cast<MAXAdsManager*>(BaseAdsManager::Instance()) != nullptr, c.max) << label;
        EXPECT_EQ(init->isMAX, c.max) << label;
        EXPECT_EQ(init->isTOP, !c.max) << label;
        EXPECT_TRUE(init->isRemoteInit);
        EXPECT_TRUE(vd::Log::CapturedContains(c.max ? "Add Max" : "Add Topon")) << label;
        // 2 + 9 = 11 seconds takes the run past the 10-second wait, so a fall-back that ignored
        // the earlier answer would show up as a second manager.
        Run(9);
        EXPECT_TRUE(init->isNext);
        EXPECT_EQ(Managers(), 1) << "the end of the wait adds nothing after an answer";
        EXPECT_FALSE(vd::Log::CapturedContains("Add Topon local"));
    }
    EXPECT_TRUE(vd::Log::CapturedContains("ADSP 'max' is not a whole number; using TopOn"));
}

TEST_F(StartUp, AChineseDeviceFallsBackToToponAfterTenSecondsWhateverTheRemoteSays) {
    vd::DeviceInfo::SetLanguage("zh");
    Remote(R"({"ADSP": "1"})", 0.5);
    GameInit* init = Start();
    // The answer is due at 0.5 s, so at 9.9 s it has long been available and still must not have
    // created a manager. The next 0.2 s crosses the limit.
    Run(9.9);
    EXPECT_EQ(BaseAdsManager::Instance(), nullptr);
    EXPECT_FALSE(init->isRemoteInit);
    Run(0.2);
    ASSERT_NE(dynamic_cast<ToponAdsManager*>(BaseAdsManager::Instance()), nullptr);
    EXPECT_TRUE(vd::Log::CapturedContains("Add Topon local"));
    EXPECT_FALSE(vd::Log::CapturedContains("ADSP:"));
    EXPECT_TRUE(init->isNext);
}

TEST_F(StartUp, ALateAdspOfOneDoesNotSwitchToMax) {
    Remote(R"({"ADSP": "1"})", 12);
    GameInit* init = Start();
    Run(10.1);
    BaseAdsManager* topon = BaseAdsManager::Instance();
    ASSERT_NE(dynamic_cast<ToponAdsManager*>(topon), nullptr);
    // 10.1 + 3 = 13.1 seconds, past the answer at 12. The value is logged but the manager already
    // chosen stays.
    Run(3);
    EXPECT_TRUE(init->isRemoteInit);
    EXPECT_TRUE(vd::Log::CapturedContains("ADSP:1"));
    EXPECT_FALSE(vd::Log::CapturedContains("Add Max"));
    EXPECT_FALSE(init->isMAX);
    EXPECT_EQ(BaseAdsManager::Instance(), topon);
    EXPECT_EQ(Managers(), 1);
}

TEST_F(StartUp, ARepeatedAnswerMakesASecondManagerThatRemovesItself) {
    Remote(R"({"ADSP": "0"})", 0.5);
    Start();
    Run(1);
    BaseAdsManager* first = BaseAdsManager::Instance();
    ASSERT_NE(first, nullptr);
    // INTER_ADS is added so that the second answer leaves a trace: reading 40 below proves it was
    // processed, although the instance is unchanged.
    std::ofstream(dir / "remote_config.json") << R"({"ADSP": "0", "INTER_ADS": "40"})";
    Run(1.5);
    EXPECT_EQ(BaseAdsManager::Instance(), first);
    EXPECT_EQ(Managers(), 1);
    EXPECT_FLOAT_EQ(BaseAdsManager::INTER_ADS, 40);
}

TEST_F(StartUp, TheWaitEndsEvenAfterTheLoadingSceneIsLeft) {
    vd::SceneManager::Register("HomeScene", 2, [] {});
    Start();
    Run(3);
    vd::SceneManager::LoadScene("HomeScene");
    // 3 + 8 = 11 seconds, so the wait runs out after HomeScene has replaced the loading scene.
    Run(8);
    EXPECT_NE(dynamic_cast<ToponAdsManager*>(BaseAdsManager::Instance()), nullptr);
}

TEST_F(StartUp, TheNextSceneActivatesOnlyWhenAllowed) {
    int built = 0;
    vd::SceneManager::Register("IntroScene", 1, [&] { ++built; });
    GameInit* init = Start();
    init->StartRoutine([init] { return init->LoadSceneAsync(); });
    // Without LoadNext the scene's builder must not run, however long the load has had.
    Run(5);
    EXPECT_EQ(built, 0);
    init->LoadNext();
    Run(0.5);
    EXPECT_EQ(built, 1);
}
