#include "online/SettingItem.h"

#include "data/Data.h"
#include "ui/SoundController.h"

bool SettingItem::State() const {
    switch (settingType) {
        case SettingType::Vibration: return Data::Get(keys::VibrateState);
        case SettingType::Music: return Data::Get(keys::MusicState);
        case SettingType::Sound: return Data::Get(keys::SoundState);
    }
    return false;
}

void SettingItem::CheckState() { SetState(State()); }

void SettingItem::SetState(bool state) {
    if (on) on->SetActive(state);
    if (off) off->SetActive(!state);
}

void SettingItem::Toggle() {
    const bool now = !State();
    switch (settingType) {
        case SettingType::Vibration: Data::Set(keys::VibrateState, now); break;
        case SettingType::Music:
            Data::Set(keys::MusicState, now);
            if (SoundController* sound = SoundController::Instance()) {
                if (now) sound->PlayBackground(SoundType::BackgroundHome);
                else sound->PauseBackground();
            }
            break;
        case SettingType::Sound: Data::Set(keys::SoundState, now); break;
    }
    CheckState();
}
