#include "shell/HomeScene.h"

#include <algorithm>
#include <utility>

#include "daily/LuckySpinButton.h"
#include "events/TGLuckySpinPopup.h"
#include "flow/LevelText.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "shell/ButtonNoti.h"
#include "shell/HomeBackdrop.h"
#include "shell/HomeController.h"
#include "shell/UiFigure.h"
#include "ui/ButtonCustom.h"
#include "ui/CoinTotal.h"
#include "ui/MoveTo.h"
#include "ui/ScaleAnimation.h"
#include "ui/SoundController.h"
#include "ui/UiFactory.h"

namespace {

using UiFactory::Label;
using UiFactory::Panel;

constexpr float kSide = 206;  // x of the feature columns' centres: their captions keep inside the screen

// Makes the panel with its icon and an empty text, and hands the text back through `value` so that
// the caller can bind it to the component that fills it. `value` is written without a check and
// must not be null.
vd::Image* Counter(vd::Transform& ui, const char* name, vd::Vec2 at, const char* icon, vd::Text** value) {
    vd::Image* counter = Panel(ui, name, at, {170, 56}, "CounterBg");
    Panel(counter->transform(), "Icon", {-70, 0}, {54, 54}, icon)->raycastTarget = false;
    *value = Label(counter->transform(), "Value", {12, 0}, {120, 50}, 32, {});
    return counter;
}

}  // namespace

vd::GameObject* HomeScene::FeatureButton(vd::Transform& parent, const std::string& name, float x, float y,
                                         const std::string& icon, const std::string& captionTerm,
                                         std::function<void()> onClick, const NotiType* badge, float size) {
    ButtonCustom* button = UiFactory::Button(parent, name, {x, y}, {size, size}, "ButtonRound", {}, std::move(onClick));
    vd::Transform& b = button->transform();
    const float k = size / 92;
    Label(b, "Icon", {0, 4 * k}, {80 * k, 70 * k}, 46 * k, {}, icon)->outlineWidth = 0;
    // Small buttons keep a caption a phone can read: no smaller than 17 units.
    vd::Text* caption = Label(b, "Caption", {0, -size / 2 - 12}, {size + 30, 30}, std::max(19 * k, 17.0f), captionTerm);
    caption->outlineWidth = 2;
    if (badge) {
        vd::Image* dot = Panel(b, "Noti", {34 * k, 34 * k}, {30, 30}, "Badge");
        dot->raycastTarget = false;
        dot->gameObject().SetActive(false);
        auto* noti = button->gameObject().AddComponent<ButtonNoti>();
        noti->notiType = *badge;
        noti->noti = &dot->gameObject();
        noti->CheckNoti();
    }
    return &button->gameObject();
}

