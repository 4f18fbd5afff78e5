// The language choice: one entry per language the game has a term table for,
// each under its own name. Choosing an entry puts its language in force at
// once, as a preview; OK keeps it, and closing the window any other way goes
// back to the language that was in force when it opened.
#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/LocalizationLanguageSetter.h"
#include "ui/ButtonCustom.h"
#include "ui/Popup.h"
#include "ui/ToggleButton.h"

class PopupSelectLanguage : public Popup {
public:
    ButtonCustom* btnOk = nullptr;
    vd::Transform* languageGroup = nullptr;   // holds one entry per language
    std::vector<ToggleButton*> tgLanguage;    // the entries, found when the window opens
    ToggleButton* selectLanguage = nullptr;   // the entry being previewed
    ToggleButton* currentLanguage = nullptr;  // the entry in force

    static Popup* Make(vd::Transform& parent);

    void Initialize();
    // Collects the entries and marks the one whose language is in force.
    void CheckLanguage();
    // An entry was pressed: it becomes the previewed language.
    void Choose(ToggleButton* entry);
    // OK: the previewed language stays in force.
    void SelectLanguage();
    // Closes; an unconfirmed preview is undone.
    void Back();
    void Close() override { Back(); }

protected:
    void BeforeShow() override { Initialize(); }

private:
    static const vd::LocalizationLanguageSetter* Setter(const ToggleButton* entry);
};
