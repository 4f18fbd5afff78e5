#include "actors/HeroLooks.h"

#include "actors/EffectSpawn.h"
#include "actors/Effects.h"
#include "actors/EnemyKinds.h"
#include "actors/ItemEquip.h"
#include "actors/Player.h"
#include "actors/UtilSkeleton.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Tweens.h"
#include "ui/SoundController.h"

namespace {
using S = SoundType;
void Sound(SoundType t) { SoundController::PlayOnceStatic(t); }

// N is deduced from the list, so names can be added to a call without touching the range.
template <size_t N>
const char* Pick(const char* const (&names)[N]) {
    return names[vd::Random::Range(0, static_cast<int>(N))];
}
SoundType RandomHit() {
    const S s[] = {S::HeroHit, S::HeroHit2, S::HeroHit3};
    return s[vd::Random::Range(0, 3)];
}

// The delay is linked to the hero's object because the callbacks hold the hero by reference and
// must not outlive it.
void Later(Player& hero, float seconds, std::function<void()> f) {
    vd::Tweens::DelayedCall(seconds, std::move(f))->SetLink(&hero.gameObject());
}
void SoundLater(Player& hero, float seconds, SoundType t) {
    Later(hero, seconds, [t] { Sound(t); });
}

// A projectile copy that flies 5 units on from where it appears, then vanishes.
void Projectile(Player& hero, const char* name, float delay, float flight) {
    // The start point is read after the delay. The 5 units are covered in the flight time given:
    // the shuriken takes 1 s, the bow's arrow 0.5 s, twice as fast.
    Later(hero, delay, [&hero, name, flight] {
        vd::GameObject* shot =
            SpawnEffect(name, hero.transform().parent(), hero.transform().position() + vd::Vec3(1, 1, 0));
        vd::Tweens::DOMove(shot->transform(), shot->transform().position() + vd::Vec3(5, 0, 0), flight)
            ->OnComplete([shot] { vd::GameObject::Destroy(shot); })
            ->SetLink(shot);
    });
}

// Called a second after the attack begins, so the target is the one the hero has at launch, and
// nothing flies if there is none. The shot flies 0.2 s and lingers another 0.2 s before it is
// destroyed, about 1.4 s into the attack.
void ElementalShot(Player& hero) {
    Unit* target = hero.Target();
    if (!target) return;
    // Poison is the fallback, so a further element sent here would look like poison until it gets
    // a branch of its own.
    const char* name = hero.EquipType == ItemType::Ice        ? "effectIce"
                       : hero.EquipType == ItemType::Fire     ? "effectFire"
                       : hero.EquipType == ItemType::Electric ? "effectElectric"
                                                              : "effectPoison";
    vd::GameObject* shot =
        SpawnEffect(name, hero.transform().parent(), hero.transform().position() + vd::Vec3(1, 2, 0));
    Sound(S::Elemental);
    vd::Tweens::DOMove(shot->transform(), target->transform().position() + vd::Vec3(0.5f, 0.5f, 0), 0.2f)
        ->OnComplete(
            [shot] { vd::Tweens::DelayedCall(0.2f, [shot] { vd::GameObject::Destroy(shot); })->SetLink(shot); })
        ->SetLink(shot);
}

// The animation picked decides the bolt: "AttackAxe" strikes after 0.7 s at the target's position,
// the other axe swing after 0.3 s and half a unit higher. The sound waits with the bolt.
void Thunder(Player& hero, const std::string& anim) {
    Unit* target = hero.Target();
    if (!target) return;
    const bool first = anim == "AttackAxe";
    Later(hero, first ? 0.7f : 0.3f, [&hero, target, first] {
        const vd::Vec3 at = target->transform().position() + (first ? vd::Vec3() : vd::Vec3(0, 0.5f, 0));
        SpawnEffect(first ? "effectThunder1" : "effectThunder2", hero.transform().parent(), at);
        Sound(first ? S::Axe1 : S::Axe2);
    });
}

// Moves and replays the hero's own effect object instead of spawning a copy, so a second hit takes
// over the first one's. Target and flag are checked when queued, the effect object when the delay
// ends.
void HitEffect(Player& hero, float delay) {
    Unit* target = hero.Target();
    if (!hero.hasBloodEnemy || !target) return;
    Later(hero, delay, [&hero, target] {
        vd::GameObject* fx = hero.effectHitEnemy;
        if (!fx) return;
        fx->transform().SetPosition(target->transform().position() + Enemy::LookOf(target).HitAt);
        PlayEffect(fx);
    });
}

void Tornado(Player& hero) {
    Unit* target = hero.Target();
    if (!hero.hasBloodEnemy || !target) return;
    Later(hero, 0.7f, [&hero, target] {
        vd::GameObject* fx = SpawnEffect("effectTornado", hero.transform().parent(), hero.transform().position());
        // Only x is tweened, so the tornado keeps the height at which it left the hero. It starts
        // at 0.7 s and is destroyed on reaching the target's x at 1.7 s.
        vd::Tweens::DOMoveX(fx->transform(), target->transform().position().x, 1)
            ->OnComplete([fx] { vd::GameObject::Destroy(fx); })
            ->SetLink(fx);
    });
}
}  // namespace

