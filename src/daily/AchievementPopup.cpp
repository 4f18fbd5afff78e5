#include "daily/AchievementPopup.h"

#include <algorithm>
#include <string>

#include "common/Util.h"
#include "daily/AchievementGiftPopup.h"
#include "daily/DailyLayout.h"
#include "daily/DailyQuestPopup.h"
#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "platform/Tweens.h"
#include "ui/NotificationPopup.h"
#include "ui/PopupController.h"
#include "ui/UiFactory.h"

using UiFactory::Button;
using UiFactory::Label;
using UiFactory::Panel;

AchievementPopup* AchievementPopup::CreatePanel(vd::Transform& parent, CoinGeneration* flight) {
    vd::GameObject* o = vd::GameObject::Create("AchievementPanel", &parent);
    auto* panel = o->AddComponent<AchievementPopup>();
    panel->Build(o->transform(), flight);
    return panel;
}

Popup* AchievementPopup::Create(vd::Transform& parent) {
    DailyLayout::Frame f = DailyLayout::MakeFrame(parent, "AchievementPopup", {500, 820}, "Quest_txtAchievementTab");
    auto* popup = f.root->AddComponent<AchievementPopup>();
    DailyLayout::Attach(*popup, f);
    popup->ownWindow_ = true;
    vd::GameObject* coins = DailyLayout::CoinCounter(f.root->transform(), {150, -366});
    CoinGeneration* flight = DailyLayout::Flight(f.root->transform(), "CoinGeneration", coins, 10);
    popup->Build(*f.container, flight);
    flight->transform().SetAsLastSibling();  // the coins fly above the rows
    return popup;
}

void AchievementPopup::Build(vd::Transform& t, CoinGeneration* flight) {
    AchievementPopup* panel = this;
    panel->coinGeneration = flight;
    // The ladder: the bar of claimed achievements and the skins along it.
    Panel(t, "LadderBar", {0, 190}, {420, 36}, "ProgressBarBg");
    panel->progress = Panel(t, "LadderFill", {0, 190}, {412, 28}, "ProgressBarFill");
    panel->txtProgress = Label(t, "LadderText", {0, 190}, {300, 32}, 22, "Achievement_txtProgress");
    const size_t steps =
        ResourcesController::Achievement ? ResourcesController::Achievement->AchievementTargetDatas.size() : 0;
    const auto skins =
        ResourcesController::Hero ? ResourcesController::Hero->SkinAchievements() : std::vector<const SkinData*>{};
    for (size_t i = 0; i < steps; ++i) {
        const float x = -200.0f + 400.0f * (static_cast<float>(i) + 1) / static_cast<float>(steps);
        vd::Image* pic = Panel(t, "Skin" + std::to_string(i), {x - 18, 245}, {52, 70},
                               i < skins.size() ? "Hero_" + skins[i]->SkinName : "Hero");
        pic->preserveAspect = true;
        panel->targetImages.push_back(pic);
        panel->targetDones.push_back(
            &Panel(t, "Done" + std::to_string(i), {x - 18, 232}, {40, 40}, "IconDone")->gameObject());
    }
    panel->content = &vd::GameObject::Create("Content", &t)->transform();
    Button(t, "Previous", {-150, -320}, {80, 64}, "ButtonBlue", {}, [panel] { panel->ShowPage(panel->page - 1); });
    Label(t.Find("Previous") ? *t.Find("Previous") : t, "Arrow", {0, 0}, {80, 64}, 34, {}, "\u25C0");
    Button(t, "Next", {150, -320}, {80, 64}, "ButtonBlue", {}, [panel] { panel->ShowPage(panel->page + 1); });
    Label(t.Find("Next") ? *t.Find("Next") : t, "Arrow", {0, 0}, {80, 64}, 34, {}, "\u25B6");
    panel->txtPage = DailyLayout::DarkLabel(t, "Page", {0, -320}, {160, 50}, 30, {});
}