void HomeScene::Build() {
    if (!SoundController::Instance()) vd::GameObject::Create("SoundController")->AddComponent<SoundController>();
    vd::GameObject* cam = vd::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<vd::Camera>();

    vd::GameObject* canvasObject = vd::GameObject::Create("HomeCanvas");
    canvasObject->AddComponent<vd::Canvas>()->sortingOrder = 0;
    vd::Transform& ui = canvasObject->transform();
    HomeBackdrop::Build(ui, "Background");
    // The harvest season's warm light over the castle.
    vd::Image* tg = Panel(ui, "BackgroundTG", {0, 0}, vd::Canvas::referenceResolution, "", {0.9f, 0.45f, 0.1f, 0.18f});
    tg->raycastTarget = false;
    UiFactory::Fill(tg->transform());

    vd::GameObject* controllerObject = vd::GameObject::Create("HomeController");
    controllerObject->SetActive(false);
    auto* hc = controllerObject->AddComponent<HomeController>();
    hc->BackgroundTG = &tg->gameObject();

    // The top bar: settings, medals, coins with the shop's "+".
    ButtonCustom* settings = UiFactory::Button(ui, "BtnSetting", {-225, 428}, {72, 72}, "ButtonRound", {},
                                               [hc] { hc->OnClickSettingButton(); });
    Panel(settings->transform(), "Icon", {0, 0}, {46, 46}, "IconSettings")->raycastTarget = false;
    vd::Text* medals = nullptr;
    vd::Image* medal = Counter(ui, "MedalTotal", {-45, 428}, "IconMedal", &medals);
    medal->gameObject().AddComponent<MedalTotal>()->textMedalTotal = medals;
    vd::Text* coins = nullptr;
    vd::Image* coin = Counter(ui, "CoinTotal", {140, 428}, "IconCoin", &coins);
    coin->gameObject().AddComponent<CoinTotal>()->text = coins;
    ButtonCustom* shop =
        UiFactory::Button(ui, "BtnShop", {238, 428}, {50, 50}, "ButtonGreen", {}, [hc] { hc->OnClickShopButton(); });
    Label(shop->transform(), "Plus", {0, 2}, {44, 44}, 38, {}, "+");
    // On a taller screen the top bar keeps to the top edge.
    for (vd::Component* c : std::initializer_list<vd::Component*>{settings, medal, coin, shop})
        c->transform().SetAnchors(UiFactory::kTop, UiFactory::kTop);

    // The name settles into place as the screen opens.
    vd::Text* title = Label(ui, "Title", {0, 350}, {520, 120}, 88, {}, "Valdrune");
    auto* settle = title->gameObject().AddComponent<MoveTo>();
    settle->Offset = {0, -30, 0};
    settle->Duration = 0.6f;
    settle->Delay = 0.15f;
    vd::Image* levelBadge = Panel(ui, "LevelBadge", {0, 232}, {230, 64}, "LevelBadge");
    levelBadge->raycastTarget = false;
    vd::Text* level = Label(levelBadge->transform(), "LevelText", {0, 0}, {220, 56}, 36, "Level_txtLevel");
    level->gameObject().AddComponent<LevelText>()->level = level->gameObject().GetComponent<vd::LocalizationLabel>();

    // The hero and the princess, in the looks the player chose, on either side of the way in.
    UiFigure(ui, "Hero", {-78, -20}, {140, 190});
    UiFigure(ui, "Princess", {78, -20}, {140, 190});

    // The feature buttons: rewards on the left, the kingdom on the right.
    const NotiType daily = NotiType::Daily, quests = NotiType::DailyQuest, achievements = NotiType::Achievement,
                   spin = NotiType::LuckySpin, universe = NotiType::Universe, skin = NotiType::Skin,
                   board = NotiType::Leaderboard, facebook = NotiType::Facebook, rescue = NotiType::RescueParty,
                   tgDay = NotiType::ThanksGiving;
    FeatureButton(
        ui, "BtnDaily", -kSide, 140, "\U0001F4C5", "Home_txtDaily", [hc] { hc->OnClickDailyButton(); }, &daily);
    FeatureButton(
        ui, "BtnDailyQuest", -kSide, 25, "\U0001F4DC", "Home_txtQuests", [hc] { hc->OnClickDailyQuestButton(); },
        &quests);
    FeatureButton(
        ui, "BtnAchievement", -kSide, -90, "\U0001F3C5", "Home_txtAchievements",
        [hc] { hc->OnClickAchievementButton(); }, &achievements);
    FeatureButton(
        ui, "BtnGiftCode", -kSide, -205, "\U0001F381", "Home_txtGiftCode", [hc] { hc->OnClickGiftCodeButton(); },
        nullptr);
    FeatureButton(
        ui, "BtnCastle", kSide, 140, "\U0001F3F0", "Home_txtCastle", [hc] { hc->OnClickCastleButton(); }, &universe);
    FeatureButton(
        ui, "BtnSkin", kSide, 25, "\U0001F451", "Home_txtSkins", [hc] { hc->OnClickSkinButton(); }, &skin);
    FeatureButton(
        ui, "BtnLibrary", kSide, -90, "\U0001F4D6", "Home_txtLibrary", [hc] { hc->OnClickLibraryButton(); }, nullptr);
    FeatureButton(
        ui, "BtnLeaderboard", kSide, -205, "\U0001F3C6", "Home_txtRanking", [hc] { hc->OnClickLeaderboardButton(); },
        &board);

    ButtonCustom* start = UiFactory::Button(ui, "BtnStart", {0, -222}, {300, 104}, "ButtonGreen", "Home_txtStart",
                                            [hc] { hc->TapToStart(); });
    // Its word pulses gently (the button itself keeps its own press feedback).
    auto* pulse = start->transform().children().front()->gameObject().AddComponent<ScaleAnimation>();
    pulse->endValue = {1.08f, 1.08f, 1};
    pulse->duration = 0.7f;
    pulse->ease = vd::Ease::InOutQuad;

    // The bottom row: the community and the seasons' events; the seasonal ones show only in season.
    constexpr float kRow = -322, kStep = 108, kSmall = 80;
    vd::GameObject* row = vd::GameObject::Create("BottomRow", &ui);
    row->transform().SetLocalPosition({0, kRow, 0});
    row->transform().SetAnchors(UiFactory::kBottom, UiFactory::kBottom);
    vd::Transform& bottom = row->transform();
    hc->bottomRow = &bottom;
    FeatureButton(
        bottom, "BtnFacebook", -2 * kStep, 0, "\U0001F465", "Home_txtCommunity", [hc] { hc->OnClickFacebookButton(); },
        &facebook, kSmall);
    FeatureButton(
        bottom, "BtnHalloween", -kStep, 0, "\U0001F383", "Home_txtHalloween", [hc] { hc->OnClickHalloweenButton(); },
        nullptr, kSmall);
    hc->dailyEventButton = FeatureButton(
        bottom, "BtnDailyEvent", 0, 0, "\U0001F983", "Home_txtEventGifts", [hc] { hc->OnClickDailyEvent(); }, &tgDay,
        kSmall);
    const NotiType tgEvent = NotiType::ThanksGiving2;
    hc->thanksgivingButton = FeatureButton(
        bottom, "BtnThanksgiving", 0, 0, "\U0001F967", "Home_txtThanksgiving",
        [hc] { hc->OnClickThanksgivingButton(); }, &tgEvent, kSmall);
    vd::GameObject* rescueButton = FeatureButton(
        bottom, "BtnRescueParty", kStep, 0, "\U0001F389", "Home_txtRescueParty",
        [hc] { hc->OnClickRescuePartyButton(); }, &rescue, kSmall);
    ButtonCustom* rescueBoard =
        UiFactory::Button(rescueButton->transform(), "BtnRescueRanking", {36, -26}, {38, 38}, "ButtonOrange", {},
                          [hc] { hc->OnClickLeaderboardRescuePartyButton(); });
    Label(rescueBoard->transform(), "Icon", {0, 0}, {34, 34}, 22, {}, "\U0001F3C6")->outlineWidth = 0;
    hc->rescuePartyButton = rescueButton;
    // The wheel's own button component decides when the wheel is offered.
    vd::GameObject* spinButton = FeatureButton(
        bottom, "BtnLuckySpin", 2 * kStep, 0, "\U0001F3A1", "Home_txtSpin", [hc] { hc->OnClickLuckySpinButton(); },
        &spin, kSmall);
    spinButton->AddComponent<LuckySpinButton>();
    // Thanksgiving's wheel takes the same place: the two wheels' seasons never meet.
    vd::GameObject* tgSpin =
        FeatureButton(bottom, "BtnTGLuckySpin", 2 * kStep, 0, "\U0001F3A1", "Home_txtSpin", {}, nullptr, kSmall);
    auto* tgSpinButton = tgSpin->AddComponent<TGLuckySpinButton>();
    if (auto* b = tgSpin->GetComponent<ButtonCustom>()) b->onClick = [tgSpinButton] { tgSpinButton->OnClick(); };
    vd::GameObject* debug =
        &UiFactory::Button(ui, "BtnDebug", {-225, 350}, {72, 48}, "ButtonGrey", "Home_txtDebug", [hc] {
             hc->OnClickDebugButton();
         })->gameObject();
    debug->transform().SetAnchors(UiFactory::kTop, UiFactory::kTop);
    hc->debugButton = debug;

    // The fade over everything of the scene, black at arrival.
    vd::GameObject* fade = vd::GameObject::Create("CanvasFade");
    fade->AddComponent<vd::Canvas>()->sortingOrder = 50;
    vd::Image* overlay =
        Panel(fade->transform(), "Overlay", {0, 0}, vd::Canvas::referenceResolution * 2, "", vd::Color::Black());
    // Taps go through the fade: the start button guards against a second press itself.
    overlay->raycastTarget = false;
    UiFactory::Fill(overlay->transform());
    hc->overlay = overlay;
    controllerObject->SetActive(true);
}

void HomeScene::Register(vd::GameHost& host, int buildIndex) {
    // Build keeps nothing between calls, so each load of the scene makes its objects anew.
    host.RegisterScene(kName, buildIndex, [] { Build(); });
}
