// The daily features in the offscreen window, with real SDL mouse clicks: a
// won level moves the progress-gift bar; the daily reward on the first day
// and a week later (the clock moved on) is claimed; the lucky spin turns and
// pays. Frames are saved under test-output/window/daily-*.png.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "daily/DailyRewardPopup.h"
#include "daily/LuckySpinDatas.h"
#include "daily/LuckySpinPopup.h"
#include "daily/ProgressGift.h"
#include "data/Data.h"
#include "flow/EndScreens.h"
#include "level/LevelMap.h"
#include "level/Tower.h"
#include "platform/Clock.h"

using namespace vd;

namespace {

// Plays the daily features on a simulated clock, so a week can pass in one call. The fixture sets
// the calendar's start to the simulated present and loads the level; a test then waits for the
// hero's control, or wins the level, before it turns to a window. Results are read twice where
// possible, from the window's own controls and from the values saved in Data.
class DailyWindowTest : public vd::testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Simulated time can be moved on with Clock::Advance, which the second test needs to reach
        // the next week.
        Clock::SetSimulated(DateTime::Of(2026, 12, 20, 18, 30, 0));
        // With the start equal to now, the first reward is the one at index 0; seven days later it
        // is the one at index 7.
        Data::Set(keys::DateTimeStart, Data::FormatDateTime(Clock::Now()));
        host->LoadScene(GameScene::kName);
    }
    void TearDown() override {
        // The clock is shared by the whole process, so it must go back to real time before other
        // tests use it.
        Clock::UseReal();
        GameSceneTest::TearDown();
    }
    PopupController& Popups() { return *popups->popups; }
    // Level 1 won with the mouse: the weaker room first, then the other.
    void WinLevelOne() {
        ASSERT_TRUE(PlayUntil([] { return HeroHasControl(); }, 20));
        for (int room : {1, 0}) {
            // A fight can end the level, after which control need not return, so the wait accepts
            // either and the outcome is looked at next.
            ASSERT_TRUE(PlayUntil(
                [] { return HeroHasControl() || GameController::Instance()->Outcome() != EGameState::None; }, 30));
            if (GameController::Instance()->Outcome() != EGameState::None) break;
            DragHeroInto(GameController::Instance()->CurrentLevelMap()->visitTower()->slots[static_cast<size_t>(room)]);
        }
        ASSERT_TRUE(PlayUntil([] { return GameController::Instance()->Outcome() != EGameState::None; }, 30));
        ASSERT_EQ(GameController::Instance()->Outcome(), EGameState::Win);
    }
};

TEST_F(DailyWindowTest, AWinMovesTheProgressGiftBar) {
    // Set before the win, which adds 20 to it: 40 becomes 60.
    Data::Set(keys::PercentProgressGift, 40);
    WinLevelOne();
    WinPopup* win = Popups().Get<WinPopup>();
    ASSERT_TRUE(PlayUntil([&] { return win->gameObject().activeSelf(); }, 5));
    ASSERT_NE(win->progressGift, nullptr);
    PlayUntil([&] { return win->progressGift->moving(); }, 2);
    Shot("daily-1-bar-moving");
    // Catches the bar on its way: the label must not jump to its final value while the bar is
    // still moving.
    EXPECT_NE(win->progressGift->text->text, "60%");
    ASSERT_TRUE(PlayUntil([&] { return win->tapToContinueButton->activeInHierarchy(); }, 5));
    Play(0.2);
    Shot("daily-2-bar-moved");
    EXPECT_EQ(win->progressGift->text->text, "60%");
    // The fill is a fraction, so 60 percent is 0.6.
    EXPECT_FLOAT_EQ(win->progressGift->progress->fillAmount, 0.6f);
    EXPECT_EQ(Data::Get(keys::PercentProgressGift), 60);
}

TEST_F(DailyWindowTest, TheDailyRewardOnDayOneAndAWeekLaterAndTheWheel) {
    ASSERT_TRUE(PlayUntil([] { return HeroHasControl(); }, 20));
    // Starting from zero makes the coin total equal to the reward itself.
    Data::Set(keys::CoinTotal, 0);
    Popups().Show<DailyRewardPopup>();
    // The same pointer is used again after the second Show, so the controller must keep one
    // instance of the window.
    auto* reward = Popups().Get<DailyRewardPopup>();
    Play(0.5);
    Shot("daily-3-reward-day-1");
    ASSERT_TRUE(reward->noAdsButton->activeInHierarchy());
    ClickUi(*reward->noAdsButton);
    Play(2.5);
    Shot("daily-4-reward-day-1-claimed");
    const int day1 = ResourcesController::DailyReward->DailyRewards[0];
    EXPECT_EQ(Data::Get(keys::CoinTotal), day1);
    EXPECT_TRUE(reward->dailyRewardItems[0]->iconDone->activeInHierarchy());
    reward->Close();
    Play(0.3);

    // A week later: day 8, the second week, its first day to claim.
    Clock::Advance(TimeSpan::FromDays(7));
    Popups().Show<DailyRewardPopup>();
    Play(0.5);
    Shot("daily-5-reward-day-8");
    // Days count from 0: the first cell of the second week holds 1 * 7 + 0 = 7, the eighth day.
    EXPECT_EQ(reward->dailyRewardItems[0]->day, 7);
    EXPECT_EQ(reward->dailyRewardItems[0]->state, DailyRewardType::Current);
    ClickUi(*reward->noAdsButton);
    Play(2.5);
    EXPECT_EQ(Data::Get(keys::CoinTotal), day1 + ResourcesController::DailyReward->DailyRewards[7]);
    reward->Close();
    Play(0.3);

    // The wheel: one spin, paid, then the countdown.
    const int coins = Data::Get(keys::CoinTotal), candies = Data::Get(keys::TotalGoldMedal);
    Popups().Show<LuckySpinPopup>();
    auto* spin = Popups().Get<LuckySpinPopup>();
    Play(0.5);
    ClickUi(*spin->SpinNowBtn);
    Play(1.2);
    Shot("daily-6-wheel-turning");
    EXPECT_TRUE(spin->busy());
    ASSERT_TRUE(PlayUntil([&] { return !spin->busy(); }, 8));
    Play(0.3);
    Shot("daily-7-wheel-paid");
    // The prize may be coins or medals, so the two gains are added and only their sum must be
    // above zero.
    EXPECT_GT(Data::Get(keys::CoinTotal) - coins + Data::Get(keys::TotalGoldMedal) - candies, 0);
    EXPECT_TRUE(spin->CountdownBtn->activeInHierarchy());
    // A saved start time is what remains of the spin once the window is closed.
    EXPECT_FALSE(Data::Get(keys::LuckySpinTimeStart).empty());
}

}  // namespace