// Returns the name of the animation it chose. Where the weapon has variants, the name is picked
// first, since the sound, blood or thunder that follows may depend on it.
std::string HeroLooks::PlayAttack(Player& hero) {
    std::string anim;
    switch (hero.EquipType) {
        case ItemType::Sword: {
            anim = Pick({"Attack", "AttackSword", "AttackSword2"});
            const S cut[] = {S::HeroCut, S::HeroCut2, S::HeroCut3};
            const S s = cut[vd::Random::Range(0, 3)];
            // Of the three sword swings this one lands later, so its cut is held back 0.5 s;
            // PlayBloodEnemy likewise gives this name a longer wait.
            if (anim == "AttackSword") SoundLater(hero, 0.5f, s);
            else Sound(s);
            hero.PlayBloodEnemy(anim);
            break;
        }
        case ItemType::SwordJapan:
            anim = "AttackKiemJapan";
            SoundLater(hero, 0.5f, S::HeroCut3);
            // This wait comes on top of any delay that the blood effect adds itself.
            Later(hero, 0.5f, [&hero] { hero.PlayBloodEnemy("AttackKiemJapan"); });
            Tornado(hero);
            break;
        case ItemType::Shuriken:
            anim = "Shuriken";
            Sound(S::Knife);
            hero.PlayBloodEnemy(anim);
            Projectile(hero, "shuriken", 0.5f, 1);
            break;
        case ItemType::SwordBlood:
            anim = "AttackSword3";
            SoundLater(hero, 0.5f, S::HeroCut3);
            Later(hero, 0.2f, [&hero] { hero.PlayBloodEnemy("AttackSword3"); });
            break;
        case ItemType::Ice:
        case ItemType::Fire:
        case ItemType::Electric:
        case ItemType::Poison:
            anim = "AttackElemental";
            Sound(S::Axe1);
            // The flag is checked now, but the target only when the shot leaves.
            if (hero.hasBloodEnemy) Later(hero, 1, [&hero] { ElementalShot(hero); });
            break;
        case ItemType::Mace:
            anim = "AttackMace";
            Sound(S::Mace);
            break;
        case ItemType::Bow2:
            anim = "AttackBow";
            Sound(S::Bow2);
            Later(hero, 0.3f, [&hero] { hero.PlayBloodEnemy("AttackBow"); });
            Projectile(hero, "bow", 0.8f, 0.5f);
            break;
        case ItemType::Polllaxe:
            anim = "AttackPollaxe";
            Sound(S::Pollaxe);
            hero.PlayBloodEnemy(anim);
            break;
        case ItemType::Gloves:
            anim = "AttackGlove2";
            SoundLater(hero, 0.2f, S::Gloves);
            break;
        case ItemType::Knife:
            anim = Pick({"AttackKnife", "AttackKnife2"});
            Sound(S::Knife);
            hero.PlayBloodEnemy(anim);
            break;
        case ItemType::Axe:
            anim = Pick({"AttackAxe", "AttackAxe2"});
            Sound(RandomHit());
            Thunder(hero, anim);
            break;
        case ItemType::Claws:
            anim = "AttackClaws2";
            SoundLater(hero, 0.5f, S::HeroHit3);
            Later(hero, 0.3f, [&hero] { hero.PlayBloodEnemy("AttackClaws2"); });
            break;
        // Bare hands and any weapon without a case of its own fight with the plain blows.
        default:
            anim = Pick({"AttackHit", "AttackHit2"});
            Sound(RandomHit());
            HitEffect(hero, 0.5f);
            break;
    }
    // Attacks always restart, even when the same attack was the last animation.
    if (hero.skeleton && hero.skeleton->AnimationStateOrNull())
        hero.skeleton->AnimationStateOrNull()->SetAnimation(0, anim, false);
    return anim;
}

