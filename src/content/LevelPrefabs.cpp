#include "content/LevelPrefabs.h"

#include "actors/AttackEventHandle.h"
#include "actors/EnemyKinds.h"
#include "actors/FightLabels.h"
#include "actors/GemHandles.h"
#include "actors/ItemChest.h"
#include "actors/ItemEquip.h"
#include "actors/ItemLock.h"
#include "actors/Player.h"
#include "actors/PlayerDragTranslate.h"
#include "actors/Princess.h"
#include "content/EnemyCatalog.h"
#include "content/ItemCatalog.h"
#include "content/TutorialPrefabs.h"
#include "data/TowerLookResources.h"
#include "events/TGTurkey.h"
#include "level/LevelMap.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "meta/CurrentSkin.h"
#include "meta/FeatureHeadSkin.h"
#include "meta/SubjectSkinChange.h"
#include "platform/ActorLook.h"
#include "platform/Canvas.h"
#include "platform/FingerSelection.h"
#include "platform/Graphics.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics2D.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Text.h"

using vd::Prefab;

// Closes the pairs among layers 0 to 15 first and then reopens the few that are needed. The order
// matters: run last, the loop would shut the exceptions again. A new layer below 16 touches
// nothing until a line here opens a pair for it.
void LevelLayers::ApplyCollisionMatrix() {
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b) vd::Physics2D::IgnoreLayerCollision(a, b, true);
    // The hero, the targets and the gems rest on floors but pass through one another, since no
    // pair among them is reopened.
    for (int moving : {Hero, Target, Gem}) vd::Physics2D::IgnoreLayerCollision(moving, Ground, false);
    // The search area meets Target alone, so the hero's own body, the floors and single gems make
    // no contact with it.
    vd::Physics2D::IgnoreLayerCollision(HeroSearch, Target, false);
}

namespace {

Prefab Box(const std::string& name, int layer, vd::Vec2 size, vd::Vec3 at, bool trigger = false) {
    Prefab p;
    p.name = name;
    p.layer = layer;
    p.localPosition = at;
    p.With<vd::BoxCollider2D>([size, trigger](vd::BoxCollider2D& b) {
        b.size = size;
        b.isTrigger = trigger;
    });
    return p;
}

Prefab Label(int number, vd::Vec3 at) {
    Prefab p;
    p.name = "Label";
    p.localPosition = at;
    p.With<vd::Text>([number](vd::Text& t) {
        t.text = std::to_string(number);
        t.fontSize = LevelPrefabs::kPowerFontSize;
        t.bold = true;
        t.outlineWidth = 4;
    });
    return p;
}

// Starts inactive, so the effect stays unseen until it is switched on. The name doubles as the
// sprite, so renaming an effect also changes what it draws.
Prefab Effect(const std::string& name) {
    Prefab p;
    p.name = name;
    p.active = false;
    p.With<vd::ParticleSystem>([name](vd::ParticleSystem& ps) { ps.sprite = name; });
    return p;
}

// The blood of a beaten enemy: the burst, with the drops that fly from it and the
// splash left at the enemy's feet; playing the burst plays the other two.
Prefab BloodEffect() {
    Prefab p = Effect("effectBlood");
    // Each its own particle system (Effect would name the art after the object).
    Prefab drops;
    drops.name = "effectBlood2";
    drops.localPosition = {0, 30, 0};
    drops.With<vd::ParticleSystem>([](vd::ParticleSystem& ps) {
        ps.sprite = "BloodDrops";
        ps.duration = 0.7f;
    });
    Prefab splash;
    splash.name = "effectBlood3";
    splash.localPosition = {0, -60, 0};
    splash.With<vd::ParticleSystem>([](vd::ParticleSystem& ps) {
        ps.sprite = "BloodSplat";
        ps.duration = 1.4f;
    });
    p.Child(drops);
    p.Child(splash);
    return p;
}

// Callers hide a picture in two ways: active false switches the object off, while a colour with
// alpha 0 leaves it active but invisible. raycastTarget is off so that a picture does not catch a
// press itself.
Prefab Picture(const std::string& name, const std::string& sprite, vd::Color color, vd::Vec2 size, bool active = true) {
    Prefab p;
    p.name = name;
    p.active = active;
    p.With<vd::RectTransform>([size](vd::RectTransform& r) { r.sizeDelta = size; });
    p.With<vd::Image>([sprite, color](vd::Image& i) {
        i.sprite = sprite;
        i.color = color;
        i.raycastTarget = false;
    });
    return p;
}

Prefab EnemyOf(const LevelEntity& e, float x) {
    Prefab p;
    p.name = e.kind;
    p.layer = LevelLayers::Target;
    // The 100-high body box is centred here, so its bottom is at -75 - 50 = -125, just above the
    // floor's top at -130.
    p.localPosition = {x, -75, 0};
    const int power = e.power;
    // Level files are checked against the catalogue's kinds before they are built; a kind
    // without a row still stands in its room, as a plain enemy.
    if (!EnemyCatalog::Add(p, e)) p.With<Enemy>([power](Enemy& u) { u.damage = power; });
    LevelPrefabs::AddFigure(p, e.kind, "Idle");
    if (EnemyCatalog::HasRigidBody(e.kind)) p.With<vd::Rigidbody2D>();
    p.With<vd::Canvas>([](vd::Canvas& c) { c.renderMode = vd::RenderMode::WorldSpace; });
    p.With<AttackEventHandle>();
    p.Child(Box("Body", LevelLayers::Target, {80, 100}, {0, 0, 0}));
    // A kind that subtracts shows its number negated, so power 12 reads -12. The sign changes on
    // the label alone; EnemyCatalog::Add gets the power as written.
    p.Child(Label(EnemyCatalog::Subtracts(e.kind) ? -power : power, {0, LevelPrefabs::kFigureLabelY, 0}));
    if (e.turkey) p.Child(TGTurkey::Template());
    return p;
}

}  // namespace

