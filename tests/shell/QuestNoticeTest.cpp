// The in-level notice of a completed daily quest: kept waiting before the third
// level, shown once from then on, and gone after its slide out.
#include "ShellFixture.h"

#include "daily/NotiQuest.h"
#include "data/Data.h"
#include "flow/GameController.h"
#include "ui/LevelPopups.h"

TEST_F(ShellFixture, AQuestNoticeWaitsBeforeTheThirdLevelThenShowsOnceAndLeaves) {
    Start("GameScene");
    Run(0.5);
    NotiQuestController* notices = NotiQuestController::Instance();
    ASSERT_NE(notices, nullptr);
    ASSERT_TRUE(DailyQuestResources::QuestNotice.HasListeners())
        << "the controller takes the catalogue's completed quests";
    DailyQuestDayItem& quest = ResourcesController::DailyQuest->DailyQuestDayCurrent().DailyQuestDayItems.at(0);
    const auto count = [&] {
        int n = 0;
        host->ForEachObject([&](vd::GameObject& o) { n += o.GetComponent<NotiQuest>() != nullptr; });
        return n;
    };
    Data::Set(keys::CurrentLevel, 2);
    notices->Save(&quest);
    notices->Show();
    EXPECT_EQ(notices->item, &quest) << "kept waiting";
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(quest.IsShownNoti());

    Data::Set(keys::CurrentLevel, 3);
    notices->Show();
    EXPECT_EQ(notices->item, nullptr);
    EXPECT_TRUE(quest.IsShownNoti());
    EXPECT_EQ(count(), 1);
    Run(3);  // in, two seconds of reading, out
    EXPECT_EQ(count(), 0);

    // A level preview shows none, and the quest stays to be announced in a real game.
    DailyQuestDayItem& next = ResourcesController::DailyQuest->DailyQuestDayCurrent().DailyQuestDayItems.at(1);
    NotiQuestController::Silenced() = true;
    notices->Save(&next);
    notices->Show();
    NotiQuestController::Silenced() = false;
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(next.IsShownNoti());
}

TEST_F(ShellFixture, AQuestNoticeWaitsUntilTheRatingRequestIsClosed) {
    Start("GameScene");
    Run(0.5);
    NotiQuestController* notices = NotiQuestController::Instance();
    ASSERT_NE(notices, nullptr);
    LevelPopups* popups = LevelPopups::Instance();
    ASSERT_NE(popups, nullptr);
    DailyQuestDayItem& quest = ResourcesController::DailyQuest->DailyQuestDayCurrent().DailyQuestDayItems.at(0);
    const auto count = [&] {
        int n = 0;
        host->ForEachObject([&](vd::GameObject& o) { n += o.GetComponent<NotiQuest>() != nullptr; });
        return n;
    };
    Data::Set(keys::CurrentLevel, 5);
    notices->Save(&quest);
    popups->ShowRate();
    Run(0.3);
    popups->ShowQuestNotice();
    Run(0.3);
    EXPECT_EQ(count(), 0) << "the notice came over the rating request";
    popups->DismissAll();
    Run(0.3);
    EXPECT_EQ(count(), 1) << "the notice never came after the rating request";
    EXPECT_TRUE(quest.IsShownNoti());
}
