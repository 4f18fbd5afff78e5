#include "daily/AchievementDailyQuestPopup.h"

#include "daily/DailyLayout.h"
#include "data/ResourcesController.h"
#include "platform/LocalizationLabel.h"
#include "ui/UiFactory.h"

using UiFactory::Button;
using UiFactory::Label;
using UiFactory::Panel;

Popup* AchievementDailyQuestPopup::Create(vd::Transform& parent) {
    DailyLayout::Frame f = DailyLayout::MakeFrame(parent, "AchievementDailyQuestPopup", {500, 820}, "Quest_txtTitle");
    auto* popup = f.root->AddComponent<AchievementDailyQuestPopup>();
    DailyLayout::Attach(*popup, f);
    vd::Transform& c = *f.container;
    vd::GameObject* coins = DailyLayout::CoinCounter(f.root->transform(), {150, -366});
    // Tabs: a plain tab under each, the selected look over it.
    auto tab = [&](const char* name, float x, const char* term, std::function<void()> click, vd::GameObject*& marker) {
        ButtonCustom* b = Button(c, name, {x, 305}, {210, 70}, "TabOff", {}, std::move(click));
        marker = &Panel(b->transform(), "Selected", {0, 0}, {210, 70}, "TabOn")->gameObject();
        Label(b->transform(), "Text", {0, 0}, {200, 60}, 28, term);
    };
    tab(
        "TabDailyQuest", -110, "Quest_txtDailyTab", [popup] { popup->OnClickDailyQuestButton(); },
        popup->dailyQuestMarker);
    tab(
        "TabAchievement", 110, "Quest_txtAchievementTab", [popup] { popup->OnClickAchievementButton(); },
        popup->achievementMarker);
    CoinGeneration* flight = DailyLayout::Flight(f.root->transform(), "CoinGeneration", coins, 10);
    popup->dailyQuestPopup = DailyQuestPopup::CreatePanel(c, flight);
    popup->achievementPopup = AchievementPopup::CreatePanel(c, flight);
    // The flight flies above the panels.
    flight->transform().SetAsLastSibling();
    return popup;
}

void AchievementDailyQuestPopup::BeforeShow() {
    DailyQuestPopup::CountBeforeShowing();
    achievementPopup->Init(this);
    dailyQuestPopup->Init();
    achievementPopup->BeforeShow();
    dailyQuestPopup->ShowRows();
    achievementPopup->UpdateProgress(false);
    if (data.has_value()) OnClickAchievementButton();
    else OnClickDailyQuestButton();
}

void AchievementDailyQuestPopup::ShowTitle(const std::string& term) {
    if (vd::Transform* t = container ? container->Find("Ribbon/Title") : nullptr)
        if (auto* label = t->gameObject().GetComponent<vd::LocalizationLabel>()) label->SetTerm(term);
}

void AchievementDailyQuestPopup::OnClickDailyQuestButton() {
    ShowTitle("Quest_txtTitle");
    achievementPopup->gameObject().SetActive(false);
    achievementMarker->SetActive(false);
    dailyQuestPopup->gameObject().SetActive(true);
    dailyQuestMarker->SetActive(true);
}

void AchievementDailyQuestPopup::OnClickAchievementButton() {
    // The window is named after what it shows: Trophies on the achievements' tab.
    ShowTitle("Quest_txtAchievementTab");
    dailyQuestPopup->gameObject().SetActive(false);
    dailyQuestMarker->SetActive(false);
    achievementPopup->gameObject().SetActive(true);
    achievementMarker->SetActive(true);
}

// The panel's own active flag is the record of the chosen tab; no separate field has to be kept in
// step.
bool AchievementDailyQuestPopup::showingAchievements() const { return achievementPopup->gameObject().activeSelf(); }
