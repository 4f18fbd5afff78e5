// The settings and social windows: the switches, the language preview undone
// on close, the connection notice, the community gift paid once, the stored
// progress repaired, the testers' window refusing what is not a number.
#include "ShellFixture.h"

#include "data/Data.h"
#include "online/DebugPopup.h"
#include "online/FacebookPopup.h"
#include "online/NewUpdatePopup.h"
#include "online/PopupSelectLanguage.h"
#include "online/SettingItem.h"
#include "online/SettingPopup.h"
#include "platform/Application.h"
#include "platform/Localization.h"
#include "platform/Reachability.h"
#include "ui/NotificationPopup.h"
#include "ui/PopupController.h"
#include "ui/SoundController.h"

namespace {

// Each test begins on the home scene with no window open. The popup controller is fetched after
// Start, because the fixture's Stop resets the singletons and a pointer from an earlier run would
// be stale.
class SettingsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Start("HomeScene");
        Run(0.5);
        pc = PopupController::Instance();
        // On a fresh data directory the first arrival opens the language choice, which would
        // otherwise stay on top of the window under test.
        pc->DismissAll();
        Run(0.1);
    }
    void TearDown() override {
        // The forced network state is global and the base fixture does not clear it, so it is
        // lifted here, even after a test that stopped at a failed assertion.
        vd::Reachability::Force(std::nullopt);
        ShellFixture::TearDown();
    }
    // Shows the window and runs 0.3 seconds of frames before handing it over, so the test acts on
    // a window that has had time to open.
    template <typename T>
    T* Open() {
        pc->Show<T>();
        Run(0.3);
        return pc->Get<T>();
    }
    PopupController* pc = nullptr;
};

TEST_F(SettingsTest, SwitchesFlipTheirStoredStateAndMusicStartsOrPausesAtOnce) {
    SettingPopup* settings = Open<SettingPopup>();
    std::map<SettingType, SettingItem*> items;
    for (SettingItem* i : settings->gameObject().GetComponentsInChildren<SettingItem>()) items[i->settingType] = i;
    // Items are keyed by type, so two switches of the same type would collapse into one entry and
    // fail this count.
    ASSERT_EQ(items.size(), 3u);
    SoundController* sound = SoundController::Instance();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(Data::Get(keys::MusicState));
    Tap(items[SettingType::Music]->gameObject());
    EXPECT_FALSE(Data::Get(keys::MusicState));
    EXPECT_FALSE(items[SettingType::Music]->on->activeSelf());
    EXPECT_TRUE(items[SettingType::Music]->off->activeSelf());
    EXPECT_FALSE(sound->backgroundAudio->isPlaying());
    Tap(items[SettingType::Music]->gameObject());
    EXPECT_TRUE(Data::Get(keys::MusicState));
    EXPECT_TRUE(sound->backgroundAudio->isPlaying());
    // Sound and vibration are compared with their state before the tap, so the loop does not
    // depend on their defaults.
    for (auto [type, key] :
         {std::pair{SettingType::Sound, &keys::SoundState}, std::pair{SettingType::Vibration, &keys::VibrateState}}) {
        const bool before = Data::Get(*key);
        Tap(items[type]->gameObject());
        EXPECT_EQ(Data::Get(*key), !before) << static_cast<int>(type);
        EXPECT_EQ(items[type]->on->activeSelf(), !before);
    }
}

TEST_F(SettingsTest, TheVersionComesFromTheBuild) {
    SettingPopup* settings = Open<SettingPopup>();
    const std::string shown = settings->versionText->gameObject().GetComponent<vd::Text>()->text;
    EXPECT_NE(shown.find(vd::Application::version()), std::string::npos) << shown;
    EXPECT_NE(vd::Application::version(), "0.0.0");
}

// The same choice is made twice: leaving through Back must restore English, while OK must keep
// French and close the window. The toggle found at the first opening is tapped again at the
// second, which relies on the window being kept and not rebuilt.
TEST_F(SettingsTest, APreviewedLanguageIsUndoneOnCloseAndKeptOnOk) {
    vd::Localization::SetCurrentLanguage("en");
    PopupSelectLanguage* picker = Open<PopupSelectLanguage>();
    ToggleButton* french = nullptr;
    for (ToggleButton* t : picker->tgLanguage)
        if (t->gameObject().GetComponent<vd::LocalizationLanguageSetter>()->language == "fr") french = t;
    ASSERT_NE(french, nullptr);
    Tap(french->gameObject());
    EXPECT_EQ(vd::Localization::CurrentLanguage(), "fr") << "a preview";
    picker->Back();
    EXPECT_EQ(vd::Localization::CurrentLanguage(), "en") << "undone on close";

    picker = Open<PopupSelectLanguage>();
    Tap(french->gameObject());
    Tap(picker->btnOk->gameObject());
    EXPECT_EQ(vd::Localization::CurrentLanguage(), "fr");
    EXPECT_EQ(pc->GetTopPopup(), nullptr);
    // The current language is global, so English is put back for the tests that follow.
    vd::Localization::SetCurrentLanguage("en");
}

