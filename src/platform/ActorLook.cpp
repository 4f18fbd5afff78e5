#include "platform/ActorLook.h"

#include <cmath>

#include "platform/Time.h"

namespace vd {

void ActorLook::Play(const std::string& name, bool looped, float seconds) {
    animation = name;
    loop = looped;
    duration = seconds > 0 ? seconds : 1;
    time = 0;
}

float ActorLook::Progress() const {
    const float t = time / duration;
    if (loop) return t - std::floor(t);
    return t < 1 ? t : 1;
}

void ActorLook::Update() { time += Time::deltaTime(); }

}  // namespace vd
