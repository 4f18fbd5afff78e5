// Playing a particle effect held as a child object: switch it on and restart it.
#pragma once

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"

inline void PlayEffect(vd::GameObject* fx) { vd::ParticleSystem::PlayOn(fx); }
