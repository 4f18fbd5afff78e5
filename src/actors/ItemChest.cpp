#include "actors/ItemChest.h"

#include "level/LevelCounters.h"
#include "platform/GameObject.h"
#include "ui/SoundController.h"

void ItemChest::Awake() {
    if (!skeleton) skeleton = gameObject().GetComponent<vd::SkeletonAnimation>();
    if (!rigid) rigid = gameObject().GetComponent<vd::Rigidbody2D>();
    if (!coll2D)
        if (vd::Transform* t = transform().Find("Body")) coll2D = t->gameObject().GetComponent<vd::Collider2D>();
}

void ItemChest::Collect(IUnit*) {
    // An opened chest takes no further part: in a level it does not win, the hero would
    // otherwise walk back to it and open it again without end.
    SetState(EUnitState::Invalid);
    if (coll2D) coll2D->SetEnabled(false);
    PlayWin(false);
    LevelCounters::Achievement("Chest");
    LevelCounters::Quest("Chest");
}

void ItemChest::PlayWin(bool) {
    if (skeleton && skeleton->AnimationStateOrNull()) skeleton->AnimationStateOrNull()->SetAnimation(0, "Open", false);
    SoundController::PlayOnceStatic(SoundType::OpenChest);
}

void ItemChest::PlayLose(bool) {
    if (skeleton && skeleton->AnimationStateOrNull()) skeleton->AnimationStateOrNull()->SetAnimation(0, "Fire", false);
}
