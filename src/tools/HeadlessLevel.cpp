#include "tools/HeadlessLevel.h"

#include "actors/Item.h"
#include "actors/Player.h"
#include "content/DataBridge.h"
#include "data/Data.h"
#include "flow/GameController.h"
#include "flow/GameScene.h"
#include "level/LevelData.h"
#include "level/LevelMap.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "platform/Addressables.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/GameHost.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/PreferenceStoreMemory.h"

// The fresh store goes in before the host exists, so nothing built here starts out on the player's
// data. The host comes before physics and input, which are built on it, and the pointer comes last
// because it needs both host and input.
HeadlessLevel::HeadlessLevel(double dt, bool freshData) : dt_(dt), freshData_(freshData) {
    if (freshData_) previousStore_ = vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
    host_ = std::make_unique<vd::GameHost>();
    audio_ = std::make_unique<vd::SilentAudioBackend>();
    vd::AudioBackend::SetCurrent(audio_.get());
    physics_ = vd::Physics2D::Create(*host_);
    input_ = std::make_unique<vd::PointerInput>(*host_);
    pointer_ = std::make_unique<vd::ScriptedPointer>(*host_, *input_, dt);
    vd::Camera::SetScreenSize({540, 960});
}

// Teardown runs against the order of construction, since the pointer was given the input and the
// host. The audio backend is unregistered while audio_ is still alive, so the global pointer does
// not dangle, and the old store returns only once the host is gone.
HeadlessLevel::~HeadlessLevel() {
    pointer_.reset();
    input_.reset();
    physics_.reset();
    host_.reset();
    vd::AudioBackend::SetCurrent(nullptr);
    if (freshData_ && previousStore_) vd::PreferenceStore::Install(std::move(previousStore_));
}

GameController* HeadlessLevel::controller() const { return GameController::Instance(); }

Player* HeadlessLevel::player() const {
    GameController* gc = controller();
    return gc ? gc->GetPlayer() : nullptr;
}

vd::Status HeadlessLevel::Load(int fakeIndex, const std::optional<std::string>& levelText) {
    const int max = LevelData::MaxLevelCanReach();
    if (levelText) {
        // Indexes run from 0 to max - 1: with a max of 50, index 49 is accepted as level 50 and
        // index 50 is refused.
        if (fakeIndex >= max) return vd::Fail("a level file can only stand for levels 1 to " + std::to_string(max));
        vd::Addressables::RegisterText(DataBridge::Address(fakeIndex), *levelText);
    }
    // LoadScene is given only the scene's name, so the choice of level travels through the stored
    // data and has to be set before the scene loads.
    Data::Set(keys::CurrentLevel, fakeIndex);
    GameScene::Register(*host_);
    vd::SceneManager::LoadScene(GameScene::kName);
    host_->Step(dt_);
    const bool installed = host_->RunUntil([this] { return controller() && controller()->CurrentLevelMap(); }, 5, dt_);
    if (!installed) return vd::Fail("level " + std::to_string(fakeIndex + 1) + " could not be installed (see the log)");
    // The outcome of this wait is ignored: Ok means that the level is installed, not that the hero
    // can already be dragged.
    WaitForControl(30);
    return vd::Ok();
}

bool HeadlessLevel::LockOpening(const Player& hero, const RoomTower& room) {
    if (!hero.hasKey) return false;
    for (IRoomItem* i : room.items)
        if (i && i->IsLock() && i->State() == EUnitState::Invalid && i->ThisObject()->activeSelf()) return true;
    return false;
}

bool HeadlessLevel::Ended() const {
    GameController* gc = controller();
    return gc && gc->Outcome() != EGameState::None;
}

// True means either that the hero can be dragged or that the level is over, so a caller that needs
// to know which must ask Ended as well. False means that the time ran out.
bool HeadlessLevel::WaitForControl(double maxSeconds) {
    return host_->RunUntil(
        [this] {
            if (Ended()) return true;
            GameController* gc = controller();
            Player* p = player();
            return gc && p && gc->IsTouchInputEnabled() && p->Turn() == ETurn::Drag;
        },
        maxSeconds, dt_);
}

vd::Result<HeadlessLevel::MoveResult> HeadlessLevel::Move(int room) {
    MoveResult result;
    result.room = room;
    LevelMap* map = controller() ? controller()->CurrentLevelMap() : nullptr;
    VisitTower* vt = map ? map->visitTower() : nullptr;
    Player* p = player();
    if (!vt || !p) return vd::Fail("no level is being played");
    if (room < 0 || room >= static_cast<int>(vt->slots.size()))
        return vd::Fail("room " + std::to_string(room) + " does not exist: the enemy tower has " +
                        std::to_string(vt->slots.size()) + " room(s) now (counted from 0)");
    RoomTower* target = vt->slots[room];
    // A player whose key is on its way to the lock waits for the lock to open before dropping.
    auto lockOpening = [target, p] { return LockOpening(*p, *target); };
    if (lockOpening()) host_->RunUntil([&] { return !lockOpening() || Ended(); }, 8, dt_);
    const vd::Vec3 to = target->transform().position();
    DragHeroTo(to.x, to.y);
    result.accepted = p->Turn() == ETurn::None && p->ParentRoom() == target;
    WaitForControl();
    result.heroDamageAfter = p->Damage();
    return result;
}

void HeadlessLevel::DragHeroTo(float x, float y) {
    Player* p = player();
    if (!p) return;
    pointer_->PressWorld(p->transform().position());
    pointer_->MoveToWorld({x, y, 0}, 12);
    pointer_->Release();
}

void HeadlessLevel::TapRoom(RoomTower* room) {
    // The tap lands off the room's origin: a room at (3, 2) is tapped at (4.2, 2.8).
    const vd::Vec3 at = room->transform().position() + vd::Vec3(1.2f, 0.8f, 0);
    pointer_->TapWorld(at);
}

std::string HeadlessLevel::Result() const {
    GameController* gc = controller();
    if (!gc) return "unfinished";
    if (gc->Outcome() == EGameState::Win) return "win";
    if (gc->Outcome() == EGameState::Lose) return "lose";
    return "unfinished";
}

ELevelCondition HeadlessLevel::Condition() const {
    LevelMap* map = controller() ? controller()->CurrentLevelMap() : nullptr;
    // KillAll is also the answer when no map is loaded, so it does not prove that a level is
    // there.
    return map ? map->condition : ELevelCondition::KillAll;
}

int HeadlessLevel::HeroDamage() const {
    Player* p = player();
    return p ? p->Damage() : 0;
}

int HeadlessLevel::EnemyRoomCount() const {
    LevelMap* map = controller() ? controller()->CurrentLevelMap() : nullptr;
    VisitTower* vt = map ? map->visitTower() : nullptr;
    // This is the same list Move checks against, so the valid rooms are 0 to this count less one.
    return vt ? static_cast<int>(vt->slots.size()) : 0;
}
