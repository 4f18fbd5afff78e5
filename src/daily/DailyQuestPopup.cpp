#include "daily/DailyQuestPopup.h"

#include "common/Util.h"
#include "daily/DailyLayout.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "platform/Clock.h"

void DailyQuestPopup::Build(vd::Transform& parent, CoinGeneration* flight) {
    content = &vd::GameObject::Create("Content", &parent)->transform();
    coinGeneration = flight;
    txtNewQuests = DailyLayout::DarkLabel(parent, "NewQuests", {0, -250}, {420, 40}, 26, "Quest_txtNewQuests");
}

DailyQuestPopup* DailyQuestPopup::CreatePanel(vd::Transform& parent, CoinGeneration* flight) {
    vd::GameObject* o = vd::GameObject::Create("DailyQuestPanel", &parent);
    auto* panel = o->AddComponent<DailyQuestPopup>();
    panel->Build(o->transform(), flight);
    return panel;
}

Popup* DailyQuestPopup::Create(vd::Transform& parent) {
    DailyLayout::Frame f = DailyLayout::MakeFrame(parent, "DailyQuestPopup", {500, 820}, "Quest_txtTitle");
    auto* popup = f.root->AddComponent<DailyQuestPopup>();
    DailyLayout::Attach(*popup, f);
    popup->ownWindow_ = true;
    vd::GameObject* coins = DailyLayout::CoinCounter(f.root->transform(), {150, -366});
    CoinGeneration* flight = DailyLayout::Flight(f.root->transform(), "CoinGeneration", coins, 10);
    popup->Build(*f.container, flight);
    flight->transform().SetAsLastSibling();  // the coins fly above the rows
    return popup;
}

void DailyQuestPopup::CountBeforeShowing() {
    if (ResourcesController::DailyQuest) ResourcesController::DailyQuest->IncreaseByType(DailyQuestType::BuySkin, 1);
    if (ResourcesController::Achievement) ResourcesController::Achievement->IncreaseByType(AchievementType::BuySkin, 1);
    if (ResourcesController::DailyQuest) ResourcesController::DailyQuest->Reset();
}

// Old rows are removed and their pointers dropped together, so `items` never keeps rows of an
// earlier set.
void DailyQuestPopup::Init() {
    if (!content) return;
    Util::Clear(*content);
    items.clear();
    if (!ResourcesController::DailyQuest) return;
    int k = 0;
    for (DailyQuestDayItem& quest : ResourcesController::DailyQuest->DailyQuestDayCurrent().DailyQuestDayItems) {
        auto* holder = vd::GameObject::Create("Quest" + std::to_string(k), content);
        auto* item = holder->AddComponent<DailyQuestItem>();
        // The row points at the quest entry itself, so Init must run again if that list is
        // rebuilt.
        item->item = &quest;
        item->popup = this;
        item->row =
            QuestRow::Build(holder->transform(), "Row", {0, 190.0f - 125.0f * k}, [item] { item->OnClickClaim(); });
        items.push_back(item);
        ++k;
    }
}

void DailyQuestPopup::BeforeShow() {
    if (ownWindow_) {
        CountBeforeShowing();
        Init();
    }
    ShowRows();
}

void DailyQuestPopup::ShowRows() {
    for (DailyQuestItem* item : items) item->Reset();
}

void DailyQuestPopup::Update() {
    // The next set comes at the next turn of the game day (the hour of the first start).
    const auto start = Data::ParseDateTime(Data::Get(keys::DateTimeStart));
    auto* label = DailyLayout::Localised(txtNewQuests);
    if (!label) return;
    if (!start) {
        if (txtNewQuests) txtNewQuests->gameObject().SetActive(false);
        return;
    }
    if (txtNewQuests) txtNewQuests->gameObject().SetActive(true);
    label->SetParameter("VALUE", Util::CountdownText(Util::TimeBeforeNextGameDay()));
}
