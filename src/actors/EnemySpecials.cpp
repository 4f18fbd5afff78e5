/*
 * Adds timed effects to the attacks and deaths of particular enemies on top of Enemy. Awake
 * overrides fill effect slots from named children, attacks schedule flames or shots with After,
 * and tweens move the shots and destroy them on arrival. A delayed step may run when the enemy is
 * already dead, so several kinds set isDead in PlayDead and test it, while the spider cancels its
 * pending effect instead. The krakens share the level's krakenPieces: EnemyKraken1 fills it in
 * Start, and an EnemyKraken death uses up one piece while there are some left.
 */
#include "actors/EnemySpecials.h"

#include "actors/Effects.h"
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
void StopEffect(vd::GameObject* fx) {
    if (!fx) return;
    if (auto* ps = fx->GetComponent<vd::ParticleSystem>()) ps->Stop();
    fx->SetActive(false);
}
}  // namespace

// --- ghost --------------------------------------------------------------------------------

void EnemyGhost::Awake() {
    if (!fxDie) fxDie = ChildObject("fxDie");
    Enemy::Awake();
}

void EnemyGhost::PlayIdle(bool isLoop) { UtilSkeleton::Play(skeleton, "Idle", isLoop); }

void EnemyGhost::PlayDead() {
    Enemy::PlayDead();
    PlayEffect(fxDie);
}

// --- dragons ------------------------------------------------------------------------------

void EnemyBreathing::Awake() {
    if (!fire) fire = ChildObject("fire");
    Enemy::Awake();
}

void EnemyBreathing::PlayAttack() {
    Enemy::PlayAttack();
    After(BreathDelay(), [this] {
        // The pointer is copied first so that the tween still has the flame after the slot is
        // cleared; a second attack then finds no flame and returns.
        vd::GameObject* flame = fire;
        if (!flame) return;
        fire = nullptr;  // one breath per dragon: the flame is gone after it
        PlayEffect(flame);
        const vd::Vec3 hero = HeroPosition();
        // Ends 1 left of the hero and 0.5 above: for a hero at (5, 2) the flame flies to (4, 2.5),
        // keeping its own z.
        vd::Tweens::DOMove(flame->transform(), {hero.x - 1, hero.y + 0.5f, flame->transform().position().z}, 0.3f)
            ->SetEase(vd::Ease::Linear)
            ->OnComplete([flame] { vd::GameObject::Destroy(flame); })
            ->SetLink(flame);
    });
}

void EnemyDragonHead::Awake() {
    if (!fire) fire = ChildObject("fire");
    Enemy::Awake();
}

void EnemyDragonHead::Start() {
    Enemy::Start();
    // Heads of one level do not sway in step.
    After(vd::Random::Range(0.0f, 0.5f), [this] { PlayIdle(true); });
}

void EnemyDragonHead::PlayAttack() {
    Enemy::PlayAttack();
    // A head keeps its flame for later attacks, unlike EnemyBreathing. It lights 0.5 s into the
    // attack and goes out 2.2 s later, at 2.7 s, and does not light at all if the head has died
    // meanwhile.
    After(0.5f, [this] {
        if (isDead || !fire) return;
        PlayEffect(fire);
        vd::GameObject* flame = fire;
        vd::Tweens::DelayedCall(2.2f, [flame] { StopEffect(flame); })->SetLink(flame);
    });
}

// Replaces Enemy::OnDead without calling it, so the body's simulation and the quest and
// achievement counts are left alone here.
void EnemyDragonHead::OnDead() {
    SetState(EUnitState::Invalid);
    if (coll2D) coll2D->SetEnabled(false);
    if (txtDamage) txtDamage->gameObject().SetActive(false);
    PlayDead();
}

// Also stands in for the base version: sound and animations are fixed here and the row's death
// fields are not read. Against a hero with Sword or SwordBlood the head plays Die2 and does not
// fade; otherwise it plays Die and fades out between 1.85 s and 2.05 s.
void EnemyDragonHead::PlayDead() {
    isDead = true;
    StopEffect(fire);
    const LevelContext* level = Context();
    const auto* hero = dynamic_cast<const Player*>(level ? level->hero : nullptr);
    const bool blade = hero && (hero->EquipType == ItemType::Sword || hero->EquipType == ItemType::SwordBlood);
    Sound(S::DragonDie);
    if (blade) {
        Anim("Die2", false);
        return;
    }
    Anim("Die", false);
    vd::SkeletonAnimation* s = skeleton;
    if (!s) return;
    After(1.85f, [s] {
        vd::Tweens::To<float>([s]() -> float { return s->skeleton.color.a; }, [s](float a) { s->skeleton.color.a = a; },
                              0.0f, 0.2f)
            ->SetTarget(s)
            ->SetLink(&s->gameObject());
    });
}

