// A one-line text input of the interface (the leaderboard name, a gift code).
// A press on it gives it the keyboard; typed text arrives through TypeText and
// Backspace, which the window calls from its keyboard events and tests call
// directly. The field shows its text, or its placeholder while empty, in its
// Text label, with a caret while it has the keyboard. It keeps at most
// `characterLimit` characters (UTF-8 aware) and drops control characters.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/PointerInput.h"
#include "platform/Text.h"

namespace vd {

class InputField : public Component, public IPointerDownHandler {
public:
    Text* textComponent = nullptr;
    std::string placeholder;
    Color textColor = Color::White();
    Color placeholderColor{1, 1, 1, 0.55f};
    int characterLimit = 20;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void()> onSubmit;  // the Enter key while the field has the keyboard

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);
    void Focus();
    bool focused() const { return Focused() == this; }

    // The field that has the keyboard, or nullptr.
    static InputField* Focused();
    // Typed text (UTF-8) and the backspace key, for the field that has the keyboard.
    static void TypeText(const std::string& utf8);
    static void Backspace();
    static void Submit();
    static void Unfocus();

    void OnPointerDown(const PointerEventData& e) override;

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh();
    std::string text_;
};

}  // namespace vd
