// The controller of the game scene: it loads and installs a level, starts and
// ends play, turns a win or a loss into the win or lose screen after fixed
// delays, and carries out the player's choices from those screens (next
// level, replay, skip after a rewarded video, home). It keeps the scene state
// the level reads (the game state, the camera's resting place, the seasonal
// background flags, the touch-input switch, the room template) in the installed
// level's context, and connects to the level's signals: the hero's win and
// loss, the opening camera moves' hold on touch input, the fighter overlay and
// the slicing cursor. Nothing in the level calls the controller.
//
// Touch input (dragging and tapping the hero) is the level flow's switch, held
// off besides while a popup is open and while the screen fades in: the popups
// and the fade only lift their own hold, so neither can switch back on input
// the flow has switched off (during a next-level transition, say).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelContext.h"
#include "level/LevelTypes.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/LocalizationLabel.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Signal.h"
#include "platform/Singleton.h"
#include "platform/Tween.h"

class ItemLock;
class LevelMap;
class LevelRoot;
class LevelTemplate;
class LevelText;
class MoveOutAnimation;
class Player;

class GameController : public vd::Component, public vd::Singleton<GameController> {
public:
    // Design-time settings.
    vd::Camera* UICamera = nullptr;
    LevelRoot* root = nullptr;
    vd::LocalizationLabel* txtQuest = nullptr;  // the level objective line
    vd::Image* imgQuest = nullptr;              // the level objective picture
    LevelText* levelBadge = nullptr;            // the level number at the top of the screen
    vd::Prefab roomPrefab;
    float zoomCameraDuration = 1;
    float zoomOrthoSize = 6;
    vd::Vec2 zoomOffset{0, 1};
    vd::GameObject* firePaper = nullptr;
    float delayWinLose = 2;
    vd::GameObject* slicer = nullptr;
    vd::Image* overlay = nullptr;
    std::vector<vd::GameObject*> backgroundsNormal, backgroundsHalloween;
    std::vector<MoveOutAnimation*> moveOutAnimations;
    vd::GameObject* opacity = nullptr;
    vd::GameObject* rescuePartyButton = nullptr;

    // Run-time state.
    EGameState GameState = EGameState::None;
    // The towers' look that goes with the backdrop shown (the Halloween look also by chance in the party season).
    TowerSeason towerSeason = TowerSeason::Plain;
    vd::Vec3 positionCameraOrigin{};
    // How the level ended as the hero reported it (a loss is known before the tower has collapsed).
    EGameState Outcome() const { return outcome_; }

    Player* GetPlayer();
    ItemLock* GetItemLock();
    LevelRoot* Root() const { return root; }
    LevelMap* CurrentLevelMap() const;

    void LoadLevel(int fakeIndex);
    // Stores the win (next level, counters, the level's coins) in one transaction and shows it.
    void OnWinLevel();
    // The coins a won level pays.
    static int CoinBonusPerLevel();
    void OnLoseLevel();
    void OnNextLevel();
    void OnReplayLevel();
    void OnSkipLevel(std::function<void()> onAdCompleted = {});
    void OnBackToHome();
    void OnClickCastleButton();
    void KillSequence();
    void SetSlicerActive(bool active);
    // The level flow's switch (the towers' opening moves, next level, replay).
    void SetEnableTouchInput(bool enable);
    // The popups' hold: on while a popup is open over the level.
    void SetPopupTouchHold(bool hold);
    // True when the player may drag or tap the hero: the flow's switch is on and nothing holds it.
    bool IsTouchInputEnabled() const { return touchInput_ && !popupHold_ && !fadeHold_; }
    void ShowFighterOverlay();
    void ZoomInCamera();
    void ZoomOutCamera();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    // Shows the rating request a win at the rating level left waiting.
    void ShowRateIfDue();
    bool rateAfterWin_ = false;
    void MoveInAnim();
    void MoveOutAnim();
    // The backdrop of the level's world (outside the party season), else one at random.
    void LoadBackground(int fakeIndex);
    void Install(int fakeIndex, const std::shared_ptr<LevelTemplate>& prefab);
    // Fills in the new level's context and connects to its signals.
    void ConnectLevel(LevelMap& map);
    // The game state, here and in the installed level's context.
    void SetGameState(EGameState state);
    void UpdateDislayCurrentLevel(int level, ELevelCondition condition);
    void InternalPlayLevel();
    void FadeInOverlay(std::function<void()> action);
    void FadeOutOverlay(std::function<void()> action);
    void ShowPopupWin();
    void ShowPopupLose();
    void StartCountDown();
    void StopCountDown();
    // Gives the pointer's fingers the switch and holds together.
    void ApplyTouchInput();
    // Widens the view for a level whose towers stand taller than it, keeping the ground where it
    // is on screen and the roofs clear of the quest line; the camera's resting place follows.
    void FitCameraToTowers();

    Player* player = nullptr;
    vd::Ref<vd::GameObject> fighterOverlay;   // gone by itself once the overlay has played
    std::vector<vd::Connection> levelLinks_;  // to the installed level's signals
    vd::Connection popupHoldLink_;            // to the popups' hold of the level's touch input
    vd::Connection giftSkinLink_;             // to the gift window's claimed skin
    float zoomOrthoSizeOrigin = 0;
    // The camera as the scene set it up (after fitting tall screens), before any level's fit.
    float baseOrthoSize_ = 0;
    vd::Vec3 basePosition_{};
    bool _isReplay = false;
    bool isSlice = false;
    bool isZoomIn = false;
    bool touchInput_ = false;
    bool popupHold_ = false;
    bool fadeHold_ = false;  // the screen is still fading in from black
    EGameState outcome_ = EGameState::None;
    vd::TweenPtr sequence;
    int loadToken_ = 0;
};
