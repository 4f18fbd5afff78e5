#include "content/EnemyCatalog.h"

#include <functional>
#include <map>

#include "actors/EffectSpawn.h"
#include "actors/EnemySpecials.h"
#include "actors/EnemyTabled.h"
#include "content/LevelPrefabs.h"
#include "content/LevelTemplate.h"
#include "platform/ActorLook.h"
#include "platform/ParticleSystem.h"
#include "platform/SkeletonAnimation.h"

namespace {

vd::Prefab EffectSlot(const std::string& name, vd::Vec3 at = {}) {
    vd::Prefab p;
    p.name = name;
    p.active = false;
    p.localPosition = at;
    const std::string sprite = EffectArt(name);
    p.With<vd::ParticleSystem>([sprite](vd::ParticleSystem& ps) { ps.sprite = sprite; });
    return p;
}

template <typename T>
void Put(vd::Prefab& p, int power) {
    p.With<T>([power](T& u) { u.damage = power; });
}

using Builder = std::function<void(vd::Prefab&, const LevelEntity&)>;

const std::map<std::string, Builder>& Builders() {
    static const std::map<std::string, Builder> b = {
        {"EnemyRange",
         [](vd::Prefab& p, const LevelEntity& e) {
             Put<EnemyRange>(p, e.power);
             vd::Prefab arrow;
             arrow.name = "arrowSpawnPosition";
             p.Child(arrow);
         }},
        {"EnemyHorn",
         [](vd::Prefab& p, const LevelEntity& e) {
             Put<EnemyHorn>(p, e.power);
             vd::Prefab arrow;
             arrow.name = "arrowSpawnPosition";
             p.Child(arrow);
         }},
        {"EnemyDemon", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemyDemon>(p, e.power); }},
        {"EnemyWolf", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemyWolf>(p, e.power); }},
        {"EnemyBear", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemyBear>(p, e.power); }},
        {"EnemyBunyip", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemyBunyip>(p, e.power); }},
        {"EnemyWendigo", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemyWendigo>(p, e.power); }},
        {"EnemyYeti", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemyYeti>(p, e.power); }},
        {"EnemyFire", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemyFire>(p, e.power); }},
        {"EnemyPoliceStick", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemyPoliceStick>(p, e.power); }},
        {"EnemySpider",
         [](vd::Prefab& p, const LevelEntity& e) {
             Put<EnemySpider>(p, e.power);
             p.Child(EffectSlot("particle", {-60, 0, 0}));
         }},
        {"EnemySpider2", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemySpider2>(p, e.power); }},
        {"EnemyGhost",
         [](vd::Prefab& p, const LevelEntity& e) {
             Put<EnemyGhost>(p, e.power);
             p.Child(EffectSlot("fxDie"));
         }},
        {"EnemyDragon",
         [](vd::Prefab& p, const LevelEntity& e) {
             Put<EnemyDragon>(p, e.power);
             p.Child(EffectSlot("fire", {-40, 20, 0}));
         }},
        {"EnemyDragonGold",
         [](vd::Prefab& p, const LevelEntity& e) {
             Put<EnemyDragonGold>(p, e.power);
             p.Child(EffectSlot("fire", {-40, 20, 0}));
         }},
        {"EnemyDragonHead",
         [](vd::Prefab& p, const LevelEntity& e) {
             Put<EnemyDragonHead>(p, e.power);
             p.Child(EffectSlot("fire", {-80, 0, 0}));
         }},
        {"EnemyIceDragon", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemyIceDragon>(p, e.power); }},
        {"EnemyJung", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemyJung>(p, e.power); }},
        {"EnemyPoisonSnake",
         [](vd::Prefab& p, const LevelEntity& e) {
             Put<EnemyPoisonSnake>(p, e.power);
             p.Child(EffectSlot("Fx", {-40, 10, 0}));
         }},
        {"EnemyUmibozu",
         [](vd::Prefab& p, const LevelEntity& e) {
             Put<EnemyUmibozu>(p, e.power);
             vd::Prefab at;
             at.name = "FxTransform";
             at.localPosition = {-40, 40, 0};
             p.Child(at);
         }},
        {"EnemyKraken", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemyKraken>(p, e.power); }},
        {"EnemyKraken1",
         [](vd::Prefab& p, const LevelEntity& e) {
             Put<EnemyKraken1>(p, e.power);
             // The tentacles that sink one by one as the kraken's arms die.
             for (int i = 0; i < e.count; ++i) {
                 vd::Prefab piece;
                 piece.name = "Kraken0_" + std::to_string(i);
                 piece.localPosition = {-60.0f - 30.0f * static_cast<float>(i), -30, 0};
                 LevelPrefabs::AddFigure(piece, "Kraken0", "Idle", {30, 60}, {0, 0});
                 p.Child(piece);
             }
         }},
        {"EnemyKraken2", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemyKraken2>(p, e.power); }},
        {"EnemyKraken3", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemyKraken3>(p, e.power); }},
        {"EnemyKraken4", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemyKraken4>(p, e.power); }},
        {"EnemyKraken5", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemyKraken5>(p, e.power); }},
        {"EnemyKraken6", [](vd::Prefab& p, const LevelEntity& e) { Put<EnemyKraken6>(p, e.power); }},
    };
    return b;
}

}  // namespace

const std::vector<std::string>& EnemyCatalog::Kinds() {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> k;
        for (const auto& [name, _] : Builders()) k.push_back(name);
        return k;
    }();
    return kinds;
}

bool EnemyCatalog::Add(vd::Prefab& p, const LevelEntity& e) {
    auto it = Builders().find(e.kind);
    if (it == Builders().end()) return false;
    it->second(p, e);
    return true;
}

bool EnemyCatalog::HasRigidBody(const std::string& kind) {
    return kind != "EnemyDragonHead";
}
