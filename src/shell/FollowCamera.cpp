/*
 * Moves the camera part of the way to its target in each late update and sizes the backdrop to
 * match.
 */
#include "shell/FollowCamera.h"

#include <cmath>

#include "platform/Time.h"

void FollowCamera::Snap() { Apply(1); }

void FollowCamera::LateUpdate() {
    const float dt = vd::Time::deltaTime();
    // The exponential makes the approach independent of frame rate: damping 6 at 1/60 s covers
    // about 0.095 of the remaining distance.
    Apply(damping <= 0 ? 1 : 1 - std::exp(-damping * dt));
}

void FollowCamera::Apply(float t) {
    vd::Camera* cam = camera ? camera : vd::Camera::main();
    if (!cam) return;
    cam->orthographicSize = OrthographicSize;
    if (Follow) {
        const vd::Vec3 want = Follow->position() + m_FollowOffset;
        const vd::Vec3 now = cam->transform().position();
        cam->transform().SetPosition(now + (want - now) * t);
    }
    if (backdrop) {
        const float k = OrthographicSize / backdropSizeAt;
        backdrop->SetLocalScale({k, k, 1});
    }
}