void EnemyIceDragon::OnAttackByEvent() {
    const vd::Vec3 hero = HeroPosition();
    for (const char* name : {"particleSystems0", "particleSystems1"}) {
        vd::GameObject* shot = SpawnEffect(name, &transform(), transform().position());
        vd::Tweens::DOMove(shot->transform(), {hero.x - 0.5f, hero.y + 0.5f, hero.z}, 0.3f)
            ->OnComplete([shot] { vd::GameObject::Destroy(shot); })
            ->SetLink(shot);
    }
    // The hero is told at once, while the shots still need 0.3 s to arrive.
    Enemy::OnAttackByEvent();
}

// --- casters ------------------------------------------------------------------------------

void EnemyJung::PlayAttack() {
    Enemy::PlayAttack();
    After(0.6f, [this] {
        if (isDead) return;
        vd::Transform* parent = transform().parent();
        SpawnEffect("Fx", parent, transform().position() + vd::Vec3(-1, 0, 0));
    });
}

void EnemyJung::PlayDead() {
    // Stops the effect that an attack may still have waiting.
    isDead = true;
    Enemy::PlayDead();
}

void EnemyPoisonSnake::Awake() {
    if (!Fx) Fx = ChildObject("Fx");
    Enemy::Awake();
}

void EnemyPoisonSnake::OnAttackByEvent() {
    PlayEffect(Fx);
    const LevelContext* level = Context();
    if (const Unit* hero = level ? level->hero : nullptr)
        SpawnEffect("Fx2", hero->transform().parent(), hero->transform().position() + vd::Vec3(0, 1, 0));
    Enemy::OnAttackByEvent();
}

void EnemySpider::Awake() {
    if (!particle) particle = ChildObject("particle");
    Enemy::Awake();
}

void EnemySpider::PlayAttack() {
    Enemy::PlayAttack();
    // Kept so that OnDead can cancel the effect when the spider dies within the half second.
    sequence = After(0.5f, [this] { PlayEffect(particle); });
}

void EnemySpider::OnAttackByEvent() {
    After(0.3f, [this] { Enemy::OnAttackByEvent(); });
}

void EnemySpider::OnDead() {
    Enemy::OnDead();
    if (sequence) sequence->Kill();
    sequence.reset();
}

void EnemyUmibozu::Awake() {
    if (!FxTransform)
        if (vd::GameObject* o = ChildObject("FxTransform")) FxTransform = &o->transform();
    Enemy::Awake();
}

void EnemyUmibozu::PlayAttack() {
    Enemy::PlayAttack();
    After(0.5f, [this] {
        if (isDead) return;
        vd::Transform* parent = transform().parent();
        const vd::Vec3 from = FxTransform ? FxTransform->position() : transform().position();
        vd::GameObject* shot = SpawnEffect("WaterShot", parent, from);
        // The aim is fixed at launch: the shot lands 0.8 s after the attack began and the splash
        // appears at the same point, even if the hero has moved.
        const vd::Vec3 to = HeroPosition() + vd::Vec3(0, 1, 0);
        vd::Tweens::DOMove(shot->transform(), to, 0.3f)
            ->OnComplete([shot, parent, to] {
                SpawnEffect("FxWater", parent, to);
                vd::GameObject::Destroy(shot);
            })
            ->SetLink(shot);
    });
}

void EnemyUmibozu::PlayDead() {
    isDead = true;
    Enemy::PlayDead();
}

// --- kraken -------------------------------------------------------------------------------

void EnemyKraken::PlayDead() {
    // Each arm that falls takes the first of the kraken's remaining pieces with it.
    if (LevelContext* level = Context(); level && !level->krakenPieces.empty()) {
        if (vd::GameObject* piece = level->krakenPieces.front())
            if (auto* s = piece->GetComponent<vd::SkeletonAnimation>())
                if (s->AnimationStateOrNull()) s->AnimationStateOrNull()->SetAnimation(0, "Die", false);
        // A null or unanimated piece is removed as well, so the next death moves on to the next
        // entry.
        level->krakenPieces.erase(level->krakenPieces.begin());
    }
    Enemy::PlayDead();
}

void EnemyKraken1::Awake() {
    if (Kraken0s.empty())
        for (int i = 0; i < transform().childCount(); ++i) {
            vd::GameObject& c = transform().GetChild(i)->gameObject();
            // rfind with position 0 tests the prefix, so Kraken0 and Kraken01 both match. Child
            // order becomes the order in which the pieces fall.
            if (c.name.rfind("Kraken0", 0) == 0) Kraken0s.push_back(&c);
        }
    Enemy::Awake();
}

void EnemyKraken1::Start() {
    Enemy::Start();
    if (LevelContext* level = Context()) level->krakenPieces = Kraken0s;
}
