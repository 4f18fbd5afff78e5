#include "actors/EnemyKinds.h"

#include "actors/AttackEventHandle.h"
#include "actors/UtilSkeleton.h"
#include "level/LevelCounters.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Tweens.h"
#include "ui/SoundController.h"

namespace {
void Sound(SoundType t) { SoundController::PlayOnceStatic(t); }
void RandomEnemyDie() {
    const SoundType s[] = {SoundType::EnemyDie, SoundType::EnemyDie2, SoundType::EnemyDie3};
    Sound(s[vd::Random::Range(0, 3)]);
}
}  // namespace

void Enemy::Awake() {
    vd::GameObject& o = gameObject();
    if (!skeleton) skeleton = o.GetComponent<vd::SkeletonAnimation>();
    if (!rigid) rigid = o.GetComponent<vd::Rigidbody2D>();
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
}

void Enemy::Anim(const std::string& name, bool loop) {
    // An attack or death always starts from its beginning.
    if (skeleton && skeleton->AnimationStateOrNull()) skeleton->AnimationStateOrNull()->SetAnimation(0, name, loop);
}

void Enemy::OnAttack(int, std::function<void()> callback) {
    _callbackAttackPlayer = std::move(callback);
    PlayAttack();
}

void Enemy::OnAttackByEvent() {
    if (_callbackAttackPlayer) _callbackAttackPlayer();
}

void Enemy::OnEndAttackByEvent() { PlayIdle(false); }

void Enemy::PlayIdle(bool) { UtilSkeleton::Play(skeleton, "Idle", true); }
void Enemy::PLayMove(bool) { UtilSkeleton::Play(skeleton, "Run", true); }

void Enemy::PlayDead() {
    Anim("Die", false);
    RandomEnemyDie();
}

void Enemy::OnDead() {
    SetState(EUnitState::Invalid);
    if (coll2D) coll2D->SetEnabled(false);
    if (rigid) rigid->SetSimulated(false);
    if (txtDamage) txtDamage->gameObject().SetActive(false);
    PlayDead();
    if (const std::string q = QuestCounter(); !q.empty()) LevelCounters::Quest(q);
    if (const std::string a = AchievementCounter(); !a.empty()) LevelCounters::Achievement(a);
}

void EnemyMelee::PlayAttack() {
    if (IsSword) {
        Anim("AttackSword", false);
        Sound(SoundType::EnemyCut);
    } else {
        Anim("Attack", false);
        Sound(SoundType::EnemyShoot);
    }
}

void EnemyGoblin::PlayAttack() {
    Anim("Attack", false);
    Sound(SoundType::DemonAttack);
}

void EnemyGoblin::PlayDead() {
    Anim("Die", false);
    Sound(SoundType::EnemyGoblinDie);
    vd::GameObject* me = &gameObject();
    vd::Tweens::DelayedCall(1, [me] { me->SetActive(false); })->SetLink(me);
}

void EnemyKappa::PlayAttack() {
    Anim("Attack", false);
    Sound(SoundType::DemonAttack);
}

void EnemyKappa::PlayDead() {
    Anim("Die", false);
    Sound(SoundType::KappaDie);
}

void EnemyWolfGhost::PlayAttack() {
    Anim("Attack", false);
    Sound(SoundType::EnemyBite);
}

void EnemyWolfGhost::PlayDead() {
    Anim("Die", false);
    Sound(SoundType::EnemyDogDie);
}
