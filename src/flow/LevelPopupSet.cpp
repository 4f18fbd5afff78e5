#include "flow/LevelPopupSet.h"

#include "ads/ButtonAd.h"
#include "daily/NotiQuest.h"
#include "daily/ProgressGift.h"
#include "flow/EndScreens.h"
#include "flow/GamePopups.h"
#include "flow/LevelText.h"
#include "meta/WorldPopup.h"
#include "online/RatingPopup.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "ui/CoinTotal.h"
#include "ui/PopupCatalog.h"
#include "ui/UiFactory.h"

namespace {

using UiFactory::Button;
using UiFactory::Label;
using UiFactory::Panel;

// The common frame of an end screen: a dimmed backdrop, the panel the show animation scales,
// the frame with its title ribbon and the level label.
vd::Transform& Frame(vd::GameObject& root, const char* title, int levelOffset = 1) {
    root.AddComponent<vd::RectTransform>()->sizeDelta = vd::Canvas::referenceResolution;
    root.transform().SetAnchors({0, 0}, {1, 1});  // over the whole screen, whatever its shape
    root.AddComponent<vd::Image>()->color = {0, 0, 0, 0.6f};
    vd::GameObject* container = vd::GameObject::Create("Container", &root.transform());
    container->transform().SetAnchors({0, 0}, {1, 1});  // its pieces may keep to the screen's edges
    Panel(container->transform(), "Frame", {0, 0}, {480, 560}, "PopupFrame");
    vd::Image* ribbon = Panel(container->transform(), "Ribbon", {0, 270}, {440, 120}, "PopupRibbon");
    Label(ribbon->transform(), "Title", {0, 8}, {400, 80}, 46, title);
    vd::Text* level = Label(container->transform(), "LevelText", {0, 175}, {400, 60}, 38, "Level_txtLevel");
    auto* levelText = level->gameObject().AddComponent<LevelText>();
    levelText->offset = levelOffset;
    levelText->level = level->gameObject().GetComponent<vd::LocalizationLabel>();
    return container->transform();
}

ButtonCustom* AdButton(vd::Transform& parent, const char* name, vd::Vec2 at, const char* term,
                       std::function<void()> click) {
    return ButtonAd::VideoButton(parent, name, at, {320, 96}, term, std::move(click));
}

Popup* MakeWin(vd::Transform& parent) {
    vd::GameObject* root = vd::GameObject::Create("WinPopup", &parent);
    vd::Transform& c = Frame(*root, "Win_txtTitle", 0);  // names the level just won
    // The click handlers below capture this raw pointer; their buttons are descendants of the
    // popup's own object.
    auto* popup = root->AddComponent<WinPopup>();
    popup->container = &c;
    popup->rewardIcon = &Panel(c, "RewardIcon", {-50, 90}, {64, 64}, "IconCoin")->gameObject();
    popup->txtReward = Label(c, "Reward", {40, 90}, {160, 64}, 44, {});
    popup->claimX5Button =
        &AdButton(c, "ClaimX5", {0, -20}, "Win_txtClaimX5", [popup] { popup->OnClickX5(); })->gameObject();
    popup->tapToContinueButton =
        &Button(c, "Continue", {0, -135}, {320, 96}, "ButtonGreen", "Win_txtContinue", [popup] {
             popup->OnClickContinue();
         })->gameObject();
    popup->homeButton = &Button(c, "Home", {0, -235}, {200, 72}, "ButtonBlue", "Win_txtHome", [popup] {
                             popup->OnClickHomeButton();
                         })->gameObject();
    popup->progressGift = ProgressGift::Create(c, {-20, -330});
    // The coin counter the flying coins land in.
    // Over the level screen's own counter, so that one counter shows above the dimmed level.
    vd::Image* counter = Panel(root->transform(), "CoinTotal", {175, 443}, {170, 50}, "CounterBg");
    vd::Image* icon = Panel(counter->transform(), "Icon", {-60, 0}, {44, 44}, "IconCoin");
    popup->counter = counter->gameObject().AddComponent<CoinTotal>();
    popup->counter->text = Label(counter->transform(), "Value", {18, 2}, {110, 44}, 26, {});
    // The flight hangs from the root, like the counter, so neither is scaled with the container.
    vd::GameObject* flight = vd::GameObject::Create("CoinGeneration", &root->transform());
    auto* coins = flight->AddComponent<CoinGeneration>();
    coins->overlay =
        &Panel(flight->transform(), "Overlay", {0, 0}, vd::Canvas::referenceResolution, "", {0, 0, 0, 0.01f})
             ->gameObject();
    // Needs claimX5Button and the counter's icon to exist already: the coins travel from that
    // button to that icon.
    coins->from = popup->claimX5Button;
    coins->to = &icon->gameObject();
    coins->numberCoin = 12;
    coins->nearRadius = 80;
    popup->coinGeneration = coins;
    return popup;
}

Popup* MakeLose(vd::Transform& parent) {
    vd::GameObject* root = vd::GameObject::Create("LosePopup", &parent);
    vd::Transform& c = Frame(*root, "Lose_txtTitle");
    auto* popup = root->AddComponent<LosePopup>();
    popup->container = &c;
    AdButton(c, "Skip", {0, 60}, "Lose_txtSkip", [popup] { popup->OnClickSkipButton(); });
    popup->tapToReplayButton = &Button(c, "Replay", {0, -60}, {320, 96}, "ButtonGreen", "Lose_txtReplay", [popup] {
                                    popup->OnClickReplay();
                                })->gameObject();
    Button(c, "Home", {0, -180}, {200, 72}, "ButtonBlue", "Lose_txtHome", [popup] { popup->OnClickHomeButton(); });
    // At -330 the gift progress lies 50 below the frame's bottom edge at -280, the same place as
    // on the win screen.
    popup->progressGift = ProgressGift::Create(c, {-20, -330});
    return popup;
}

}  // namespace

