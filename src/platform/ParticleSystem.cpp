#include "platform/ParticleSystem.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace vd {

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    ++plays_;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::PlayOn(GameObject* effect) {
    if (!effect) return;
    effect->SetActive(true);
    if (auto* ps = effect->GetComponent<ParticleSystem>()) {
        ps->Stop();
        ps->Play();
    }
    // Its sub-emitters (particle systems on its child objects) start with it.
    for (Transform* child : effect->transform().children())
        if (child->gameObject().activeSelf())
            if (auto* sub = child->gameObject().GetComponent<ParticleSystem>()) {
                sub->Stop();
                sub->Play();
            }
}

void ParticleSystem::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime();
    if (time_ >= duration) playing_ = false;
}

}  // namespace vd
