/*
 * Shows one of three looks according to the stored JoinFbProgress and moves that number forward as
 * the player presses the buttons. Joining stores 1 and redraws through Reset after a delay;
 * claiming pays the coins, stores 2 and closes the window. Both buttons share isClaming, so
 * neither action can start while the other is running. Make builds the looks and wires the coin
 * flight to the claim button and the counter.
 */
#include "online/FacebookPopup.h"

#include "data/Data.h"
#include "data/ResourcesController.h"
#include "platform/Canvas.h"
#include "platform/Tweens.h"
#include "ui/CoinTotal.h"
#include "ui/PopupLayout.h"
#include "ui/UiFactory.h"

// Hides the looks but touches neither the coin counter nor the claim button, which CheckBackground
// sets.
void FacebookPopup::HideAll() {
    for (vd::GameObject* b : backgrounds)
        if (b) b->SetActive(false);
}

// Only switches a look on, so HideAll has to run first or two looks would overlap; Reset keeps
// that order.
void FacebookPopup::CheckBackground() {
    int progress = Data::Get(keys::JoinFbProgress);
    if (progress > 2 || progress < 0) {
        progress = 0;
        // The corrected value is stored too, so later readers of the key see 0 as well.
        Data::Set(keys::JoinFbProgress, 0);
    }
    if (progress < static_cast<int>(backgrounds.size()) && backgrounds[static_cast<size_t>(progress)])
        backgrounds[static_cast<size_t>(progress)]->SetActive(true);
    if (coinTotal) coinTotal->SetActive(progress < 2);
    // A claim hides this button, so it has to be switched on again when the window is reused at
    // step 1.
    if (buttonClaim && progress == 1) buttonClaim->SetActive(true);
}

void FacebookPopup::Reset() {
    HideAll();
    CheckBackground();
}

void FacebookPopup::OnClickFacebookButton() {
    if (isClaming) return;
    isClaming = true;
    // Stored before the delay, so the step counts even if the window goes away before the redraw.
    Data::Set(keys::JoinFbProgress, 1);
    if (ResourcesController::DailyQuest)
        ResourcesController::DailyQuest->IncreaseByType(DailyQuestType::LoginFacebook, 1);
    After(1, [this] {
        Reset();
        isClaming = false;
    });
}

void FacebookPopup::OnClickClaimButton() {
    if (isClaming) return;
    isClaming = true;
    if (buttonClaim) buttonClaim->SetActive(false);
    // The final total is fixed before the flight starts. With 200 coins it is 700, and finish
    // writes exactly that however many single-coin steps the flight has made.
    const int target = Data::Get(keys::CoinTotal) + kReward;
    const auto finish = [this, target] {
        Data::Set(keys::JoinFbProgress, 2);
        Data::Set(keys::CoinTotal, target);
        isClaming = false;
        Close();
    };
    // Without a coin flight the reward is paid at once, through the same finish.
    if (!coinGeneration) return finish();
    coinGeneration->GenerateCoin([] { Data::Set(keys::CoinTotal, Data::Get(keys::CoinTotal) + 1); }, finish);
}

Popup* FacebookPopup::Make(vd::Transform& parent) {
    vd::GameObject* root = vd::GameObject::Create("FacebookPopup", &parent);
    auto* popup = root->AddComponent<FacebookPopup>();
    const vd::Vec2 frame{460, 520};
    vd::Transform& c = PopupLayout::Window(*root, *popup, frame, "Community_txtTitle");
    PopupLayout::CloseButton(c, frame, [popup] { popup->Close(); });
    // The looks are appended in call order and CheckBackground uses the progress as index, so the
    // calls must stay in the order 0, 1, 2.
    const auto look = [&](int step, const char* icon, const char* term) {
        vd::GameObject* o = vd::GameObject::Create("Background" + std::to_string(step), &c);
        UiFactory::Label(o->transform(), "Icon", {0, 110}, {200, 100}, 80, {}, icon)->outlineWidth = 0;
        PopupLayout::Message(o->transform(), "Message", {0, 0}, {400, 110}, 26, term);
        popup->backgrounds.push_back(o);
        return &o->transform();
    };
    vd::Transform& join = *look(0, "\U0001F465", "Community_txtJoin");
    UiFactory::Button(join, "Join", {0, -150}, {260, 90}, "ButtonBlue", "Community_txtJoinButton",
                      [popup] { popup->OnClickFacebookButton(); });
    vd::Transform& gift = *look(1, "\U0001F381", "Community_txtThanks");
    UiFactory::Panel(gift, "Coin", {-55, -75}, {60, 60}, "IconCoin")->raycastTarget = false;
    UiFactory::Label(gift, "Reward", {30, -75}, {140, 64}, 48, {}, std::to_string(kReward));
    ButtonCustom* claim = UiFactory::Button(gift, "Claim", {0, -170}, {240, 84}, "ButtonGreen", "Community_txtClaim",
                                            [popup] { popup->OnClickClaimButton(); });
    popup->buttonClaim = &claim->gameObject();
    look(2, "\U0001F49B", "Community_txtDone");

    // The coin counter the gift flies into, at the top of the screen.
    vd::Image* counter = UiFactory::Panel(root->transform(), "CoinTotal", {140, 428}, {170, 56}, "CounterBg");
    vd::Image* icon = UiFactory::Panel(counter->transform(), "Icon", {-70, 0}, {54, 54}, "IconCoin");
    counter->gameObject().AddComponent<CoinTotal>()->text =
        UiFactory::Label(counter->transform(), "Value", {12, 0}, {120, 50}, 32, {});
    popup->coinTotal = &counter->gameObject();
    vd::GameObject* flight = vd::GameObject::Create("CoinGeneration", &root->transform());
    auto* coins = flight->AddComponent<CoinGeneration>();
    coins->overlay =
        &UiFactory::Panel(flight->transform(), "Overlay", {0, 0}, vd::Canvas::referenceResolution, "", {0, 0, 0, 0.01f})
             ->gameObject();
    coins->overlay->SetActive(false);
    coins->from = popup->buttonClaim;
    coins->to = &icon->gameObject();
    coins->numberCoin = 12;
    coins->nearRadius = 80;
    popup->coinGeneration = coins;
    return popup;
}