LevelPopupSet* LevelPopupSet::Install() {
    vd::GameObject* o = vd::GameObject::Create("PopupController");
    // Kept inactive while its components are added, so the controller does not wake before its
    // canvas and templates are set.
    o->SetActive(false);
    auto* canvas = o->AddComponent<vd::Canvas>();
    canvas->sortingOrder = 100;
    auto* pc = o->AddComponent<PopupController>();
    pc->canvas = canvas;
    // This assignment replaces the whole list, so it has to come before the catalogue's builders
    // are appended.
    pc->popupTemplates = {MakeWin, MakeLose};
    // Must run before the loop, which would otherwise miss the windows registered here.
    RegisterGamePopups();
    for (const PopupCatalog::Builder& make : PopupCatalog::Builders()) pc->popupTemplates.push_back(make);
    auto* set = o->AddComponent<LevelPopupSet>();
    set->popups = pc;
    o->SetActive(true);
    vd::GameObject::DontDestroyOnLoad(o);
    // Comes last because it works from the finished template list; a builder appended later would
    // not be there for it.
    pc->Initialize();
    return set;
}

void LevelPopupSet::DismissAll() {
    if (popups) popups->DismissAll();
}
void LevelPopupSet::ShowWin() {
    if (popups) popups->Show<WinPopup>({}, ShowAction::DismissCurrent);
}
void LevelPopupSet::ShowLose() {
    if (popups) popups->Show<LosePopup>({}, ShowAction::DismissCurrent);
}
void LevelPopupSet::ShowRate() {
    if (popups) popups->Show<RatingPopup>({}, ShowAction::DoNothing);
}
void LevelPopupSet::ShowWorld() {
    if (popups) popups->Show<WorldPopup>({}, ShowAction::DismissCurrent);
}
void LevelPopupSet::Awake() {
    Listen(PopupController::LevelTouchHold(), [this](bool held) {
        if (held || !questNoticeWaiting_) return;
        questNoticeWaiting_ = false;
        ShowQuestNotice();
    });
}

void LevelPopupSet::ShowQuestNotice() {
    if (popups && popups->GetTopPopup()) {
        questNoticeWaiting_ = true;
        return;
    }
    if (NotiQuestController* notice = NotiQuestController::Instance()) notice->Show();
}
