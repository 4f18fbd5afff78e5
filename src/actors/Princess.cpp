/*
 * Looks up the princess's parts when she awakes, then switches her skeleton between idle, dead and
 * rescued animations. PlayWin also carries the rescue's side effects: the party medal, the sound,
 * and the achievement and quest counts. These happen even when there is no skeleton to animate.
 */
#include "actors/Princess.h"

#include "data/Data.h"
#include "level/LevelCounters.h"
#include "level/LevelData.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "ui/SoundController.h"

void Princess::Awake() {
    vd::GameObject& o = gameObject();
    // Fields already set are kept; a part that isn't found stays null, so later uses test for it.
    if (!skeleton) skeleton = o.GetComponent<vd::SkeletonAnimation>();
    if (!rigid2D) rigid2D = o.GetComponent<vd::Rigidbody2D>();
    if (!coll2D)
        if (vd::Transform* t = o.transform().Find("Body")) coll2D = t->gameObject().GetComponent<vd::Collider2D>();
    if (!lockObj)
        if (vd::Transform* t = o.transform().Find("Lock")) lockObj = t->gameObject().GetComponent<vd::Image>();
    if (!lockObj2)
        if (vd::Transform* t = o.transform().Find("Lock2")) lockObj2 = t->gameObject().GetComponent<vd::Image>();
    if (!canvas) canvas = o.GetComponent<vd::Canvas>();
    Unit::Awake();
}

void Princess::Start() { SoundController::PlayOnceStatic(SoundType::PrincessStart); }

void Princess::PlayIdle(bool) {
    if (skeleton && skeleton->AnimationStateOrNull()) skeleton->AnimationStateOrNull()->SetAnimation(0, "idle", true);
}

void Princess::PlayDead() {
    if (skeleton && skeleton->AnimationStateOrNull()) skeleton->AnimationStateOrNull()->SetAnimation(0, "die", true);
}

void Princess::PlayWin(bool) {
    // Above the 120 a dragged hero is raised to, so he can't cover her.
    if (canvas) canvas->sortingOrder = 130;
    vd::AnimationState* st = skeleton ? skeleton->AnimationStateOrNull() : nullptr;
    const bool party = Data::TimeToRescueParty().TotalMilliseconds() > 0;
    // Paid on every call while party time remains, so call PlayWin once per rescue.
    if (party) Data::Set(keys::TotalGoldMedal, Data::Get(keys::TotalGoldMedal) + 1);
    if (st) st->SetAnimation(0, party ? "GiveCandy" : "win", false);
    // The one-shot opening gives way to its loop after a fixed delay; party is captured by value
    // so both clips match even if the time runs out between them.
    After(party ? 1.0f : 0.7f, [this, party] {
        if (auto* s = skeleton ? skeleton->AnimationStateOrNull() : nullptr)
            s->SetAnimation(0, party ? "GiveCandy2" : "win 2", true);
    });
    SoundController::PlayOnceStatic(SoundType::RescuePrincess);
    LevelCounters::Achievement("Princess");
    LevelCounters::Quest("Princess");
}