// Gives the kind and idle animation to both the skeleton and the drawn look, and the two must stay
// the same. The default feet at -50 match the bottom of the 100-high body boxes, so the art stands
// where the collider does.
void LevelPrefabs::AddFigure(Prefab& p, const std::string& kind, const std::string& idle, vd::Vec2 size,
                             vd::Vec2 feet) {
    p.With<vd::SkeletonAnimation>([kind, idle](vd::SkeletonAnimation& s) {
        s.kind = kind;
        s.startingAnimation = idle;
    });
    p.With<vd::ActorLook>([kind, idle, size, feet](vd::ActorLook& l) {
        l.sprite = kind;
        l.animation = idle;
        l.size = size;
        l.feet = feet;
    });
}

Prefab LevelPrefabs::Room() {
    Prefab p;
    p.name = "Room";
    p.layer = LevelLayers::Room;
    // Turns the 400 x 300 layout into 4 x 3 world units, and shrinks every child with it.
    p.localScale = {0.01f, 0.01f, 1};
    p.With<vd::RectTransform>([](vd::RectTransform& r) { r.sizeDelta = {400, 300}; });
    p.With<vd::BoxCollider2D>([](vd::BoxCollider2D& b) { b.size = {400, 300}; });
    p.With<RoomTower>();
    p.Child(Picture("Back", "RoomBack", vd::Color::White(), {400, 300}));
    p.Child(Picture("Slot1", "RoomHome", vd::Color(1, 1, 1, 0), {400, 300}));
    p.Child(Picture("Selected", "RoomSelectOk", vd::Color::White(), {400, 300}, false));
    // Centred at -140 and 20 high, the floor spans -150 to -130: its bottom meets the room's lower
    // edge and things rest at -130.
    Prefab floor = Box("Floor", LevelLayers::Ground, {400, 20}, {0, -140, 0});
    floor.tag = "Ground";
    p.Child(std::move(floor));
    Prefab spawn;
    spawn.name = "SpawnPoint";
    // The same place as the Hero template's own starting position; keep the two in step.
    spawn.localPosition = {-120, -60, 0};
    p.Child(std::move(spawn));
    return p;
}

