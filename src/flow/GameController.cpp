#include "flow/GameController.h"

#include <algorithm>

#include "actors/FighterOverlay.h"
#include "actors/ItemLock.h"
#include "actors/Onboarding.h"
#include "actors/Player.h"
#include "ads/BaseAdsManager.h"
#include "ads/CountDownManger.h"
#include "content/DataBridge.h"
#include "daily/GiftPopup.h"
#include "data/ConfigResources.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "data/TowerLookResources.h"
#include "events/EventSeasons.h"
#include "events/TGDatas.h"
#include "flow/LevelRoot.h"
#include "flow/LevelText.h"
#include "level/LevelCounters.h"
#include "level/LevelData.h"
#include "level/LevelMap.h"
#include "level/Tower.h"
#include "platform/Analytics.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PointerInput.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Tweens.h"
#include "ui/GameScreen.h"
#include "ui/LevelPopups.h"
#include "ui/MoveOutAnimation.h"
#include "ui/PopupController.h"
#include "ui/SoundController.h"

namespace {
std::string LevelName(int index) { return "Level_" + std::to_string(index + 1); }
}  // namespace

void GameController::Awake() {
    GameScreen::Enter(this);
    popupHoldLink_ = PopupController::LevelTouchHold().Connect([this](bool hold) { SetPopupTouchHold(hold); });
    // The hero of a running level puts on the look of a gift skin just claimed.
    giftSkinLink_ = GiftPopup::SkinClaimed().Connect([this] {
        if (Player* hero = GetPlayer()) hero->ChangeSword("");
    });
    if (overlay) {
        overlay->color.a = 1;
        overlay->gameObject().SetActive(true);
    }
    SetEnableTouchInput(false);
}

void GameController::OnDestroy() { GameScreen::Leave(this); }

void GameController::Start() {
    MoveInAnim();
    if (SoundController* s = SoundController::Instance()) s->PlayBackground(SoundType::BackgroundInGame);
    // Tall screens: raise and widen the view by the whole-number height/width ratio.
    if (vd::Camera* cam = vd::Camera::main()) {
        const vd::Vec2 screen = vd::Camera::ScreenSize();
        const int ratio = screen.x > 0 ? static_cast<int>(screen.y) / static_cast<int>(screen.x) : 0;
        const float k = (static_cast<float>(ratio) - 1.7777778f) * 12;
        if (k > 0) {
            vd::Vec3 p = cam->transform().position();
            cam->transform().SetPosition({p.x, p.y + k, p.z});
            cam->orthographicSize += k;
        }
        if (UICamera) {
            UICamera->orthographicSize = cam->orthographicSize;
            UICamera->transform().SetPosition(cam->transform().position());
        }
        positionCameraOrigin = cam->transform().position();
        baseOrthoSize_ = cam->orthographicSize;
        basePosition_ = positionCameraOrigin;
    }
    LoadLevel(Data::Get(keys::CurrentLevel));
    LevelCounters::Quest("LogIntoTheGame");
    if (rescuePartyButton) rescuePartyButton->SetActive(Data::TimeToRescueParty().TotalMilliseconds() > 0);
    vd::Analytics::ProgressionEvent(vd::ProgressionStatus::Start, LevelName(Data::Get(keys::CurrentLevel)));
    StartCountDown();
}

void GameController::Update() {
    if (!isSlice || !slicer) return;
    vd::Camera* cam = vd::Camera::main();
    vd::PointerInput* input = vd::PointerInput::Current();
    if (!cam || !input) return;
    vd::Vec3 p = cam->ScreenToWorldPoint({input->position().x, input->position().y, 0});
    p.z = 0;
    slicer->transform().SetPosition(p);
}

void GameController::StartCountDown() {
    if (vd::GameObject* o = vd::GameObject::Find("CountDownManger"))
        if (auto* c = o->GetComponent<CountDownManger>()) c->StartCountDown();
}

