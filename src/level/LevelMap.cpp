/*
 * Runs an installed level's shared business: it introduces towers and units to their level, tracks
 * which visit tower is current, moves the camera and spreads darkness and light to the units.
 * Awake does the introductions, and Start settles whether the player may touch at once. The camera
 * moves raise touchInput with false when they begin and true when they are over, so the flow can
 * hold the player's input without the level knowing the flow.
 */
#include "level/LevelMap.h"

#include "level/RoomTower.h"
#include "level/Tower.h"
#include "level/Unit.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"

LevelMap* LevelMap::Of(const vd::Component& component) {
    return component.gameObject().GetComponentInParent<LevelMap>();
}

// Installing: the towers and every unit learn their level, and the level its hero.
void LevelMap::Awake() {
    CollectTowers();
    for (Unit* u : gameObject().GetComponentsInChildren<Unit>(true)) {
        u->JoinLevel(*this);
        // The first hero found is kept; a further unit of that type does not replace it.
        if (!context_.hero && u->Type() == EUnitType::Hero) context_.hero = u;
    }
}

void LevelMap::CollectTowers() {
    auto homes = gameObject().GetComponentsInChildren<HomeTower>();
    homeTower = homes.empty() ? nullptr : homes.front();
    visitTowers = gameObject().GetComponentsInChildren<VisitTower>();
    if (homeTower) homeTower->level = this;
    for (VisitTower* t : visitTowers) t->level = this;
}

void LevelMap::Start() {
    // Gathered again because towers may have been added or removed since Awake.
    CollectTowers();
    // With no vertical move set and fewer than two visit towers there is no opening move to wait
    // for, so touch is given at once.
    if (DurationMoveCamera == 0 && visitTowers.size() < 2) context_.touchInput.Raise(true);
}

VisitTower* LevelMap::visitTower() const {
    if (indexVisitTower < 0 || indexVisitTower >= static_cast<int>(visitTowers.size())) return nullptr;
    return visitTowers[indexVisitTower];
}

void LevelMap::SetLevelLoaded(int realLevelIndex, int fakeLevelIndex) {
    CurrentRealLevelIndex = realLevelIndex;
    CurrentFakeLevelIndex = fakeLevelIndex;
}

// The current tower is converted before the index advances, since visitTower() reads that index.
// After the last tower the index runs past the end, visitTower() returns null and the camera stays
// where it is.
void LevelMap::ChangeToNewVisitTower() {
    if (VisitTower* t = visitTower()) t->ChangeToHomeTower();
    indexVisitTower += 1;
    MoveToNewVisitTower();
}

void LevelMap::MoveToNewVisitTower() {
    vd::Camera* cam = vd::Camera::main();
    VisitTower* now = visitTower();
    if (!cam || !now || indexVisitTower < 1) return;
    VisitTower* before = visitTowers[indexVisitTower - 1];
    // Halfway between the previous and the new tower: at x 6 and 14 the camera glides to 10.
    const float x = (now->transform().position().x + before->transform().position().x) * 0.5f;
    vd::Tweens::DOMoveX(cam->transform(), x, 2)->SetEase(vd::Ease::Linear);
}

// Starts 5 units below the slot's height, waits a second, then glides to the resting height. With
// a duration of 3, the fighter overlay is raised at 4 seconds and touch returns at 6. An early
// return raises no signal, so touch is left as it was.
void LevelMap::MoveCameraVertical(RoomTower* slot) {
    if (DurationMoveCamera <= 0 || !slot) return;
    vd::Camera* cam = vd::Camera::main();
    if (!cam) return;
    context_.touchInput.Raise(false);
    vd::Transform& ct = cam->transform();
    const vd::Vec3 p = ct.position();
    ct.SetPosition({p.x, slot->transform().position().y - 5, p.z});
    const float restY = context_.cameraRest.y;
    const float duration = DurationMoveCamera;
    auto seq = MakeSequence();
    seq->AppendInterval(1)
        ->Append(vd::Tweens::DOMoveY(ct, restY, duration)->SetEase(vd::Ease::Linear))
        ->AppendCallback([this] {
            context_.fighterOverlay.Raise();
            After(2, [this] { context_.touchInput.Raise(true); });
        });
}

void LevelMap::MoveCameraHorizontal() {
    if (!hasNewVisitTower()) return;
    vd::Camera* cam = vd::Camera::main();
    if (!cam) return;
    context_.touchInput.Raise(false);
    vd::Transform& ct = cam->transform();
    const vd::Vec3 p = ct.position();
    // The view opens midway between the current visit tower and the next, then slides back to the
    // resting x in one second.
    const float mid = (visitTowers[indexVisitTower]->transform().position().x +
                       visitTowers[indexVisitTower + 1]->transform().position().x) *
                      0.5f;
    ct.SetPosition({mid, p.y, p.z});
    const vd::Ref<LevelMap> self = this;  // the camera's move outlives a level cleared meanwhile
    vd::Tweens::DOMoveX(ct, context_.cameraRest.x, 1)->SetEase(vd::Ease::Linear)->OnComplete([self] {
        if (LevelMap* map = self) map->context_.touchInput.Raise(true);
    });
}

void LevelMap::CollectUnits() {
    // A list that is already filled is reused, so the tree is searched only while it is empty.
    if (!Units.empty()) return;
    for (IUnit* u : gameObject().GetComponentsInChildren<IUnit>()) Units.push_back(u);
}

void LevelMap::DarknessRise() {
    CollectUnits();
    for (IUnit* u : Units)
        if (u) u->DarknessRise();
}

void LevelMap::LightReturn() {
    CollectUnits();
    for (IUnit* u : Units)
        if (u) u->LightReturn();
}
