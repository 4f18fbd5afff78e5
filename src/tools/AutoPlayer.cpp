#include "tools/AutoPlayer.h"

#include <string>

#include "actors/Player.h"
#include "flow/GameController.h"
#include "level/LevelMap.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PointerInput.h"
#include "platform/Time.h"
#include "tools/HeadlessLevel.h"

std::vector<int>& AutoPlayer::Requested() {
    static std::vector<int> moves;
    return moves;
}

AutoPlayer* AutoPlayer::InstallIfRequested() {
    if (Requested().empty()) return nullptr;
    vd::GameObject* o = vd::GameObject::Create("AutoPlayer");
    vd::GameObject::DontDestroyOnLoad(o);
    auto* player = o->AddComponent<AutoPlayer>();
    // Takes its own copy of the list, so playing it leaves Requested() as it was.
    player->moves = Requested();
    return player;
}

void AutoPlayer::Update() {
    vd::PointerInput* input = vd::PointerInput::Current();
    GameController* gc = GameController::Instance();
    Player* hero = gc ? gc->GetPlayer() : nullptr;
    if (!input || next_ >= moves.size()) return;
    if (frame_ >= 0) {
        // A drag in progress: press, glide, release.
        ++frame_;
        const float k = static_cast<float>(frame_) / static_cast<float>(dragFrames);
        if (frame_ < dragFrames) {
            input->SetPointer(from_ + (to_ - from_) * k, true);
        } else {
            input->SetPointer(to_, false);
            frame_ = -1;
            waited_ = 0;
            ++next_;
        }
        return;
    }
    if (gc && gc->Outcome() != EGameState::None) {
        next_ = moves.size();  // the level is over
        return;
    }
    const bool waiting = gc && hero && gc->IsTouchInputEnabled() && hero->Turn() == ETurn::Drag;
    if (!waiting) {
        waited_ = 0;
        return;
    }
    waited_ += vd::Time::unscaledDeltaTime();
    if (waited_ < pause) return;
    LevelMap* map = gc->CurrentLevelMap();
    VisitTower* tower = map ? map->visitTower() : nullptr;
    const int room = moves[next_];
    if (!tower || room >= static_cast<int>(tower->slots.size())) {
        vd::Log::Warn("autoplay: room " + std::to_string(room) + " is not in the enemy tower (it has " +
                      std::to_string(tower ? tower->slots.size() : 0) + " rooms); stopping");
        next_ = moves.size();
        return;
    }
    // The key the hero carries is still on its way to open this room's lock: wait for it.
    if (HeadlessLevel::LockOpening(*hero, *tower->slots[room])) return;
    from_ = vd::ScriptedPointer::WorldToScreen(hero->transform().position());
    to_ = vd::ScriptedPointer::WorldToScreen(tower->slots[room]->transform().position());
    frame_ = 0;
    input->SetPointer(from_, true);
}
