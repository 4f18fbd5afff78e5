// A two-state picture: `bg` shows while the toggle is checked and hides when
// it is not (a chosen language, a switched-on setting).
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

class ToggleButton : public vd::Component {
public:
    vd::GameObject* bg = nullptr;

    bool isCheck() const { return isCheck_; }
    void SetIsCheck(bool value) {
        isCheck_ = value;
        setStateCheck();
    }
    void setStateCheck() {
        if (bg) bg->SetActive(isCheck_);
    }

private:
    bool isCheck_ = false;
};
