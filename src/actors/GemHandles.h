// A group of gems in a room: when the hero uses it, its active gems fly into
// the hero one after the other (each a little slower); in a gold level that
// wins. Gems is one gem of the group, resting with physics until it flies.
#pragma once

#include <vector>

#include "actors/Item.h"
#include "platform/Physics2D.h"
#include "platform/Tween.h"

class Gems : public vd::Component {
public:
    // Flies the gem into `parent` in `duration` seconds, then switches it off.
    void CollectByPlayer(vd::Transform* parent, float duration);
    const vd::TweenPtr& tween() const { return _tween; }

protected:
    void Start() override;

private:
    vd::Rigidbody2D* _rigid = nullptr;
    vd::Collider2D* _coll = nullptr;
    vd::TweenPtr _tween;
};

class GemHandles : public Item {
public:
    float duration = 0.5f;
    float durationIncreasePerGem = 0.1f;
    std::vector<Gems*> gems;

    EUnitType Type() const override { return EUnitType::Gem; }
    void Collect(IUnit* affectTarget) override;
    bool Collected() const { return _flagCollectGem; }

protected:
    void Awake() override;

private:
    bool _flagCollectGem = false;
};