void GameController::StopCountDown() {
    if (vd::GameObject* o = vd::GameObject::Find("CountDownManger"))
        if (auto* c = o->GetComponent<CountDownManger>()) c->StopCountDown();
}

Player* GameController::GetPlayer() {
    if (!player) player = vd::FindObjectOfType<Player>();
    return player;
}

ItemLock* GameController::GetItemLock() {
    LevelMap* map = CurrentLevelMap();
    return ItemLock::InLevel(map ? &map->Context() : nullptr);
}

LevelMap* GameController::CurrentLevelMap() const { return root ? root->GetLevelMap() : nullptr; }

void GameController::MoveInAnim() {
    for (MoveOutAnimation* m : moveOutAnimations)
        if (m) m->Reset();
}

void GameController::MoveOutAnim() {
    for (MoveOutAnimation* m : moveOutAnimations)
        if (m) m->Play();
}

void GameController::LoadLevel(int fakeIndex) {
    StartCountDown();
    if (fighterOverlay) vd::GameObject::Destroy(fighterOverlay);
    fighterOverlay = nullptr;
    MoveInAnim();
    SoundController::PlayOnceStatic(SoundType::EnemyStart);
    FadeOutOverlay([this] {
        LevelMap* map = CurrentLevelMap();
        if (map && map->DurationMoveCamera == 0 && map->visitTowers.size() < 2) SetEnableTouchInput(true);
    });
    ZoomOutCamera();
    if (firePaper) firePaper->SetActive(false);
    // Turkeys of an unfinished or lost attempt are dropped; a new event season starts from zero.
    EventSeasons::Sync();
    Data::Set(keys::TotalTurkeyText, Data::Get(keys::TotalTurkey));
    LoadBackground(fakeIndex);
    const bool replay = _isReplay;
    _isReplay = false;
    const int token = ++loadToken_;
    DataBridge* bridge = DataBridge::Instance();
    if (!bridge) {
        vd::Log::Warn("Can not instantiate level!");
        return;
    }
    bridge->SelectTemplate(fakeIndex, replay, [this, token, fakeIndex](std::shared_ptr<LevelTemplate> t) {
        if (token != loadToken_) return;  // a newer load has started meanwhile
        Install(fakeIndex, t);
    });
}

void GameController::Install(int fakeIndex, const std::shared_ptr<LevelTemplate>& prefab) {
    if (!prefab || !root) {
        vd::Log::Warn("Can not instantiate level!");
        return;
    }
    root->Initialized(fakeIndex, prefab);
    UpdateDislayCurrentLevel(fakeIndex, prefab->condition);
    player = nullptr;
    outcome_ = EGameState::None;
    InternalPlayLevel();
    FitCameraToTowers();
    if (DataBridge* bridge = DataBridge::Instance()) bridge->PreviousLevelLoaded = prefab;
    LevelMap* map = CurrentLevelMap();
    if (opacity) opacity->SetActive(map && map->DurationMoveCamera > 0);
}

void GameController::FitCameraToTowers() {
    vd::Camera* cam = vd::Camera::main();
    LevelMap* map = CurrentLevelMap();
    if (!cam || !map || baseOrthoSize_ <= 0) return;
    std::vector<Tower*> towers(map->visitTowers.begin(), map->visitTowers.end());
    if (map->homeTower) towers.push_back(map->homeTower);
    if (towers.empty()) return;
    float top = -1e9f, ground = 1e9f;
    // The flag on the roof stands about this far above it and must stay under the quest line too.
    constexpr float kFlagAboveRoof = 1.15f;
    for (Tower* t : towers) {
        top = std::max(top, t->RoofTop() + kFlagAboveRoof);
        ground = std::min(ground, t->transform().position().y);
    }
    // The ground keeps its place on screen (a fraction of the view's height from the bottom)
    // and the roofs stay under the quest line, which covers the top tenth of the view.
    constexpr float kQuestLine = 0.13f;
    const float groundAt = (ground - (basePosition_.y - baseOrthoSize_)) / (2 * baseOrthoSize_);
    const float needed = (top - ground) / (2 * (1 - groundAt - kQuestLine));
    const float size = std::max(baseOrthoSize_, needed);
    positionCameraOrigin = basePosition_;
    positionCameraOrigin.y = ground + size * (1 - 2 * groundAt);
    cam->orthographicSize = size;
    cam->transform().SetPosition(positionCameraOrigin);
    map->Context().cameraRest = positionCameraOrigin;
}

