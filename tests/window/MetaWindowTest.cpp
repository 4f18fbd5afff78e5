// The kingdom and the wardrobe played with the mouse: from the level screen's
// castle button to the world screen, a castle stage built (coins fall, the
// picture changes), the skins screen, a skin bought and worn by the hero of
// the next level; every screen is saved under test-output/window/.
#include "GameSceneFixture.h"
#include "data/Data.h"
#include "meta/CastlePopup.h"
#include "meta/Kingdom.h"
#include "meta/LibraryPopup.h"
#include "meta/ShopPopup.h"
#include "meta/SkinPopup.h"
#include "meta/WorldCollectPopup.h"
#include "meta/WorldPopup.h"
#include "platform/GameObject.h"
#include "platform/SkeletonAnimation.h"

namespace vd::testing {
namespace {

// Plays the meta screens on top of the game scene with a known purse, so that prices can be
// checked by subtraction. A step clicks a button, waits until the expected popup is active and
// topmost, lets it settle for a moment, then saves a picture and checks the state.
class MetaWindowTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Stored before the scene loads, so that the level already starts with these coins and the
        // build test can count down from exactly 3000.
        Data::Set(keys::CoinTotal, 3000);
        host->LoadScene(GameScene::kName);
    }
    // Searches depth first below the root, which is not itself tested, and takes the first match
    // in sibling order. An object that is hidden, or lies under a hidden parent, is passed over,
    // so a result can be clicked; null means no visible object has the name.
    GameObject* Find(const GameObject& root, const std::string& name) {
        for (Transform* child : root.transform().children()) {
            if (child->gameObject().name == name && child->gameObject().activeInHierarchy())
                return &child->gameObject();
            if (GameObject* g = Find(child->gameObject(), name)) return g;
        }
        return nullptr;
    }
    PopupController& Popups() { return *popups->popups; }
    // Being active is not enough, since a popup may stay active beneath another one; it must also
    // be the top one. Null counts as not shown.
    bool Shown(Popup* p) { return p && p->gameObject().activeSelf() && Popups().GetTopPopup() == p; }
};

TEST_F(MetaWindowTest, BuildACastleStageThenBuyASkinAndWearItInTheNextLevel) {
    ASSERT_TRUE(PlayUntil([] { return HeroHasControl(); }, 20));
    GameObject* castleButton = GameObject::Find("BtnCastle");
    ASSERT_NE(castleButton, nullptr);
    Shot("meta-1-level");

    ClickUi(*castleButton);
    WorldPopup* world = Popups().Get<WorldPopup>();
    ASSERT_TRUE(PlayUntil([&] { return Shown(world); }, 2)) << "the castle button did not open the world screen";
    Play(0.4);
    Shot("meta-2-world");
    // Nothing is built yet: every castle of the desert is an empty plot.
    ASSERT_NE(world->worldCurrent, nullptr);
    for (Image* castle : world->worldCurrent->castles) EXPECT_FALSE(castle->gameObject().activeSelf());

    ClickUi(*Find(world->gameObject(), "BtnBuild"));
    CastlePopup* castles = Popups().Get<CastlePopup>();
    ASSERT_TRUE(PlayUntil([&] { return Shown(castles); }, 2));
    Play(0.4);
    Shot("meta-3-castles");
    Castle* first = castles->castles.front();
    ASSERT_TRUE(first->buildButton->activeInHierarchy());
    // Read from the castle's data before the click, so that the check follows the catalogue's
    // cost: a cost of 500 would have to leave 2500 coins.
    const int price = first->castleData->Cost;
    ClickUi(*first->buildButton);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 3000 - price);
    EXPECT_FALSE(castles->gameObject().activeSelf()) << "building closes the castle screen at once";
    // The hammer is looked at twice: about 1 s after the click it must be visible, and at about
    // 1.0 + 1.6 = 2.6 s it must be gone and the castle's picture shown.
    Play(1.0);
    Shot("meta-4-hammer");
    EXPECT_TRUE(world->worldCurrent->hammer->gameObject().activeSelf());
    Play(1.6);
    Shot("meta-5-built");
    EXPECT_FALSE(world->worldCurrent->hammer->gameObject().activeSelf());
    Image* picture = world->worldCurrent->castles.front();
    EXPECT_TRUE(picture->gameObject().activeSelf());
    // The first index picks the castle, the second its stage, so this is the picture of the first
    // castle's first stage.
    EXPECT_EQ(picture->sprite, ResourcesController::Universe->WorldCurrent()->Castles[0].Castles[0].Sprite);

    ClickUi(*Find(world->gameObject(), "BtnWorlds"));
    WorldCollectPopup* choice = Popups().Get<WorldCollectPopup>();
    ASSERT_TRUE(PlayUntil([&] { return Shown(choice); }, 2));
    Play(0.4);
    Shot("meta-6-worlds");
    choice->Close();
    Play(0.3);

    ClickUi(*Find(world->gameObject(), "BtnSkins"));
    SkinPopup* skins = Popups().Get<SkinPopup>();
    ASSERT_TRUE(PlayUntil([&] { return Shown(skins); }, 2));
    Play(0.4);
    Shot("meta-7-skins");
    // Found by its id, so the item's place in the list does not matter.
    SkinItem* ranger = nullptr;
    for (SkinItem* item : skins->Items())
        if (item->skinData->Id == "hero_02") ranger = item;
    ASSERT_NE(ranger, nullptr);
    ASSERT_TRUE(ranger->buttonBuy->activeInHierarchy());
    // The castle has already been paid for, so the balance is read again instead of counting from
    // 3000.
    const int before = Data::Get(keys::CoinTotal);
    ClickUi(*ranger->buttonBuy);
    EXPECT_EQ(Data::Get(keys::CoinTotal), before - ranger->skinData->Coin);
    // Buying also puts the skin on, with no second click. The stored value is "Hero2", while the
    // catalogue's id for the same skin is "hero_02".
    EXPECT_EQ(Data::Get(keys::CurrentSkinHero), "Hero2");
    EXPECT_TRUE(ranger->usedLabel->activeSelf());
    Play(0.5);
    Shot("meta-8-skin-bought");
    skins->NextPage();
    Play(0.2);
    Shot("meta-9-skins-page-2");
    ClickUi(*Find(skins->gameObject(), "BtnPrincess"));
    SkinPrincessPopup* princesses = Popups().Get<SkinPrincessPopup>();
    ASSERT_TRUE(PlayUntil([&] { return Shown(princesses); }, 2)) << "the princess button did not open her skins";
    Play(0.4);
    Shot("meta-9b-princess-skins");
    EXPECT_EQ(princesses->Items().size(), ResourcesController::Princess->SkinDatas.size());
    princesses->Close();
    Play(0.2);

    // The hero in the level already wears it; the next level's hero too.
    SkeletonAnimation* figure = GameController::Instance()->GetPlayer()->gameObject().GetComponent<SkeletonAnimation>();
    ASSERT_NE(figure, nullptr);
    const auto& parts = figure->skeleton.skin().parts;
    EXPECT_NE(std::find(parts.begin(), parts.end(), "Hero2"), parts.end());
    // Clears the popups still open from the steps above, so that the replayed level starts
    // uncovered.
    Popups().DismissAll();
    Play(0.3);
    GameController::Instance()->OnReplayLevel();
    ASSERT_TRUE(PlayUntil([] { return HeroHasControl(); }, 20));
    // Fetched again because the earlier pointer and its parts belong to the hero from before the
    // replay.
    figure = GameController::Instance()->GetPlayer()->gameObject().GetComponent<SkeletonAnimation>();
    const auto& again = figure->skeleton.skin().parts;
    EXPECT_NE(std::find(again.begin(), again.end(), "Hero2"), again.end());
    Shot("meta-10-hero-wears-it");

    Popups().Show<LibraryPopup>({}, ShowAction::DoNothing);
    Play(0.5);
    Shot("meta-11-library");
    Popups().Show<ShopPopup>({}, ShowAction::DoNothing);
    Play(0.5);
    Shot("meta-12-shop");
}