void HeroLooks::PlayBloodEnemy(Player& hero, const std::string& attack) {
    Unit* target = hero.Target();
    if (!hero.hasBloodEnemy || !target || !Enemy::LookOf(target).Bleeds) return;
    Later(hero, attack == "AttackSword" ? 0.8f : 0.5f, [&hero, target] {
        vd::GameObject* blood = hero.effectBlood;
        if (!blood) return;
        // The burst and its drops and splash, all in the enemy's blood colour.
        for (vd::Transform* t :
             {&blood->transform(), blood->transform().Find("effectBlood2"), blood->transform().Find("effectBlood3")})
            if (t)
                if (auto* ps = t->gameObject().GetComponent<vd::ParticleSystem>()) ps->startColor = target->ColorBlood;
        blood->transform().SetPosition(target->transform().position());
        blood->transform().SetLocalPosition(blood->transform().localPosition() + Enemy::LookOf(target).BloodAt);
        PlayEffect(blood);
    });
}

// Plays the hero's reaction to an item. Most cases return by themselves, and only an item that is
// neither listed nor armed reaches the opening animation at the end.
void HeroLooks::PlayUseItem(Player& hero, ItemType type) {
    // Captures only the hero, so the trap and bow cases can copy it into a delayed call that runs
    // after this function has returned.
    auto anim = [&hero](const char* name) {
        if (hero.skeleton && hero.skeleton->AnimationStateOrNull())
            hero.skeleton->AnimationStateOrNull()->SetAnimation(0, name, false);
    };
    // Captures by reference, anim included, so it must be called at once and not handed to Later.
    auto pick = [&](SoundType s) {
        anim("Pick");
        Sound(s);
    };
    switch (type) {
        case ItemType::BrokenBrick:
            Sound(S::HeroPushWall);
            anim("HitWall");
            Later(hero, 0.4f, [&hero] {
                // The child marks where the wall is hit; without it the effect appears half a unit
                // to the hero's right.
                vd::Transform* at = hero.transform().Find("effectHitWall");
                SpawnEffect("effectHitWall", hero.transform().parent(),
                            at ? at->position() : hero.transform().position() + vd::Vec3(0.5f, 0, 0));
            });
            return;
        case ItemType::Gloves: pick(S::PickGloves); return;
        case ItemType::Food: pick(S::PickFood); return;
        case ItemType::Shield: pick(S::PickShield); return;
        case ItemType::Key:
            hero.hasKey = true;
            pick(S::PickKey);
            // The cast gives null when the target is absent or another kind of item; the key is
            // then still counted, but no flight starts.
            if (auto* key = dynamic_cast<ItemEquip*>(hero.ItemTarget())) key->StartKeyFlight();
            return;
        case ItemType::Trap: Later(hero, 0.3f, [anim] { anim("Die2"); }); return;
        case ItemType::Bomb: anim("DieFire"); return;
        case ItemType::Bow: Later(hero, 0.5f, [anim] { anim("Die2"); }); return;
        default:
            if (IsArmedKind(type)) {
                pick(S::HeroPickSword);
                return;
            }
            // Here the weapon in hand decides, not the item used: an armed hero plays "Open1", any
            // other "Open2".
            anim(IsArmedKind(hero.EquipType) ? "Open1" : "Open2");
    }
}