void GameController::UpdateDislayCurrentLevel(int level, ELevelCondition condition) {
    const QuestData* quest =
        ResourcesController::Quest ? ResourcesController::Quest->GetQuestByCondition(condition) : nullptr;
    if (txtQuest) {
        txtQuest->SetTerm("QuestInGame_txt" + ToString(condition) + "Type");
        txtQuest->SetParameter("VALUE", std::to_string(level + 1));
    }
    if (imgQuest && quest) imgQuest->sprite = quest->Sprite;
    if (levelBadge) levelBadge->ChangeLevel();
}

void GameController::InternalPlayLevel() {
    if (!root || !root->LevelMapPrefab()) {
        vd::Log::Warn("Can not instantiate level!");
        return;
    }
    root->Install();
    if (LevelMap* map = CurrentLevelMap()) ConnectLevel(*map);
    root->DarknessRise();
    SetGameState(EGameState::Playing);
}

void GameController::ConnectLevel(LevelMap& map) {
    LevelContext& level = map.Context();
    level.played = true;
    level.roomPrefab = &roomPrefab;
    level.season = towerSeason;
    level.cameraRest = positionCameraOrigin;
    level.gameState = GameState;
    level.touchEnabled = IsTouchInputEnabled();
    levelLinks_.clear();
    levelLinks_.push_back(level.heroWon.Connect([this] { OnWinLevel(); }));
    levelLinks_.push_back(level.heroLost.Connect([this] { OnLoseLevel(); }));
    levelLinks_.push_back(level.touchInput.Connect([this](bool on) { SetEnableTouchInput(on); }));
    levelLinks_.push_back(level.fighterOverlay.Connect([this] { ShowFighterOverlay(); }));
    levelLinks_.push_back(level.slicer.Connect([this](bool on) { SetSlicerActive(on); }));
}

void GameController::SetGameState(EGameState state) {
    GameState = state;
    if (LevelMap* map = CurrentLevelMap()) map->Context().gameState = state;
}

void GameController::LoadBackground(int fakeIndex) {
    const bool party = Data::TimeToRescueParty().TotalMilliseconds() > 0;
    auto& list = party ? backgroundsHalloween : backgroundsNormal;
    // Both sets are hidden: outside the season the Halloween backdrop must not stay up behind the level.
    for (const auto* set : {&backgroundsNormal, &backgroundsHalloween})
        for (vd::GameObject* o : *set)
            if (o) o->SetActive(false);
    // A world may name the backdrop of its levels: the world is the last one opened at this level.
    std::string themed;
    if (!party && ResourcesController::Universe) {
        int opened = -1;
        for (const WorldResources& w : ResourcesController::Universe->Worlds)
            if (w.LevelUnlock <= fakeIndex && w.LevelUnlock > opened) opened = w.LevelUnlock, themed = w.levelBackdrop;
    }
    vd::GameObject* chosen = nullptr;
    for (const auto* set : {&backgroundsNormal, &backgroundsHalloween})
        for (vd::GameObject* o : *set)
            if (!themed.empty() && o && o->name == themed) chosen = o;
    if (!chosen && !list.empty()) chosen = list[vd::Random::Range(0, static_cast<int>(list.size()))];
    if (chosen) chosen->SetActive(true);
    // Below a backdrop (a view widened for a tall tower shows more than the picture) the
    // ground goes on in the picture's own bottom colour.
    if (vd::Camera* cam = vd::Camera::main()) {
        const std::string name = chosen ? chosen->name : "";
        cam->backgroundColor = name == "Forest"      ? vd::Color{0.22f, 0.56f, 0.24f, 1}
                               : name == "Jav"       ? vd::Color{0.55f, 0.43f, 0.39f, 1}
                               : name == "Sea"       ? vd::Color{0.01f, 0.53f, 0.82f, 1}
                               : name == "Halloween" ? vd::Color{0.1f, 0, 0.2f, 1}
                               : name == "Inferno"   ? vd::Color{0.24f, 0.15f, 0.14f, 1}
                               : name == "Olympus"   ? vd::Color{0.55f, 0.71f, 0.42f, 1}
                                                     : vd::Color{0.3f, 0.69f, 0.31f, 1};
    }
    // A backdrop may bring a tower look of its own.
    const TowerLook* brought = chosen ? TowerLookResources::Current().ForBackdrop(chosen->name) : nullptr;
    towerSeason = TowerSeason::Plain;
    for (TowerSeason s : {TowerSeason::Japan, TowerSeason::Sea, TowerSeason::Inferno, TowerSeason::Olympus})
        if (brought && brought->Name == TowerLookName(s)) towerSeason = s;
    if (chosen && chosen->name == "Halloween" && !party) towerSeason = TowerSeason::Halloween;
    // In the party season half the levels wear the Halloween look.
    if (party && vd::Random::Range(0, 2) == 0) towerSeason = TowerSeason::Halloween;
}

