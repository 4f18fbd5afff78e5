// Turns a fighter's animation events into its two attack callbacks: the hit
// event (default "OnBullet") and the end event (default "EndAttack") of its
// attack animations. Every fighter carries one beside its animated figure.
#pragma once

#include <functional>
#include <string>

#include "actors/UtilSkeleton.h"
#include "platform/Component.h"
#include "platform/SkeletonAnimation.h"

class AttackEventHandle : public vd::Component {
public:
    std::string onAttack = "OnBullet";
    std::string endAttack = "EndAttack";

    void Initialize(std::function<void()> onAttackAction, std::function<void()> onEndAttackAction);
    void HandleEvent(vd::TrackEntry& entry, const vd::AnimationEvent& e);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    vd::SkeletonAnimation* skeleton_ = nullptr;
    std::function<void()> _onAttackAction, _onEndAttackAction;
    SkeletonSubscription subscription_;
};
