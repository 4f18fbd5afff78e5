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
void Sound(SoundType t) {
    SoundController::PlayOnceStatic(t);
}
void StopEffect(vd::GameObject* fx) {
    if (!fx) return;
    if (auto* ps = fx->GetComponent<vd::ParticleSystem>()) ps->Stop();
    fx->SetActive(false);
}
}  // namespace

#define VD_LOOK(Name, ...)                        \
    const EnemyLook& Name::Look() const {         \
        static const EnemyLook look{__VA_ARGS__}; \
        return look;                              \
    }

VD_LOOK(EnemyGhost, std::nullopt, "Attack", S::EnemyHit, "Idle", "Die", std::nullopt, "GhostEnemy",
        "GhostEnemy")
VD_LOOK(EnemyDragon, S::DragonStart, "attack", S::DemonAttack, "idle", "die", S::DragonDie, "DragonEnemy",
        "DragonEnemy")
VD_LOOK(EnemyDragonGold, std::nullopt, "Attack2", S::DragonGoldAttack, "Idle2", "Die2", S::DragonGoldDie,
        "DragonGold", "")
VD_LOOK(EnemyDragonHead, S::DragonStart, "Attack", S::DemonAttack, "Idle", "Die", S::DragonDie, "", "")
VD_LOOK(EnemyIceDragon, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, "", "")
VD_LOOK(EnemyJung, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, "", "")
VD_LOOK(EnemyPoisonSnake, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, "", "")
VD_LOOK(EnemySpider, S::BearStart, "Attack", S::SpiderAttack, "Idle", "Die", S::SpiderDie, "Spider", "")
VD_LOOK(EnemyUmibozu, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, "", "")
VD_LOOK(EnemyKraken, std::nullopt, "Attack", std::nullopt, "Idle", "Die", std::nullopt, "", "", true)
VD_LOOK(EnemyKraken1, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, "", "")

// --- ghost --------------------------------------------------------------------------------

void EnemyGhost::Awake() {
    if (!fxDie) fxDie = ChildObject("fxDie");
    EnemyTabled::Awake();
}

void EnemyGhost::PlayIdle(bool isLoop) {
    UtilSkeleton::Play(skeleton, "Idle", isLoop);
}

void EnemyGhost::PlayDead() {
    EnemyTabled::PlayDead();
    PlayEffect(fxDie);
}

// --- dragons ------------------------------------------------------------------------------

void EnemyBreathing::Awake() {
    if (!fire) fire = ChildObject("fire");
    EnemyTabled::Awake();
}

void EnemyBreathing::PlayAttack() {
    EnemyTabled::PlayAttack();
    vd::Tweens::DelayedCall(BreathDelay(), [this] {
        vd::GameObject* flame = fire;
        if (!flame) return;
        fire = nullptr;  // one breath per dragon: the flame is gone after it
        PlayEffect(flame);
        const vd::Vec3 hero = HeroPosition();
        vd::Tweens::DOMove(flame->transform(), {hero.x - 1, hero.y + 0.5f, flame->transform().position().z},
                           0.3f)
            ->SetEase(vd::Ease::Linear)
            ->OnComplete([flame] { vd::GameObject::Destroy(flame); })
            ->SetLink(flame);
    })->SetLink(&gameObject());
}

void EnemyDragonHead::Awake() {
    if (!fire) fire = ChildObject("fire");
    EnemyTabled::Awake();
    rigid = nullptr;  // a head on the wall has no body to fall
}

void EnemyDragonHead::Start() {
    EnemyTabled::Start();
    // Heads of one level do not sway in step.
    vd::Tweens::DelayedCall(vd::Random::Range(0.0f, 0.5f), [this] {
        PlayIdle(true);
    })->SetLink(&gameObject());
}

void EnemyDragonHead::PlayAttack() {
    EnemyTabled::PlayAttack();
    vd::Tweens::DelayedCall(0.5f, [this] {
        if (isDead || !fire) return;
        PlayEffect(fire);
        vd::GameObject* flame = fire;
        vd::Tweens::DelayedCall(2.2f, [flame] { StopEffect(flame); })->SetLink(flame);
    })->SetLink(&gameObject());
}

void EnemyDragonHead::OnDead() {
    SetState(EUnitState::Invalid);
    if (coll2D) coll2D->SetEnabled(false);
    if (txtDamage) txtDamage->gameObject().SetActive(false);
    PlayDead();
}

void EnemyDragonHead::PlayDead() {
    isDead = true;
    StopEffect(fire);
    const LevelContext* level = Context();
    const auto* hero = dynamic_cast<const Player*>(level ? level->hero : nullptr);
    const bool blade =
        hero && (hero->EquipType == ItemType::Sword || hero->EquipType == ItemType::SwordBlood);
    Sound(S::DragonDie);
    if (blade) {
        Anim("Die2", false);
        return;
    }
    Anim("Die", false);
    vd::SkeletonAnimation* s = skeleton;
    if (!s) return;
    vd::Tweens::DelayedCall(1.85f, [s] {
        vd::Tweens::To<float>([s]() -> float { return s->skeleton.color.a; },
                              [s](float a) { s->skeleton.color.a = a; }, 0.0f, 0.2f)
            ->SetTarget(s)
            ->SetLink(&s->gameObject());
    })->SetLink(&gameObject());
}

