// Playing a particle effect held as a child object: switch it on and restart it.
#pragma once

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"

inline void PlayEffect(vd::GameObject* fx) {
    if (!fx) return;
    fx->SetActive(true);
    if (auto* ps = fx->GetComponent<vd::ParticleSystem>()) {
        ps->Stop();
        ps->Play();
    }
}
