// The notice that a newer version of the game is in the store: a description,
// a "don't show again" check box and a button that opens the store page.
#pragma once

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/Popup.h"

class NewUpdatePopup : public Popup {
public:
    vd::GameObject* checkIcon = nullptr;  // the tick, shown while the notice may come again
    vd::Text* description = nullptr;

    static Popup* Make(vd::Transform& parent);

    void CheckIcon();
    // Inverts "don't show again" and shows the tick accordingly.
    void OnClickCheckButton();
    void OnClickUpdateButton();

protected:
    void BeforeShow() override { CheckIcon(); }
};