void AchievementPopup::Init(Popup* o) {
    owner = o;
    if (!content) return;
    Util::Clear(*content);
    // The rows' objects have just been cleared, so the pointers to them must go too.
    items.clear();
    if (!ResourcesController::Achievement) return;
    int k = 0;
    for (AchievementData& a : ResourcesController::Achievement->AchievementDatas) {
        auto* holder = vd::GameObject::Create("Achievement" + std::to_string(k), content);
        auto* item = holder->AddComponent<AchievementItem>();
        // Points into the resource's own list, which must not move its elements while the rows are
        // in use.
        item->data = &a;
        item->popup = this;
        // Rows of different pages share the same places, slot 0 at y 95 and slot 1 at -17;
        // ShowPage keeps just one page active.
        const int slot = k % kRowsPerPage;
        item->row =
            QuestRow::Build(holder->transform(), "Row", {0, 95.0f - 112.0f * slot}, [item] { item->OnClickClaim(); });
        items.push_back(item);
        ++k;
    }
    // Open on the first page with something to claim.
    page = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->data->HasNoti()) {
            page = static_cast<int>(i) / kRowsPerPage;
            break;
        }
}

void AchievementPopup::BeforeShow() {
    if (ownWindow_) {
        DailyQuestPopup::CountBeforeShowing();
        Init(this);
    }
    ShowRows();
    if (ownWindow_) UpdateProgress(false);
}

// Fills the rows of every page, hidden ones too, so turning a page needs no refresh.
void AchievementPopup::ShowRows() {
    for (AchievementItem* item : items) item->Reset();
    ShowPage(page);
}

int AchievementPopup::PageCount() const {
    // Rounds up, so a partly filled last page counts. The minimum of 1 keeps the clamp range in
    // ShowPage valid when the list is empty.
    return std::max(1, (static_cast<int>(items.size()) + kRowsPerPage - 1) / kRowsPerPage);
}

void AchievementPopup::ShowPage(int p) {
    page = std::clamp(p, 0, PageCount() - 1);
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->gameObject().SetActive(static_cast<int>(i) / kRowsPerPage == page);
    if (txtPage) txtPage->text = std::to_string(page + 1) + "/" + std::to_string(PageCount());
}

// Pass true after a claim: only then is the ladder gift checked, once the bar has finished moving.
// With false the bar jumps to its value and no gift opens.
void AchievementPopup::UpdateProgress(bool hasAnimation) {
    const AchievementResources* res = ResourcesController::Achievement;
    if (!res) return;
    const int claimed = static_cast<int>(res->GetDatasIsClaimed().size());
    const int total = static_cast<int>(res->AchievementDatas.size());
    if (auto* label = DailyLayout::Localised(txtProgress))
        label->SetParameter("VALUE", std::to_string(claimed) + "/" + std::to_string(total));
    // With 3 of 12 claimed the bar stands at 0.25; an empty list gives 0 instead of a division by
    // zero.
    const float fill = total > 0 ? static_cast<float>(claimed) / static_cast<float>(total) : 0.0f;
    if (progress) {
        if (hasAnimation)
            vd::Tweens::DOFillAmount(*progress, fill, 0.3f)
                ->SetUpdate(true)
                ->SetLink(&gameObject())
                ->OnComplete([this, claimed] { CheckLadderGift(claimed); });
        else progress->fillAmount = fill;
    } else if (hasAnimation) {
        // Without a bar there is no tween to wait for, so the gift is checked right away.
        CheckLadderGift(claimed);
    }
    for (size_t i = 0; i < res->AchievementTargetDatas.size(); ++i) {
        const bool given = res->AchievementTargetDatas[i].IsClaimed();
        if (i < targetImages.size()) targetImages[i]->color = given ? vd::Color{1, 1, 1, 0.55f} : vd::Color::White();
        if (i < targetDones.size()) targetDones[i]->SetActive(given);
    }
}

void AchievementPopup::CheckLadderGift(int claimed) {
    const AchievementResources* res = ResourcesController::Achievement;
    if (!res) return;
    if (!res->GivePrincessSkins().empty()) {
        EventController::SkinPopupReseted.Raise();
        if (PopupController* pc = PopupController::Instance())
            pc->Show<NotificationPopup>(std::string("AchievementGift_txtPrincess"), ShowAction::DoNothing);
    }
    // The first step reached and not yet given: a step passed by two quick claims is not lost.
    for (size_t i = 0; i < res->AchievementTargetDatas.size(); ++i) {
        const AchievementTargetData& step = res->AchievementTargetDatas[i];
        if (step.Number > claimed || step.IsClaimed()) continue;
        if (PopupController* pc = PopupController::Instance())
            pc->Show<AchievementGiftPopup>(static_cast<int>(i), ShowAction::DoNothing);
        if (owner) owner->Close();
        return;
    }
}
