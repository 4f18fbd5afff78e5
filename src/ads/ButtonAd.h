// Sits beside a rewarded-video button: while the video is being fetched the
// button does not react and a loading indicator shows; once it is there the
// button works again. It follows the hub's reward-requested and
// reward-loaded notices while it lives.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "ui/ButtonCustom.h"

class ButtonAd : public vd::Component {
public:
    ButtonCustom* buttonCustom = nullptr;
    vd::GameObject* loadingImage = nullptr;

    void ShowLoading();
    void HideLoading();

    // A rewarded-video button: its picture, the video icon before its caption (term) and
    // the loading indicator after it, with the ButtonAd that switches them.
    static ButtonCustom* VideoButton(vd::Transform& parent, const std::string& name, vd::Vec2 at, vd::Vec2 size,
                                     const std::string& term, std::function<void()> onClick);

protected:
    void Awake() override;
    void Start() override;
};
