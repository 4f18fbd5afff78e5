/*
 * Links teleport ends by pair name and carries the hero from one to the other in a chain of
 * callbacks: fade out, move, fade in, fade both ends, search. With a skeleton and canvas groups
 * each of the three fades takes 0.5 s, so the search resumes after 1.5 s; a step without its
 * component runs at once.
 */
#include "actors/ItemTeleport.h"

#include "actors/Player.h"
#include "level/RoomTower.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"

namespace {
// Tweens the figure's colour from what it is to `to` in `duration` seconds.
vd::TweenPtr FadeSkeleton(vd::SkeletonAnimation* s, vd::Color to, float duration) {
    // The starting colour is taken when the fade is created. From white to clear, t = 0.25 gives
    // 0.75 in each channel.
    const vd::Color from = s->skeleton.color;
    return vd::Tweens::To<float>([] { return 0.0f; },
                                 [s, from, to](float t) {
                                     s->skeleton.color =
                                         vd::Color(vd::mathf::Lerp(from.r, to.r, t), vd::mathf::Lerp(from.g, to.g, t),
                                                   vd::mathf::Lerp(from.b, to.b, t), vd::mathf::Lerp(from.a, to.a, t));
                                 },
                                 1.0f, duration)
        ->SetTarget(s);
}

// Walks up from t itself and returns the nearest room, or null when t is null or no ancestor has
// one.
RoomTower* RoomOf(vd::Transform* t) {
    for (; t; t = t->parent())
        if (auto* r = t->gameObject().GetComponent<RoomTower>()) return r;
    return nullptr;
}
}  // namespace

void ItemTeleport::Awake() {
    if (!canvasGroup) canvasGroup = gameObject().GetComponent<vd::CanvasGroup>();
}

void ItemTeleport::Start() {
    // Whichever end starts first links both, so the other returns here. If three ends share a
    // name, the one left over links to an end already taken, which keeps its own partner.
    if (itemTeleport || pair.empty()) return;
    for (ItemTeleport* other : vd::FindObjectsOfType<ItemTeleport>())
        if (other != this && other->pair == pair) {
            itemTeleport = other;
            if (!other->itemTeleport) other->itemTeleport = this;
            return;
        }
}

void ItemTeleport::Collect(IUnit* affectTarget) {
    auto* hero = dynamic_cast<Player*>(affectTarget);
    if (!hero) return;
    if (!itemTeleport) {
        // An end whose partner is gone leads nowhere: it goes dark and the hero searches on.
        SetState(EUnitState::Invalid);
        hero->PlayIdle(true);
        hero->StartSearchingTurn();
        return;
    }
    // The partner is held weakly all the way: if it is gone by the time the hero would
    // arrive, the hero fades back in where it stands and goes on searching there.
    const vd::Ref<ItemTeleport> partnerRef = itemTeleport;
    vd::SkeletonAnimation* s = hero->skeleton;
    vd::GameObject* heroObject = &hero->gameObject();
    auto arrive = [this, hero, partnerRef, s] {
        ItemTeleport* partner = partnerRef;
        if (partner) {
            // The hero is moved under the partner's parent first and then set to the partner's
            // exact world position.
            hero->transform().SetParent(partner->transform().parent(), true);
            hero->transform().SetPosition(partner->transform().position());
        }
        auto leave = [this, hero, partnerRef] {
            hero->PlayIdle(true);
            // The partner is looked up again because the hero's fade-in lies between this step and
            // the arrival, and the partner may have gone in that time.
            ItemTeleport* partner = partnerRef;
            if (!partner) {
                hero->StartSearchingTurn();
                return;
            }
            // Both rooms are found before the ends begin to fade, and the last callback uses these
            // results.
            RoomTower* from = RoomOf(transform().parent());
            RoomTower* to = RoomOf(partner->transform().parent());
            // Fades one end, then makes it Invalid, switches it off and calls `then`, in that
            // order. Without a canvas group all of this happens immediately.
            auto fade = [](ItemTeleport* t, std::function<void()> then) {
                if (!t->canvasGroup) {
                    t->SetState(EUnitState::Invalid);
                    t->gameObject().SetActive(false);
                    then();
                    return;
                }
                vd::Tweens::DOFade(*t->canvasGroup, 0, 0.5f)->OnComplete([t, then] {
                    t->SetState(EUnitState::Invalid);
                    t->gameObject().SetActive(false);
                    then();
                });
            };
            fade(this, [] {});
            // Only the partner's fade carries the follow-up, so the search starts once and not
            // once per end. The hero gets its new room before it searches, so that it looks there
            // and not in the room it left.
            fade(partner, [hero, from, to] {
                if (from) from->UpdateUnitCollection();
                if (to) to->UpdateUnitCollection();
                if (to) hero->SetParentRoom(to);
                hero->StartSearchingTurn();
            });
        };
        if (s) FadeSkeleton(s, vd::Color::White(), 0.5f)->SetLink(&hero->gameObject())->OnComplete(leave);
        else leave();
    };
    if (s) FadeSkeleton(s, vd::Color(0, 0, 0, 0), 0.5f)->SetLink(heroObject)->OnComplete(arrive);
    else arrive();
}
