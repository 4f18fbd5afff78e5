// The hero or the princess as an interface figure (loading and home screens),
// wearing the player's current skin and breathing in its idle animation, and
// following the skin when the player changes it.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Transform.h"

class CurrentSkinFigure : public vd::Component {
public:
    bool princess = false;
    vd::SkeletonAnimation* skeleton = nullptr;
    // Puts on the skin the player wears now.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
};

// `who` is "Hero" or "Princess"; the figure fits `size`, its centre at `at`.
CurrentSkinFigure* UiFigure(vd::Transform& parent, const std::string& who, vd::Vec2 at, vd::Vec2 size);
