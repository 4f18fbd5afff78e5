/*
 * Builds the language window and runs its choice over two pointers: selectLanguage is the
 * previewed entry, currentLanguage the one to keep. Make only creates the objects; CheckLanguage,
 * reached from BeforeShow, collects the entries and sets both pointers to the same one. Choose
 * moves selectLanguage alone, SelectLanguage copies it to currentLanguage, and Back reapplies
 * currentLanguage when the two differ.
 */
#include "online/PopupSelectLanguage.h"

#include "platform/Localization.h"
#include "ui/PopupController.h"
#include "ui/PopupLayout.h"
#include "ui/UiFactory.h"

const vd::LocalizationLanguageSetter* PopupSelectLanguage::Setter(const ToggleButton* entry) {
    return entry ? entry->gameObject().GetComponent<vd::LocalizationLanguageSetter>() : nullptr;
}

void PopupSelectLanguage::Initialize() {
    if (btnOk) btnOk->onClick = [this] { SelectLanguage(); };
    CheckLanguage();
}

void PopupSelectLanguage::CheckLanguage() {
    tgLanguage.clear();
    currentLanguage = nullptr;
    if (!languageGroup) return;
    for (vd::Transform* child : languageGroup->children())
        if (auto* t = child->gameObject().GetComponent<ToggleButton>()) tgLanguage.push_back(t);
    for (ToggleButton* t : tgLanguage) t->SetIsCheck(false);
    // The first entry is ticked as a fallback; the loop below moves the tick when an entry's
    // language is current.
    if (!tgLanguage.empty()) tgLanguage.front()->SetIsCheck(true);
    for (ToggleButton* t : tgLanguage) {
        const auto* s = Setter(t);
        if (s && s->IsCurrent()) {
            for (ToggleButton* other : tgLanguage) other->SetIsCheck(other == t);
            currentLanguage = t;
        }
    }
    if (!currentLanguage && !tgLanguage.empty()) currentLanguage = tgLanguage.front();
    // Equal pointers mean that no preview is pending, so Back applies nothing.
    selectLanguage = currentLanguage;
}

void PopupSelectLanguage::Choose(ToggleButton* entry) {
    if (!entry || entry == selectLanguage) return;
    for (ToggleButton* t : tgLanguage) t->SetIsCheck(t == entry);
    selectLanguage = entry;
    if (const auto* s = Setter(entry)) s->Apply();
}

void PopupSelectLanguage::SelectLanguage() {
    // Must come before Back, which would otherwise see two different entries and undo the choice.
    currentLanguage = selectLanguage;
    if (const auto* s = Setter(currentLanguage)) s->Apply();
    Back();
}

void PopupSelectLanguage::Back() {
    if (currentLanguage != selectLanguage) {
        if (const auto* s = Setter(currentLanguage)) s->Apply();
        selectLanguage = currentLanguage;
    }
    // Close is overridden to call Back, so the base version is named here; a plain Close() would
    // recurse without end.
    Popup::Close();
}

Popup* PopupSelectLanguage::Make(vd::Transform& parent) {
    vd::GameObject* root = vd::GameObject::Create("PopupSelectLanguage", &parent);
    auto* popup = root->AddComponent<PopupSelectLanguage>();
    const std::vector<std::string> languages = vd::Localization::Languages();
    const float rowH = 78;
    // Five languages give a height of 250 + 5 * 78 = 640, so the first row sits at 640 / 2 - 130 =
    // 190 and the fifth at 190 - 4 * 78 = -122.
    const vd::Vec2 frame{440, 250 + rowH * static_cast<float>(languages.size())};
    vd::Transform& c = PopupLayout::Window(*root, *popup, frame, "Language_txtTitle");
    PopupLayout::CloseButton(c, frame, [popup] { popup->Back(); });
    vd::GameObject* group = vd::GameObject::Create("LanguageGroup", &c);
    popup->languageGroup = &group->transform();
    float y = frame.y / 2 - 130;
    for (const std::string& code : languages) {
        ButtonCustom* entry =
            UiFactory::Button(group->transform(), "Language_" + code, {0, y}, {320, 66}, "ButtonBlue", {}, nullptr);
        vd::Text* check = UiFactory::Label(entry->transform(), "Check", {-128, 0}, {50, 50}, 34, {}, "\u2714");
        check->color = {0.55f, 1, 0.4f, 1};
        // Has to sit on the same object as the ToggleButton, because Setter() looks it up there.
        auto* setter = entry->gameObject().AddComponent<vd::LocalizationLanguageSetter>();
        setter->language = code;
        UiFactory::Label(entry->transform(), "Name", {14, 0}, {240, 56}, 30, {}, setter->DisplayName());
        auto* toggle = entry->gameObject().AddComponent<ToggleButton>();
        toggle->bg = &check->gameObject();
        entry->onClick = [popup, toggle] { popup->Choose(toggle); };
        y -= rowH;
    }
    popup->btnOk =
        UiFactory::Button(c, "Ok", {0, -frame.y / 2 + 75}, {220, 80}, "ButtonGreen", "Common_txtOk", nullptr);
    return popup;
}
