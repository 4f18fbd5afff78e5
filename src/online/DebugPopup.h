// The testers' window, offered on the home screen only in a test build: new
// values for the coins, the level (as the player sees it, from 1) and the
// turkeys, typed on its own number pad. Empty fields change nothing; a field
// that is not a whole number is named and nothing at all is changed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/Popup.h"

// A typed number: its text, shown in a label, and whether the pad types into it.
struct DebugField {
    std::string name;  // for messages ("Coins")
    std::string text;
    vd::Text* label = nullptr;
    vd::GameObject* focus = nullptr;  // the highlight shown while the pad types here
};

class DebugPopup : public Popup {
public:
    DebugField LevelInput, CoinInput, TurkeyInput;
    vd::Text* txtError = nullptr;

    static Popup* Make(vd::Transform& parent);

    // Parses a whole number (a leading minus allowed); nothing for anything else or out of range.
    static std::optional<int> ParseInt(const std::string& text);
    void Focus(DebugField* field);
    // A key of the pad: a digit, "-" or "<" (erase one).
    void Type(const std::string& key);
    void OnClickOK();

protected:
    void BeforeShow() override;

private:
    void Refresh();
    DebugField* focused_ = nullptr;
};
