// A whole game scene without a window, for the play command, tests, the
// level validator and benchmarks: it owns a host with physics, pointer input
// and silent audio, installs a level from a file or the campaign, and plays
// moves as a player would (press on the hero, drag onto a room of the
// current enemy tower, release), stepping the frame loop at a fixed time step.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelTypes.h"
#include "platform/Result.h"

namespace vd {
class GameHost;
class Physics2DWorld;
class PointerInput;
class ScriptedPointer;
class SilentAudioBackend;
class PreferenceStore;
}  // namespace vd
class GameController;
class Player;
class RoomTower;

class HeadlessLevel {
public:
    struct MoveResult {
        int room = 0;
        bool accepted = false;
        int heroDamageAfter = 0;
    };

    // With `freshData` the run uses a new in-memory player data store (the player's saves are
    // never touched); the previous store comes back when the run ends.
    explicit HeadlessLevel(double dt = 1.0 / 60.0, bool freshData = true);
    ~HeadlessLevel();

    // Installs the level for the fake index (the player sees it + 1), optionally from
    // level-file text served at its address. Fails when nothing could be installed.
    vd::Status Load(int fakeIndex, const std::optional<std::string>& levelText = std::nullopt);
    // Steps until the hero can be dragged again or the level has ended (at most `maxSeconds`).
    bool WaitForControl(double maxSeconds = 120);
    // Sends the hero into room `room` of the current enemy tower; fails for a room that does not exist.
    vd::Result<MoveResult> Move(int room);
    // Drags the hero to a world point and releases (tests use it for drops anywhere).
    void DragHeroTo(float worldX, float worldY);
    // Presses and releases on a room (tap-to-move).
    void TapRoom(RoomTower* room);

    // Whether a player about to drop the hero into `room` waits first: the hero carries the
    // key to the room's lock, which is still on its way to open it.
    static bool LockOpening(const Player& hero, const RoomTower& room);

    bool Ended() const;
    // "win", "lose" or "unfinished".
    std::string Result() const;
    ELevelCondition Condition() const;
    int HeroDamage() const;
    int EnemyRoomCount() const;

    vd::GameHost& host() { return *host_; }
    vd::ScriptedPointer& pointer() { return *pointer_; }
    vd::SilentAudioBackend& audio() { return *audio_; }
    GameController* controller() const;
    Player* player() const;
    double dt() const { return dt_; }

private:
    double dt_;
    std::unique_ptr<vd::GameHost> host_;
    std::unique_ptr<vd::SilentAudioBackend> audio_;
    std::unique_ptr<vd::Physics2DWorld> physics_;
    std::unique_ptr<vd::PointerInput> input_;
    std::unique_ptr<vd::ScriptedPointer> pointer_;
    std::unique_ptr<vd::PreferenceStore> previousStore_;
    bool freshData_;
};
