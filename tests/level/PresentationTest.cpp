// Fight presentation and tower looks: the fight-intro overlay's timeline, the
// home look of a cleared tower, the seasonal restyling and the hit-event names.
#include "LevelTestKit.h"

#include <set>

#include "actors/AttackEventHandle.h"
#include "actors/FighterOverlay.h"
#include "data/ResourcesController.h"
#include "data/TowerLookResources.h"
#include "platform/GameObject.h"

namespace {

TEST(FighterOverlayTest, GrowsInHoldsFadesAndIsGoneAfterTwoPointSevenFiveSeconds) {
    vd::GameHost host;
    vd::GameObject* o = host.Instantiate(FighterOverlay::Template());
    auto* overlay = o->GetComponent<FighterOverlay>();
    vd::SkeletonGraphic* title = overlay->skeletonGraphic;
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->skeleton.color.a, 0);
    // The title starts fully transparent; by 1.3 s it has reached full scale and full alpha, so
    // this sample falls within the hold.
    host.RunFor(1.3);
    EXPECT_NEAR(title->transform().localScale().x, 1, 1e-3);
    EXPECT_NEAR(title->skeleton.color.a, 1, 1e-3);
    host.RunFor(1.3);  // 2.6 s: fading
    EXPECT_FALSE(o->IsDestroyed());
    EXPECT_LT(title->skeleton.color.a, 1);
    // The total is now 1.3 + 1.3 + 0.3 = 2.9 s, just past the 2.75 s lifetime. The overlay is
    // looked up by name because its pointer must not be used once the object has been destroyed.
    host.RunFor(0.3);
    EXPECT_TRUE(vd::GameObject::Find("FighterOverlay") == nullptr);
}

TEST(TowerLooks, AClearedTowerTakesTheHomeLook) {
    kit::Game g(kit::Level(11, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 10) + "]}]"}));
    VisitTower* tower = g.visit();
    // The season is fixed before the winning move, so the look the tower takes does not depend on
    // what the context held after loading.
    g.map()->Context().season = TowerSeason::Plain;
    g.Move(0);
    g.level.WaitForControl();
    ASSERT_EQ(g.level.Result(), "win");
    // The cross-fade ends 2 s after the clear, so 2.1 s samples both sprites at rest: the home one
    // opaque, the plain one transparent.
    g.Run(2.1);
    EXPECT_NEAR(tower->homeTower->color.a, 1, 1e-3);
    EXPECT_NEAR(tower->tower->color.a, 0, 1e-3);  // the plain tower faded out from 1 s to 2 s
}

TEST(TowerLooks, SeasonalRestylingSetsArtAndInsets) {
    kit::Game g(kit::Level(11, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 10) + "]}]"}));
    VisitTower* visit = g.visit();
    HomeTower* home = g.map()->homeTower;
    visit->ChangeToSeaTower();
    home->ChangeToSeaTower();
    EXPECT_EQ(visit->tower->sprite, "TowerSea");
    // One look insets the two kinds of tower differently: the left padding is -10 on the enemy
    // tower and 10 on the home tower.
    EXPECT_FLOAT_EQ(visit->paddingLeft, -10);
    EXPECT_FLOAT_EQ(home->paddingLeft, 10);
    EXPECT_FLOAT_EQ(home->paddingTop, 500);
    EXPECT_FALSE(home->flag->activeSelf());
    // Restyling a tower that already has a look replaces its values: the top padding goes from 500
    // to 270.
    home->ChangeToJapanTower();
    EXPECT_EQ(home->tower->sprite, "TowerJapan");
    EXPECT_FLOAT_EQ(home->paddingTop, 270);
}