void GameController::FadeInOverlay(std::function<void()> action) {
    if (LevelData::EnableTest() || !overlay) {
        if (action) action();
        return;
    }
    overlay->gameObject().SetActive(true);
    vd::Tweens::DOFade(*overlay, 1, 0.3f)->SetEase(vd::Ease::InCubic)->OnComplete([action] {
        if (action) action();
    });
}

void GameController::FadeOutOverlay(std::function<void()> action) {
    auto finish = [this, action] {
        fadeHold_ = false;
        ApplyTouchInput();
        // A tap on a room in the fade's last moments was held back with it: it acts now.
        if (vd::PointerInput* input = vd::PointerInput::Current()) input->RetakeClickHeldBack();
        if (overlay) overlay->gameObject().SetActive(false);
        if (LevelPopups* p = LevelPopups::Instance()) p->ShowQuestNotice();
        if (action) action();
    };
    if (LevelData::EnableTest() || !overlay) {
        finish();
        return;
    }
    // The hero stays put until the player can see the level.
    fadeHold_ = true;
    ApplyTouchInput();
    vd::Tweens::DOFade(*overlay, 0, 1)->SetEase(vd::Ease::InCubic)->OnComplete(finish);
}

void GameController::OnWinLevel() {
    if (outcome_ != EGameState::None) return;  // reported once per level
    outcome_ = EGameState::Win;
    StopCountDown();
    const int level = Data::Get(keys::CurrentLevel);
    vd::Analytics::ProgressionEvent(vd::ProgressionStatus::Complete, LevelName(level));
    if (LevelMap* map = CurrentLevelMap())
        if (VisitTower* vt = map->visitTower()) vt->ChangeToHomeTower();
    auto slide = MakeSequence();
    slide->AppendInterval(0.5f)->AppendCallback([this] { MoveOutAnim(); });
    if (firePaper) firePaper->SetActive(true);
    {
        // The win is stored at once and as one: the next level, the counters and the level's
        // coins reach the disk together, so a player who quits (or is killed) while the win
        // screen comes up keeps both or, before this point, neither.
        vd::PreferenceStore::Batch batch;
        LevelData::SetFlagPlayLevel(level);
        LevelCounters::Quest("LevelPassed");
        Data::Set(keys::CurrentLevel, level + 1);
        Data::Set(keys::CountPlayLevel, Data::Get(keys::CountPlayLevel) + 1);
        if (Data::Get(keys::MaxLevel) < Data::Get(keys::CurrentLevel))
            Data::Set(keys::MaxLevel, Data::Get(keys::CurrentLevel));
        Data::Set(keys::CoinTotal, Data::Get(keys::CoinTotal) + CoinBonusPerLevel());
        Data::Set(keys::TotalTurkey, Data::Get(keys::TotalTurkeyText));  // the level's turkeys are kept
    }
    SetGameState(EGameState::Win);
    SoundController::PlayOnceStatic(SoundType::Win);
    // Linked to the controller: a scene change within the delay must not call a freed controller.
    sequence = After(delayWinLose, [this] {
        ShowPopupWin();
        // The rating request waits until the player has left the win screen, so that it
        // neither hides the reward nor takes the tap meant for Continue.
        rateAfterWin_ = Data::Get(keys::CurrentLevel) == LevelData::LevelShowRate();
    });
}

