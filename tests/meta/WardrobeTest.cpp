// The skins screens and the skin displays: buying and wearing, previews that
// wear nothing, the notice to every display and its end when a display goes,
// videos granted and refused (the free-coins video pays only when granted),
// what each kind of skin offers, the head ornament, the library's locks and
// the shop.
#include <string>
#include <typeinfo>
#include <vector>

#include "MetaFixture.h"
#include "data/Data.h"
#include "meta/CurrentSkin.h"
#include "meta/FeatureHeadSkin.h"
#include "meta/LibraryPopup.h"
#include "meta/MetaPopups.h"
#include "meta/ShopPopup.h"
#include "meta/SkinPopup.h"
#include "meta/SubjectSkinChange.h"
#include "platform/ActorLook.h"
#include "platform/Canvas.h"
#include "platform/SkeletonAnimation.h"

namespace {

// Finds the entry of a skin by its catalogue id and returns nullptr when the popup has none. Most
// callers dereference the result at once, so the ids used in these tests must exist in the hero
// catalogue.
SkinItem* ItemOf(SkinPopup* popup, const std::string& id) {
    for (SkinItem* item : popup->Items())
        if (item->skinData->Id == id) return item;
    return nullptr;
}

TEST_F(MetaTest, BuyingWithExactlyEnoughWearsTheSkinAndRefreshesEveryEntry) {
    Popups().Show<SkinPopup>({}, ShowAction::DoNothing);
    SkinPopup* skins = Popups().Get<SkinPopup>();
    ASSERT_EQ(skins->Items().size(), ResourcesController::Hero->SkinDatas.size());
    SkinItem* squire = ItemOf(skins, "hero_01");
    SkinItem* paladin = ItemOf(skins, "hero_03");
    ASSERT_TRUE(squire && paladin);
    EXPECT_TRUE(squire->usedLabel->activeSelf());
    Data::Set(keys::CoinTotal, paladin->skinData->Coin);
    // The coins were set after the screen was drawn, so it is redrawn before the offer is read.
    skins->Reset();
    ASSERT_EQ(paladin->Shown(), SkinOffer::Buy);
    paladin->OnClickButtonBuy();
    EXPECT_EQ(Data::Get(keys::CoinTotal), 0);
    EXPECT_TRUE(paladin->skinData->IsUnlocked());
    // Wearing stores two values, the skin's name and its id. The name cannot be worked out from
    // the id: hero_03 is worn as Hero3, but hero_17 further down is worn as Hero21.
    EXPECT_EQ(Data::Get(keys::CurrentSkinHero), "Hero3");
    EXPECT_EQ(Data::Get(keys::CurrentSkinHeroId), "hero_03");
    EXPECT_TRUE(paladin->usedLabel->activeSelf());
    EXPECT_FALSE(squire->usedLabel->activeSelf()) << "the skin worn before loses its marks";
    EXPECT_EQ(skins->character->skin, "Hero3");
    // Nothing left to buy with: every other coin skin shows the grey button.
    EXPECT_EQ(ItemOf(skins, "hero_02")->Shown(), SkinOffer::DisabledBuy);
    paladin->OnClickButtonBuy();  // owned: a second press pays nothing
    EXPECT_EQ(Data::Get(keys::CoinTotal), 0);
}

TEST_F(MetaTest, APriceTheCoinsNoLongerReachTurnsGreyAndItsPressSaysSo) {
    Data::Set(keys::CoinTotal, 5000);
    Popups().Show<SkinPopup>({}, ShowAction::DoNothing);
    SkinPopup* skins = Popups().Get<SkinPopup>();
    SkinItem* ranger = ItemOf(skins, "hero_02");
    ASSERT_EQ(ranger->Shown(), SkinOffer::Buy);
    // Coins spent elsewhere while the window is open.
    Data::Set(keys::CoinTotal, ranger->skinData->Coin - 1);
    EXPECT_EQ(ranger->Shown(), SkinOffer::DisabledBuy);
    EXPECT_FALSE(ranger->buttonBuy->activeSelf());
    EXPECT_TRUE(ranger->buttonDisableBuy->activeSelf());
    ranger->OnClickButtonDisabledBuy();
    Step(0.5);
    ASSERT_NE(Popups().GetTopPopup(), nullptr);
    EXPECT_EQ(Popups().GetTopPopup()->gameObject().name, "NotificationPopup");
    EXPECT_EQ(Data::Get(keys::CoinTotal), ranger->skinData->Coin - 1) << "nothing was paid";
    EXPECT_FALSE(ranger->skinData->IsUnlocked());
    // Coins won back make the price green again.
    Data::Set(keys::CoinTotal, ranger->skinData->Coin);
    EXPECT_EQ(ranger->Shown(), SkinOffer::Buy);
}

TEST_F(MetaTest, PressingAnUnownedSkinPreviewsItWithoutWearingIt) {
    Popups().Show<SkinPopup>({}, ShowAction::DoNothing);
    SkinPopup* skins = Popups().Get<SkinPopup>();
    SkinItem* winged = ItemOf(skins, "hero_17");
    winged->OnClick();
    EXPECT_EQ(Data::Get(keys::CurrentSkinHero), "Hero1");
    EXPECT_EQ(skins->character->skin, "Hero21");
    EXPECT_TRUE(winged->dockActive->activeSelf());
    EXPECT_FALSE(ItemOf(skins, "hero_01")->dockActive->activeSelf());
    // The preview wears the skin's halo; a skin without an ornament takes it off.
    const auto& worn = skins->character->ornaments;
    EXPECT_NE(std::find(worn.begin(), worn.end(), "FeatureHead_Halo"), worn.end());
    ItemOf(skins, "hero_02")->OnClick();
    EXPECT_EQ(std::find(skins->character->ornaments.begin(), skins->character->ornaments.end(), "FeatureHead_Halo"),
              skins->character->ornaments.end());
}

// A figure with a skeleton, as the level's hero: the skeleton dresses its gear every frame and the
// worn skin's halo stays on all the same.
TEST_F(MetaTest, TheLevelsHeroKeepsItsSkinsHaloWhileItsSkeletonDressesIt) {
    const SkinData* winged = ResourcesController::Hero->GetSkinDataById("hero_17");
    ASSERT_NE(winged, nullptr);
    ASSERT_EQ(winged->FeatureHead, "Halo");
    winged->SetIsUnlocked(true);
    Data::Set(keys::CurrentSkinHeroId, winged->Id);
    Data::Set(keys::CurrentSkinHero, winged->SkinName);
    vd::GameObject* o = vd::GameObject::Create("Hero");
    auto* look = o->AddComponent<vd::ActorLook>();
    look->sprite = "Hero";
    auto* skeleton = o->AddComponent<vd::SkeletonAnimation>();
    skeleton->kind = "Hero";
    o->AddComponent<SubjectSkinChange>();
    o->AddComponent<FeatureHeadSkin>();
    o->AddComponent<CurrentSkin>()->characterType = EUnitType::Hero;
    Step(0.2);
    // The hero picks up a sword: its skeleton wears it beside the skin's look.
    skeleton->skeleton.SetSkin(vd::Skeleton::Skin{"skin", {"Sword1", winged->SkinName}});
    Step(0.2);
    EXPECT_EQ(look->attachments, (std::vector<std::string>{"Sword1"}));
    EXPECT_EQ(look->ornaments, (std::vector<std::string>{"FeatureHead_Halo"}));
}

TEST_F(MetaTest, AVideoSkinIsOwnedOnlyWhenTheVideoIsGranted) {
    Popups().Show<SkinPopup>({}, ShowAction::DoNothing);
    SkinPopup* skins = Popups().Get<SkinPopup>();
    SkinItem* berserker = ItemOf(skins, "hero_04");
    ASSERT_EQ(berserker->Shown(), SkinOffer::Ads);
    // The fake records each request but runs the reward action only while grant is true. A refused
    // video therefore has to leave both the ownership and the worn skin as they were.
    ads->grant = false;
    berserker->OnClickButtonAds();
    EXPECT_FALSE(berserker->skinData->IsUnlocked());
    EXPECT_EQ(Data::Get(keys::CurrentSkinHero), "Hero1");
    ads->grant = true;
    berserker->OnClickButtonAds();
    EXPECT_TRUE(berserker->skinData->IsUnlocked());
    EXPECT_EQ(Data::Get(keys::CurrentSkinHero), "Hero4");
    // Two requests, because the refused one is recorded as well. The offer can be pressed again
    // after a refusal.
    EXPECT_EQ(ads->asked, (std::vector<BaseAdsManager::RewardType>{BaseAdsManager::RewardType::GetSkin,
                                                                   BaseAdsManager::RewardType::GetSkin}));
}

// Three refused presses are followed by a granted one, which must pay a single reward: 100 + 500 =
// 600. If refused presses piled up and were paid with the granted one, the total would be 100 + 4
// * 500 = 2100.
TEST_F(MetaTest, TheFreeCoinsVideoPaysOnlyWhenGrantedAndOnlyOnce) {
    Popups().Show<SkinPopup>({}, ShowAction::DoNothing);
    SkinPopup* skins = Popups().Get<SkinPopup>();
    Data::Set(keys::CoinTotal, 100);
    ads->grant = false;
    for (int i = 0; i < 3; ++i) skins->OnClickAdsButton();
    EXPECT_EQ(Data::Get(keys::CoinTotal), 100) << "refused videos print no coins";
    ads->grant = true;
    skins->OnClickAdsButton();
    EXPECT_EQ(Data::Get(keys::CoinTotal), 600);
}

TEST_F(MetaTest, WhatEachKindOfSkinOffers) {
    // A skin made up for this test, with its own id and a price of 300. The purses of 300 and 299
    // in the table sit on either side of that price.
    SkinData s;
    s.Id = "offer_probe";
    s.Coin = 300;
    struct Case {
        SkinType type;
        int coins;
        int dayDaily;
        SkinOffer offer;
    };
    // Places the install five days before the fixture's fixed clock. A Daily skin due on day 5 is
    // still offered as the daily reward, while one due on day 4 has had its day and is sold for
    // coins instead.
    Data::Set(keys::DateTimeStart, Data::FormatDateTime(vd::Clock::Now() - vd::TimeSpan::FromDays(5)));
    ASSERT_EQ(Data::TotalDays(), 5);
    const std::vector<Case> cases = {
        {SkinType::Coin, 300, 0, SkinOffer::Buy},   {SkinType::Coin, 299, 0, SkinOffer::DisabledBuy},
        {SkinType::Ads, 0, 0, SkinOffer::Ads},      {SkinType::Facebook, 0, 0, SkinOffer::Ads},
        {SkinType::Giftcode, 0, 0, SkinOffer::Ads}, {SkinType::Daily, 0, 5, SkinOffer::DailyReward},
        {SkinType::Daily, 300, 4, SkinOffer::Buy},  {SkinType::Achievement, 0, 0, SkinOffer::Achievement},
        {SkinType::Noel, 5000, 0, SkinOffer::None},
    };
    // One SkinData is reused for every row. Type, day and purse are overwritten each time and the
    // skin stays locked throughout, so no case depends on the one before.
    for (const Case& c : cases) {
        s.SkinType = c.type;
        s.DayDaily = c.dayDaily;
        Data::Set(keys::CoinTotal, c.coins);
        EXPECT_EQ(Wardrobe::OfferFor(s), c.offer) << static_cast<int>(c.type) << " with " << c.coins << " coins";
    }
    // IsInTG is a replaceable function shared by the whole program. It is saved here and put back
    // below, otherwise later tests would run with the replacement. The checks in between are
    // EXPECTs, which do not leave the test when they fail, so the restoring line is still reached.
    const auto calendar = Wardrobe::IsInTG;
    Wardrobe::IsInTG = [] { return false; };
    s.SkinType = SkinType::TGLuckySpin;
    Data::Set(keys::CoinTotal, 0);
    // While IsInTG returns false, a TGLuckySpin skin is treated like a coin skin: 0 coins against
    // a price of 300 gives the grey button.
    EXPECT_EQ(Wardrobe::OfferFor(s), SkinOffer::DisabledBuy);
    Wardrobe::IsInTG = [] { return true; };
    s.SkinType = SkinType::TGLuckySpin;
    EXPECT_EQ(Wardrobe::OfferFor(s), SkinOffer::TGLuckySpin);
    s.SkinType = SkinType::ThanksGiving;
    EXPECT_EQ(Wardrobe::OfferFor(s), SkinOffer::TG);
    Wardrobe::IsInTG = calendar;
    // Ownership outranks the type: the skin is still of type ThanksGiving and IsInTG has been
    // restored, but an unlocked skin offers nothing.
    s.SetIsUnlocked(true);
    EXPECT_EQ(Wardrobe::OfferFor(s), SkinOffer::None);
}

TEST_F(MetaTest, TwoSkinsOfOneNameAreToldApartByTheStoredId) {
    SkinData a, b;
    a.SkinName = b.SkinName = "Hero7";
    a.Id = "same_a";
    b.Id = "same_b";
    // Only the name is written, with no matching id, so the name alone decides and both skins
    // count as worn. Once Wear has stored b's id as well, that id settles it and a no longer
    // matches.
    Data::Set(keys::CurrentSkinHero, "Hero7");
    EXPECT_TRUE(Wardrobe::IsWorn(a, EUnitType::Hero));
    EXPECT_TRUE(Wardrobe::IsWorn(b, EUnitType::Hero));
    Wardrobe::Wear(b, EUnitType::Hero);
    EXPECT_FALSE(Wardrobe::IsWorn(a, EUnitType::Hero));
    EXPECT_TRUE(Wardrobe::IsWorn(b, EUnitType::Hero));
}

TEST_F(MetaTest, EveryDisplayFollowsTheWornSkinUntilItIsDestroyed) {
    vd::GameObject* canvas = vd::GameObject::Create("Canvas");
    canvas->AddComponent<vd::Canvas>();
    vd::ActorLook* hero1 = MetaFigures::WornFigure(canvas->transform(), "Hero1", {0, 0}, {100, 130}, EUnitType::Hero);
    vd::ActorLook* hero2 = MetaFigures::WornFigure(canvas->transform(), "Hero2", {0, 0}, {100, 130}, EUnitType::Hero);
    vd::ActorLook* princess =
        MetaFigures::WornFigure(canvas->transform(), "P", {0, 0}, {100, 130}, EUnitType::Princess);
    // Runs a frame so that the new figures are set up before their listeners are counted and their
    // skins read.
    Step();
    // Kept as a baseline instead of a fixed number, since windows from the fixture may be
    // listening to the same notice.
    const int listeners = EventController::CurrentSkinHeroChanged.Count();
    EXPECT_EQ(hero1->skin, "Hero1");
    const SkinData* winged = ResourcesController::Hero->GetSkinDataById("hero_17");
    Wardrobe::GrantAndWear(*winged, EUnitType::Hero);
    for (vd::ActorLook* h : {hero1, hero2}) {
        EXPECT_EQ(h->skin, "Hero21");
        EXPECT_EQ(h->gameObject().GetComponent<FeatureHeadSkin>()->Shown(), "Halo");
    }
    // The hero and the princess are worn independently: a hero change must not reach a princess
    // figure, and the reverse is checked just below.
    EXPECT_EQ(princess->skin, "Princess1");
    Wardrobe::Wear(*ResourcesController::Princess->GetSkinDataById("princess_02"), EUnitType::Princess);
    EXPECT_EQ(princess->skin, "Princess2");
    EXPECT_EQ(hero1->skin, "Hero21");

    vd::GameObject::Destroy(&hero2->gameObject());
    // The count is read after a further frame, once the destruction has been carried out. It must
    // drop by exactly one, so each figure holds a single listener on this notice.
    Step();
    EXPECT_EQ(EventController::CurrentSkinHeroChanged.Count(), listeners - 1);
    // Raises the notice once more after hero2 is gone. The remaining figure must follow it, and
    // must drop the halo because hero_01 has no head ornament.
    Wardrobe::Wear(*ResourcesController::Hero->GetSkinDataById("hero_01"), EUnitType::Hero);
    EXPECT_EQ(hero1->skin, "Hero1");
    EXPECT_EQ(hero1->gameObject().GetComponent<FeatureHeadSkin>()->Shown(), "");
}

TEST(SubjectSkinChange, SubscribersHearInOrderOnceAndLeaveWithTheirHandle) {
    // The log pointer has no initial value, so it is set on both observers before either of them
    // subscribes.
    struct Ear : ISkinObserver {
        std::vector<std::string>* log;
        std::string name;
        void OnNext(const SkinData& s) override { log->push_back(name + ":" + s.Id); }
    };
    vd::GameHost host;
    std::vector<std::string> log;
    auto* subject = vd::GameObject::Create("S")->AddComponent<SubjectSkinChange>();
    Ear a, b;
    a.log = b.log = &log;
    a.name = "a";
    b.name = "b";
    auto ha = subject->Subscribe(&a);
    auto hb = subject->Subscribe(&b);
    // Subscribing the same observer twice must not make it hear twice: the first Next logs a:x
    // once, then b:x.
    auto again = subject->Subscribe(&a);
    SkinData s;
    s.Id = "x";
    subject->Next(s);
    EXPECT_EQ(log, (std::vector<std::string>{"a:x", "b:x"}));
    // Disposing the first handle removes a for good, even though the second handle for it is still
    // held. The next notice adds only b:x, bringing the log to three entries.
    ha->Dispose();
    subject->Next(s);
    EXPECT_EQ(log.back(), "b:x");
    EXPECT_EQ(log.size(), 3u);
    // Dropping the handle ends the subscription just as Dispose does.
    hb.reset();
    EXPECT_EQ(subject->ObserverCount(), 0);
}

TEST_F(MetaTest, TheHeroGridHasRowsOfThreeShownAPageAtATime) {
    Popups().Show<SkinPopup>({}, ShowAction::DoNothing);
    SkinPopup* skins = Popups().Get<SkinPopup>();
    const size_t n = ResourcesController::Hero->SkinDatas.size();
    // Rounds up to whole rows of three. Seven skins would need (7 + 2) / 3 = 3 rows with 7 % 3 = 1
    // in the last; nine would fill three rows exactly, which is why a remainder of 0 is read as 3.
    ASSERT_EQ(skins->skinRows.size(), (n + 2) / 3);
    EXPECT_EQ(skins->skinRows.back()->skinItems.size(), n % 3 == 0 ? 3u : n % 3);
    EXPECT_EQ(skins->Page(), 0);
    skins->NextPage();
    EXPECT_FALSE(skins->skinRows[0]->gameObject().activeSelf());
    // Row 3 belongs to the second page. It exists only with at least ten skins in the catalogue,
    // since (10 + 2) / 3 = 4 rows.
    EXPECT_TRUE(skins->skinRows[3]->gameObject().activeSelf());
    skins->PreviousPage();
    skins->PreviousPage();  // wraps to the last page
    EXPECT_EQ(skins->Page(), skins->PageCount() - 1);
}

TEST_F(MetaTest, ASkinGrantedElsewhereShowsAsOwnedOnTheOpenScreen) {
    Popups().Show<SkinPopup>({}, ShowAction::DoNothing);
    SkinPopup* skins = Popups().Get<SkinPopup>();
    SkinItem* monk = ItemOf(skins, "hero_05");
    EXPECT_EQ(monk->Shown(), SkinOffer::DailyReward);
    // Setting the flag only changes the data. The open screen learns of it through the notice
    // raised next, which any code that grants a skin outside this popup has to raise as well.
    monk->skinData->SetIsUnlocked(true);
    EventController::SkinPopupReseted.Raise();
    EXPECT_EQ(monk->Shown(), SkinOffer::None);
}

TEST_F(MetaTest, LibraryLocksMonstersBeyondThePlayersLevel) {
    const auto& monsters = ResourcesController::Library->LibraryDatas;
    const LibraryData& third = monsters[2];
    // Puts the player exactly on the third monster's level, the lowest at which it is unlocked.
    Data::Set(keys::CurrentLevel, third.LevelUnlock);
    Popups().Show<LibraryPopup>({}, ShowAction::DoNothing);
    LibraryPopup* library = Popups().Get<LibraryPopup>();
    ASSERT_EQ(library->libraryItems.size(), monsters.size());
    // Compares addresses: the popup points at the entries in the catalogue and does not hold
    // copies of them.
    EXPECT_EQ(library->libraryDataCurrent, &monsters[0]) << "opening selects the first monster";
    EXPECT_TRUE(library->libraryItems[0]->active->activeSelf());
    EXPECT_FALSE(library->libraryItems[2]->locked->activeSelf()) << "unlocked at exactly its level";
    // Looks for the first monster above the player's level. The catalogue must contain one, or the
    // guard below stops the test before the pointer is used.
    LibraryItem* next = nullptr;
    for (LibraryItem* item : library->libraryItems)
        if (item->libraryData->LevelUnlock > third.LevelUnlock) {
            next = item;
            break;
        }
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->locked->activeSelf());
    // Levels are stored from 0 and shown from 1, so a LevelUnlock of 9 reads "Lv:10".
    EXPECT_EQ(next->text->text, "Lv:" + std::to_string(next->libraryData->LevelUnlock + 1));
    library->libraryItems[2]->OnClick();
    EXPECT_EQ(library->libraryDataCurrent, &monsters[2]);
    EXPECT_EQ(library->skeletonGraphic->sprite, monsters[2].SkeDataAsset);
    // A press on a locked monster opens the info window on top, and the library keeps its earlier
    // selection.
    next->OnClick();
    LibraryItemInfoPopup* info = Popups().Get<LibraryItemInfoPopup>();
    EXPECT_EQ(Popups().GetTopPopup(), info);
    EXPECT_EQ(info->levelUnlock->CurrentText(), "Unlocks at LV " + std::to_string(next->libraryData->LevelUnlock + 1));
    EXPECT_EQ(library->libraryDataCurrent, &monsters[2]) << "a locked monster is not selected";
}

