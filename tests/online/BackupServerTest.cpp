// Cloud backup and restore against the real back-end: the first backup is
// written without asking, a restore on a second fresh device brings every
// backed-up value back after showing what it will restore, a restore with no
// copy or with an unreadable copy changes nothing, and the social log-in never
// takes over the game account's session. Each device signs up with the
// social network on its own (two people with one login name keep two
// backups), and the embedded back-end hands the backup of the old identity
// made from this machine's login name to the first new identity, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    // Waits for both conditions, because a finished flow alone would not prove that no request is
    // still in flight. Returns false if the limit of 10 passes first.
    bool FlowEnded() {
        return RunUntil([] { return !CloudBackup::Running() && vd::HttpClient::InFlight() == 0; }, 10);
    }
    // Returns null both when the window does not exist and when it exists but is hidden, so tests
    // can poll it until the flow opens the window.
    BackupPopup* Comparison() {
        auto* w = PopupController::Instance()->Get<BackupPopup>();
        return w && w->gameObject().activeSelf() ? w : nullptr;
    }
    // Sets values spread over the backup records, including a skin, a castle and an achievement,
    // so that a restore losing one of them is noticed.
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
    // Reads the stored copy straight from the back-end through its own social log-in, independent
    // of what CloudBackup reports. The map is empty when the log-in fails as well as when the
    // account has no records.
    std::map<std::string, std::string> ServerRecords() {
        std::map<std::string, std::string> out;
        // The inner callback captures ok and err by value, because the sign-in may finish after
        // this lambda has returned.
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
    // Restoring must not create a copy as a side effect, or a later restore would find one the
    // player never asked for.
    EXPECT_TRUE(ServerRecords().empty());
    auto* notice = PopupController::Instance()->Get<OnlineNoticePopup>();
    EXPECT_TRUE(notice->gameObject().activeSelf());
}

