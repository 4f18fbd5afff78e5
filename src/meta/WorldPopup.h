// The world screen: the current world's land with each castle at the stage the
// player has built, the build button (to the castle screen) and the world
// button (to the world-choice screen). When a castle is built it plays the
// build animation: the hammer over the castle for 2.2 seconds, then the new
// picture with a puff of dust.
#pragma once

#include <vector>

#include "data/WorldType.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/ParticleSystem.h"
#include "ui/Popup.h"

// One world's picture on the world screen.
class World : public vd::Component {
public:
    static constexpr float kHammerSeconds = 2.2f;

    ::WorldType worldType = ::WorldType::Desert;
    std::vector<vd::Image*> castles;  // one per castle slot, in catalogue order
    std::vector<vd::Image*> plots;    // the ground each castle stands on, in the same order
    vd::Image* hammer = nullptr;
    vd::ParticleSystem* smoke = nullptr;
    vd::Image* land = nullptr;  // the world's backdrop

    ::WorldType WorldType() const { return worldType; }
    // Shows every castle at its built stage (hidden when nothing is built) and hides the hammer.
    void Reset();
    // Plays the build animation over castle `castleIndex`.
    void Build(int castleIndex);
    // The build animation is running.
    bool Building() const { return building_; }

private:
    bool building_ = false;
};

class WorldPopup : public Popup {
public:
    std::vector<World*> worlds;  // one per WorldType
    World* worldCurrent = nullptr;
    vd::GameObject* hint = nullptr;  // shown while nothing of the world is built yet

    void AfterInstantiate() override;
    void BeforeShow() override;
    void Reset();
    void Build(int castleIndex);
    void OnClickBuildButton();
    void OnClickWorldPopup();
    void Close() override;
};