// The seasonal looks are the catalogue's: a changed row restyles the towers without code.
TEST(TowerLooks, ALookIsItsCatalogueRow) {
    // This is a local copy, so editing the row changes nothing for the towers until the copy is
    // published.
    TowerLookResources looks = TowerLookResources::Current();
    for (TowerLook& l : looks.Looks) {
        if (l.Name != "Sea") continue;
        l.Tower = "TowerSeaNight";
        l.PaddingLeftHome = 25;
        l.PaddingTop = 420;
    }
    TowerLookResources::Publish(&looks);
    kit::Game g(kit::Level(11, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 10) + "]}]"}));
    HomeTower* home = g.map()->homeTower;
    home->ChangeToSeaTower();
    // The edited catalogue is withdrawn before its local copy goes out of scope and before later
    // tests run. The expectations below read values already stored on the tower.
    TowerLookResources::Publish(nullptr);
    EXPECT_EQ(home->tower->sprite, "TowerSeaNight");
    EXPECT_FLOAT_EQ(home->paddingLeft, 25);
    EXPECT_FLOAT_EQ(home->paddingTop, 420);
}

TEST(AttackEvents, OnlyTheConfiguredNamesCount) {
    vd::GameHost host;
    vd::GameObject* o = vd::GameObject::Create("Fighter");
    auto* fig = o->AddComponent<vd::SkeletonAnimation>();
    fig->UseSet(*vd::AnimationSet::Parse(
        R"({"animations":{"Attack":{"duration":1,"events":[{"name":"OnBullet","time":0.2},{"name":"Hit","time":0.4},{"name":"Dust","time":0.5},{"name":"EndAttack","time":1}]}}})",
        "t"));
    auto* handle = o->AddComponent<AttackEventHandle>();
    int hits = 0, ends = 0;
    handle->Initialize([&] { ++hits; }, [&] { ++ends; });
    host.Step(1.0 / 60);
    fig->AnimationStateOrNull()->SetAnimation(0, "Attack", false);
    host.RunFor(1.2);
    // With the default names only OnBullet counts as a hit and only EndAttack as an end; Hit and
    // Dust pass without a call.
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(ends, 1);
    handle->onAttack = "Hit";  // renamed in the template: another event is the hit
    fig->AnimationStateOrNull()->SetAnimation(0, "Attack", false);
    host.RunFor(1.2);
    // The second run adds exactly one hit, 1 + 1 = 2. Had OnBullet still counted beside Hit, the
    // total would be 3.
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(ends, 2);
}

}  // namespace

TEST(WorldLooks, EachWorldsLevelsStandBeforeItsBackdropWithItsTowers) {
    struct Case {
        int fakeIndex;
        const char* backdrop;
        TowerSeason season;
    };
    const std::string level = kit::Level(20, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 5) + "]}]"});
    ASSERT_TRUE(ResourcesController::UseCatalogueFolder("").ok());  // the worlds and the level count
    for (const Case& c : {Case{0, "Normal", TowerSeason::Plain}, Case{30, "Forest", TowerSeason::Plain},
                          Case{60, "Sea", TowerSeason::Sea}, Case{95, "Inferno", TowerSeason::Inferno},
                          Case{120, "Jav", TowerSeason::Japan}, Case{199, "Olympus", TowerSeason::Olympus}}) {
        SCOPED_TRACE(c.backdrop);
        kit::Game g(level, c.fakeIndex);
        g.Run(0.2);
        std::set<std::string> shown;  // the party season's list holds the others too
        for (const auto* set : {&g.gc()->backgroundsNormal, &g.gc()->backgroundsHalloween})
            for (vd::GameObject* o : *set)
                if (o && o->activeSelf()) shown.insert(o->name);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(*shown.begin(), c.backdrop);
        EXPECT_EQ(g.map()->Context().season, c.season);
        // The enemy tower wears the look: its wall, and of the flags only the look's own.
        const char* look = TowerLookName(c.season);
        VisitTower* visit = g.visit();
        EXPECT_EQ(visit->tower->sprite, std::string("Tower") + (look ? look : ""));
        std::set<std::string> flying;
        for (vd::GameObject* f : visit->lookFlags)
            if (f->activeSelf()) flying.insert(f->name);
        if (visit->flag && visit->flag->activeSelf()) flying.insert(visit->flag->name);
        EXPECT_EQ(flying, std::set<std::string>{look ? std::string("Flag") + look : "Flag"});
    }
    ResourcesController::UseCatalogues(nullptr);
}
