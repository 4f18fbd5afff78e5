// Sits beside a rewarded-video button: while the video is being fetched the
// button does not react and a loading indicator shows; once it is there the
// button works again. It follows the hub's reward-requested and
// reward-loaded notices while it lives.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "ui/ButtonCustom.h"

class ButtonAd : public vd::Component {
public:
    ButtonCustom* buttonCustom = nullptr;
    vd::GameObject* loadingImage = nullptr;

    void ShowLoading();
    void HideLoading();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
