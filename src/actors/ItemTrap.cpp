/*
 * Plays each trap's sound and animation and takes its loss from the hero. All kinds end in
 * DecreaseDamage, which also marks the trap as spent: walls and bombs reach it at once, a spike
 * trap after 0.2 s and a bow after 0.5 s.
 */
#include "actors/ItemTrap.h"

#include "actors/Effects.h"
#include "actors/Player.h"
#include "level/LevelCounters.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Tweens.h"
#include "ui/SoundController.h"

void ItemTrap::Awake() {
    if (!skeleton) skeleton = gameObject().GetComponent<vd::SkeletonAnimation>();
    if (!txtDamage)
        if (vd::Transform* t = transform().Find("Label")) txtDamage = t->gameObject().GetComponent<vd::Text>();
    // A damage of 7 shows as "-7"; at 0 the label keeps the text it has.
    if (txtDamage && damage > 0) txtDamage->text = "-" + std::to_string(damage);
}

void ItemTrap::Anim(const char* name) {
    if (skeleton && skeleton->AnimationStateOrNull()) skeleton->AnimationStateOrNull()->SetAnimation(0, name, false);
}

void ItemTrap::Collect(IUnit* affectTarget) {
    auto* hero = dynamic_cast<Player*>(affectTarget);
    if (!hero) return;
    vd::GameObject* me = &gameObject();
    switch (EquipType) {
        case ItemType::BrokenBrick:
            SoundController::PlayOnceStatic(SoundType::BlockWallBreak);
            DecreaseDamage(hero, damage);
            break;
        case ItemType::Trap:
            SoundController::PlayOnceStatic(SoundType::Trap);
            Anim("Attack");
            After(0.2f, [this, hero, me] {
                DecreaseDamage(hero, damage);
                // Destroy comes last because DecreaseDamage still uses the trap's state and label.
                vd::GameObject::Destroy(me);
            });
            break;
        case ItemType::Bomb: {
            SoundController::PlayOnceStatic(SoundType::Bomb);
            vd::Prefab boom;
            boom.name = particle;
            const std::string sprite = particle;
            boom.With<vd::ParticleSystem>([sprite](vd::ParticleSystem& ps) { ps.sprite = sprite; });
            // The explosion is placed under the trap's parent, not under the trap, because the
            // trap is switched off a moment later and would hide its child.
            vd::GameObject* fx = vd::GameHost::Current().Instantiate(boom, transform().parent());
            fx->transform().SetPosition(transform().position());
            PlayEffect(fx);
            // The half rounds down: a hero at 15 loses 7 and keeps 8, and a hero at 1 loses
            // nothing.
            DecreaseDamage(hero, hero->Damage() / 2);
            break;
        }
        case ItemType::Bow:
            SoundController::PlayOnceStatic(SoundType::Bow);
            Anim("animation");
            After(0.5f, [this, hero] { DecreaseDamage(hero, damage); });
            break;
        default: break;
    }
}

// The amount is the size of the loss, so 5 becomes a change of -5. A false result means the hero
// died, and the trap then keeps its state and label.
void ItemTrap::DecreaseDamage(Player* hero, int amount) {
    if (!hero->IncreaseDamage(-amount)) return;
    SetState(EUnitState::Invalid);
    // A survived bow trap stays in view and loses only its label.
    if (EquipType == ItemType::Bomb || EquipType == ItemType::BrokenBrick) gameObject().SetActive(false);
    if (EquipType == ItemType::BrokenBrick) LevelCounters::Quest("PushWall");
    if (txtDamage) txtDamage->gameObject().SetActive(false);
}
