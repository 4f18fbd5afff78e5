#include "daily/GiftcodePopup.h"

#include "daily/DailyLayout.h"
#include "daily/GiftcodeGiftPopup.h"
#include "data/ResourcesController.h"
#include "online/FacebookPopup.h"
#include "ui/PopupController.h"
#include "ui/UiFactory.h"

namespace {
// Capitals for the ASCII letters; other characters are kept as typed.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
// Characters, not bytes.
int Length(const std::string& text) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out. An accented e is the two
    // bytes C3 A9: A9 & C0 is 80, so the pair counts as one character.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

Popup* GiftcodePopup::Create(vd::Transform& parent) {
    DailyLayout::Frame f = DailyLayout::MakeFrame(parent, "GiftcodePopup", {470, 590}, "Giftcode_txtTitle");
    auto* popup = f.root->AddComponent<GiftcodePopup>();
    DailyLayout::Attach(*popup, f);
    vd::Transform& c = *f.container;
    vd::Image* gift = UiFactory::Panel(c, "Gift", {0, 160}, {110, 110}, "IconGift");
    gift->preserveAspect = true;
    DailyLayout::DarkLabel(c, "Hint", {0, 75}, {420, 40}, 24, "Giftcode_txtHint");
    vd::Image* box = UiFactory::Panel(c, "Input", {0, 5}, {400, 80}, "InputBox");
    vd::Text* typed = DailyLayout::DarkLabel(box->transform(), "Text", {0, 0}, {380, 70}, 36, {});
    popup->input = box->gameObject().AddComponent<vd::InputField>();
    popup->input->textComponent = typed;
    popup->input->characterLimit = 20;
    popup->input->textColor = {0.2f, 0.13f, 0.09f, 1};
    popup->input->placeholderColor = {0.2f, 0.13f, 0.09f, 0.4f};
    popup->input->onValueChanged = [popup](const std::string&) { popup->OnChangeInput(); };
    vd::Text* warning = UiFactory::Label(c, "Warning", {0, -62}, {420, 40}, 24, "Giftcode_txtWrong");
    warning->color = {0.9f, 0.2f, 0.15f, 1};
    warning->outlineWidth = 0;
    popup->textWarning = &warning->gameObject();
    popup->useButton = &UiFactory::Button(c, "Use", {0, -140}, {280, 92}, "ButtonGreen", "Giftcode_txtUse", [popup] {
                            popup->OnClickUseButton();
                        })->gameObject();
    // The cover has the place and size of the use button and repeats its caption, so hiding it
    // looks like the button changing colour.
    vd::Image* cover = UiFactory::Panel(c, "UseDeactive", {0, -140}, {280, 92}, "ButtonGrey");
    UiFactory::Label(cover->transform(), "Text", {0, 0}, {280, 92}, 38, "Giftcode_txtUse");
    popup->useButtonDeactive = &cover->gameObject();
    popup->groupButton =
        &UiFactory::Button(c, "Group", {0, -232}, {240, 56}, "ButtonBlue", "Giftcode_txtGroup", [popup] {
             popup->OnClickFacebookGroupButton();
         })->gameObject();
    return popup;
}

void GiftcodePopup::AfterInstantiate() {
    skinGiftcode = ResourcesController::Hero ? ResourcesController::Hero->SkinGiftcode() : nullptr;
}

void GiftcodePopup::BeforeShow() {
    // Tries the lookup again if it found no skin when the window was made.
    if (!skinGiftcode) AfterInstantiate();
    if (input) {
        input->placeholder = "XXXXXXXXXXXX";
        input->SetText("");
        input->Focus();  // the keyboard goes to the code at once
    }
    if (textWarning) textWarning->SetActive(false);
    // Called directly so that the cover is right even if clearing the text reported no change.
    OnChangeInput();
}

void GiftcodePopup::BeforeDismiss() {
    if (input && input->focused()) vd::InputField::Unfocus();
}

void GiftcodePopup::OnChangeInput() {
    if (!input) return;
    const std::string upper = Upper(input->text());
    if (upper != input->text()) input->SetText(upper);  // calls back once more with the same text
    const bool complete = Length(input->text()) == kCodeLength;
    // The grey cover stands in for the button until the code is complete: never both on screen.
    if (useButtonDeactive) useButtonDeactive->SetActive(!complete);
    if (useButton) useButton->SetActive(complete);
    // A code being typed again is no longer the one found wrong.
    if (textWarning && input->text() != wrongText_) textWarning->SetActive(false);
}

void GiftcodePopup::OnClickUseButton() {
    if (!input || Length(input->text()) != kCodeLength) return;
    // Every gift-code skin of the catalogue has its own code; the window gives the one typed.
    const SkinData* granted =
        ResourcesController::Hero ? ResourcesController::Hero->SkinForGiftcode(input->text()) : nullptr;
    if (granted) {
        if (PopupController* pc = PopupController::Instance())
            pc->Show<GiftcodeGiftPopup>(granted, ShowAction::DoNothing);
        Close();
        return;
    }
    wrongText_ = input->text();
    if (textWarning) textWarning->SetActive(true);
}

void GiftcodePopup::OnClickFacebookGroupButton() {
    if (PopupController* pc = PopupController::Instance()) pc->Show<FacebookPopup>({}, ShowAction::DoNothing);
    Close();
}
