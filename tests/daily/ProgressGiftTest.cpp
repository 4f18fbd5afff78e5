// The progress gift on the win and lose screens: one step per win, capped at
// 100 %, the coin-skin gift offered once at 100 % and the bar starting again,
// and the gift window giving the skin for a video.
#include "DailyTestKit.h"
#include "daily/GiftPopup.h"
#include "daily/ProgressGift.h"
#include "data/Data.h"
#include "flow/EndScreens.h"

using namespace dailytest;

namespace {

struct ProgressGiftTest : DailyFixture {
    WinPopup* Win() { return Popups().Get<WinPopup>(); }
    GiftPopup* Gift() { return Popups().Get<GiftPopup>(); }
    bool GiftShown() { return Gift()->gameObject().activeSelf(); }
    void Step(int percent) { ResourcesController::Config->PercentProgressGiftBonused = percent; }
    // One win screen, left as a player leaves it.
    void Win1() {
        set->ShowWin();
        Run(1.5);
    }
    void CloseAll() {
        Popups().DismissAll();
        Run(0.1);
    }
};

TEST_F(ProgressGiftTest, EachWinAddsOneStepUpToAFullBar) {
    struct Case {
        int step;
        std::vector<int> shown;  // the stored percentage after each win; 0 once the gift was offered
        int giftAfter;           // the win (1-based) that offers the gift
    };
    for (const Case& c : {Case{25, {25, 50, 75, 0}, 4}, Case{30, {30, 60, 90, 0}, 4}, Case{40, {40, 80, 0}, 3}}) {
        Data::Set(keys::PercentProgressGift, 0);
        Step(c.step);
        for (size_t win = 0; win < c.shown.size(); ++win) {
            Win1();
            EXPECT_EQ(Data::Get(keys::PercentProgressGift), c.shown[win]) << "step " << c.step << " win " << win + 1;
            EXPECT_EQ(GiftShown(), static_cast<int>(win) + 1 == c.giftAfter) << "step " << c.step << " win " << win + 1;
            if (GiftShown()) {
                EXPECT_EQ(Win()->progressGift->text->text, "100%");  // never above 100
            }
            CloseAll();
        }
    }
}

TEST_F(ProgressGiftTest, ContinueComesAfterTheBarHasMoved) {
    Data::Set(keys::PercentProgressGift, 40);
    set->ShowWin();
    EXPECT_EQ(Win()->progressGift->text->text, "40%");
    Run(0.3);
    EXPECT_TRUE(Win()->progressGift->moving());
    EXPECT_FALSE(Win()->tapToContinueButton->activeSelf());
    Run(1);
    EXPECT_FALSE(Win()->progressGift->moving());
    EXPECT_TRUE(Win()->tapToContinueButton->activeSelf());
    EXPECT_EQ(Win()->progressGift->text->text, "60%");
    EXPECT_FLOAT_EQ(Win()->progressGift->progress->fillAmount, 0.6f);
}

TEST_F(ProgressGiftTest, ALossShowsTheBarWithoutMovingIt) {
    Data::Set(keys::PercentProgressGift, 60);
    set->ShowLose();
    Run(1.5);
    auto* lose = Popups().Get<LosePopup>();
    EXPECT_EQ(lose->progressGift->text->text, "60%");
    EXPECT_EQ(Data::Get(keys::PercentProgressGift), 60);
}

TEST_F(ProgressGiftTest, TheFullBarGivesOneUnownedCoinSkinForAVideo) {
    Step(20);
    Data::Set(keys::PercentProgressGift, 99);
    const auto before = ResourcesController::Hero->SkinsCoin();
    Win1();
    ASSERT_TRUE(GiftShown());
    const SkinData* gift = Gift()->gift;
    ASSERT_NE(gift, nullptr);
    EXPECT_NE(std::find(before.begin(), before.end(), gift), before.end());
    EXPECT_EQ(Data::Get(keys::PercentProgressGift), 0);
    ads->grant = false;
    Click(*Gift()->claimButton);
    EXPECT_FALSE(gift->IsUnlocked());
    ads->grant = true;
    Click(*Gift()->claimButton);
    Run(0.3);
    EXPECT_EQ(ads->asked.back(), BaseAdsManager::RewardType::GetSkin);
    EXPECT_TRUE(gift->IsUnlocked());
    EXPECT_EQ(Data::Get(keys::CurrentSkinHeroId), gift->Id);
    EXPECT_FALSE(GiftShown());
    EXPECT_EQ(ResourcesController::Hero->SkinsCoin().size(), before.size() - 1);  // one skin, no more
    Gift()->OnClickClaim();                                                       // a late second press gives nothing
    EXPECT_EQ(ResourcesController::Hero->SkinsCoin().size(), before.size() - 1);
}

TEST_F(ProgressGiftTest, WithEveryCoinSkinOwnedAFullBarStartsAgainWithoutAGift) {
    for (const SkinData* s : ResourcesController::Hero->SkinsCoin()) s->SetIsUnlocked(true);
    Data::Set(keys::PercentProgressGift, 80);
    Step(20);
    Win1();
    EXPECT_FALSE(GiftShown());
    EXPECT_EQ(Data::Get(keys::PercentProgressGift), 0);
    EXPECT_TRUE(Win()->tapToContinueButton->activeSelf());
}

}  // namespace
