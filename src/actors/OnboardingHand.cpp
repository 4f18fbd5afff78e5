/*
 * Runs the tutorial's endless press-and-drag gesture and keeps its end points and arrows in place.
 * Press and Drag call each other through completion callbacks, so the loop needs no per-frame code
 * and lasts until Stop cuts whichever callback is pending. Two components set positions each
 * frame: one moves an anchor to the hero or to a room, the other stretches the arrows between two
 * anchors. FindParts has to come before SaveArrows, and both before the first Press.
 */
#include "actors/OnboardingHand.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "actors/Effects.h"
#include "actors/Player.h"
#include "level/LevelMap.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Tweens.h"

void HandLoop::FindParts(vd::Transform& root) {
    if (!StartObject) StartObject = root.Find("StartObject");
    if (!EndObject) EndObject = root.Find("EndObject");
    if (vd::Transform* t = root.Find("Hand"); t && !HandObject) {
        HandObject = t->gameObject().GetComponent<vd::SkeletonAnimation>();
        if (vd::Transform* fx = t->Find("FX"); fx && !FX) FX = &fx->gameObject();
    }
    if (vd::Transform* t = root.Find("Arrows"); t && !Arrows)
        Arrows = t->gameObject().GetComponent<vd::RectTransform>();
}

// Call this once, before the first drag: a second call would save the folded size, and Drag would
// then grow the arrows to nothing.
void HandLoop::SaveArrows() {
    if (!Arrows) return;
    sizeDelta = Arrows->sizeDelta;
    Arrows->sizeDelta = {0, 0};
}

void HandLoop::Press() {
    ++presses_;
    vd::AnimationState* st = HandObject ? HandObject->AnimationStateOrNull() : nullptr;
    if (!st) {
        Drag();
        return;
    }
    // Disconnecting first ties one drag to one press. Without a particle system on the effect the
    // delay is 0, and the drag follows without a pause.
    listener_ = st->OnComplete([this](vd::TrackEntry&) {
        listener_.Disconnect();
        PlayEffect(FX);
        const vd::ParticleSystem* ps = FX ? FX->GetComponent<vd::ParticleSystem>() : nullptr;
        sequence = vd::Tweens::DelayedCall(ps ? ps->duration : 0, [this] { Drag(); });
        if (HandObject) sequence->SetLink(&HandObject->gameObject());
    });
    st->SetAnimation(0, HandAnim, false);
}

void HandLoop::Drag() {
    if (!HandObject || !EndObject) return;
    vd::Transform& hand = HandObject->transform();
    if (Arrows) {
        vd::RectTransform* arrows = Arrows;
        Arrows->sizeDelta = {0, 0};
        vd::Tweens::DOSizeDelta(*Arrows, sizeDelta, duration)->SetTarget(arrows)->OnComplete([arrows] {
            arrows->sizeDelta = {0, 0};
        });
    }
    // Hand and arrows share one duration, so the arrows are full length just as the hand arrives.
    // The target set here is the key by which Stop finds and kills the move.
    vd::Tweens::DOMove(hand, EndObject->position(), duration)->SetTarget(&hand)->OnComplete([this, &hand] {
        if (StartObject) hand.SetPosition(StartObject->position());
        Press();
    });
}

void HandLoop::Stop() {
    if (sequence) sequence->Kill();
    sequence.reset();
    if (HandObject) vd::Tweens::Kill(&HandObject->transform());
    listener_.Disconnect();
    if (Arrows) vd::Tweens::Kill(Arrows);
}

void OnboardingHand::Awake() {
    hand.FindParts(transform());
    hand.SaveArrows();
}

void OnboardingHand::Start() {
    started_ = true;
    hand.Press();
}

// The first enabling comes before Start, which makes the first press itself; without the flag two
// loops would run on one hand.
void OnboardingHand::OnEnable() {
    // A hint switched on again starts its gesture over.
    if (started_) hand.Press();
}

void OnboardingHand::OnDisable() { hand.Stop(); }

void TutorialAnchor::Update() {
    if (!level_) level_ = LevelMap::Of(*this);
    LevelMap* map = level_;
    if (!map) return;
    if (target == Target::Hero) {
        if (const Unit* hero = map->Context().hero) transform().SetPosition(hero->transform().position());
        return;
    }
    VisitTower* vt = map ? map->visitTower() : nullptr;
    if (!vt) return;
    // The level's own hint starts a winning order (`levels check` proves it).
    if (hint >= 0 && hint < static_cast<int>(vt->slots.size()) && vt->slots[hint]) {
        transform().SetPosition(vt->slots[hint]->transform().position());
        return;
    }
    // Without one: the room whose strongest enemy is weakest.
    RoomTower* best = nullptr;
    // The strict comparison keeps the first room on a tie: strongest enemies of 12, 7 and 7 choose
    // the second room.
    int bestNumber = INT_MAX;
    for (RoomTower* room : vt->slots) {
        // A room with nobody left would otherwise count as strength 0 and win.
        if (!room->IsRoomHaveUnitNotInvalid()) continue;
        int strongest = 0;
        for (Unit* u : room->units)
            if (u->Type() == EUnitType::Enemy && u->State() == EUnitState::Normal)
                strongest = std::max(strongest, u->Damage());
        if (strongest < bestNumber) {
            bestNumber = strongest;
            best = room;
        }
    }
    if (best) transform().SetPosition(best->transform().position());
}

void ArrowPath::Awake() {
    vd::Transform* parent = transform().parent();
    if (!parent) return;
    if (!from) from = parent->Find("StartObject");
    if (!to) to = parent->Find("EndObject");
}

// Runs after the anchors' Update, so it sees this frame's positions. From (1, 1) to (4, 5) the
// length is 5 and the turn about 53 degrees; with a full length of 6 the x scale is 0.83.
void ArrowPath::LateUpdate() {
    if (!from || !to || fullLength <= 0) return;
    const vd::Vec3 a = from->position(), b = to->position();
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    transform().SetPosition({a.x, a.y, a.z});
    transform().SetRotationZ(std::atan2(dy, dx) * 180.0f / 3.14159265f);
    const vd::Vec3 scale = transform().localScale();
    transform().SetLocalScale({length / fullLength, scale.y, scale.z});
}
