// The game online in the real window, against the embedded back-end: the
// player opens the leaderboard, types a name and picks a country in the
// log-in window with the mouse and keyboard, sees the world and country
// boards, backs up, and restores on a fresh device after the comparison
// window. Frames are saved under test-output/window/ (online-*.png).
#include <cstring>
#include <filesystem>

#include "OnlineSceneFixture.h"
#include "data/Data.h"
#include "online/BackupPopup.h"
#include "online/BackupRecords.h"
#include "online/CloudBackup.h"
#include "online/DisplayName.h"
#include "online/LeaderboardController.h"
#include "online/LeaderboardData.h"
#include "online/LeaderboardLoginPopup.h"
#include "online/OnlinePopups.h"
#include "online/Playfab.h"
#include "online/RankPopups.h"
#include "platform/BackendService.h"
#include "platform/DeviceInfo.h"
#include "platform/HttpClient.h"
#include "platform/Reachability.h"
#include "platform/SocialSignIn.h"
#include "server/EmbeddedServer.h"
#include "ui/PopupController.h"

namespace vd::testing {

class OnlineWindowTest : public OnlineSceneTest {
protected:
    static void Type(const std::string& text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, text.c_str(), sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
    template <typename T>
    T* Open() {
        auto* p = PopupController::Instance()->Get<T>();
        return p && p->gameObject().activeSelf() ? p : nullptr;
    }
    GameObject& Child(Popup& popup, const std::string& path) {
        Transform* t = popup.container->Find(path);
        EXPECT_TRUE(t) << path;
        return t->gameObject();
    }
};

TEST_F(OnlineWindowTest, NameBoardsBackupAndRestoreOnAFreshDevice) {
    // The seeded levels lie on both sides of the player's 7, which fixes the ranks: 14, 9, 7, 6
    // puts Ann third in the world.
    Seed("Mira", "FR", 14);
    Seed("Otto", "DE", 9);
    Seed("Lucie", "FR", 6);
    Data::Set(keys::CurrentLevel, 7);
    Data::Set(keys::CoinTotal, 1250);
    host->LoadScene(GameScene::kName);
    Play(1.5);

    // The log-in window, preselected on the device's region; a name typed after a click on its field.
    LeaderboardController::Get()->Show();
    Play(0.4);
    auto* login = Open<LeaderboardLoginPopup>();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->countryCurrent->Code, "FR");
    ClickUi(login->inputName->gameObject());
    Type("Ann");
    Play(0.2);
    EXPECT_EQ(login->inputName->text(), "Ann");
    ClickUi(login->countryItemCurrent->gameObject());
    Play(0.2);
    EXPECT_TRUE(login->countryBox->activeSelf());
    Shot("online-1-login-countries");
    ClickUi(login->countryItemCurrent->gameObject());  // the list closes again, France kept
    Shot("online-2-login");
    ClickUi(Child(*login, "Ok"));
    ASSERT_TRUE(PlayUntil([&] { return Open<LeaderboardPopup>() != nullptr; }, 10));
    auto* board = Open<LeaderboardPopup>();
    // The popup can be open before its rows have arrived, so the wait is for visible content and
    // no request in flight.
    ASSERT_TRUE(PlayUntil([&] { return board->content->activeSelf() && HttpClient::InFlight() == 0; }, 10));
    Play(0.4);
    EXPECT_EQ(board->name->text, "Ann");
    EXPECT_EQ(board->rank->text, "World rank: 3");  // Mira 15, Otto 10, Ann 8, Lucie 7
    EXPECT_EQ(board->items[2]->name->text, "Ann");
    EXPECT_TRUE(board->items[2]->backgroundCurrent->activeSelf());
    Shot("online-3-world");
    ClickUi(board->countryTab->gameObject());
    ASSERT_TRUE(PlayUntil([&] { return board->content->activeSelf() && HttpClient::InFlight() == 0; }, 10));
    Play(0.3);
    // Otto is on the German board, leaving Mira 14, Ann 7 and Lucie 6: Ann is second, and Lucie is
    // at index 2.
    EXPECT_EQ(board->rank->text, "Country rank: 2");
    EXPECT_EQ(board->items[2]->name->text, "Lucie");
    Shot("online-4-country");
    board->Close();

    // Back up (the first copy of the account is written without asking).
    CloudBackup::Start(true);
    ASSERT_TRUE(PlayUntil([] { return !CloudBackup::Running() && HttpClient::InFlight() == 0; }, 10));
    EXPECT_EQ(CloudBackup::LastOutcome(), "saved");
    Play(0.4);
    Shot("online-5-saved");
    ClickUi(Child(*Open<OnlineNoticePopup>(), "Ok"));
    // Taken before the store is replaced, to be compared with what the restore brings back.
    const auto written = BackupRecords::Build();

    // A fresh device of the same player: the comparison first, then the restore.
    PreferenceStore::Install(std::make_unique<PreferenceStoreMemory>());
    ASSERT_EQ(ResourcesController::UseCatalogueFolder("").error(), "");
    DeviceInfo::SetUniqueIdentifier("window-test-device-2");
    LeaderboardData::Clear();
    BackendService::ForgetSessions();
    CloudBackup::Start(false);
    ASSERT_TRUE(PlayUntil([&] { return Open<BackupPopup>() != nullptr; }, 10));
    Play(0.4);
    auto* compare = Open<BackupPopup>();
    // The left side shows the saved copy, since the emptied store no longer holds these values.
    // The level is shown one higher than stored: 7 reads as "Level 8".
    EXPECT_EQ(compare->txtLevelLeft->text, "Level 8");
    EXPECT_EQ(compare->txtCoinLeft->text, "1250");
    Shot("online-6-restore-compare");
    ClickUi(*compare->btnOk);
    // The outcome still read "saved" from the backup, so the wait is for the new word, not for any
    // outcome.
    ASSERT_TRUE(PlayUntil([] { return CloudBackup::LastOutcome() == "restored"; }, 10));
    Play(0.5);
    Shot("online-7-restored");
    EXPECT_EQ(Data::Get(keys::CurrentLevel), 7);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 1250);
    auto after = BackupRecords::Build();
    EXPECT_EQ(after.at("data_part3"), written.at("data_part3"));
    EXPECT_EQ(after.at("data_part4"), written.at("data_part4"));
}

}  // namespace vd::testing
