/*
 * Builds enemy prefabs from two tables: the look catalogue says which kinds exist, and a map of
 * builders says which of them get a class of their own. Add finds the row, runs the kind's builder
 * or falls back to a plain Enemy, then appends the row's slots as children. The builders do not
 * touch components directly; they leave setup functions on the prefab, which carry copies of the
 * values they need.
 */
#include "content/EnemyCatalog.h"

#include <algorithm>
#include <functional>
#include <map>

#include "actors/EffectSpawn.h"
#include "actors/EnemySpecials.h"
#include "content/LevelPrefabs.h"
#include "content/LevelTemplate.h"
#include "data/EnemyLookResources.h"
#include "platform/ActorLook.h"
#include "platform/ParticleSystem.h"
#include "platform/SkeletonAnimation.h"

namespace {

vd::Prefab Slot(const EnemySlot& slot) {
    vd::Prefab p;
    p.name = slot.Name;
    p.localPosition = slot.At;
    // An anchor is a bare named position; any other slot also gets a particle system and starts
    // inactive.
    if (slot.Anchor) return p;
    p.active = false;
    const std::string sprite = EffectArt(slot.Name);
    p.With<vd::ParticleSystem>([sprite](vd::ParticleSystem& ps) { ps.sprite = sprite; });
    return p;
}

template <typename T>
void Put(vd::Prefab& p, const LevelEntity& e, const EnemyLook& look) {
    // The power and the whole look row are captured by value, so the setup function does not
    // depend on the level entity or the catalogue row still being there when it runs.
    const int power = e.power;
    p.With<T>([power, look](T& u) {
        u.damage = power;
        u.look = look;
    });
}

using Builder = std::function<void(vd::Prefab&, const LevelEntity&, const EnemyLook&)>;
template <typename T>
Builder Coded() {
    return [](vd::Prefab& p, const LevelEntity& e, const EnemyLook& look) { Put<T>(p, e, look); };
}

// The kinds with code of their own; every other row is a plain Enemy.
const std::map<std::string, Builder>& CodedKinds() {
    static const std::map<std::string, Builder> b = {
        {"EnemyMelee",
         [](vd::Prefab& p, const LevelEntity& e, const EnemyLook& look) {
             const int power = e.power;
             const bool sword = e.sword;
             // Put sets just the number and the look, so this kind has its own setup function to
             // pass the sword flag as well.
             p.With<EnemyMelee>([power, sword, look](EnemyMelee& m) {
                 m.damage = power;
                 m.look = look;
                 m.IsSword = sword;
             });
         }},
        {"EnemyGhost", Coded<EnemyGhost>()},
        {"EnemyDragon", Coded<EnemyDragon>()},
        {"EnemyDragonGold", Coded<EnemyDragonGold>()},
        {"EnemyDragonHead", Coded<EnemyDragonHead>()},
        {"EnemyIceDragon", Coded<EnemyIceDragon>()},
        {"EnemyJung", Coded<EnemyJung>()},
        {"EnemyPoisonSnake", Coded<EnemyPoisonSnake>()},
        {"EnemySpider", Coded<EnemySpider>()},
        {"EnemyUmibozu", Coded<EnemyUmibozu>()},
        {"EnemyKraken", Coded<EnemyKraken>()},
        {"EnemyKraken1",
         [](vd::Prefab& p, const LevelEntity& e, const EnemyLook& look) {
             Put<EnemyKraken1>(p, e, look);
             // The tentacles that sink one by one as the kraken's arms die.
             for (int i = 0; i < e.count; ++i) {
                 vd::Prefab piece;
                 piece.name = "Kraken0_" + std::to_string(i);
                 // Pieces are laid out leftwards in steps of 30: x is -60, -90, -120 for a count
                 // of 3. A count of 0 adds none.
                 piece.localPosition = {-60.0f - 30.0f * static_cast<float>(i), -30, 0};
                 LevelPrefabs::AddFigure(piece, "Kraken0", "Idle", {30, 60}, {0, 0});
                 p.Child(std::move(piece));
             }
         }},
    };
    return b;
}

}  // namespace

const std::vector<std::string>& EnemyCatalog::Kinds() {
    // The list is a snapshot taken at the first call, so the look catalogue must be filled before
    // then; rows added later do not appear.
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> k;
        for (const EnemyLook& look : EnemyLookResources::Current().Looks) k.push_back(look.Kind);
        std::sort(k.begin(), k.end());
        return k;
    }();
    return kinds;
}

const std::vector<std::string>& EnemyCatalog::CodedKinds() {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> k;
        // The leading :: reaches the builder map at file level; without it the name would mean
        // this very function. The map is ordered by key, so the names come out sorted.
        for (const auto& [name, _] : ::CodedKinds()) k.push_back(name);
        return k;
    }();
    return kinds;
}

bool EnemyCatalog::Add(vd::Prefab& p, const LevelEntity& e) {
    const EnemyLook* look = EnemyLookResources::Current().Find(e.kind);
    // The row is checked before the prefab is touched, so a kind without one leaves p unchanged,
    // even if it has a builder.
    if (!look) return false;
    auto it = ::CodedKinds().find(e.kind);
    if (it != ::CodedKinds().end()) it->second(p, e, *look);
    else Put<Enemy>(p, e, *look);
    for (const EnemySlot& slot : look->Slots) p.Child(Slot(slot));
    return true;
}

bool EnemyCatalog::HasRigidBody(const std::string& kind) {
    const EnemyLook* look = EnemyLookResources::Current().Find(kind);
    // An unknown kind counts as having a body, whereas Subtracts answers false for it.
    return !look || look->RigidBody;
}

bool EnemyCatalog::Subtracts(const std::string& kind) {
    const EnemyLook* look = EnemyLookResources::Current().Find(kind);
    return look && look->Subtracts;
}
