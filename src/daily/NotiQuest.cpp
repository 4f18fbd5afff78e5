#include "daily/NotiQuest.h"

#include <string>
#include <utility>

#include "daily/AchievementDailyQuestPopup.h"
#include "data/Data.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Tweens.h"
#include "ui/PopupController.h"
#include "ui/UiFactory.h"

void NotiQuest::Init(const DailyQuestDayItem& item) {
    if (icon) icon->sprite = item.Sprite();
    // The term is put together from the name of the type, so each quest type needs a text under a
    // key of this form.
    const std::string term = "DailyQuestItem_txt" + std::string(ToString(item.Type)) + "Type";
    if (title) title->text = vd::Localization::GetTerm(term, {{"VALUE", item.Number()}});
    if (number) number->text = item.Number();
}

void NotiQuest::MoveIn() {
    sequence_ = vd::Tweens::DOLocalMoveX(transform(), static_cast<float>(endValueX), duration)->OnComplete([this] {
        // From here `sequence_` stands for the wait, which MoveOut can then cancel.
        sequence_ = After(delay, [this] { MoveOut(); });
    });
}

void NotiQuest::MoveOut() {
    // A click can come during the slide in or the wait. Ending that step keeps it from calling
    // MoveOut a second time.
    if (sequence_) sequence_->Kill();
    vd::Tweens::Kill(&transform());
    sequence_ = vd::Tweens::DOLocalMoveX(transform(), static_cast<float>(startValueX), duration)->OnComplete([this] {
        vd::GameObject::Destroy(&gameObject());
    });
}

void NotiQuest::OnClick() {
    // The quests window, on its daily-quest tab.
    if (PopupController* pc = PopupController::Instance())
        pc->Show<AchievementDailyQuestPopup>({}, ShowAction::DismissCurrent);
    MoveOut();
}

// The callbacks of the tweens use this object, so they must not outlive it.
void NotiQuest::OnDestroy() {
    if (sequence_) sequence_->Kill();
    vd::Tweens::Kill(&transform());
}

void NotiQuestController::Awake() {
    Listen(DailyQuestResources::QuestNotice, [this](DailyQuestDayItem& quest) {
        Save(&quest);
        // Whether a level is playing is asked after the delay, not when the quest is reported.
        // Without a `levelPlaying` function nothing is shown.
        After(0.1f, [this] {
            if (levelPlaying && levelPlaying()) Show();
        });
    });
}

bool& NotiQuestController::Silenced() {
    static bool silenced = false;
    return silenced;
}

void NotiQuestController::Show() {
    if (Silenced() || !item || Data::Get(keys::CurrentLevel) <= 2 || !notiQuest || !parent) return;
    item->SetIsShownNoti(true);
    NotiQuest* notice = notiQuest(*parent);
    notice->Init(*item);
    notice->MoveIn();
    item = nullptr;
}

NotiQuestController* NotiQuestController::Build(vd::Transform& canvas, std::function<bool()> levelPlaying) {
    vd::GameObject* o = vd::GameObject::Create("NotiQuestController", &canvas);
    // The notices slide along the top edge, measured from the left edge of the view.
    o->transform().SetLocalPosition({-270, 330, 0});
    o->transform().SetAnchors(UiFactory::kTop, UiFactory::kTop);
    o->SetActive(false);
    auto* controller = o->AddComponent<NotiQuestController>();
    controller->parent = &o->transform();
    controller->levelPlaying = std::move(levelPlaying);
    controller->notiQuest = [](vd::Transform& parent) {
        // It slides in from the right and comes to rest right of the level's left column (the
        // Rescue Party button), under the top row's counters, so it never passes over them.
        constexpr int kOutOfView = 810;
        auto* button = UiFactory::Button(parent, "NotiQuest", {kOutOfView, 0}, {420, 96}, "CounterBg", {}, nullptr);
        auto* notice = button->gameObject().AddComponent<NotiQuest>();
        notice->startValueX = kOutOfView;
        notice->endValueX = 315;
        button->onClick = [notice] { notice->OnClick(); };
        vd::Transform& b = button->transform();
        notice->icon = UiFactory::Panel(b, "Icon", {-168, 0}, {68, 68}, "");
        notice->icon->preserveAspect = true;
        notice->icon->raycastTarget = false;
        notice->title = UiFactory::Label(b, "Title", {8, 14}, {270, 40}, 22, {});
        notice->number = UiFactory::Label(b, "Number", {8, -22}, {270, 34}, 26, {});
        notice->number->color = {1, 0.85f, 0.2f, 1};
        UiFactory::Label(b, "Done", {172, 0}, {56, 60}, 40, {}, "\u2714")->color = {0.5f, 1, 0.4f, 1};
        return notice;
    };
    o->SetActive(true);
    return controller;
}
