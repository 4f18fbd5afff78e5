/*
 * Keeps one static pointer to the field that has the keyboard; the static key functions act on it
 * and do nothing while it is null. TypeText and Backspace build a whole new string and pass it
 * through SetText, so filtering, the limit, the label and onValueChanged are handled in one place.
 */
#include "platform/InputField.h"

namespace vd {
namespace {
InputField*& FocusedField() {
    static InputField* field = nullptr;
    return field;
}
}  // namespace

void InputField::SetText(const std::string& value) {
    std::string kept;
    int count = 0;
    for (size_t i = 0; i < value.size();) {
        const unsigned char c = value[i];
        // The lead byte gives the length: 0xC3 >> 5 is 6, so "é" takes 2 bytes. A stray
        // continuation byte counts as 1 and is dropped by the test below.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        const bool control = c < 0x20 || c == 0x7F;
        if (!control && (c < 0x80 || (c & 0xC0) == 0xC0) && i + len <= value.size()) {
            if (count >= characterLimit) break;
            kept += value.substr(i, len);
            ++count;
        }
        i += len;
    }
    // Typing at the limit ends here: the label is redrawn, but onValueChanged is not called.
    if (kept == text_) return Refresh();
    text_ = kept;
    Refresh();
    if (onValueChanged) onValueChanged(text_);
}

void InputField::Focus() {
    InputField* before = FocusedField();
    FocusedField() = this;
    if (before && before != this) before->Refresh();
    Refresh();
}

InputField* InputField::Focused() { return FocusedField(); }

void InputField::TypeText(const std::string& utf8) {
    if (InputField* f = FocusedField()) f->SetText(f->text_ + utf8);
}

void InputField::Backspace() {
    InputField* f = FocusedField();
    if (!f || f->text_.empty()) return;
    std::string t = f->text_;
    // Steps back to the lead byte so that a whole character goes: in "aé" (61 C3 A9) the index
    // moves from 2 to 1 and "a" remains.
    size_t i = t.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
    t.erase(i);
    f->SetText(t);
}

void InputField::Submit() {
    if (InputField* f = FocusedField(); f && f->onSubmit) f->onSubmit();
}

void InputField::Unfocus() {
    InputField* f = FocusedField();
    // Cleared before the refresh, which reads the pointer to decide on the caret.
    FocusedField() = nullptr;
    if (f) f->Refresh();
}

void InputField::OnPointerDown(const PointerEventData&) { Focus(); }

void InputField::OnDisable() {
    if (FocusedField() == this) FocusedField() = nullptr;
}

// Otherwise the static key functions would keep a pointer to a destroyed field.
void InputField::OnDestroy() {
    if (FocusedField() == this) FocusedField() = nullptr;
}

void InputField::Refresh() {
    if (!textComponent) return;
    const bool hasKeyboard = FocusedField() == this;
    if (text_.empty()) {
        // The hint stays until something is typed, after the caret once the field has the keyboard.
        textComponent->text = (hasKeyboard ? "|" : "") + placeholder;
        textComponent->color = placeholderColor;
    } else {
        textComponent->text = text_ + (hasKeyboard ? "|" : "");
        textComponent->color = textColor;
    }
}

}  // namespace vd
