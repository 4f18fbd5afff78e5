/*
 * Plays an enemy from its look row and reports its blows to the hero. OnAttack stores the hero's
 * callback and starts the attack animation; the AttackEventHandle bound in Start then leads the
 * hit event to that callback and the end event back to idle. OnDead disables the body before it
 * plays the death and counts it. Awake fills the component pointers the rest relies on, and
 * optional ones that stay null are skipped.
 */
#include "actors/EnemyKinds.h"

#include "actors/AttackEventHandle.h"
#include "actors/EffectSpawn.h"
#include "actors/UtilSkeleton.h"
#include "level/LevelCounters.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Tweens.h"
#include "ui/SoundController.h"

namespace {
void Sound(SoundType t) { SoundController::PlayOnceStatic(t); }
}  // namespace

const EnemyLook& Enemy::LookOf(const Unit* unit) {
    static const EnemyLook plain;
    const auto* enemy = dynamic_cast<const Enemy*>(unit);
    return enemy ? enemy->look : plain;
}

// Looks up only what is still null, so pointers set beforehand are kept. The collider and the
// number sit on the children Body and Label, and rigid is looked up only for kinds whose row asks
// for a body.
void Enemy::Awake() {
    vd::GameObject& o = gameObject();
    if (!skeleton) skeleton = o.GetComponent<vd::SkeletonAnimation>();
    if (!rigid && look.RigidBody) rigid = o.GetComponent<vd::Rigidbody2D>();
    if (!coll2D)
        if (vd::Transform* t = o.transform().Find("Body")) coll2D = t->gameObject().GetComponent<vd::Collider2D>();
    if (!txtDamage)
        if (vd::Transform* t = o.transform().Find("Label")) txtDamage = t->gameObject().GetComponent<vd::Text>();
    if (!attackHandle) attackHandle = o.GetComponent<AttackEventHandle>();
    if (!canvas) canvas = o.GetComponent<vd::Canvas>();
    Unit::Awake();
}

void Enemy::Start() {
    if (attackHandle) attackHandle->Initialize([this] { OnAttackByEvent(); }, [this] { OnEndAttackByEvent(); });
    if (look.StartSound) Sound(*look.StartSound);
}

void Enemy::Anim(const std::string& name, bool loop) {
    // An attack or death always starts from its beginning.
    if (skeleton && skeleton->AnimationStateOrNull()) skeleton->AnimationStateOrNull()->SetAnimation(0, name, loop);
}

// The damage is not used here; the blow reaches the hero only through the callback, which stays
// stored until the next attack replaces it.
void Enemy::OnAttack(int, std::function<void()> callback) {
    _callbackAttackPlayer = std::move(callback);
    PlayAttack();
}

void Enemy::OnAttackByEvent() {
    if (_callbackAttackPlayer) _callbackAttackPlayer();
}

void Enemy::OnEndAttackByEvent() { PlayIdle(false); }

void Enemy::PlayAttack() {
    Anim(look.Attack, false);
    if (look.AttackSound) Sound(*look.AttackSound);
}

void Enemy::PlayIdle(bool) { UtilSkeleton::Play(skeleton, look.Idle, true); }
void Enemy::PLayMove(bool) { UtilSkeleton::Play(skeleton, "Run", true); }

void Enemy::PlayDead() {
    Anim(look.Die, false);
    if (look.DieSound) {
        Sound(*look.DieSound);
    } else if (!look.SilentDeath) {
        // A row without a death sound gets one of the common ones, unless it asks for silence.
        const SoundType s[] = {SoundType::EnemyDie, SoundType::EnemyDie2, SoundType::EnemyDie3};
        Sound(s[vd::Random::Range(0, 3)]);
    }
    if (look.VanishAfter > 0) {
        vd::GameObject* me = &gameObject();
        After(look.VanishAfter, [me] { me->SetActive(false); });
    }
}

void Enemy::OnDead() {
    SetState(EUnitState::Invalid);
    if (coll2D) coll2D->SetEnabled(false);
    if (rigid) rigid->SetSimulated(false);
    if (txtDamage) txtDamage->gameObject().SetActive(false);
    PlayDead();
    if (!look.Quest.empty()) LevelCounters::Quest(look.Quest);
    if (!look.Achievement.empty()) LevelCounters::Achievement(look.Achievement);
}

vd::GameObject* Enemy::SpawnEffect(const std::string& name, vd::Transform* parent, vd::Vec3 worldPosition) {
    return ::SpawnEffect(name, parent, worldPosition);
}

vd::Vec3 Enemy::HeroPosition() const {
    const LevelContext* level = Context();
    const Unit* hero = level ? level->hero : nullptr;
    return hero ? hero->transform().position() : transform().position();
}

vd::GameObject* Enemy::ChildObject(const char* name) const {
    vd::Transform* t = const_cast<Enemy*>(this)->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

// A swordsman skips the row's attack animation and sound. AttackSword must fire the same hit and
// end events, or the blow never lands and idle does not return.
void EnemyMelee::PlayAttack() {
    if (!IsSword) {
        Enemy::PlayAttack();
        return;
    }
    Anim("AttackSword", false);
    Sound(SoundType::EnemyCut);
}