int GameController::CoinBonusPerLevel() {
    return ResourcesController::Config ? ResourcesController::Config->CoinBonusPerLevel : 50;
}

void GameController::ShowPopupWin() {
    if (LevelPopups* p = LevelPopups::Instance()) p->DismissAll();
    ZoomInCamera();
    if (LevelPopups* p = LevelPopups::Instance()) p->ShowWin();
}

void GameController::OnLoseLevel() {
    if (outcome_ != EGameState::None) return;
    outcome_ = EGameState::Lose;
    StopCountDown();
    // A lost tutorial level shows its tutorial again on the replay.
    if (root && root->LevelMapPrefab() && root->LevelMapPrefab()->tutorial != "none")
        Onboarding::ForgetDone(Data::Get(keys::CurrentLevel), root->LevelMapPrefab()->tutorial == "drag");
    vd::Analytics::ProgressionEvent(vd::ProgressionStatus::Fail, LevelName(Data::Get(keys::CurrentLevel)));
    LevelMap* map = CurrentLevelMap();
    auto collapsed = [this] {
        MoveOutAnim();
        SetGameState(EGameState::Lose);
        SoundController::PlayOnceStatic(SoundType::Lose);
        sequence = After(delayWinLose * 0.5f, [this] { ShowPopupLose(); });
    };
    if (map && map->homeTower) map->homeTower->RemoveAll(collapsed);
    else collapsed();
}

void GameController::ShowPopupLose() {
    ZoomInCamera();
    if (LevelPopups* p = LevelPopups::Instance()) p->ShowLose();
}

void GameController::ZoomInCamera() {
    vd::Camera* cam = vd::Camera::main();
    Player* hero = GetPlayer();
    if (!cam || !hero) return;
    if (hero->TxtDamage()) hero->TxtDamage()->gameObject().SetActive(false);
    const vd::Vec3 h = hero->transform().position();
    const float x = h.x + zoomOffset.x - (hero->IsDie3 ? 1.0f : 0.0f);
    vd::Tweens::DOMove(cam->transform(), {x, h.y + zoomOffset.y, 0}, zoomCameraDuration);
    zoomOrthoSizeOrigin = cam->orthographicSize;
    vd::Tweens::DOOrthoSize(*cam, zoomOrthoSize, zoomCameraDuration);
    isZoomIn = true;
}

void GameController::ZoomOutCamera() {
    if (!isZoomIn) return;
    if (vd::Camera* cam = vd::Camera::main()) {
        // A zoom still under way (held while an end screen stopped the game's time)
        // must not carry on into the next level.
        vd::Tweens::Kill(cam);
        vd::Tweens::Kill(&cam->transform());
        cam->orthographicSize = zoomOrthoSizeOrigin;
        cam->transform().SetPosition(positionCameraOrigin);
    }
    isZoomIn = false;
}

void GameController::OnNextLevel() {
    SetEnableTouchInput(false);
    if (LevelPopups* p = LevelPopups::Instance()) p->DismissAll();
    FadeInOverlay([this] {
        if (BaseAdsManager::Instance()) BaseAdsManager::Instance()->GameStartShowInterstitial();
        if (root) root->Clear();
        if (vd::Camera* cam = vd::Camera::main()) {
            vd::Tweens::Kill(&cam->transform());
            cam->transform().SetPosition(positionCameraOrigin);
        }
        LoadLevel(Data::Get(keys::CurrentLevel));
        ShowRateIfDue();
    });
}

