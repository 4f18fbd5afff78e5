// The gift-code window: the player types a code (shown in capitals); the use
// button works once the text is exactly twelve characters long; the
// catalogue's code, typed exactly, opens the gift-code skin's window, any
// other text shows a warning. A code can be used again; it gives the same
// skin again and nothing else.
#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Text.h"
#include "ui/Popup.h"

struct SkinData;

class GiftcodePopup : public Popup {
public:
    static constexpr int kCodeLength = 12;
    vd::InputField* input = nullptr;
    vd::GameObject* textWarning = nullptr;
    vd::GameObject* useButton = nullptr;
    vd::GameObject* useButtonDeactive = nullptr;  // covers the use button while the code is incomplete
    vd::GameObject* groupButton = nullptr;
    const SkinData* skinGiftcode = nullptr;

    static Popup* Create(vd::Transform& parent);

    void AfterInstantiate() override;
    void BeforeShow() override;
    void BeforeDismiss() override;
    void OnChangeInput();
    void OnClickUseButton();
    // The community page's window, where codes are given out.
    void OnClickFacebookGroupButton();

private:
    std::string wrongText_;  // the code last found wrong, while its warning shows
};