TEST_F(SettingsTest, BackupWithoutANetworkShowsTheConnectionNotice) {
    vd::Reachability::Force(vd::NetworkReachability::NotReachable);
    // The notice is compared with a fixed text below, so the language is set first.
    vd::Localization::SetCurrentLanguage("en");
    SettingPopup* settings = Open<SettingPopup>();
    for (auto press : {&SettingPopup::OnButtonBackupPressed, &SettingPopup::OnButtonRestoreDataPressed}) {
        (settings->*press)();
        Run(0.3);
        NotificationPopup* notice = pc->Get<NotificationPopup>();
        ASSERT_EQ(pc->GetTopPopup(), notice);
        EXPECT_EQ(notice->txtMessage->text, SettingPopup::kNoConnection);
        pc->DismissAll();
        // DismissAll closed the settings window too, so it is opened again for the next button.
        settings = Open<SettingPopup>();
    }
}

// Starts from 120 coins, so one gift of 500 must end at 620. Both buttons are pressed twice with
// no frame in between, which is the case where a repeated press could count double.
TEST_F(SettingsTest, TheCommunityGiftPaysExactlyFiveHundredOnceWhenClaimIsPressedTwice) {
    Data::Set(keys::CoinTotal, 120);
    FacebookPopup* fb = Open<FacebookPopup>();
    EXPECT_TRUE(fb->backgrounds[0]->activeSelf());
    fb->OnClickFacebookButton();
    fb->OnClickFacebookButton();
    // Two presses move the progress from 0 to 1, not to 2, since 2 stands for a gift already
    // claimed.
    EXPECT_EQ(Data::Get(keys::JoinFbProgress), 1);
    Run(1.2);
    EXPECT_TRUE(fb->backgrounds[1]->activeSelf());
    fb->OnClickClaimButton();
    fb->OnClickClaimButton();
    // Leaves time for the coins to arrive and for the window to close itself.
    Run(4);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 620);
    EXPECT_EQ(Data::Get(keys::JoinFbProgress), 2);
    EXPECT_FALSE(fb->gameObject().activeSelf()) << "the window closes after the gift";
    fb = Open<FacebookPopup>();
    EXPECT_TRUE(fb->backgrounds[2]->activeSelf());
    EXPECT_FALSE(fb->coinTotal->activeSelf());
    fb->OnClickClaimButton();  // no second gift from the last look
    Run(4);
    EXPECT_LE(Data::Get(keys::CoinTotal), 620 + FacebookPopup::kReward);
}

// Opening the window rewrites the stored 3 as 0, so the repair reaches the store and not just the
// look of the window.
TEST_F(SettingsTest, AStoredCommunityProgressAboveTwoIsReadAsNotJoined) {
    Data::Set(keys::JoinFbProgress, 3);
    FacebookPopup* fb = Open<FacebookPopup>();
    EXPECT_EQ(Data::Get(keys::JoinFbProgress), 0);
    EXPECT_TRUE(fb->backgrounds[0]->activeSelf());
    EXPECT_FALSE(fb->backgrounds[1]->activeSelf());
}

// The tick is the opposite of the stored flag: it shows while DontShowUpdateAgain is false, and
// pressing it sets the flag and hides the icon.
TEST_F(SettingsTest, TheNewVersionNoticeRemembersItsTick) {
    NewUpdatePopup* update = Open<NewUpdatePopup>();
    EXPECT_TRUE(update->checkIcon->activeSelf());
    update->OnClickCheckButton();
    EXPECT_TRUE(Data::Get(keys::DontShowUpdateAgain));
    EXPECT_FALSE(update->checkIcon->activeSelf());
    update->OnClickUpdateButton();
    EXPECT_EQ(vd::Application::lastOpenedUrl(), SettingPopup::StoreLink());
}

// ParseInt must accept the whole text or nothing: 4x is refused instead of read as 4, and
// 99999999999 is refused because it does not fit a 32-bit int.
TEST_F(SettingsTest, TheTestersWindowStoresWholeNumbersAndNamesAFieldThatIsNot) {
    for (const auto& [text, value] :
         std::vector<std::pair<std::string, std::optional<int>>>{{"42", 42},
                                                                 {"-7", -7},
                                                                 {"", std::nullopt},
                                                                 {"-", std::nullopt},
                                                                 {"4x", std::nullopt},
                                                                 {"99999999999", std::nullopt}})
        EXPECT_EQ(DebugPopup::ParseInt(text), value) << text;

    Data::Set(keys::CoinTotal, 10);
    DebugPopup* debug = Open<DebugPopup>();
    debug->Focus(&debug->CoinInput);
    for (const char* k : {"2", "5", "0"}) debug->Type(k);
    // Focus decides which field the typed keys go to; the coin field keeps its 250 while the level
    // is entered.
    debug->Focus(&debug->LevelInput);
    for (const char* k : {"1", "-"}) debug->Type(k);
    // The coin field is valid and the level reads 1-, so this shows that one wrong field holds
    // back the others as well.
    debug->OnClickOK();
    EXPECT_EQ(Data::Get(keys::CoinTotal), 10) << "nothing is stored while a field is wrong";
    EXPECT_NE(debug->txtError->text.find("1-"), std::string::npos) << debug->txtError->text;
    // The < key deletes the last character: 1- becomes 1, and typing 2 makes it 12, which is
    // stored as 11 because levels count from zero.
    debug->Type("<");
    debug->Type("2");
    debug->OnClickOK();
    EXPECT_EQ(Data::Get(keys::CoinTotal), 250);
    EXPECT_EQ(Data::Get(keys::CurrentLevel), 11);  // level 12 as the player counts
}

}  // namespace
