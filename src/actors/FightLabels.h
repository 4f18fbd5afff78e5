// Keeps the power numbers readable when fighters meet: the hero walks up to
// its target and the two numbers, drawn above each figure at the same height,
// would run into each other ("289" for 28 and 9). Each frame, after the
// figures have moved, every other number in the hero's room that would touch
// the hero's is lifted to stand above it, and goes back to its place when
// they part. A number flying into the hero's (a beaten enemy's) is left alone.
#pragma once

#include <utility>
#include <vector>

#include "actors/KeptComponent.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Text.h"

class Player;

class FightLabels : public vd::Component {
public:
    // The world rectangle a label's text needs (centre and full size, with a margin that keeps
    // two numbers apart), from its font size, its length and its world scale.
    struct Box {
        vd::Vec2 centre, size;
        bool Overlaps(const Box& o) const;
    };
    static Box BoxOf(const vd::Text& label);
    // The lifted labels, each with its own local place (a few at most).
    using Lifted = std::vector<std::pair<vd::Text*, vd::Vec3>>;

protected:
    void LateUpdate() override;

private:
    Lifted rest_;
    Lifted kept_;  // the next frame's list, kept to spare its storage
    KeptComponent<Player> hero_;
};
