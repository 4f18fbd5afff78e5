// The fight-intro overlay shown when a level's enemy tower comes into view: a
// backdrop and an animated title that grows in, holds, fades out and removes
// the overlay, with a burst of sparks. It carries its own screen canvas, so it
// is drawn over the whole view whatever object it is created under. FireFull is
// the full-screen fire effect of the intro.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Graphics.h"
#include "platform/ParticleSystem.h"
#include "platform/Prefab.h"
#include "platform/SkeletonAnimation.h"

class FighterOverlay : public vd::Component {
public:
    // The overlay's canvas order: above the level's interface, below the screen fade and the popups.
    static constexpr int kSortingOrder = 40;

    vd::Image* image = nullptr;
    vd::SkeletonGraphic* skeletonGraphic = nullptr;
    float duration = 1;
    vd::Ease ease = vd::Ease::OutBack;
    vd::ParticleSystem* particle = nullptr;

    // The overlay's template, registered at `path` for the level flow to create.
    static vd::Prefab Template();
    static void Register(const std::string& path);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
};

// A wall of fire over the whole screen: a still orange wash with flames along its
// foot (Wash), and flame bursts spread over the screen (Fx first, then Flames),
// all started at once; the wash fades out as the flames die down.
class FireFull : public vd::Component {
public:
    vd::ParticleSystem* Fx = nullptr;
    std::vector<vd::ParticleSystem*> Flames;
    vd::Image* Wash = nullptr;
    float duration = 1.2f;  // seconds the wash stays, its last third fading
    void Show();

protected:
    void Update() override;

private:
    float left_ = 0;
};
