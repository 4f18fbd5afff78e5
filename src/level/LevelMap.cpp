#include "level/LevelMap.h"

#include "flow/GameController.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"

void LevelMap::Awake() { CollectTowers(); }

void LevelMap::CollectTowers() {
    auto homes = gameObject().GetComponentsInChildren<HomeTower>();
    homeTower = homes.empty() ? nullptr : homes.front();
    visitTowers = gameObject().GetComponentsInChildren<VisitTower>();
}

void LevelMap::Start() {
    CollectTowers();
    if (DurationMoveCamera == 0 && visitTowers.size() < 2)
        if (GameController* gc = GameController::Instance()) gc->SetEnableTouchInput(true);
}

VisitTower* LevelMap::visitTower() const {
    if (indexVisitTower < 0 || indexVisitTower >= static_cast<int>(visitTowers.size())) return nullptr;
    return visitTowers[indexVisitTower];
}

void LevelMap::SetLevelLoaded(int realLevelIndex, int fakeLevelIndex) {
    CurrentRealLevelIndex = realLevelIndex;
    CurrentFakeLevelIndex = fakeLevelIndex;
}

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
    const float x = (now->transform().position().x + before->transform().position().x) * 0.5f;
    vd::Tweens::DOMoveX(cam->transform(), x, 2)->SetEase(vd::Ease::Linear);
}

void LevelMap::MoveCameraVertical(RoomTower* slot) {
    if (DurationMoveCamera <= 0 || !slot) return;
    GameController* gc = GameController::Instance();
    vd::Camera* cam = vd::Camera::main();
    if (!gc || !cam) return;
    gc->SetEnableTouchInput(false);
    vd::Transform& ct = cam->transform();
    const vd::Vec3 p = ct.position();
    ct.SetPosition({p.x, slot->transform().position().y - 5, p.z});
    const float restY = gc->positionCameraOrigin.y;
    const float duration = DurationMoveCamera;
    auto seq = vd::Tweens::MakeSequence();
    seq->AppendInterval(1)
        ->Append(vd::Tweens::DOMoveY(ct, restY, duration)->SetEase(vd::Ease::Linear))
        ->AppendCallback([gc] {
            gc->ShowFighterOverlay();
            vd::Tweens::DelayedCall(2, [] {
                if (GameController* g = GameController::Instance()) g->SetEnableTouchInput(true);
            });
        });
    seq->SetLink(&gameObject());
}

void LevelMap::MoveCameraHorizontal() {
    if (!hasNewVisitTower()) return;
    GameController* gc = GameController::Instance();
    vd::Camera* cam = vd::Camera::main();
    if (!gc || !cam) return;
    gc->SetEnableTouchInput(false);
    vd::Transform& ct = cam->transform();
    const vd::Vec3 p = ct.position();
    const float mid = (visitTowers[indexVisitTower]->transform().position().x +
                       visitTowers[indexVisitTower + 1]->transform().position().x) * 0.5f;
    ct.SetPosition({mid, p.y, p.z});
    vd::Tweens::DOMoveX(ct, gc->positionCameraOrigin.x, 1)->SetEase(vd::Ease::Linear)->OnComplete([] {
        if (GameController* g = GameController::Instance()) g->SetEnableTouchInput(true);
    });
}

void LevelMap::ResetSelectVisitTower() {
    if (VisitTower* t = visitTower())
        for (RoomTower* slot : t->slots) slot->UpdateStatusSelectRoom(false, false);
}

void LevelMap::CollectUnits() {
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
