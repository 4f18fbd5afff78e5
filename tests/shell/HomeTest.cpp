// The home screen on a real start: each feature button opens its window, the
// arrival's checks, the language choice once per install, the start button,
// and the badges by kind.
#include "ShellFixture.h"

#include <string>
#include <vector>

#include "daily/AchievementPopup.h"
#include "daily/DailyQuestPopup.h"
#include "daily/DailyRewardPopup.h"
#include "daily/GiftcodePopup.h"
#include "daily/LuckySpinDatas.h"
#include "data/Data.h"
#include "events/RescuePartyPopup.h"
#include "events/TGDatas.h"
#include "flow/GameController.h"
#include "meta/LibraryPopup.h"
#include "meta/ShopPopup.h"
#include "meta/SkinPopup.h"
#include "meta/WorldPopup.h"
#include "online/DebugPopup.h"
#include "online/FacebookPopup.h"
#include "online/PopupSelectLanguage.h"
#include "online/SettingPopup.h"
#include "shell/ButtonNoti.h"
#include "shell/HomeController.h"
#include "ui/CoomingSoonPopup.h"
#include "ui/PopupController.h"

namespace {

class HomeTest : public ShellFixture {
protected:
    // A later start (the intro seen, the language chosen) that opens at home.
    void StartAtHome() {
        Start("HomeScene");
        Run(0.5);
        ASSERT_NE(HomeController::Instance(), nullptr);
        PopupController::Instance()->DismissAll();
    }
    Popup* Top() { return PopupController::Instance()->GetTopPopup(); }
};

TEST_F(HomeTest, EachFeatureButtonOpensItsWindow) {
    StartAtHome();
    PopupController* pc = PopupController::Instance();
    struct Case {
        const char* button;
        Popup* expected;
    };
    const std::vector<Case> cases = {
        {"BtnSetting", pc->Get<SettingPopup>()},
        {"BtnShop", pc->Get<ShopPopup>()},
        {"BtnDaily", pc->Get<DailyRewardPopup>()},
        {"BtnCastle", pc->Get<WorldPopup>()},
        {"BtnSkin", pc->Get<SkinPopup>()},
        {"BtnLibrary", pc->Get<LibraryPopup>()},
        {"BtnFacebook", pc->Get<FacebookPopup>()},
        {"BtnDailyQuest", pc->Get<DailyQuestPopup>()},
        {"BtnAchievement", pc->Get<AchievementPopup>()},
        {"BtnGiftCode", pc->Get<GiftcodePopup>()},
        {"BtnHalloween", pc->Get<CoomingSoonPopup>()},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.expected, nullptr) << c.button;
        vd::GameObject* button = Named(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        Tap(*button);
        Run(0.3);
        EXPECT_EQ(Top(), c.expected) << c.button;
        pc->DismissAll();
        Run(0.1);
    }
    // The leaderboard opens its own flow (the log-in window first, for a player without one).
    Tap(*Named("BtnLeaderboard"));
    Run(0.5);
    EXPECT_NE(Top(), nullptr);
}

// The counters open their windows over whatever is shown: the coins the shop, the
// medals the Rescue Party (clearing the level's "new" mark on the way).
TEST_F(HomeTest, PressingTheCountersOpensTheShopAndTheRescuePartyOverTheOpenWindow) {
    StartAtHome();
    PopupController* pc = PopupController::Instance();
    Tap(*Named("CoinTotal"));
    Run(0.3);
    EXPECT_EQ(Top(), pc->Get<ShopPopup>());
    pc->DismissAll();
    Run(0.1);

    pc->Show<DailyRewardPopup>();
    Run(0.5);
    vd::GameObject* windowCounter = nullptr;
    host->ForEachObject([&](vd::GameObject& o) {
        if (o.name == "CoinTotal" && o.activeInHierarchy() &&
            o.transform().IsChildOf(&pc->Get<DailyRewardPopup>()->transform()))
            windowCounter = &o;
    });
    ASSERT_NE(windowCounter, nullptr);
    Tap(*windowCounter);
    Run(0.3);
    EXPECT_EQ(Top(), pc->Get<ShopPopup>());
    EXPECT_TRUE(pc->Get<DailyRewardPopup>()->gameObject().activeInHierarchy()) << "the window underneath stays";
    pc->DismissAll();
    Run(0.1);

    Data::Set(keys::FirstOpenRescuePartyInGame, true);
    Tap(*Named("MedalTotal"));
    Run(0.3);
    EXPECT_EQ(Top(), pc->Get<RescuePartyPopup>());
    EXPECT_FALSE(Data::Get(keys::FirstOpenRescuePartyInGame));
}

// The monster library shows four rows at a time; the arrows page through the rest.
TEST_F(HomeTest, TheLibraryPagesThroughItsMonstersWithTheArrows) {
    StartAtHome();
    Tap(*Named("BtnLibrary"));
    Run(1.0);
    ASSERT_NE(Named("Item0"), nullptr);
    const float firstColumn = Named("Item0")->transform().position().x;
    EXPECT_EQ(Named("Item24"), nullptr) << "the second page waits off screen";
    EXPECT_EQ(Named("PagePrev"), nullptr);
    ASSERT_NE(Named("PageNext"), nullptr);
    Tap(*Named("PageNext"));
    Run(0.6);
    EXPECT_EQ(Named("Item0"), nullptr);
    ASSERT_NE(Named("Item24"), nullptr);
    EXPECT_NEAR(Named("Item24")->transform().position().x, firstColumn, 0.5f)
        << "the new page's first column where the first page's was";
    EXPECT_EQ(Named("PageNext"), nullptr) << "the last page";
    Tap(*Named("PagePrev"));
    Run(0.6);
    EXPECT_NE(Named("Item0"), nullptr);
}

TEST_F(HomeTest, TheLanguageChoiceOpensOnTheFirstArrivalOnly) {
    Start("HomeScene");
    Run(0.5);
    EXPECT_EQ(Top(), PopupController::Instance()->Get<PopupSelectLanguage>());
    EXPECT_FALSE(Data::Get(keys::FirstOpenLanguage));
    Stop();
    Start("HomeScene");
    Run(0.5);
    EXPECT_EQ(Top(), nullptr);
}

TEST_F(HomeTest, ArrivalGivesBackClaimedEventSkinsAndCountsTheLevelAchievementByTheCurrentLevel) {
    Start();
    Stop();
    // A restore brought back the calendar's claims but not the skins they gave.
    const ItemConfigCollectEvent entry = ResourcesController::DailyEventReward->EventCollectRewards.at(0);
    // (the store stays open between the two runs)
    TGDatas::SetClaimedItems({entry.Id});
    Data::Set(keys::IsIntro, false);
    Data::Set(keys::FirstOpenLanguage, false);
    Data::Set(keys::CurrentLevel, 6);
    Start();
    ASSERT_TRUE(RunUntilScene("HomeScene", 5));
    Run(0.2);
    SkinResources* skins = entry.isSkinPrincess ? ResourcesController::Princess : ResourcesController::Hero;
    EXPECT_TRUE(skins->SkinDatas.at(static_cast<size_t>(entry.SkinId)).IsUnlocked());
    // The level achievement counts to the level the player is on, not one more per arrival.
    AchievementData* level = ResourcesController::Achievement->GetDataByType(AchievementType::PlayToLevel);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->NumberCurrent(), 6);
    Stop();
    Start("HomeScene");
    Run(0.2);
    EXPECT_EQ(ResourcesController::Achievement->GetDataByType(AchievementType::PlayToLevel)->NumberCurrent(), 6);
}