Prefab LevelPrefabs::Hero(const LevelEntity& hero) {
    Prefab p;
    p.name = "Hero";
    p.layer = LevelLayers::Hero;
    p.localPosition = {-120, -60, 0};
    const int power = hero.power;
    const ItemType equip = ParseItemType(hero.equip).value_or(ItemType::None);
    p.With<Player>([power, equip](Player& h) {
        h.damage = power;
        h.EquipType = equip;
        h.searchTargetMark = 1 << LevelLayers::Target;
    });
    LevelPrefabs::AddFigure(p, "Hero", "Idle");
    // The hero wears the player's skin, and its head ornament when the skin has one.
    p.With<SubjectSkinChange>();
    p.With<FeatureHeadSkin>();
    p.With<CurrentSkin>([](CurrentSkin& s) { s.characterType = EUnitType::Hero; });
    p.With<vd::RectTransform>([](vd::RectTransform& r) { r.sizeDelta = {80, 120}; });
    p.With<vd::Rigidbody2D>();
    p.With<vd::Canvas>([](vd::Canvas& c) { c.renderMode = vd::RenderMode::WorldSpace; });
    p.With<vd::SelectableByFinger>();
    p.With<PlayerDragTranslate>();
    p.With<AttackEventHandle>();
    p.With<FightLabels>();  // its number and its foe's never run into each other
    p.Child(Box("Body", LevelLayers::Hero, {60, 100}, {0, 0, 0}));
    p.Child(Box("Feet", LevelLayers::Hero, {40, 10}, {0, -50, 0}));
    // The body is the legs' height; a finger pressing anywhere on the drawn figure (its head
    // and shoulders included) takes hold of the hero.
    p.Child(Box("Grab", LevelLayers::Grab, {150, kFigureSize.y}, {0, -50 + kFigureSize.y / 2, 0}));
    p.Child(Box("Search", LevelLayers::HeroSearch, LevelPrefabs::kSearchArea, {0, 0, 0}, true));
    p.Child(Label(power, {0, LevelPrefabs::kFigureLabelY, 0}));
    for (const char* fx : {"effectIncreaseDamge", "effectHit", "effectHitKappa", "effectFingerPress", "effectBomb",
                           "effectPickSword", "effectKillWolfGhost", "effectFadeIn", "effectFadeOut", "effectHitEnemy"})
        p.Child(Effect(fx));
    p.Child(BloodEffect());
    return p;
}

// Sorts by kind. The hero ignores x and takes its fixed place, the princess is built here, and any
// other kind becomes an enemy.
Prefab LevelPrefabs::Actor(const LevelEntity& e, float x) {
    if (e.kind == "Hero") return Hero(e);
    if (e.kind != "Princess") return EnemyOf(e, x);
    Prefab p;
    p.name = "Princess";
    p.layer = LevelLayers::Target;
    p.localPosition = {x, -75, 0};
    p.With<Princess>();
    LevelPrefabs::AddFigure(p, "Princess", "idle");
    p.With<CurrentSkin>([](CurrentSkin& s) { s.characterType = EUnitType::Princess; });
    p.With<vd::Rigidbody2D>();
    p.With<vd::Canvas>([](vd::Canvas& c) { c.renderMode = vd::RenderMode::WorldSpace; });
    p.Child(Box("Body", LevelLayers::Target, {70, 100}, {0, 0, 0}));
    // The lock is a picture only; the Princess component is given no setting for it here.
    if (e.locked) {
        Prefab lock = Picture("Lock", "PrincessLock", vd::Color::White(), {200, 230});
        lock.localPosition = {0, 60, 0};
        p.Child(std::move(lock));
    }
    return p;
}

