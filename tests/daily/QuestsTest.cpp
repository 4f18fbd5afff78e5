// Daily quests and achievements: counting held back in a level and kept or
// dropped, a quest set coming round again, the completed-quest notice, the
// claims in the quests-and-achievements window and the skin ladder.
#include "DailyTestKit.h"
#include "daily/AchievementDailyQuestPopup.h"
#include "daily/AchievementGiftPopup.h"
#include "daily/AchievementPopup.h"
#include "daily/DailyQuestPopup.h"
#include "daily/NotiQuest.h"
#include "data/Data.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "ui/NotificationPopup.h"

using namespace dailytest;

namespace {

struct Quests : DailyFixture {
    NotiQuestController* notice = nullptr;
    void SetUp() override {
        DailyFixture::SetUp();
        notice = NotiQuestController::Build(set->popups->canvas->transform());  // the game scene's
        Run(0.1);
    }
    // Notices on screen.
    int Shown() { return static_cast<int>(notice->parent->children().size()); }
    DailyQuestResources& Q() { return *ResourcesController::DailyQuest; }
    AchievementResources& A() { return *ResourcesController::Achievement; }
    AchievementDailyQuestPopup* Window() { return Popups().Get<AchievementDailyQuestPopup>(); }
    void Open(std::any data = {}) {
        Popups().Show<AchievementDailyQuestPopup>(std::move(data));
        Run(0.4);
    }
    DailyQuestDayItem& Quest(DailyQuestType type) {
        DailyQuestDayItem* q = Q().GetItemByType(type);
        EXPECT_NE(q, nullptr) << "today's set lacks the kind";
        return *q;
    }
};

TEST_F(Quests, ProgressInALevelIsKeptByAWinAndDroppedByAReplay) {
    At(1);  // set 1: wolves
    DailyQuestDayItem& wolves = Quest(DailyQuestType::WolfEnemy);
    AchievementData* wolfSteps = A().GetDataByType(AchievementType::WolfEnemy);
    for (int i = 0; i < 3; ++i) {
        Q().IncreaseByType(DailyQuestType::WolfEnemy, 1);
        A().IncreaseByType(AchievementType::WolfEnemy, 1);
    }
    Q().ResetNumberTemp();  // the level is replayed
    A().ResetNumberTemp();
    EXPECT_EQ(wolves.NumberCurrent(), 0);
    EXPECT_EQ(wolfSteps->NumberCurrent(), 0);
    for (int i = 0; i < 3; ++i) {
        Q().IncreaseByType(DailyQuestType::WolfEnemy, 1);
        A().IncreaseByType(AchievementType::WolfEnemy, 1);
    }
    EXPECT_EQ(wolves.NumberCurrent(), 0);  // held back until the win is stored
    Data::Set(keys::CurrentLevel, Data::Get(keys::CurrentLevel) + 1);
    EXPECT_EQ(wolves.NumberCurrent(), 3);
    // Every step of the kind's ladder counts the same wolves.
    for (const AchievementData& a : A().AchievementDatas)
        if (a.Type == AchievementType::WolfEnemy) {
            EXPECT_EQ(a.NumberCurrent(), 3) << a.Id;
        }
}

TEST_F(Quests, ASetComingRoundAgainStartsAfresh) {
    const int sets = static_cast<int>(Q().DailyQuestDays.size());
    struct Case {
        int back;  // the day the player comes back
        bool keeps;
    };
    // Later the same day it keeps; one set count later (days skipped) it starts again.
    for (const Case& c : {Case{0, true}, Case{sets, false}, Case{2 * sets, false}}) {
        At(0);
        Q().Reset();
        DailyQuestDayItem& login = Q().DailyQuestDays[0].DailyQuestDayItems[0];
        login.SetNumberCurrent(1);
        login.SetIsClaimed(true);
        Q().StampToday();
        At(c.back, 3600);
        Q().Reset();
        EXPECT_EQ(login.NumberCurrent(), c.keeps ? 1 : 0) << "back on day " << c.back;
        EXPECT_EQ(login.IsClaimed(), c.keeps) << "back on day " << c.back;
    }
    // Every other set is cleared, not only yesterday's.
    At(3);
    Q().DailyQuestDays[5].DailyQuestDayItems[0].SetNumberCurrent(1);
    Q().Reset();
    EXPECT_EQ(Q().DailyQuestDays[5].DailyQuestDayItems[0].NumberCurrent(), 0);
}

TEST_F(Quests, AQuestCompletedInALevelIsAnnouncedOnceItsProgressIsStored) {
    At(2);  // set 2 has a one-chest quest
    Data::Set(keys::CurrentLevel, 5);
    DailyQuestDayItem& chest = Quest(DailyQuestType::Chest);
    ASSERT_EQ(chest.NumberTarget, 1);
    Q().IncreaseByType(DailyQuestType::Chest, 1);
    Run(0.2);
    EXPECT_EQ(notice->item, nullptr);  // held back: nothing stored yet
    Data::Set(keys::CurrentLevel, 6);  // the win stores it
    EXPECT_EQ(notice->item, &chest);
    LevelPopups::Instance()->ShowQuestNotice();  // the next level's opening ends
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(chest.IsShownNoti());
    Run(3);
    EXPECT_EQ(Shown(), 0);  // slid out and gone
    Q().IncreaseByType(DailyQuestType::Chest, 1);
    Data::Set(keys::CurrentLevel, 7);
    EXPECT_EQ(notice->item, nullptr);  // shown once only
}

TEST_F(Quests, BeforeLevelThreeTheNoticeWaits) {
    At(2);
    Data::Set(keys::CurrentLevel, 1);
    Q().IncreaseByType(DailyQuestType::Chest, 1);
    Data::Set(keys::CurrentLevel, 2);
    notice->Show();
    EXPECT_EQ(Shown(), 0);
    EXPECT_NE(notice->item, nullptr);
    EXPECT_FALSE(Quest(DailyQuestType::Chest).IsShownNoti());
}

TEST_F(Quests, AClaimPaysTheBonusOnce) {
    Data::Set(keys::CoinTotal, 0);
    Q().IncreaseByType(DailyQuestType::LogIntoTheGame, 1);
    Open();
    EXPECT_FALSE(Window()->showingAchievements());
    DailyQuestItem* row = Window()->dailyQuestPopup->items[0];
    ASSERT_EQ(row->item->Type, DailyQuestType::LogIntoTheGame);
    ASSERT_TRUE(row->row.claimButton->activeInHierarchy());
    Click(*row->row.claimButton);
    Click(*row->row.claimButton);
    Run(3);
    EXPECT_EQ(Data::Get(keys::CoinTotal), row->item->Bonus);
    EXPECT_TRUE(row->item->IsClaimed());
    EXPECT_TRUE(Data::Get(keys::IsClaimFirstDailyQuest));
    EXPECT_TRUE(row->row.doneMark->activeInHierarchy());
    // The rows are made again on every opening, and a claimed quest stays claimed.
    Window()->Close();
    Run(0.2);
    Open();
    EXPECT_TRUE(Window()->dailyQuestPopup->items[0]->row.doneMark->activeInHierarchy());
}

TEST_F(Quests, TheAchievementsTabOpensWithItsRowsAndCountsOwnedSkins) {
    for (const char* id : {"hero_02", "hero_03"}) ResourcesController::Hero->GetSkinDataById(id)->SetIsUnlocked(true);
    Open(true);
    EXPECT_TRUE(Window()->showingAchievements());
    // The window is titled after the tab it shows.
    auto title = [&] { return Window()->container->Find("Ribbon/Title")->gameObject().GetComponent<vd::Text>()->text; };
    EXPECT_EQ(title(), vd::Localization::GetTerm("Quest_txtAchievementTab"));
    Window()->OnClickDailyQuestButton();
    EXPECT_EQ(title(), vd::Localization::GetTerm("Quest_txtTitle"));
    Window()->OnClickAchievementButton();
    EXPECT_EQ(Window()->achievementPopup->items.size(), A().AchievementDatas.size());
    EXPECT_EQ(A().GetDataByType(AchievementType::BuySkin)->NumberCurrent(), 2);
    int visible = 0;
    for (AchievementItem* item : Window()->achievementPopup->items) visible += item->gameObject().activeSelf();
    EXPECT_EQ(visible, AchievementPopup::kRowsPerPage);
}

TEST_F(Quests, ReachingALadderStepGivesItsSkinOnce) {
    const auto ladder = ResourcesController::Hero->SkinAchievements();
    const AchievementTargetData& step = A().AchievementTargetDatas[0];
    ASSERT_EQ(step.Number, 3);
    // Two claimed already, a third ready to claim.
    A().AchievementDatas[10].SetIsClaimed(true);
    A().AchievementDatas[11].SetIsClaimed(true);
    AchievementData& third = A().AchievementDatas[12];
    third.SetNumberCurrent(third.NumberTarget);
    Open(true);
    AchievementItem* row = Window()->achievementPopup->items[12];
    ASSERT_TRUE(row->gameObject().activeSelf());  // opened on the page with something to claim
    Click(*row->row.claimButton);
    Run(3);
    auto* gift = Popups().Get<AchievementGiftPopup>();
    ASSERT_TRUE(gift->gameObject().activeSelf());
    EXPECT_FALSE(Window()->gameObject().activeSelf());
    EXPECT_EQ(gift->skin, ladder[0]);
    EXPECT_TRUE(ladder[0]->IsUnlocked());
    EXPECT_TRUE(step.IsClaimed());
    Click(*gift->claimButton);
    Run(0.3);
    EXPECT_EQ(Data::Get(keys::CurrentSkinHeroId), ladder[0]->Id);
    // Opening again offers no second gift.
    Open(true);
    Window()->achievementPopup->UpdateProgress(true);
    Run(1);
    EXPECT_FALSE(gift->gameObject().activeSelf());
}

// The princess's achievement skin comes with the claimed count alone (she has no ladder
// step): the claim that reaches its number gives it, with a notice.
TEST_F(Quests, ThePrincesssAchievementSkinComesWithItsNumberOfClaims) {
    const auto skins = ResourcesController::Princess->SkinAchievements();
    ASSERT_FALSE(skins.empty());
    const SkinData* skyLady = skins[0];
    const int needed = skyLady->NumberAchievement;
    ASSERT_GT(needed, 1);
    // One claim short, the last one ready; no ladder step falls on that number here.
    for (int i = 0; i < needed - 1; ++i) A().AchievementDatas[static_cast<size_t>(i)].SetIsClaimed(true);
    for (const AchievementTargetData& step : A().AchievementTargetDatas)
        if (step.Number <= needed) step.SetIsClaimed(true);
    A().Reset();
    EXPECT_FALSE(skyLady->IsUnlocked());
    AchievementData& last = A().AchievementDatas[static_cast<size_t>(needed - 1)];
    last.SetNumberCurrent(last.NumberTarget);
    Open(true);
    AchievementItem* row = Window()->achievementPopup->items[static_cast<size_t>(needed - 1)];
    ASSERT_TRUE(row->gameObject().activeSelf());
    Click(*row->row.claimButton);
    Run(3);
    EXPECT_TRUE(skyLady->IsUnlocked());
    EXPECT_TRUE(Popups().Get<NotificationPopup>()->gameObject().activeSelf());
}

// The home screen's Quests and Trophies buttons open windows of their own, each titled after
// what it lists, counting and paying as the combined window does.
TEST_F(Quests, TheQuestsWindowOnItsOwnListsTodayAndPays) {
    Data::Set(keys::CoinTotal, 0);
    Q().IncreaseByType(DailyQuestType::LogIntoTheGame, 1);
    Popups().Show<DailyQuestPopup>();
    Run(0.4);
    auto* window = Popups().Get<DailyQuestPopup>();
    ASSERT_EQ(Popups().GetTopPopup(), window);
    EXPECT_EQ(window->gameObject().name, "DailyQuestPopup");
    EXPECT_EQ(window->container->Find("Ribbon/Title")->gameObject().GetComponent<vd::Text>()->text,
              vd::Localization::GetTerm("Quest_txtTitle"));
    ASSERT_EQ(window->items.size(), Q().DailyQuestDayCurrent().DailyQuestDayItems.size());
    DailyQuestItem* row = window->items[0];
    ASSERT_TRUE(row->row.claimButton->activeInHierarchy());
    Click(*row->row.claimButton);
    Run(3);
    EXPECT_EQ(Data::Get(keys::CoinTotal), row->item->Bonus);
    EXPECT_TRUE(row->row.doneMark->activeInHierarchy());
}

TEST_F(Quests, TheTrophiesWindowOnItsOwnCountsSkinsAndGivesTheLadderStep) {
    for (const char* id : {"hero_02", "hero_03"}) ResourcesController::Hero->GetSkinDataById(id)->SetIsUnlocked(true);
    A().AchievementDatas[10].SetIsClaimed(true);
    A().AchievementDatas[11].SetIsClaimed(true);
    AchievementData& third = A().AchievementDatas[12];
    third.SetNumberCurrent(third.NumberTarget);
    Popups().Show<AchievementPopup>();
    Run(0.4);
    auto* window = Popups().Get<AchievementPopup>();
    ASSERT_EQ(Popups().GetTopPopup(), window);
    EXPECT_EQ(window->gameObject().name, "AchievementPopup");
    EXPECT_EQ(window->container->Find("Ribbon/Title")->gameObject().GetComponent<vd::Text>()->text,
              vd::Localization::GetTerm("Quest_txtAchievementTab"));
    EXPECT_EQ(A().GetDataByType(AchievementType::BuySkin)->NumberCurrent(), 2);
    ASSERT_EQ(window->items.size(), A().AchievementDatas.size());
    EXPECT_FLOAT_EQ(window->progress->fillAmount, 2.0f / static_cast<float>(A().AchievementDatas.size()));
    AchievementItem* row = window->items[12];
    ASSERT_TRUE(row->gameObject().activeSelf());
    Click(*row->row.claimButton);
    Run(3);
    // The third claim reaches the first step: its gift opens and the Trophies window closes.
    auto* gift = Popups().Get<AchievementGiftPopup>();
    ASSERT_TRUE(gift->gameObject().activeSelf());
    EXPECT_FALSE(window->gameObject().activeSelf());
    EXPECT_TRUE(A().AchievementTargetDatas[0].IsClaimed());
}

TEST_F(Quests, TheStartUpResetNeverTakesAnOwnedLadderSkinAway) {
    const auto ladder = ResourcesController::Hero->SkinAchievements();
    ladder[4]->SetIsUnlocked(true);  // restored from a backup, say
    A().AchievementDatas[0].SetIsClaimed(true);
    A().AchievementDatas[1].SetIsClaimed(true);
    A().AchievementDatas[2].SetIsClaimed(true);
    A().Reset();
    EXPECT_TRUE(ladder[0]->IsUnlocked());  // three claimed: the first step's skin
    EXPECT_FALSE(ladder[1]->IsUnlocked());
    EXPECT_TRUE(ladder[4]->IsUnlocked());
}

}  // namespace