TEST_F(BackupServerTest, AnUnreadableCopyIsReportedAndNothingIsStored) {
    // The damaged copy is planted by logging in to the social account directly, since Build only
    // writes well-formed records.
    auto login = Await([](auto ok, auto err) {
        vd::SocialSignIn::SignIn([ok, err](const vd::Result<std::string>& token) {
            Playfab::LoginWithFacebook(token.value_or(""), ok, err);
        });
    });
    ASSERT_TRUE(login) << lastError.Report();
    Data::Set(keys::CoinTotal, 50);
    auto records = BackupRecords::Build();
    // Replaces the digit 0 in the coin field with the letter O, so "50" becomes "5O". The search
    // includes both separators to match a whole field, and the length stays at four characters.
    records["data_part1"].replace(records["data_part1"].find("_50_"), 4, "_5O_");
    nlohmann::json data;
    for (auto& [k, v] : records) data[k] = v;
    ASSERT_TRUE(Await([&](auto ok, auto err) { Playfab::UpdateUserData(data, ok, err); }));
    // Differs from the 50 in the copy, so a coin value that was stored in spite of the fault could
    // not go unnoticed.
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
    // The backup logs in to the social account while the game account's session is still open. The
    // reset that follows must keep using the game account.
    CloudBackup::Start(true);
    ASSERT_TRUE(FlowEnded());
    Data::Set(keys::CurrentLevel, 6);
    bool done = false;
    board.Reset([&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    // A score posted under the social account would appear as another row or with another player
    // id. A single row with the game account's id and Stat 7, from stored level 6, rules that out.
    ASSERT_EQ(board.Rows().size(), 1u);
    EXPECT_EQ(board.Rows()[0].PlayerId, Data::Get(keys::PlayerId));
    EXPECT_EQ(board.Rows()[0].Name, "Ann");
    EXPECT_EQ(board.Rows()[0].Stat, 7);
}

TEST_F(BackupServerTest, TwoPeopleWithTheSameLoginNameKeepTwoBackups) {
    Progress();
    CloudBackup::Start(true);
    ASSERT_TRUE(FlowEnded());
    ASSERT_EQ(CloudBackup::LastOutcome(), "saved");
    const std::string ann = vd::SocialSignIn::Identity();
    const std::string annFile = vd::SocialSignIn::AccountFile();
    const auto perms = std::filesystem::status(annFile).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    // Another person on another device, under the same login name of their machine.
    NewDevice();
    vd::SocialSignIn::SetAccountFile((scratch / "other-device-social-account.json").string());
    Data::Set(keys::CurrentLevel, 2);
    Data::Set(keys::CoinTotal, 10);
    CloudBackup::Start(true);
    ASSERT_TRUE(FlowEnded());
    EXPECT_EQ(CloudBackup::LastOutcome(), "saved");  // their first backup: nobody else's copy to ask about
    EXPECT_EQ(Comparison(), nullptr);
    EXPECT_NE(vd::SocialSignIn::Identity(), ann);

    vd::SocialSignIn::SetAccountFile(annFile);
    const auto annsCopy = ServerRecords();
    ASSERT_TRUE(annsCopy.count("data_part1"));
    EXPECT_EQ(annsCopy.at("data_part1").rfind("0_11_1500_", 0), 0u) << annsCopy.at("data_part1");
}

TEST_F(BackupServerTest, TheOldIdentitysBackupMovesOnceToTheFirstNewIdentity) {
    // A backup made when the identity was a digest of the machine's login name.
    Progress();
    const std::string oldToken = server->IssueSocialToken(vd::server::EmbeddedServer::LegacySocialIdentity());
    auto old = Await([&](auto ok, auto err) { Playfab::LoginWithFacebook(oldToken, ok, err); });
    ASSERT_TRUE(old) << lastError.Report();
    nlohmann::json records;
    for (auto& [k, v] : BackupRecords::Build()) records[k] = v;
    ASSERT_TRUE(Await([&](auto ok, auto err) { Playfab::UpdateUserData(records, ok, err); }));
    vd::BackendService::ForgetSessions();

    // The game wires the embedded back-end so: a device that signs up takes the old account over.
    vd::SocialSignIn::SetSignedUp([this](const std::string& identity) { server->AdoptLegacySocialIdentity(identity); });
    NewDevice();
    CloudBackup::Start(false);
    ASSERT_TRUE(RunUntil([&] { return Comparison() != nullptr; }));
    EXPECT_EQ(Comparison()->txtLevelLeft->text, "Level 12");
    Comparison()->OnOkButtonPressed();
    ASSERT_TRUE(FlowEnded());
    EXPECT_EQ(CloudBackup::LastOutcome(), "restored");
    EXPECT_EQ(Data::Get(keys::CurrentLevel), 11);

    // Once only: the next device to sign up starts with no copy, and the old identity's
    // token no longer reaches the moved account.
    NewDevice();
    vd::SocialSignIn::SetAccountFile((scratch / "third-device-social-account.json").string());
    CloudBackup::Start(false);
    ASSERT_TRUE(FlowEnded());
    EXPECT_EQ(CloudBackup::LastOutcome(), "no copy");
    auto again = Await([&](auto ok, auto err) { Playfab::LoginWithFacebook(oldToken, ok, err); });
    ASSERT_TRUE(again);
    EXPECT_NE(again->value("PlayFabId", ""), old->value("PlayFabId", ""));
}

TEST_F(BackupServerTest, AnAccountFileThatCannotSignInIsKeptAsideAndTheDeviceSignsUpAgain) {
    const struct {
        const char* kept;  // the file is kept under this name and the time
        std::string text;
    } cases[] = {
        {"social-account.json.damaged-", "{\"social_id\": 12"},
        // Well formed, but not an identity this network gave out (as after its key was replaced).
        {"social-account.json.refused-", R"({"social_id": "0123456789abcdef0123456789abcdef", "credential": "x"})"},
    };
    for (const auto& c : cases) {
        std::ofstream(vd::SocialSignIn::AccountFile()) << c.text;
        CloudBackup::Start(true);
        ASSERT_TRUE(FlowEnded());
        EXPECT_EQ(CloudBackup::LastOutcome(), "saved") << c.kept;
        EXPECT_EQ(vd::SocialSignIn::Identity().size(), 32u) << c.kept;
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(scratch))
            aside += entry.path().filename().string().rfind(c.kept, 0) == 0;
        EXPECT_EQ(aside, 1) << c.kept;
    }
}

TEST_F(BackupServerTest, AnUnreachableServerEndsTheFlowWithAMessage) {
    // Stopped before the flow starts, so that its very first request fails.
    server->Stop();
    CloudBackup::Start(true);
    ASSERT_TRUE(FlowEnded());
    // Searching backwards from position 0 can only match at the start, so this is a prefix test;
    // the text after "failed" is left open.
    EXPECT_EQ(CloudBackup::LastOutcome().rfind("failed", 0), 0u) << CloudBackup::LastOutcome();
    auto* connecting = PopupController::Instance()->Get<LeaderboardNetwork>();
    // The connecting window must be closed on failure too, or the player would be left waiting
    // behind it with no request running.
    EXPECT_FALSE(connecting->gameObject().activeSelf());
    EXPECT_TRUE(PopupController::Instance()->Get<OnlineNoticePopup>()->gameObject().activeSelf());
}
