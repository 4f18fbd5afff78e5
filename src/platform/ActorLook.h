// How an actor (the hero, the princess, an enemy, an animated item) looks right
// now: its art, the skin and worn attachments, the animation it plays and how
// long it has played it. The actor's animation logic calls Play; the window
// layer turns the animation name and time into visible motion of the figure
// (breathing idle, bobbing run, lunging attack, falling death, jumping win...)
// and draws the attachments over it. Headless runs keep it as data only.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace vd {

class ActorLook : public Component {
public:
    std::string sprite;                    // base art name, e.g. "EnemyBear"
    std::string skin;                      // drawn as "<sprite>_<skin>" when that art exists
    std::vector<std::string> attachments;  // weapon and gear art worn over the figure, in order
    // Art worn over the attachments that the figure's skeleton does not manage (a skin's head
    // ornament): the skeleton dresses `attachments` from its skin every frame, never these.
    std::vector<std::string> ornaments;
    std::string animation = "Idle";
    bool loop = true;
    float time = 0;      // seconds since the animation started (scaled time)
    float duration = 1;  // length of one play of the animation, seconds
    Color color = Color::White();
    bool flipX = false;
    Vec2 size{0, 0};  // drawn size in local units; 0 uses the art's own size
    Vec2 feet{0, 0};  // where the bottom middle of the figure is drawn, from the object's origin

    // Starts an animation from its beginning.
    void Play(const std::string& name, bool looped, float seconds = 1);
    // Progress of the current play, 0 to 1 (wraps when looped, holds at 1 otherwise).
    float Progress() const;

protected:
    void Update() override;
};

}  // namespace vd
