#include "flow/LevelHud.h"

#include "ads/ButtonAd.h"
#include "flow/GameController.h"
#include "flow/LevelText.h"
#include "platform/LocalizationLabel.h"
#include "ui/CoinTotal.h"
#include "ui/MoveOutAnimation.h"
#include "ui/UiFactory.h"

namespace {

// Runs `action` on the scene's controller while its level is being played; a press
// during the end of a level or between levels does nothing.
std::function<void()> WhilePlaying(void (*action)(GameController&)) {
    return [action] {
        GameController* gc = GameController::Instance();
        if (gc && gc->GameState == EGameState::Playing) action(*gc);
    };
}

void SlidesDown(vd::GameObject& control, GameController& gc) {
    auto* move = control.AddComponent<MoveOutAnimation>();
    move->direction = DirectionMoveOut::BOTTOM;
    move->offset = 200;
    gc.moveOutAnimations.push_back(move);
}

ButtonCustom* RoundButton(vd::Transform& canvas, const char* name, vd::Vec2 at, const char* icon,
                          std::function<void()> onClick) {
    ButtonCustom* b = UiFactory::Button(canvas, name, at, {84, 84}, "ButtonRound", "", std::move(onClick));
    UiFactory::Panel(b->transform(), "Icon", {0, 0}, {48, 48}, icon);
    return b;
}

}  // namespace

void LevelHud::Build(vd::Transform& canvas, GameController& gc) {
    // Under the towers' ground and clear of the banner's strip at the bottom of the screen.
    constexpr float kRow = -345;
    ButtonCustom* home = RoundButton(canvas, "BtnHome", {-220, kRow}, "IconHome",
                                     WhilePlaying([](GameController& c) { c.OnBackToHome(); }));
    ButtonCustom* replay = RoundButton(canvas, "BtnReplay", {-124, kRow}, "IconReplay",
                                       WhilePlaying([](GameController& c) { c.OnReplayLevel(); }));
    ButtonCustom* skip = ButtonAd::VideoButton(canvas, "BtnSkip", {160, kRow}, {210, 72}, "Lose_txtSkip",
                                               WhilePlaying([](GameController& c) { c.OnSkipLevel(); }));
    // The kingdom: the world screen, with the skins and the library a press further.
    ButtonCustom* castle = RoundButton(canvas, "BtnCastle", {-28, kRow}, "IconCastle",
                                       WhilePlaying([](GameController& c) { c.OnClickCastleButton(); }));
    for (ButtonCustom* b : {home, replay, castle, skip}) {
        b->transform().SetAnchors(UiFactory::kBottom, UiFactory::kBottom);
        SlidesDown(b->gameObject(), gc);
    }

    // The top row: the level's badge on the left, the player's coins on the right.
    constexpr float kTop = 443;
    vd::Image* badge = UiFactory::Panel(canvas, "LevelBadge", {-175, kTop}, {170, 50}, "LevelBadge");
    badge->raycastTarget = false;
    badge->transform().SetAnchors(UiFactory::kTop, UiFactory::kTop);
    vd::Text* level = UiFactory::Label(badge->transform(), "Text", {0, 2}, {160, 44}, 26, "Level_txtLevel");
    level->bold = true;
    level->outlineWidth = 2;
    auto* levelText = level->gameObject().AddComponent<LevelText>();
    levelText->level = level->gameObject().GetComponent<vd::LocalizationLabel>();
    gc.levelBadge = levelText;
    // Pressable: the counter opens the shop over the level.
    vd::Image* coins = UiFactory::Panel(canvas, "CoinCounter", {175, kTop}, {170, 50}, "CounterBg");
    coins->transform().SetAnchors(UiFactory::kTop, UiFactory::kTop);
    UiFactory::Panel(coins->transform(), "Icon", {-60, 0}, {44, 44}, "IconCoin")->raycastTarget = false;
    vd::Text* value = UiFactory::Label(coins->transform(), "Value", {18, 2}, {110, 44}, 26, {});
    value->bold = true;
    value->outlineWidth = 2;
    coins->gameObject().AddComponent<CoinTotal>()->text = value;
}
