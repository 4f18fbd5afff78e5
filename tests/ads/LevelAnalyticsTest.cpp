// The analytics lines that real levels write: a won, a lost and a skipped level,
// played headless through the level flow with the TopOn manager in place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads/ToponAdsManager.h"
#include "flow/GameController.h"
#include "platform/AdServices.h"
#include "platform/AdSettings.h"
#include "platform/Analytics.h"
#include "platform/AnalyticsLog.h"
#include "platform/GameHost.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Singleton.h"
#include "tools/HeadlessLevel.h"

class LevelAnalytics : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("valdrune-level-analytics-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        vd::Paths::SetDataDir(dir.string());
        vd::AdSettings::Reset();
        vd::Analytics::Reset();
        vd::AdServices::Reset();
        vd::Analytics::SetRemoteConfigDelay(-1);
        vd::Log::SetEcho(false);
        std::ifstream in(vd::Paths::Asset("levels/Level1.json"));
        std::stringstream text;
        text << in.rdbuf();
        level1 = text.str();
        // Without its tutorial, which takes only the room it points at, so that a careless order loses.
        const std::string tutorial = "\"tutorial\": \"drag\",";
        ASSERT_NE(level1.find(tutorial), std::string::npos);
        level1.erase(level1.find(tutorial), tutorial.size());
    }
    void TearDown() override {
        vd::Singletons::ResetAll();
        vd::Analytics::Reset();
        vd::AdServices::Reset();
        vd::Log::SetEcho(true);
        std::filesystem::remove_all(dir);
    }
    // "status progression" of every progression line.
    static std::vector<std::string> Progression() {
        std::vector<std::string> out;
        for (auto& e : vd::AnalyticsLog::ReadAll(vd::AnalyticsLog::Path()))
            if (e.value("event", "") == "progression")
                out.push_back(e.value("status", "") + " " + e.value("progression", ""));
        return out;
    }
    static void Play(HeadlessLevel& level, std::initializer_list<int> rooms) {
        for (int room : rooms) {
            ASSERT_TRUE(level.Move(room).ok());
            level.WaitForControl();
        }
        ASSERT_TRUE(level.Ended());
    }

    std::filesystem::path dir;
    std::string level1;  // beats the 4 first, then the 12: a win; the 12 first: a loss
};

TEST_F(LevelAnalytics, AWonLevelCompletesAndTheNextLevelSendsNoStart) {
    HeadlessLevel level;
    ASSERT_TRUE(level.Load(0, level1));
    // Room 1 before room 0 is the winning order; the lost level below enters room 0 first and is
    // over after that single move.
    Play(level, {1, 0});
    EXPECT_EQ(level.Result(), "win");
    level.host().RunFor(3);
    level.controller()->OnNextLevel();
    level.host().RunFor(3);
    EXPECT_EQ(Progression(), (std::vector<std::string>{"start Level_1", "complete Level_1"}));
}

TEST_F(LevelAnalytics, ALostLevelFails) {
    HeadlessLevel level;
    ASSERT_TRUE(level.Load(0, level1));
    Play(level, {0});
    EXPECT_EQ(level.Result(), "lose");
    EXPECT_EQ(Progression(), (std::vector<std::string>{"start Level_1", "fail Level_1"}));
}

TEST_F(LevelAnalytics, SkippingTheFourthLevelByAVideoStartsTheFifth) {
    ASSERT_TRUE(vd::AdSettings::ApplyText("latency=0,duration=2").ok());
    HeadlessLevel level;
    // The index, not the level text, gives the logged name: index 3 is reported as Level_4.
    ASSERT_TRUE(level.Load(3, level1));
    Play(level, {0});
    auto* ads = vd::GameObject::Create("Ads")->AddComponent<ToponAdsManager>();
    // With the flag off no idle interstitial can play between the loss and the skip.
    ads->SetTouchFlag(false);
    level.host().RunFor(1);
    level.controller()->OnSkipLevel({});
    // Four seconds cover the 2-second video and leave time for its grant to start the next level.
    level.host().RunFor(4);
    EXPECT_EQ(Progression(), (std::vector<std::string>{"start Level_4", "fail Level_4", "start Level_5"}));
    bool shown = false;
    for (auto& e : vd::AnalyticsLog::ReadAll(vd::AnalyticsLog::Path()))
        shown = shown || (e.value("type", "") == "rewarded_video" && e.value("placement", "") == "Skip_Level" &&
                          e.value("network", "") == "topon" && e.value("action", "") == "show");
    EXPECT_TRUE(shown);
}