TEST_F(MetaTest, AMonsterWithAPictureShowsThePictureInsteadOfTheFigure) {
    LibraryData m;
    m.Name = "Statue";
    m.Image = "Chest";
    vd::GameObject* o = vd::GameObject::Create("Fig");
    auto* figure = o->AddComponent<vd::ActorLook>();
    auto* image = vd::GameObject::Create("Img")->AddComponent<vd::Image>();
    // With Image filled in, only the picture may be active. The figure has to be switched off too,
    // or both would be drawn.
    ShowMonster(m, figure, image, m.Offset, m.Scale, m.Rotation, false);
    EXPECT_TRUE(image->gameObject().activeSelf());
    EXPECT_FALSE(figure->gameObject().activeSelf());
    EXPECT_EQ(image->sprite, "Chest");
}

TEST_F(MetaTest, TheShopPaysFiveHundredPerGrantedVideoAndRefreshesTheSkins) {
    Popups().Show<ShopPopup>({}, ShowAction::DoNothing);
    ShopPopup* shop = Popups().Get<ShopPopup>();
    int resets = 0;
    vd::Connection skinPopupResetedHeard = EventController::SkinPopupReseted.Connect([&] { ++resets; });
    Data::Set(keys::CoinTotal, 0);
    ads->grant = false;
    // A refused video must neither pay nor raise the notice.
    shop->OnClickMoreCoins();
    EXPECT_EQ(Data::Get(keys::CoinTotal), 0);
    EXPECT_EQ(resets, 0);
    ads->grant = true;
    shop->OnClickMoreCoins();
    shop->OnClickMoreCoins();
    // Two granted videos pay 2 * 500 = 1000, and each payment raises its own refresh of the skins
    // screen.
    EXPECT_EQ(Data::Get(keys::CoinTotal), 1000);
    EXPECT_EQ(resets, 2);
}

}  // namespace

TEST_F(MetaTest, EverySkinSourceButtonOpensTheWindowThatGrantsIt) {
    const std::vector<std::string> sources = {"DailyRewardPopup", "AchievementDailyQuestPopup", "GiftcodePopup",
                                              "RescuePartyPopup", "DailyRewardPopupEvent",      "TGLuckySpinPopup"};
    for (const std::string& name : sources) {
        // Clears the popups and lets a second pass, so that the window found on top afterwards is
        // the one this round opened and not a leftover from the previous name.
        Popups().DismissAll();
        Step(1);
        EXPECT_TRUE(SkinPopup::OpenSourcePopup(name)) << name;
        Step(1);
        Popup* top = Popups().GetTopPopup();
        // Applying typeid to a dereferenced null pointer throws, so the pointer is checked before
        // its type is read.
        ASSERT_NE(top, nullptr) << name;
        // The text returned by typeid().name() depends on the compiler and may carry extra
        // characters, for example "16DailyRewardPopup" with GCC. The class name is therefore
        // searched for inside it and not compared whole.
        EXPECT_NE(std::string(typeid(*top).name()).find(name), std::string::npos)
            << name << " opened " << typeid(*top).name();
    }
}
