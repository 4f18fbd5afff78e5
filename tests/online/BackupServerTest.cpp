// Cloud backup and restore against the real back-end: the first backup is
// written without asking, a restore on a second fresh device brings every
// backed-up value back after showing what it will restore, a restore with no
// copy or with an unreadable copy changes nothing, and the social log-in never
// takes over the game account's session.
#include <gtest/gtest.h>

#include "ServerKit.h"
#include "data/Data.h"
#include "online/BackupPopup.h"
#include "online/BackupRecords.h"
#include "online/CloudBackup.h"
#include "online/LeaderboardController.h"
#include "online/OnlinePopups.h"
#include "platform/SocialSignIn.h"
#include "ui/PopupController.h"

class BackupServerTest : public ServerFixture {
protected:
    bool FlowEnded() {
        return RunUntil([] { return !CloudBackup::Running() && vd::HttpClient::InFlight() == 0; }, 10);
    }
    BackupPopup* Comparison() {
        auto* w = PopupController::Instance()->Get<BackupPopup>();
        return w && w->gameObject().activeSelf() ? w : nullptr;
    }
    void Progress() {
        Data::Set(keys::CurrentLevel, 11);
        Data::Set(keys::MaxLevel, 11);
        Data::Set(keys::CoinTotal, 1500);
        Data::Set(keys::TotalGoldMedal, 4);
        Data::Set(keys::MusicState, false);
        Data::Set(keys::PercentProgressGift, 40);
        ResourcesController::Hero->SkinDatas[3].SetIsUnlocked(true);
        ResourcesController::Universe->Worlds[0].Castles[1].BuildOrUpgrade();
        ResourcesController::Achievement->AchievementDatas[2].SetNumberCurrent(9);
        Data::Set(keys::CountPlayLevel, 14);
    }
    std::map<std::string, std::string> ServerRecords() {
        std::map<std::string, std::string> out;
        auto login = Await([](auto ok, auto err) {
            vd::SocialSignIn::SignIn([ok, err](const vd::Result<std::string>& token) {
                Playfab::LoginWithFacebook(token.value_or(""), ok, err);
            });
        });
        if (!login) return out;
        auto data = Await([&](auto ok, auto err) { Playfab::GetUserData(login->value("PlayFabId", ""), ok, err); });
        if (data && data->contains("Data"))
            for (auto& [k, v] : (*data)["Data"].items()) out[k] = v.value("Value", "");
        return out;
    }
};

TEST_F(BackupServerTest, BackupThenRestoreOnASecondFreshDevice) {
    Progress();
    CloudBackup::Start(true);
    ASSERT_TRUE(FlowEnded());
    EXPECT_EQ(CloudBackup::LastOutcome(), "saved");
    EXPECT_EQ(Comparison(), nullptr);            // the first backup of an account does not ask
    EXPECT_EQ(Data::Get(keys::DataVersion), 1);  // one more than the version written
    const auto written = BackupRecords::Build();
    const std::string part3 = written.at("data_part3");

    NewDevice();
    Data::Set(keys::CustomId, "second-device");
    const int coinsBefore = Data::Get(keys::CoinTotal);
    CloudBackup::Start(false);
    ASSERT_TRUE(RunUntil([&] { return Comparison() != nullptr; }));
    BackupPopup& window = *Comparison();
    // Restoring: the server on the left, the device (which will change) on the right.
    EXPECT_EQ(window.txtLevelLeft->text, "Level 12");
    EXPECT_EQ(window.txtLevelRight->text, "Level 1");
    EXPECT_EQ(window.txtCoinLeft->text, "1500");
    EXPECT_TRUE(window.arrowLevelRigth->gameObject().activeSelf());
    EXPECT_EQ(window.arrowLevelRigth->text, "\u25B2 Level 12");  // the device goes up to the server's level
    EXPECT_EQ(window.txtTitle->text, "Restore Data");
    EXPECT_EQ(Data::Get(keys::CoinTotal), coinsBefore);  // nothing is overwritten before OK
    window.OnOkButtonPressed();
    ASSERT_TRUE(FlowEnded());
    EXPECT_EQ(CloudBackup::LastOutcome(), "restored");
    EXPECT_EQ(Data::Get(keys::CurrentLevel), 11);
    EXPECT_EQ(Data::Get(keys::MaxLevel), 11);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 1500);
    EXPECT_EQ(Data::Get(keys::TotalGoldMedal), 4);
    EXPECT_FALSE(Data::Get(keys::MusicState));
    EXPECT_EQ(Data::Get(keys::PercentProgressGift), 40);
    EXPECT_EQ(Data::Get(keys::CountPlayLevel), 14);
    EXPECT_EQ(BackupRecords::Build().at("data_part3"), part3);
    EXPECT_EQ(Data::Get(keys::DataVersion), 0 + 2);
    EXPECT_EQ(Data::Get(keys::CustomId), "second-device");
}