// The catalogue is asked first, and true from it means the item is finished. Whatever is not
// matched by a later branch runs on to the gem group at the end, so a new kind needs a catalogue
// entry or its own branch before that point.
Prefab LevelPrefabs::ItemOf(const LevelEntity& e, float x) {
    Prefab p;
    p.name = e.kind;
    p.layer = LevelLayers::Target;
    p.localPosition = {x, -82, 0};
    if (ItemCatalog::Add(p, e)) return p;
    if (e.kind == "Sword" || e.kind == "Food" || e.kind == "Key") {
        // Relies on ParseItemType knowing these three names; a kind added to the condition above
        // must be one it can parse.
        const ItemType type = *ParseItemType(e.kind);
        const int power = e.power;
        const std::string skin = e.kind == "Sword" ? "Sword1" : e.kind == "Key" ? "Key" : "";
        const std::string badge = ItemCatalog::BadgeText(e.kind, power);
        p.With<ItemEquip>([type, power, skin, badge](ItemEquip& i) {
            i.EquipType = type;
            i.damage = power;
            i.itemSwordSkin = skin;
            i.badge = badge;
        });
        // Large enough to point at with a finger on a phone; the badge says what it gives.
        p.Child(Picture("Render", "Item" + e.kind, vd::Color::White(), {132, 132}));
        // An empty badge means there is no number to show, so the label is left out. The label
        // starts with the bare power, while the badge wording travels in ItemEquip.
        if (!badge.empty()) p.Child(Label(power, {0, 105, 0}));
        p.Child(Box("Body", LevelLayers::Target, {60, 60}, {0, 0, 0}, true));
        return p;
    }
    if (e.kind == "Chest") {
        p.With<ItemChest>([](ItemChest& c) { c.EquipType = ItemType::Chest; });
        LevelPrefabs::AddFigure(p, "Chest", "Idle", {160, 130}, {0, -40});
        p.Child(Box("Body", LevelLayers::Target, {90, 70}, {0, 0, 0}, true));
        return p;
    }
    if (e.kind == "Lock") {
        // Layer 0 takes the lock out of Target, and it gets no collider here, so the search area
        // does not meet it as it meets a chest.
        p.layer = 0;
        p.localPosition = {x, -40, 0};
        p.With<ItemLock>();
        LevelPrefabs::AddFigure(p, "Lock", "Idle", {150, 150}, {0, -45});
        Prefab at;
        at.name = "LockPosition";
        p.Child(std::move(at));
        return p;
    }
    // A gem group: gems resting on the floor, found through the group's own area.
    const int count = e.count;
    const float duration = e.duration, step = e.durationIncreasePerGem;
    p.With<GemHandles>([duration, step](GemHandles& g) {
        g.duration = duration;
        g.durationIncreasePerGem = step;
    });
    p.Child(Box("Body", LevelLayers::Target, {120, 60}, {0, 0, 0}, true));
    for (int i = 0; i < count; ++i) {
        Prefab gem;
        gem.name = "Gem" + std::to_string(i);
        // On this layer a gem meets floors but not the search area; the group's Body box, on
        // Target, is what the search can touch.
        gem.layer = LevelLayers::Gem;
        // Spreads the gems evenly from -55 to 55: three stand at -55, 0 and 55. A single gem goes
        // to 0, which also avoids dividing by count - 1 = 0.
        gem.localPosition = {count > 1 ? -55.0f + 110.0f * static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f,
                             -20, 0};
        gem.With<Gems>();
        gem.With<vd::Rigidbody2D>();
        gem.With<vd::CircleCollider2D>([](vd::CircleCollider2D& c) { c.radius = 12; });
        // Drawn larger than its body, so that a pile of them reads as gems at the window's size.
        gem.Child(Picture("Render", "Gem", vd::Color::White(), {64, 64}));
        p.Child(std::move(gem));
    }
    return p;
}

