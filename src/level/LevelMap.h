// The root of an installed level: its win condition, the opening camera move,
// the hero's tower and the enemy towers in the order the hero clears them, and
// the level indices it was loaded for. It carries the level's context (what
// the level flow and the level share, and the signals between them) and its
// room picker, and hands itself to its towers and units when it is installed.
// It switches to the next enemy tower and runs the opening camera moves.
#pragma once

#include <string>
#include <vector>

#include "level/IUnit.h"
#include "level/LevelContext.h"
#include "level/LevelTypes.h"
#include "level/RoomPicker.h"
#include "platform/Component.h"

class HomeTower;
class VisitTower;
class RoomTower;

class LevelMap : public vd::Component {
public:
    ELevelCondition condition = ELevelCondition::KillAll;
    float DurationMoveCamera = 0;
    std::string tutorial = "none";  // the in-level tutorial the level asks for
    HomeTower* homeTower = nullptr;
    std::vector<VisitTower*> visitTowers;
    int indexVisitTower = 0;
    int CurrentRealLevelIndex = -1;
    int CurrentFakeLevelIndex = -1;
    std::vector<IUnit*> Units;

    // The level a component belongs to (the LevelMap above it), or nullptr.
    static LevelMap* Of(const vd::Component& component);
    LevelContext& Context() { return context_; }
    RoomPicker& Picker() { return picker_; }

    VisitTower* visitTower() const;
    bool hasNewVisitTower() const { return indexVisitTower + 1 < static_cast<int>(visitTowers.size()); }
    void SetLevelLoaded(int realLevelIndex, int fakeLevelIndex);
    void ChangeToNewVisitTower();
    void MoveToNewVisitTower();
    void MoveCameraVertical(RoomTower* slot);
    void MoveCameraHorizontal();
    void DarknessRise();
    void LightReturn();

protected:
    void Awake() override;
    void Start() override;

private:
    void CollectTowers();
    void CollectUnits();

    LevelContext context_;
    RoomPicker picker_{*this};
};
