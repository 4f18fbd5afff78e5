// Keeps the power numbers readable when fighters meet: the hero walks up to
// its target and the two numbers, drawn above each figure at the same height,
// would run into each other ("289" for 28 and 9, or "11-10" for 11 beside a
// goblin's -10). Each frame, after the figures have moved, every other number
// in the hero's room that would touch the hero's is moved sideways away from
// it, and the hero's the other way where the room's wall stops the first, so
// that a clear space stands between them; both stay inside the room (never on
// a roof or in the room above). Only where the room is too narrow for both is
// the other number lifted above the hero's. Each goes back to its place when
// they part. A number flying into the hero's (a beaten enemy's) is left alone.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "actors/KeptComponent.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Text.h"

class Player;
class RoomTower;

class FightLabels : public vd::Component {
public:
    // The world rectangle a label's text needs (centre and full size, with a margin that keeps
    // two numbers apart), from its font size, its length and its world scale.
    struct Box {
        vd::Vec2 centre, size;
        bool Overlaps(const Box& o) const;
    };
    static Box BoxOf(const vd::Text& label);
    // The world x-range inside the room's walls that a label box may use.
    static std::pair<float, float> InnerRange(const RoomTower& room);
    // The moved labels, each with its own local place (a few at most).
    using Moved = std::vector<std::pair<vd::Text*, vd::Vec3>>;

protected:
    void LateUpdate() override;

private:
    // Forgets the moved numbers once the hero has no room, and puts the hero's own back.
    void PutBack(vd::Text* mine);

    Moved rest_;
    Moved kept_;                                             // the next frame's list, kept to spare its storage
    std::optional<std::pair<vd::Text*, vd::Vec3>> ownRest_;  // the hero's number, when it was moved
    KeptComponent<Player> hero_;
};
