// The intro's camera rig: a virtual camera that keeps the real camera at a
// follow offset from its target (the Transposer), with damping, and carries the
// orthographic size it wants the camera to have. The backdrop under the camera
// is scaled with the size, so the sky still fills the view when it widens.
#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Transform.h"

class FollowCamera : public vd::Component {
public:
    vd::Transform* Follow = nullptr;     // the target, or none to stay put
    vd::Vec3 m_FollowOffset{0, 2, -10};  // camera position minus target position
    float damping = 6;                   // 1/s; 0 snaps to the target
    float OrthographicSize = 7;
    vd::Camera* camera = nullptr;       // the camera driven (the main camera when null)
    vd::Transform* backdrop = nullptr;  // scaled with the size; drawn for backdropSizeAt
    float backdropSizeAt = 10;

    // Puts the camera where it should be at once (the first frame and cuts).
    void Snap();

protected:
    void Start() override { Snap(); }
    void LateUpdate() override;

private:
    void Apply(float t);
};
