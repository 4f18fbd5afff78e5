/*
 * A window for typing a level, a coin total and a turkey count on a number pad and storing them
 * directly in Data. Make() builds the window and wires its buttons; a tap on a field calls
 * Focus(), and the pad's keys go to Type(), which edits whichever field focused_ points to. Both
 * end in Refresh(), which copies the texts to the labels. Nothing is stored until OnClickOK() has
 * accepted all the fields.
 */
#include "online/DebugPopup.h"

#include <charconv>

#include "data/Constants.h"
#include "data/Data.h"
#include "data/EventController.h"
#include "platform/Localization.h"
#include "ui/PopupLayout.h"
#include "ui/UiFactory.h"

// std::from_chars takes no blanks or "+" and reports overflow as an error. It stops at the "a" of
// "12a" without failing, so the end position is compared as well.
std::optional<int> DebugPopup::ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return value;
}

// Clears what was typed last time so that it cannot be stored by accident. Focus() comes last
// because its Refresh() draws the emptied fields.
void DebugPopup::BeforeShow() {
    for (DebugField* f : {&LevelInput, &CoinInput, &TurkeyInput}) f->text.clear();
    if (txtError) txtError->text.clear();
    Focus(&CoinInput);
}

void DebugPopup::Focus(DebugField* field) {
    focused_ = field;
    Refresh();
}

void DebugPopup::Type(const std::string& key) {
    if (!focused_) return;
    std::string& t = focused_->text;
    if (key == "<") {
        // Backspace on an empty field does nothing.
        if (!t.empty()) t.pop_back();
    } else if (t.size() < 12) {
        // Twelve characters leave room for the longest int, "-2147483648". Text such as "5-" can
        // be typed and is refused only on OK.
        t += key;
    }
    Refresh();
}

void DebugPopup::Refresh() {
    for (DebugField* f : {&LevelInput, &CoinInput, &TurkeyInput}) {
        if (f->label) f->label->text = f->text;
        // At most one underline is lit, the focused field's.
        if (f->focus) f->focus->SetActive(f == focused_);
    }
}

void DebugPopup::OnClickOK() {
    // Every field is checked before anything is stored.
    std::optional<int> level, coins, turkeys;
    for (auto [field, out] :
         {std::pair{&LevelInput, &level}, std::pair{&CoinInput, &coins}, std::pair{&TurkeyInput, &turkeys}}) {
        // An empty field means leave the value alone: its optional stays unset and the matching
        // write is skipped.
        if (field->text.empty()) continue;
        *out = ParseInt(field->text);
        // Tests whether a number was parsed, so a typed 0 is accepted.
        if (!*out) {
            if (txtError)
                txtError->text = vd::Localization::GetTerm(
                    "Debug_txtNotANumber", {{"FIELD", vd::Localization::GetTerm(field->name)}, {"VALUE", field->text}});
            return;
        }
    }
    // Checked before the first write, so a bad level does not leave the coins already changed.
    if (level && *level < 1) {
        if (txtError) txtError->text = vd::Localization::GetTerm("Debug_txtLevelFromOne");
        return;
    }
    if (coins) Data::Set(keys::CoinTotal, *coins);
    // The player counts levels from 1 and the stored value from 0: typing 5 stores 4.
    if (level) Data::Set(keys::CurrentLevel, *level - 1);
    if (turkeys) {
        // The event's turkey counters, committed and shown.
        Data::SetInt(keys::TotalTurkey.name, *turkeys);
        // Raised after its counter is stored, so a listener that reads Data gets the new number.
        EventController::TurkeyTotalChanged.Raise();
        Data::SetInt(keys::TotalTurkeyText.name, *turkeys);
        EventController::TurkeyTotalTextChanged.Raise();
    }
    Close();
}

Popup* DebugPopup::Make(vd::Transform& parent) {
    vd::GameObject* root = vd::GameObject::Create("DebugPopup", &parent);
    auto* popup = root->AddComponent<DebugPopup>();
    const vd::Vec2 frame{480, 760};
    vd::Transform& c = PopupLayout::Window(*root, *popup, frame, "Debug_txtTitle");
    PopupLayout::CloseButton(c, frame, [popup] { popup->Close(); });
    float y = 250;
    for (auto [field, name, term] : {std::tuple{&popup->CoinInput, "Coins", "Debug_txtCoins"},
                                     std::tuple{&popup->LevelInput, "Level", "Debug_txtLevel"},
                                     std::tuple{&popup->TurkeyInput, "Turkeys", "Debug_txtTurkeys"}}) {
        // Holds the text's key, not the text; the error message translates it when needed.
        field->name = term;
        PopupLayout::Message(c, std::string(name) + "Name", {-120, y}, {170, 50}, 26, term)->bold = true;
        ButtonCustom* box = UiFactory::Button(c, std::string(name) + "Input", {90, y}, {220, 58}, "", {}, nullptr);
        box->gameObject().GetComponent<vd::Image>()->color = {1, 1, 1, 0.9f};
        vd::Image* focus = UiFactory::Panel(box->transform(), "Focus", {0, -27}, {220, 5}, "", {0.95f, 0.55f, 0.1f, 1});
        // Lets a tap on the underline reach the field's button.
        focus->raycastTarget = false;
        field->focus = &focus->gameObject();
        field->label = PopupLayout::Message(box->transform(), "Text", {0, 0}, {200, 50}, 30, {});
        // The copy in the capture is needed because C++17 lambdas cannot capture a structured
        // binding directly.
        box->onClick = [popup, field = field] { popup->Focus(field); };
        y -= 75;
    }
    // The number pad.
    const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "0", "<"};
    for (int i = 0; i < 12; ++i) {
        // Three columns by integer division: "5" has index 4, so column 1 and row 1, which puts it
        // at x 0, y -60.
        const float x = -110 + 110 * static_cast<float>(i % 3), ky = 10 - 70 * static_cast<float>(i / 3);
        const std::string key = keys[i];
        ButtonCustom* b =
            UiFactory::Button(c, "Key" + key, {x, ky}, {96, 60}, "ButtonBlue", {}, [popup, key] { popup->Type(key); });
        // Only the label shows the erase symbol; the key sent to Type() stays "<".
        UiFactory::Label(b->transform(), "Text", {0, 0}, {90, 56}, 30, {}, key == "<" ? "\u232B" : key);
    }
    popup->txtError = UiFactory::Label(c, "Error", {0, -285}, {420, 40}, 20, {});
    popup->txtError->color = {0.85f, 0.1f, 0.1f, 1};
    popup->txtError->outlineWidth = 0;
    UiFactory::Button(c, "Ok", {0, -335}, {220, 70}, "ButtonGreen", "Common_txtOk", [popup] { popup->OnClickOK(); });
    return popup;
}