TEST_F(MetaWindowTest, EveryWorldShowsItsCastlesFromPlotsToFinishedCastles) {
    ASSERT_TRUE(PlayUntil([] { return HeroHasControl(); }, 20));
    Data::Set(keys::CurrentLevel, 200);  // every world open
    WorldPopup* world = Popups().Get<WorldPopup>();
    for (const WorldResources& w : ResourcesController::Universe->Worlds) {
        // Half way: the first castles finished, the others under way or not begun.
        for (size_t c = 0; c < w.Castles.size(); ++c)
            for (size_t s = 0; s < w.Castles[c].Castles.size(); ++s) w.Castles[c].Castles[s].SetIsUnlocked(s <= c);
        // By now castle c has its stages 0 to c unlocked, as far as it has that many: one stage
        // for castle 0, three for castle 2.
        Popups().Show<WorldPopup>({}, ShowAction::DismissCurrent);
        // The world is changed while the screen is already up, so the type check below also proves
        // that the open screen follows the visit.
        ASSERT_TRUE(Kingdom::Visit(w));
        Play(0.4);
        ASSERT_NE(world->worldCurrent, nullptr);
        ASSERT_EQ(world->worldCurrent->WorldType(), w.WorldType);
        Shot("meta-world-" + std::to_string(static_cast<int>(w.WorldType)) + "-building");
        for (const CastleResources& c : w.Castles)
            for (const CastleData& s : c.Castles) s.SetIsUnlocked(true);
        // The stages were unlocked straight in the data, without a build click, so the open screen
        // is told to bring itself up to date.
        world->Reset();
        Play(0.1);
        Shot("meta-world-" + std::to_string(static_cast<int>(w.WorldType)) + "-complete");
        for (size_t c = 0; c < w.Castles.size(); ++c) {
            // Pictures and castle data share their index. With every stage unlocked the last one
            // must show: of four stages, the one at index 3.
            EXPECT_TRUE(world->worldCurrent->castles[c]->gameObject().activeSelf());
            EXPECT_EQ(world->worldCurrent->castles[c]->sprite, w.Castles[c].Castles.back().Sprite);
        }
    }
    Popups().Show<WorldCollectPopup>({}, ShowAction::DoNothing);
    Play(0.4);
    Shot("meta-worlds-all-open");
}

}  // namespace
}  // namespace vd::testing
