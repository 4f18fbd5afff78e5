/*
 * Reads the enemy catalogue into checked rows and finds a row by its kind. Load hands each entry
 * to ReadLook, which uses small helpers for optional sounds and animation names, and then refuses
 * a kind seen before. Current answers with the published table if there is one, else with the
 * shipped file. Publish keeps only the pointer, so the table must stay alive until another one or
 * null is published.
 */
#include "data/EnemyLookResources.h"

#include <set>

#include "data/CatalogueReader.h"
#include "platform/Log.h"
#include "platform/Paths.h"

namespace {

// An absent field gives no value instead of some default sound, so "none named" stays distinct
// from a chosen sound.
std::optional<SoundType> ReadSound(const CatalogueReader& r, const char* name) {
    if (!r.Has(name)) return std::nullopt;
    return r.Enum(name, SoundTypeNames());
}

// An animation name: absent means `fallback`; present, it must name something.
std::string ReadAnimation(const CatalogueReader& r, const char* name, const char* fallback) {
    const std::string a = r.String(name, fallback);
    if (a.empty()) r.Fail(name, "must not be empty (leave the field out for \"" + std::string(fallback) + "\")");
    return a;
}

EnemyLook ReadLook(const CatalogueReader& r) {
    EnemyLook l;
    l.Kind = r.String("Kind");
    if (l.Kind.empty()) r.Fail("Kind", "must not be empty");
    l.StartSound = ReadSound(r, "StartSound");
    l.Attack = ReadAnimation(r, "Attack", "Attack");
    l.AttackSound = ReadSound(r, "AttackSound");
    l.Idle = ReadAnimation(r, "Idle", "Idle");
    l.Die = ReadAnimation(r, "Die", "Die");
    l.DieSound = ReadSound(r, "DieSound");
    l.SilentDeath = r.Bool("SilentDeath", false);
    if (l.SilentDeath && l.DieSound) r.Fail("DieSound", "a kind with SilentDeath plays no death sound");
    l.VanishAfter = r.Float("VanishAfter", 0, 0, 60);
    l.Quest = r.String("Quest", "");
    l.Achievement = r.String("Achievement", "");
    l.RigidBody = r.Bool("RigidBody", true);
    if (r.Has("Slots")) {
        // The set is new for each row: slot names must be unique within a kind, but two kinds may
        // use the same name.
        std::set<std::string> names;
        r.Each("Slots", [&](const CatalogueReader& s, int) {
            EnemySlot slot;
            slot.Name = s.String("Name");
            if (slot.Name.empty()) s.Fail("Name", "must not be empty");
            if (!names.insert(slot.Name).second) s.Fail("Name", "\"" + slot.Name + "\" is used twice");
            slot.At = s.Vec3("At", {});
            slot.Anchor = s.Bool("Anchor", false);
            l.Slots.push_back(slot);
        });
    }
    l.Subtracts = r.Bool("Subtracts", false);
    // The struct's own initial value is passed as the default, so the default offsets are kept in
    // EnemyLook alone.
    l.HitAt = r.Vec3("HitAt", l.HitAt);
    l.BloodAt = r.Vec3("BloodAt", l.BloodAt);
    l.Bleeds = r.Bool("Bleeds", true);
    if (r.Has("HeroHit"))
        l.HeroHit = r.Enum<HeroHitEffect>(
            "HeroHit",
            {{"Hit", HeroHitEffect::Hit}, {"HitKappa", HeroHitEffect::HitKappa}, {"Bomb", HeroHitEffect::Bomb}});
    // An absent field must stay empty, because empty lets the hero use "Die" or "Die3". Writing
    // "Die" in the catalogue fixes the pose, so the two are not the same.
    if (r.Has("HeroDeath")) l.HeroDeath = ReadAnimation(r, "HeroDeath", "Die");
    l.GivesClaws = r.Bool("GivesClaws", false);
    return l;
}

}  // namespace

EnemyLookResources EnemyLookResources::Load(const CatalogueReader& in) {
    EnemyLookResources r;
    std::set<std::string> kinds;
    in.Each("EnemyLooks", [&](const CatalogueReader& row, int) {
        EnemyLook look = ReadLook(row);
        // The kind is copied into the set here, before the row is moved into the list and its
        // strings are given up.
        if (!kinds.insert(look.Kind).second) row.Fail("Kind", "\"" + look.Kind + "\" has a row already");
        r.Looks.push_back(std::move(look));
    });
    if (r.Looks.empty()) in.Fail("EnemyLooks", "lists no enemy");
    return r;
}

namespace {
// Returns a reference to the pointer, so that Publish can set the same variable that Current
// reads.
const EnemyLookResources*& Published() {
    static const EnemyLookResources* published = nullptr;
    return published;
}
}  // namespace

const EnemyLookResources& EnemyLookResources::Current() {
    if (const EnemyLookResources* p = Published()) return *p;
    // Runs once, on the first call with nothing published. A failed read is kept as an empty table
    // too, so later calls neither retry nor log again.
    static const EnemyLookResources shipped = [] {
        const std::string path = vd::Paths::Asset("catalogues") + "/enemy_looks.json";
        auto read = CatalogueReader::ReadFile<EnemyLookResources>(path);
        if (read) return std::move(*read);
        vd::Log::Warn("No enemy looks: " + read.error());
        return EnemyLookResources{};
    }();
    return shipped;
}

void EnemyLookResources::Publish(const EnemyLookResources* looks) { Published() = looks; }

// The result points into Looks, so it must not be kept past a change to that list or the end of
// this object. The match is exact, including upper and lower case.
const EnemyLook* EnemyLookResources::Find(const std::string& kind) const {
    for (const EnemyLook& l : Looks)
        if (l.Kind == kind) return &l;
    return nullptr;
}
