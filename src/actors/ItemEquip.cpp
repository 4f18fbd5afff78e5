/*
 * Gives a waiting pickup its label and motion, turns its use into a change of the hero's number,
 * held kind and attachment, and sends a used key to the lock. Collect hides everything except a
 * key, which stays visible until a separate call to StartKeyFlight takes it away.
 */
#include "actors/ItemEquip.h"

#include "actors/ItemLock.h"
#include "actors/Player.h"
#include "level/LevelCounters.h"
#include "level/LevelMap.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Tweens.h"
#include "ui/JumpAnimation.h"
#include "ui/WavyAnimation.h"

void ItemEquip::Awake() {
    if (!render)
        if (vd::Transform* t = transform().Find("Render")) render = t->gameObject().GetComponent<vd::Image>();
    if (!txtDamage)
        if (vd::Transform* t = transform().Find("Label")) txtDamage = t->gameObject().GetComponent<vd::Text>();
    if (txtDamage) txtDamage->text = badge;
    if (!render) return;
    vd::GameObject* target = &render->gameObject();
    // The random wait of up to 0.5 s keeps pickups that wake together from hovering in step. The
    // tests run when the wait ends, since AddJumpAnimation may have been called meanwhile.
    vd::Tweens::DelayedCall(vd::Random::Range(0.0f, 0.5f), [this, target] {
        if (!wavyAnimation && !target->GetComponent<JumpAnimation>())
            wavyAnimation = target->AddComponent<WavyAnimation>();
    })->SetLink(target);
}

void ItemEquip::AddJumpAnimation() {
    if (!render) return;
    // Once the pointer is cleared, only the JumpAnimation test stops a still pending call from
    // Awake from adding the hover back.
    if (wavyAnimation) vd::GameObject::Destroy(wavyAnimation);
    wavyAnimation = nullptr;
    if (!render->gameObject().GetComponent<JumpAnimation>()) render->gameObject().AddComponent<JumpAnimation>();
}

void ItemEquip::Collect(IUnit* affectTarget) {
    auto* hero = dynamic_cast<Player*>(affectTarget);
    if (!hero) return;
    SetState(EUnitState::Invalid);
    const ItemType kind = EquipType;
    if (kind != ItemType::Key) {
        gameObject().SetActive(false);
        if (IsHeldKind(kind)) hero->EquipType = kind;
    }
    // The number is read once, before any change, and the scaled kinds derive from it. At 20, Food
    // adds 10, HolyWater 20, Fire 40, Electric 60, Ice 80 and Poison 100; at 15, Food adds 7, as
    // the half rounds down. Other kinds add the item's own damage.
    const int64_t n = hero->Damage();
    int64_t delta = damage;
    switch (kind) {
        case ItemType::Food: delta = n / 2; break;
        case ItemType::HolyWater: delta = n; break;
        case ItemType::Ice: delta = 4 * n; break;
        case ItemType::Fire: delta = 2 * n; break;
        case ItemType::Electric: delta = 3 * n; break;
        case ItemType::Poison: delta = 5 * n; break;
        default: break;
    }
    if (kind != ItemType::Key) hero->IncreaseDamage(delta);
    if (kind == ItemType::Key) {
        // With a lock in the level the key is not worn, because it has to fly there.
        if (!ItemLock::InLevel(hero->Context())) hero->ChangeSword(itemSwordSkin);
    } else if (kind != ItemType::Food && kind != ItemType::HolyWater) {
        hero->ChangeSword(itemSwordSkin);
    }
    switch (kind) {
        case ItemType::Sword: LevelCounters::Quest("GetSword"); break;
        case ItemType::Gloves: LevelCounters::Quest("GetGloves"); break;
        case ItemType::Food: LevelCounters::Quest("GetFood"); break;
        case ItemType::Shield: LevelCounters::Quest("GetShield"); break;
        case ItemType::HolyWater: LevelCounters::Quest("GetHolyWater"); break;
        default: break;
    }
}

void ItemEquip::StartKeyFlight() {
    LevelMap* level = LevelMap::Of(*this);
    ItemLock* lock = ItemLock::InLevel(level ? &level->Context() : nullptr);
    vd::GameObject* me = &gameObject();
    if (!lock) {
        After(0.5f, [me] { me->SetActive(false); });
        return;
    }
    vd::Transform* target = lock->LockPosition() ? lock->LockPosition() : &lock->transform();
    // The key leaves its room for the lock's: the emptied room may be removed from the tower (and
    // destroyed) while the key is still on its way, which would lose the flight and leave the lock shut.
    if (lock->transform().parent()) transform().SetParent(lock->transform().parent(), true);
    // The key waits 1 s and flies for 1 s, so the lock starts to open 2 s after this call. The
    // target position is read now, not when the flight begins.
    auto seq = vd::Tweens::MakeSequence();
    seq->AppendInterval(1)->Append(vd::Tweens::DOMove(transform(), target->position(), 1))->AppendCallback([me, lock] {
        me->SetActive(false);
        lock->PlayWin(false);
    });
    seq->SetLink(me);
}
