// The label that shows the player's level ("Level 12"), numbered from one;
// it refreshes each time its screen is shown.
#pragma once

#include "platform/Component.h"
#include "platform/LocalizationLabel.h"
#include "platform/Signal.h"

class LevelText : public vd::Component {
public:
    vd::LocalizationLabel* level = nullptr;
    // Added to the stored level index: 1 shows the level being played; 0 the one just won
    // (a win has already stored the next level when its screen shows).
    int offset = 1;
    // Writes the level (counted from one) into the label.
    void ChangeLevel();

protected:
    // While shown, the label also follows a restored backup.
    void OnEnable() override;
    void OnDisable() override { restoredLink_.Disconnect(); }
    void Start() override { ChangeLevel(); }  // the label may be given after creation

private:
    vd::Connection restoredLink_;
};
