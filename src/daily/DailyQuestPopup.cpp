#include "daily/DailyQuestPopup.h"

#include "common/Util.h"
#include "daily/DailyLayout.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "platform/Clock.h"

DailyQuestPopup* DailyQuestPopup::CreatePanel(vd::Transform& parent, CoinGeneration* flight) {
    vd::GameObject* o = vd::GameObject::Create("DailyQuestPanel", &parent);
    auto* panel = o->AddComponent<DailyQuestPopup>();
    panel->content = &vd::GameObject::Create("Content", &o->transform())->transform();
    panel->coinGeneration = flight;
    panel->txtNewQuests =
        DailyLayout::DarkLabel(o->transform(), "NewQuests", {0, -250}, {420, 40}, 26, "Quest_txtNewQuests");
    return panel;
}

void DailyQuestPopup::Init() {
    if (!content) return;
    Util::Clear(*content);
    items.clear();
    if (!ResourcesController::DailyQuest) return;
    int k = 0;
    for (DailyQuestDayItem& quest : ResourcesController::DailyQuest->DailyQuestDayCurrent().DailyQuestDayItems) {
        auto* holder = vd::GameObject::Create("Quest" + std::to_string(k), content);
        auto* item = holder->AddComponent<DailyQuestItem>();
        item->item = &quest;
        item->popup = this;
        item->row =
            QuestRow::Build(holder->transform(), "Row", {0, 190.0f - 125.0f * k}, [item] { item->OnClickClaim(); });
        items.push_back(item);
        ++k;
    }
}

void DailyQuestPopup::BeforeShow() { ShowRows(); }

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