TEST_F(BackupServerTest, BackingUpOverACopyAsksFirstWithArrows) {
    Data::Set(keys::CurrentLevel, 9);
    Data::Set(keys::CoinTotal, 300);
    CloudBackup::Start(true);
    ASSERT_TRUE(FlowEnded());
    Data::Set(keys::CurrentLevel, 11);
    CloudBackup::Start(true);
    ASSERT_TRUE(RunUntil([&] { return Comparison() != nullptr; }));
    BackupPopup& window = *Comparison();
    EXPECT_EQ(window.txtLevelLeft->text, "Level 12");
    EXPECT_EQ(window.txtLevelRight->text, "Level 10");
    EXPECT_TRUE(window.arrowLevelRigth->gameObject().activeSelf());
    EXPECT_EQ(window.arrowLevelRigth->text, "\u25B2 Level 12");      // green: the server goes up to it
    EXPECT_FALSE(window.arrowCoinRigth->gameObject().activeSelf());  // equal coins
    window.OnCloseButtonPressed();
    EXPECT_EQ(CloudBackup::LastOutcome(), "cancelled");
    EXPECT_EQ(BackupRecords::ServerVersion(ServerRecords()), 0);
}

TEST_F(BackupServerTest, RestoringWithNoCopyChangesNothingAndUploadsNothing) {
    Data::Set(keys::CoinTotal, 77);
    CloudBackup::Start(false);
    ASSERT_TRUE(FlowEnded());
    EXPECT_EQ(CloudBackup::LastOutcome(), "no copy");
    EXPECT_EQ(Data::Get(keys::CoinTotal), 77);
    EXPECT_TRUE(ServerRecords().empty());
    auto* notice = PopupController::Instance()->Get<OnlineNoticePopup>();
    EXPECT_TRUE(notice->gameObject().activeSelf());
}

TEST_F(BackupServerTest, AnUnreadableCopyIsReportedAndNothingIsStored) {
    auto login = Await([](auto ok, auto err) {
        vd::SocialSignIn::SignIn([ok, err](const vd::Result<std::string>& token) {
            Playfab::LoginWithFacebook(token.value_or(""), ok, err);
        });
    });
    ASSERT_TRUE(login) << lastError.Report();
    Data::Set(keys::CoinTotal, 50);
    auto records = BackupRecords::Build();
    records["data_part1"].replace(records["data_part1"].find("_50_"), 4, "_5O_");
    nlohmann::json data;
    for (auto& [k, v] : records) data[k] = v;
    ASSERT_TRUE(Await([&](auto ok, auto err) { Playfab::UpdateUserData(data, ok, err); }));
    Data::Set(keys::CoinTotal, 9);
    CloudBackup::Start(false);
    ASSERT_TRUE(FlowEnded());
    EXPECT_NE(CloudBackup::LastOutcome().find("data_part1 field 2 (coins)"), std::string::npos)
        << CloudBackup::LastOutcome();
    EXPECT_EQ(Data::Get(keys::CoinTotal), 9);
    EXPECT_EQ(Comparison(), nullptr);
}

TEST_F(BackupServerTest, StatisticsStayOnTheGameAccountAfterTheSocialLogIn) {
    LeaderboardController& board = *LeaderboardController::Get();
    bool named = false;
    board.Login("Ann", "US", [&] { named = true; }, {}, {});
    ASSERT_TRUE(RunUntil([&] { return named; }, 10));
    CloudBackup::Start(true);
    ASSERT_TRUE(FlowEnded());
    Data::Set(keys::CurrentLevel, 6);
    bool done = false;
    board.Reset([&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    ASSERT_EQ(board.Rows().size(), 1u);
    EXPECT_EQ(board.Rows()[0].PlayerId, Data::Get(keys::PlayerId));
    EXPECT_EQ(board.Rows()[0].Name, "Ann");
    EXPECT_EQ(board.Rows()[0].Stat, 7);
}

TEST_F(BackupServerTest, AnUnreachableServerEndsTheFlowWithAMessage) {
    server->Stop();
    CloudBackup::Start(true);
    ASSERT_TRUE(FlowEnded());
    EXPECT_EQ(CloudBackup::LastOutcome().rfind("failed", 0), 0u) << CloudBackup::LastOutcome();
    auto* connecting = PopupController::Instance()->Get<LeaderboardNetwork>();
    EXPECT_FALSE(connecting->gameObject().activeSelf());
    EXPECT_TRUE(PopupController::Instance()->Get<OnlineNoticePopup>()->gameObject().activeSelf());
}