void EnemyIceDragon::OnAttackByEvent() {
    const vd::Vec3 hero = HeroPosition();
    for (const char* name : {"particleSystems0", "particleSystems1"}) {
        vd::GameObject* shot = SpawnEffect(name, &transform(), transform().position());
        vd::Tweens::DOMove(shot->transform(), {hero.x - 0.5f, hero.y + 0.5f, hero.z}, 0.3f)
            ->OnComplete([shot] { vd::GameObject::Destroy(shot); })
            ->SetLink(shot);
    }
    EnemyTabled::OnAttackByEvent();
}

// --- casters ------------------------------------------------------------------------------

void EnemyJung::PlayAttack() {
    EnemyTabled::PlayAttack();
    vd::Tweens::DelayedCall(0.6f, [this] {
        if (isDead) return;
        vd::Transform* parent = transform().parent();
        SpawnEffect("Fx", parent, transform().position() + vd::Vec3(-1, 0, 0));
    })->SetLink(&gameObject());
}

void EnemyJung::PlayDead() {
    isDead = true;
    EnemyTabled::PlayDead();
}

void EnemyPoisonSnake::Awake() {
    if (!Fx) Fx = ChildObject("Fx");
    EnemyTabled::Awake();
}

void EnemyPoisonSnake::OnAttackByEvent() {
    PlayEffect(Fx);
    const LevelContext* level = Context();
    if (const Unit* hero = level ? level->hero : nullptr)
        SpawnEffect("Fx2", hero->transform().parent(), hero->transform().position() + vd::Vec3(0, 1, 0));
    EnemyTabled::OnAttackByEvent();
}

void EnemySpider::Awake() {
    if (!particle) particle = ChildObject("particle");
    EnemyTabled::Awake();
}

void EnemySpider::PlayAttack() {
    EnemyTabled::PlayAttack();
    sequence = vd::Tweens::DelayedCall(0.5f, [this] { PlayEffect(particle); });
    sequence->SetLink(&gameObject());
}

void EnemySpider::OnAttackByEvent() {
    vd::Tweens::DelayedCall(0.3f, [this] { EnemyTabled::OnAttackByEvent(); })->SetLink(&gameObject());
}

void EnemySpider::OnDead() {
    EnemyTabled::OnDead();
    if (sequence) sequence->Kill();
    sequence.reset();
}

void EnemyUmibozu::Awake() {
    if (!FxTransform)
        if (vd::GameObject* o = ChildObject("FxTransform")) FxTransform = &o->transform();
    EnemyTabled::Awake();
}

void EnemyUmibozu::PlayAttack() {
    EnemyTabled::PlayAttack();
    vd::Tweens::DelayedCall(0.5f, [this] {
        if (isDead) return;
        vd::Transform* parent = transform().parent();
        const vd::Vec3 from = FxTransform ? FxTransform->position() : transform().position();
        vd::GameObject* shot = SpawnEffect("WaterShot", parent, from);
        const vd::Vec3 to = HeroPosition() + vd::Vec3(0, 1, 0);
        vd::Tweens::DOMove(shot->transform(), to, 0.3f)
            ->OnComplete([shot, parent, to] {
                SpawnEffect("FxWater", parent, to);
                vd::GameObject::Destroy(shot);
            })
            ->SetLink(shot);
    })->SetLink(&gameObject());
}

void EnemyUmibozu::PlayDead() {
    isDead = true;
    EnemyTabled::PlayDead();
}

// --- kraken -------------------------------------------------------------------------------

void EnemyKraken::PlayDead() {
    // Each arm that falls takes the first of the kraken's remaining pieces with it.
    if (LevelContext* level = Context(); level && !level->krakenPieces.empty()) {
        if (vd::GameObject* piece = level->krakenPieces.front())
            if (auto* s = piece->GetComponent<vd::SkeletonAnimation>())
                if (s->AnimationStateOrNull()) s->AnimationStateOrNull()->SetAnimation(0, "Die", false);
        level->krakenPieces.erase(level->krakenPieces.begin());
    }
    EnemyTabled::PlayDead();
}

void EnemyKraken1::Awake() {
    if (Kraken0s.empty())
        for (int i = 0; i < transform().childCount(); ++i) {
            vd::GameObject& c = transform().GetChild(i)->gameObject();
            if (c.name.rfind("Kraken0", 0) == 0) Kraken0s.push_back(&c);
        }
    EnemyTabled::Awake();
}

void EnemyKraken1::Start() {
    EnemyTabled::Start();
    if (LevelContext* level = Context()) level->krakenPieces = Kraken0s;
}
