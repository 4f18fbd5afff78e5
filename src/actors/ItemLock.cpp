/*
 * Finds the level's lock and plays its opening. The lock stays Invalid through the sound,
 * animation and fade, and turns Normal just before it is switched off.
 */
#include "actors/ItemLock.h"

#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "ui/SoundController.h"

void ItemLock::Awake() {
    if (!skeleton) skeleton = gameObject().GetComponent<vd::SkeletonAnimation>();
    if (!lockPosition) lockPosition = transform().Find("LockPosition");
}

ItemLock* ItemLock::InLevel(LevelContext* level) {
    if (!level) return nullptr;
    // A lock found by the search below is kept in the level context for later calls. When none is
    // found nothing is kept, so the next call searches again.
    if (vd::GameObject* o = level->roomLock)
        if (auto* lock = o->GetComponent<ItemLock>()) return lock;
    ItemLock* lock = vd::FindObjectOfType<ItemLock>();
    if (lock) level->roomLock = &lock->gameObject();
    return lock;
}

// A closed lock is Invalid, so the hero's search never picks it.
void ItemLock::Start() { SetState(EUnitState::Invalid); }

void ItemLock::PlayWin(bool) {
    if (skeleton && skeleton->AnimationStateOrNull()) skeleton->AnimationStateOrNull()->SetAnimation(0, "Open", false);
    SoundController::PlayOnceStatic(SoundType::OpenChest);
    vd::Skeleton* look = skeleton ? &skeleton->skeleton : nullptr;
    auto seq = MakeSequence();
    seq->AppendInterval(1.5f);
    if (look)
        seq->Append(vd::Tweens::To<vd::Color>([look] { return look->color; }, [look](vd::Color c) { look->color = c; },
                                              vd::Color(0, 0, 0, 0), 0.5f));
    // This runs 2 s after the start (1.5 s wait and 0.5 s fade), or after 1.5 s without a skeleton
    // to fade.
    seq->AppendCallback([this] {
        SetState(EUnitState::Normal);
        gameObject().SetActive(false);
    });
}

void ItemLock::PlayLose(bool) {
    if (skeleton && skeleton->AnimationStateOrNull()) skeleton->AnimationStateOrNull()->SetAnimation(0, "Fire", false);
}
