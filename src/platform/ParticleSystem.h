// A particle effect as data: whether it plays, how often it was started, its
// start colour and the art it emits. The window layer draws a burst while it
// plays; headless runs keep the record (tests read PlayCount).
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace vd {

class GameObject;

class ParticleSystem : public Component {
public:
    std::string sprite;  // the art of one particle
    Color startColor = Color::White();
    float duration = 1;  // seconds one play lasts
    void Play();
    void Stop();
    // Plays an effect held as a child object: switches the object on and restarts its particles
    // and those of its active children (sub-emitters).
    static void PlayOn(GameObject* effect);
    bool isPlaying() const { return playing_; }
    int PlayCount() const { return plays_; }
    float time() const { return time_; }

protected:
    void Update() override;

private:
    bool playing_ = false;
    int plays_ = 0;
    float time_ = 0;
};

}  // namespace vd
