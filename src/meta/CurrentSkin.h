// Dresses one figure (the hero or the princess, in a level, at home, in a skin
// preview) in the skin the player wears, and keeps it dressed: it listens to
// the worn-skin notices and redresses the figure when the skin changes. For
// the hero it also passes the worn skin to the figure's SubjectSkinChange, so
// that the head ornament follows. A figure that carries worn gear (the hero's
// sword in a level) keeps its gear when the skin changes.
#pragma once

#include <string>

#include "level/LevelTypes.h"
#include "platform/ActorLook.h"
#include "platform/Component.h"
#include "platform/SkeletonAnimation.h"

class SubjectSkinChange;

class CurrentSkin : public vd::Component {
public:
    EUnitType characterType = EUnitType::Hero;  // Hero or Princess
    vd::SkeletonAnimation* skeleton = nullptr;  // default: the figure on this object
    vd::ActorLook* look = nullptr;              // used when the object has no animated figure

    // Puts the worn skin on the figure.
    void ChangeCurrentSkin();
    // Puts the named skin on the figure.
    void ChangeCurrentSkin(const std::string& skinName);

    // Puts `skinName` on a figure, keeping the gear of a combined skin (shared with the previews);
    // with `startIdle` an animated figure given a plain skin starts its idle.
    static void Dress(vd::SkeletonAnimation* skeleton, vd::ActorLook* look, const std::string& skinName,
                      EUnitType characterType, bool startIdle = true);

protected:
    void Start() override;

private:
    SubjectSkinChange* subject_ = nullptr;
};
