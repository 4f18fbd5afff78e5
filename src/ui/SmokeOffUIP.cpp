#include "ui/SmokeOffUIP.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

void SmokeOffUIP::Start() {
    After(kDelay, [this] {
        if (vd::Transform* child = transform().Find(kRendererName)) child->gameObject().SetActive(false);
    });
}