namespace {
// Builds the enemy and home versions of wall, roof and flag for either kind of tower; home decides
// which start visible. A change of look therefore needs no new children.
Prefab TowerOf(bool home, const LevelTowerData& data, float x) {
    Prefab p;
    p.name = home ? "HomeTower" : "VisitTower";
    p.localPosition = {x, LevelPrefabs::kGroundY, 0};
    if (home) p.With<HomeTower>();
    else p.With<VisitTower>();
    p.With<vd::RectTransform>([](vd::RectTransform& r) {
        r.sizeDelta = {LevelPrefabs::kTowerWidth, 12};
        // With the pivot at the bottom centre, the tower's position is the middle of its base,
        // standing on kGroundY.
        r.pivot = {0.5f, 0};
    });
    // The hero's tower wears the home look from the start; an enemy tower takes it on when cleared.
    const vd::Color shown = vd::Color::White(), hidden(1, 1, 1, 0);
    const vd::Vec2 wall{LevelPrefabs::kTowerWidth, 12};
    p.Child(Picture("Tower", "Tower", home ? hidden : shown, wall));
    p.Child(Picture("HomeLook", "TowerHome", home ? shown : hidden, wall));
    p.Child(Picture("Roof", "TowerRoof", home ? hidden : shown, {LevelPrefabs::kTowerWidth, 2.85f}));
    p.Child(Picture("HomeRoof", "TowerRoof_Home", home ? shown : hidden, {LevelPrefabs::kTowerWidth, 2.85f}));
    const vd::Vec2 flagSize{0.8f, 1.2f};
    p.Child(Picture("HomeFlag", "FlagHome", home ? shown : hidden, flagSize));
    // Hidden in the home tower by being inactive, not by alpha like the pictures above. The look
    // flags that follow start inactive in both kinds of tower.
    p.Child(Picture("Flag", "Flag", shown, flagSize, !home));
    for (const TowerLook& look : TowerLookResources::Current().Looks)
        p.Child(Picture(look.Flag, look.Flag, shown, flagSize, false));
    p.Child(Effect("Smoke"));
    p.Child(Effect("Explosion"));
    for (const auto& room : data.rooms) {
        Prefab r = LevelPrefabs::Room();
        // Counts the hero as well, though the hero takes no slot. A hero with two foes gives n =
        // 3, so the foes stand at 115 and 115 - 230 / 3 = 38.3, clear of the hero at -120.
        const size_t n = room.actors.size() + room.items.size();
        size_t slot = 0;
        // Things without a place of their own stand from the right wall leftwards.
        auto place = [&](const LevelEntity& e) {
            const float fallback = n <= 1 ? 90.0f : 115.0f - 230.0f * static_cast<float>(slot) / static_cast<float>(n);
            // Advances even when the entity has its own x, so the things after it keep the places
            // they would have had.
            ++slot;
            return e.x.value_or(fallback);
        };
        for (const auto& a : room.actors) {
            if (a.kind == "Hero") {
                r.Child(LevelPrefabs::Hero(a));
                continue;
            }
            r.Child(LevelPrefabs::Actor(a, place(a)));
        }
        for (const auto& i : room.items) r.Child(LevelPrefabs::ItemOf(i, place(i)));
        p.Child(std::move(r));
    }
    return p;
}
}  // namespace

Prefab LevelPrefabs::Level(const LevelTemplate& level) {
    Prefab p;
    p.name = "Level";
    const ELevelCondition condition = level.condition;
    const float move = level.DurationMoveCamera;
    const std::string tutorial = level.tutorial;
    p.With<LevelMap>([condition, move, tutorial](LevelMap& m) {
        m.condition = condition;
        m.DurationMoveCamera = move;
        m.tutorial = tutorial;
    });
    p.Child(TowerOf(true, level.homeTower, -kTowerSpacing / 2));
    // The half spacing mirrors the home tower at -3.5: enemy towers stand at 3.5, 10.5, 17.5 and
    // so on.
    for (size_t i = 0; i < level.enemyTowers.size(); ++i)
        p.Child(TowerOf(false, level.enemyTowers[i], kTowerSpacing * (0.5f + static_cast<float>(i))));
    // When For gives nothing, the level simply has no tutorial child.
    if (auto tutorial = TutorialPrefabs::For(level)) p.Child(std::move(*tutorial));
    return p;
}
