// The gift code: typed text in capitals, the use button only for twelve
// characters, the catalogue's code exactly (no other text, however close),
// and a code used twice giving the same skin and nothing else.
#include "DailyTestKit.h"
#include "daily/GiftcodeGiftPopup.h"
#include "daily/GiftcodePopup.h"
#include "data/Data.h"
#include "online/FacebookPopup.h"
#include "ui/NotificationPopup.h"

using namespace dailytest;

namespace {

struct Giftcode : DailyFixture {
    GiftcodePopup* Popup() { return Popups().Get<GiftcodePopup>(); }
    GiftcodeGiftPopup* Gift() { return Popups().Get<GiftcodeGiftPopup>(); }
    const SkinData& Skin() { return *ResourcesController::Hero->SkinGiftcode(); }
    void Open() {
        Popups().Show<GiftcodePopup>();
        Run(0.4);
    }
    // TypeText names no field, so the text goes to the one that has the focus; the window must be
    // open first. The field is emptied beforehand because typing adds to what is there.
    void Type(const std::string& text) {
        Popup()->input->SetText("");
        vd::InputField::TypeText(text);
        Run(0.05);
    }
    // The button has no flag of its own to read here: it counts as enabled while its deactivated
    // counterpart is hidden.
    bool UseEnabled() { return !Popup()->useButtonDeactive->activeSelf(); }
};

TEST_F(Giftcode, EveryCatalogueCodeIsTwelveCapitals) {
    int codes = 0;
    for (const SkinData& s : ResourcesController::Hero->SkinDatas) {
        if (s.SkinType != SkinType::Giftcode) continue;
        ++codes;
        EXPECT_EQ(s.Giftcode.size(), 12u) << s.Id << " " << s.Giftcode;
        for (char c : s.Giftcode) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << s.Giftcode;
    }
    EXPECT_GE(codes, 2);
}

TEST_F(Giftcode, EachGiftCodeSkinIsGivenByItsOwnCode) {
    for (const SkinData& s : ResourcesController::Hero->SkinDatas) {
        if (s.SkinType != SkinType::Giftcode) continue;
        SCOPED_TRACE(s.Id);
        Open();
        Type(s.Giftcode);
        Click(*Popup()->useButton);
        Run(0.4);
        ASSERT_TRUE(Gift()->gameObject().activeSelf());
        EXPECT_EQ(Gift()->skinData, &s) << "the window shows another skin than the code's";
        Click(*Gift()->claimButton);
        Run(0.3);
        EXPECT_TRUE(s.IsUnlocked());
        EXPECT_EQ(Data::Get(keys::CurrentSkinHeroId), s.Id);
        // Put on with a word to the player that names it.
        auto* notice = dynamic_cast<NotificationPopup*>(Popups().GetTopPopup());
        ASSERT_NE(notice, nullptr) << "the skin was put on with no word to the player";
        EXPECT_NE(notice->txtMessage->text.find(s.Name), std::string::npos) << notice->txtMessage->text;
        notice->Close();
        Run(0.3);
    }
}

// The gift window shows the skin as the level will: with its head ornament when it has one.
TEST_F(Giftcode, TheGiftWindowShowsTheSkinsHeadOrnament) {
    Open();
    Type(Skin().Giftcode);
    Click(*Popup()->useButton);
    Run(0.4);
    const DailyLayout::Showcase& showcase = Gift()->showcase;
    ASSERT_NE(showcase.ornament, nullptr);
    for (const SkinData& s : ResourcesController::Hero->SkinDatas) {
        showcase.Show(&s);
        EXPECT_EQ(showcase.ornament->gameObject().activeSelf(), !s.FeatureHead.empty()) << s.Id;
        if (!s.FeatureHead.empty()) {
            EXPECT_EQ(showcase.ornament->sprite, "FeatureHead_" + s.FeatureHead) << s.Id;
        }
    }
}

TEST_F(Giftcode, TheWrongCodeWarningGoesWhenTheCodeIsTypedAgain) {
    Open();
    Type("ABCDEFGHIJKL");
    Click(*Popup()->useButton);
    ASSERT_TRUE(Popup()->textWarning->activeSelf());
    Type(Skin().Giftcode.substr(0, 5));
    EXPECT_FALSE(Popup()->textWarning->activeSelf());
    EXPECT_FALSE(Popup()->useButton->activeSelf()) << "the grey cover stands alone until the code is complete";
}

TEST_F(Giftcode, TypedLettersShowInCapitalsAndOnlyTwelveEnableTheButton) {
    Open();
    EXPECT_TRUE(Popup()->input->focused());
    struct Case {
        std::string typed, shown;
        bool enabled;
    };
    // The lengths 11, 12 and 13 surround the limit. The thirteenth character is shown and not cut
    // off, and it disables the button again.
    for (const Case& c : {Case{"abc", "ABC", false}, Case{"abcdefghijk", "ABCDEFGHIJK", false},
                          Case{"abcdefghijkl", "ABCDEFGHIJKL", true}, Case{"abcdefghijklm", "ABCDEFGHIJKLM", false}}) {
        Type(c.typed);
        EXPECT_EQ(Popup()->input->text(), c.shown);
        EXPECT_EQ(UseEnabled(), c.enabled) << c.typed;
    }
    // Works on the text left by the last case, which must therefore be the one with thirteen
    // characters.
    vd::InputField::Backspace();
    EXPECT_EQ(Popup()->input->text(), "ABCDEFGHIJKL");
    EXPECT_TRUE(UseEnabled());
}

// Each wrong attempt keeps to twelve characters. A shorter one would be stopped by the button and
// would never reach the comparison that is tested here.
TEST_F(Giftcode, OnlyTheExactCodeGivesTheSkin) {
    const std::string code = Skin().Giftcode;
    std::string lower = code;
    // tolower is defined only for values of unsigned char and EOF, hence the cast from a char that
    // may be signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string spaced = code.substr(0, 5) + " " + code.substr(6);  // twelve characters with a space
    std::string wrong = code;
    // Picks a letter that differs from the code's last one, so the attempt stays wrong even if the
    // catalogue's code ends in X.
    wrong[11] = wrong[11] == 'X' ? 'Y' : 'X';
    Open();
    for (const std::string& attempt : {wrong, spaced, " " + code.substr(1)}) {
        Type(attempt);
        ASSERT_TRUE(UseEnabled()) << attempt;
        Click(*Popup()->useButton);
        EXPECT_TRUE(Popup()->textWarning->activeSelf()) << attempt;
        EXPECT_FALSE(Gift()->gameObject().activeSelf()) << attempt;
        EXPECT_FALSE(Skin().IsUnlocked());
    }
    // Lower case is shown and compared in capitals: it is the code.
    Type(lower);
    Click(*Popup()->useButton);
    Run(0.4);
    ASSERT_TRUE(Gift()->gameObject().activeSelf());
    EXPECT_FALSE(Popup()->gameObject().activeSelf());
    Click(*Gift()->claimButton);
    Run(0.3);
    EXPECT_TRUE(Skin().IsUnlocked());
    EXPECT_EQ(Data::Get(keys::CurrentSkinHeroId), Skin().Id);
}

// The second round goes the whole way again, gift window included, with the skin already unlocked.
TEST_F(Giftcode, ACodeUsedTwiceGivesTheSameSkinAndNothingElse) {
    Data::Set(keys::CoinTotal, 77);
    for (int use = 0; use < 2; ++use) {
        Open();
        Type(Skin().Giftcode);
        Click(*Popup()->useButton);
        Run(0.4);
        Click(*Gift()->claimButton);
        Run(0.3);
    }
    EXPECT_TRUE(Skin().IsUnlocked());
    EXPECT_EQ(Data::Get(keys::CoinTotal), 77);
    int owned = 0;
    // The default skin is left out by its address, so the sum counts only skins gained: one after
    // two uses, and no coins.
    for (const SkinData& s : ResourcesController::Hero->SkinDatas)
        owned += s.IsUnlocked() && &s != ResourcesController::Hero->SkinDefault();
    EXPECT_EQ(owned, 1);
}

TEST_F(Giftcode, TheGroupButtonLeadsToTheCommunityWindow) {
    Open();
    Click(*Popup()->groupButton);
    Run(0.4);
    EXPECT_TRUE(Popups().Get<FacebookPopup>()->gameObject().activeSelf());
    EXPECT_FALSE(Popup()->gameObject().activeSelf());
}

}  // namespace
