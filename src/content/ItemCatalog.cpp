#include "content/ItemCatalog.h"

#include <algorithm>

#include "actors/ItemEquip.h"
#include "actors/ItemTeleport.h"
#include "actors/ItemTrap.h"
#include "content/LevelPrefabs.h"
#include "content/LevelTemplate.h"
#include "platform/ActorLook.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Text.h"

namespace {
// Each name here and in kTraps must be known to ParseItemType, because Add dereferences its result
// without a test. An equipment name is also the sprite name of its picture.
const std::vector<std::string> kEquip = {"Gloves",     "Shield",   "Knife",      "HolyWater", "Axe",
                                         "SwordJapan", "Shuriken", "SwordBlood", "Ice",       "Fire",
                                         "Electric",   "Poison",   "Mace",       "Bow2",      "Polllaxe"};
const std::vector<std::string> kTraps = {"BrokenBrick", "Trap", "Bomb", "Bow"};
const std::vector<std::string> kUnpowered = {"HolyWater", "Ice", "Fire", "Electric", "Poison", "Bomb", "ItemTeleport"};

bool In(const std::vector<std::string>& v, const std::string& k) { return std::find(v.begin(), v.end(), k) != v.end(); }

vd::Prefab Picture(const std::string& name, const std::string& sprite, vd::Vec2 size) {
    vd::Prefab p;
    p.name = name;
    p.With<vd::RectTransform>([size](vd::RectTransform& r) { r.sizeDelta = size; });
    p.With<vd::Image>([sprite](vd::Image& i) {
        i.sprite = sprite;
        // The picture takes no pointer hits, so it does not block what lies behind it.
        i.raycastTarget = false;
    });
    return p;
}

vd::Prefab Label(const std::string& text, vd::Vec3 at) {
    vd::Prefab p;
    p.name = "Label";
    p.localPosition = at;
    p.With<vd::Text>([text](vd::Text& t) {
        t.text = text;
        t.fontSize = LevelPrefabs::kPowerFontSize;
        t.bold = true;
        t.outlineWidth = 4;
    });
    return p;
}

vd::Prefab Body(vd::Vec2 size) {
    vd::Prefab p;
    p.name = "Body";
    p.layer = LevelLayers::Target;
    p.With<vd::BoxCollider2D>([size](vd::BoxCollider2D& b) {
        b.size = size;
        // A trigger reports overlaps without pushing other bodies away.
        b.isTrigger = true;
    });
    return p;
}

}  // namespace

const std::vector<std::string>& ItemCatalog::Kinds() {
    static const std::vector<std::string> kinds = [] {
        // Copied so that the traps and the teleport can be appended; the order is that of the
        // lists, not alphabetical.
        std::vector<std::string> k = kEquip;
        k.insert(k.end(), kTraps.begin(), kTraps.end());
        k.push_back("ItemTeleport");
        return k;
    }();
    return kinds;
}

// A name found in no list also gives true, so this does not tell whether a kind exists.
bool ItemCatalog::TakesPower(const std::string& kind) { return !In(kUnpowered, kind); }

std::string ItemCatalog::AttachmentSkin(const std::string& kind) {
    if (kind == "HolyWater" || kind == "Food") return "";
    if (kind == "Sword") return "Sword1";
    if (kind == "Key") return "Key";
    // The general rule appends a 1: "Axe" becomes "Axe1" and "Bow2" becomes "Bow21".
    return kind + "1";
}

std::string ItemCatalog::BadgeText(const std::string& kind, int power) {
    if (kind == "Food") return "+\u00BD";
    if (kind == "HolyWater") return "\u00D72";
    // The elemental orbs multiply too; without a badge a player cannot tell them from decoration.
    if (kind == "Ice") return "\u00D75";
    if (kind == "Fire") return "\u00D73";
    if (kind == "Electric") return "\u00D74";
    if (kind == "Poison") return "\u00D76";
    return power > 0 ? "+" + std::to_string(power) : "";
}

bool ItemCatalog::Add(vd::Prefab& p, const LevelEntity& e) {
    const int power = e.power;
    if (In(kEquip, e.kind)) {
        const ItemType type = *ParseItemType(e.kind);
        const std::string skin = AttachmentSkin(e.kind);
        const std::string badge = BadgeText(e.kind, power);
        p.With<ItemEquip>([type, power, skin, badge](ItemEquip& i) {
            i.EquipType = type;
            i.damage = power;
            i.itemSwordSkin = skin;
            i.badge = badge;
        });
        // Large enough to point at with a finger on a phone.
        p.Child(Picture("Render", e.kind, {132, 132}));
        if (!badge.empty()) p.Child(Label(badge, {0, 105, 0}));
        p.Child(Body({60, 60}));
        return true;
    }
    if (In(kTraps, e.kind)) {
        const ItemType type = *ParseItemType(e.kind);
        p.With<ItemTrap>([type, power](ItemTrap& t) {
            t.EquipType = type;
            t.damage = power;
        });
        // The brick is the one tall trap: its body is 260 high, reaching 130 above its centre, so
        // its label sits at 150 instead of 90.
        const bool wall = type == ItemType::BrokenBrick;
        LevelPrefabs::AddFigure(p, e.kind, "Idle", wall ? vd::Vec2{70, 260} : vd::Vec2{130, 96},
                                wall ? vd::Vec2{0, -130} : vd::Vec2{0, -25});
        if (wall) p.localPosition.y = -10;
        // The number is shown with a minus, unlike an equipment badge: power 5 reads "-5". Without
        // a positive power there is no label.
        if (power > 0) p.Child(Label("-" + std::to_string(power), {0, wall ? 150.0f : 90.0f, 0}));
        p.Child(Body(wall ? vd::Vec2{60, 260} : vd::Vec2{70, 50}));
        return true;
    }
    if (e.kind == "ItemTeleport") {
        const std::string pair = e.pair;
        p.With<vd::CanvasGroup>();
        p.With<ItemTeleport>([pair](ItemTeleport& t) { t.pair = pair; });
        p.Child(Picture("Render", "Teleport", {96, 140}));
        p.Child(Body({70, 100}));
        return true;
    }
    // Reached before anything was added to p, so an unknown kind leaves the prefab as it was.
    return false;
}
