// One switch of the settings window (sound, music or vibration): shows its
// "on" or "off" look from the stored state and flips that state when pressed.
// Turning music on starts the home music at once; turning it off pauses the
// music playing.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"

enum class SettingType : int32_t { Vibration = 0, Music = 1, Sound = 2 };

class SettingItem : public vd::Component {
public:
    SettingType settingType = SettingType::Sound;
    vd::GameObject* on = nullptr;
    vd::GameObject* off = nullptr;

    // Reads the stored state and shows its look.
    void CheckState();
    // Inverts the stored state.
    void Toggle();
    void SetState(bool state);
    // The stored state of this switch.
    bool State() const;

protected:
    void Start() override { CheckState(); }
    void OnEnable() override { CheckState(); }
};