void GameController::ShowRateIfDue() {
    if (!rateAfterWin_) return;
    rateAfterWin_ = false;
    if (LevelPopups* p = LevelPopups::Instance()) p->ShowRate();
}

void GameController::OnReplayLevel() {
    if (BaseAdsManager::Instance()) BaseAdsManager::Instance()->GameStartShowInterstitial();
    SetEnableTouchInput(false);
    if (ResourcesController::Achievement) ResourcesController::Achievement->ResetNumberTemp();
    if (ResourcesController::DailyQuest) ResourcesController::DailyQuest->ResetNumberTemp();
    if (LevelPopups* p = LevelPopups::Instance()) p->DismissAll();
    FadeInOverlay([this] {
        KillSequence();
        _isReplay = true;
        if (vd::Camera* cam = vd::Camera::main()) {
            vd::Tweens::Kill(&cam->transform());
            cam->transform().SetPosition(positionCameraOrigin);
        }
        LoadLevel(Data::Get(keys::CurrentLevel));
    });
}

void GameController::OnSkipLevel(std::function<void()> onAdCompleted) {
    // The screens close only once the video is granted (the next level dismisses them):
    // a refused or missing video leaves the player on the screen that offered the skip,
    // not on a lost level with nothing to press.
    KillSequence();
    if (!BaseAdsManager::Instance()) return;
    BaseAdsManager::Instance()->ShowRewardAds(BaseAdsManager::RewardType::SkipLevel, [this, onAdCompleted] {
        Data::Set(keys::CurrentLevel, Data::Get(keys::CurrentLevel) + 1);
        OnNextLevel();
        if (onAdCompleted) onAdCompleted();
        vd::Analytics::ProgressionEvent(vd::ProgressionStatus::Start, LevelName(Data::Get(keys::CurrentLevel)));
    });
}

void GameController::OnBackToHome() {
    FadeInOverlay([this] {
        if (LevelPopups* p = LevelPopups::Instance()) p->DismissAll();
        KillSequence();
        vd::SceneManager::LoadScene("HomeScene");
        ShowRateIfDue();  // the popups outlive the scene: the request greets the home screen
    });
}

void GameController::OnClickCastleButton() {
    if (LevelPopups* p = LevelPopups::Instance()) p->ShowWorld();
}

void GameController::KillSequence() {
    if (sequence) sequence->Kill();
    sequence.reset();
    if (Player* p = GetPlayer()) p->KillSequence();
}

void GameController::SetSlicerActive(bool active) {
    isSlice = active;
    if (slicer) slicer->SetActive(active);
}

void GameController::SetEnableTouchInput(bool enable) {
    touchInput_ = enable;
    // The taps blocker of a level's opening goes once the opening hands control to the player.
    if (enable && opacity) opacity->SetActive(false);
    ApplyTouchInput();
}

void GameController::SetPopupTouchHold(bool hold) {
    popupHold_ = hold;
    ApplyTouchInput();
}

void GameController::ApplyTouchInput() {
    if (vd::PointerInput* input = vd::PointerInput::Current()) input->fingersEnabled = IsTouchInputEnabled();
    if (LevelMap* map = CurrentLevelMap()) map->Context().touchEnabled = IsTouchInputEnabled();
}

void GameController::ShowFighterOverlay() {
    vd::Transform* parent = root ? root->transform().parent() : nullptr;
    const std::string path = ResourcesController::Config ? ResourcesController::Config->FighterOverlay
                                                         : std::string("Prefabs/FighterOverlay");
    const vd::Prefab* prefab = vd::PrefabLibrary::Load(path);
    if (!prefab) {
        FighterOverlay::Register(path);
        prefab = vd::PrefabLibrary::Load(path);
    }
    if (fighterOverlay) vd::GameObject::Destroy(fighterOverlay);
    fighterOverlay = vd::GameHost::Current().Instantiate(*prefab, parent);
}