TEST_F(HomeTest, StartFadesOutAndLoadsTheGameAtTheCurrentLevelOnce) {
    StartAtHome();
    vd::GameObject* start = Named("BtnStart");
    ASSERT_NE(start, nullptr);
    Tap(*start);
    EXPECT_TRUE(HomeController::Instance()->starting());
    Tap(*start);  // a second press while leaving does nothing more
    ASSERT_TRUE(RunUntilScene("GameScene", 2));
    Run(0.5);
    ASSERT_NE(GameController::Instance(), nullptr);
}

TEST_F(HomeTest, BadgesFollowTheirRulesAndTheNotificationsOfTheData) {
    StartAtHome();
    struct Case {
        NotiType type;
        std::function<void()> set;
        bool shown;
    };
    const std::vector<Case> cases = {
        {NotiType::Facebook, [] { Data::Set(keys::JoinFbProgress, 1); }, true},
        {NotiType::Facebook, [] { Data::Set(keys::JoinFbProgress, 2); }, false},
        {NotiType::Leaderboard, [] { Data::Set(keys::PlayerId, ""); }, true},
        {NotiType::Leaderboard, [] { Data::Set(keys::PlayerId, "ABC123"); }, false},
        {NotiType::Daily, [] { Data::Set(keys::DailyRewardCurrent, 0); }, true},
        {NotiType::Daily, [] { Data::Set(keys::DailyRewardCurrent, 5); }, false},
        {NotiType::LuckySpin, [] { Data::Set(keys::LuckySpinTimeStart, ""); }, true},
        {NotiType::LuckySpin,
         [] {
             Data::Set(keys::LuckySpinTimeStart,
                       Data::FormatDateTime(vd::Clock::Now() - vd::TimeSpan::FromSeconds(601)));
         },
         true},
        {NotiType::LuckySpin,
         [] {
             Data::Set(keys::LuckySpinTimeStart,
                       Data::FormatDateTime(vd::Clock::Now() - vd::TimeSpan::FromSeconds(60)));
         },
         false},
        {NotiType::Skin, [] { Data::Set(keys::CoinTotal, 0); }, false},
        {NotiType::Skin, [] { Data::Set(keys::CoinTotal, 1000000); }, true},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(ButtonNoti::HasNoti(c.type), c.shown) << static_cast<int>(c.type);
    }
    // The home's facebook badge follows a write at once, through the notification.
    vd::GameObject* facebook = Named("BtnFacebook");
    ASSERT_NE(facebook, nullptr);
    vd::Transform* badge = facebook->transform().Find("Noti");
    ASSERT_NE(badge, nullptr);
    vd::GameObject* dot = &badge->gameObject();
    Data::Set(keys::JoinFbProgress, 0);
    Data::Set(keys::CoinTotal, Data::Get(keys::CoinTotal) + 1);  // coins changed: badges look again
    EXPECT_TRUE(dot->activeSelf());
    Data::Set(keys::JoinFbProgress, 2);
    Data::Set(keys::CoinTotal, Data::Get(keys::CoinTotal) + 1);
    EXPECT_FALSE(dot->activeSelf());
}

}  // namespace
