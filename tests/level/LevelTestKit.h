// Helpers for headless level tests: level files written as short JSON strings,
// a game that installs them, and a popup recorder that notes when the win and
// lose screens open.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Player.h"
#include "flow/GameController.h"
#include "level/LevelData.h"
#include "level/LevelMap.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "platform/GameHost.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "tools/HeadlessLevel.h"
#include "ui/LevelPopups.h"

namespace kit {

// A level with the hero (power `hero`) alone in the hero's tower and the given enemy towers,
// each a JSON list of rooms.
inline std::string Level(int hero, const std::vector<std::string>& enemyTowers,
                         const std::string& condition = "KillAll", const std::string& extra = "") {
    std::string towers;
    for (const auto& t : enemyTowers) towers += (towers.empty() ? "" : ",") + std::string("{\"rooms\":") + t + "}";
    return "{\"condition\":\"" + condition + "\"," + extra +
           "\"homeTower\":{\"rooms\":[{\"actors\":[{\"kind\":\"Hero\",\"power\":" + std::to_string(hero) +
           "}]}]},\"enemyTowers\":[" + towers + "]}";
}

inline std::string Enemy(const std::string& kind, int power, const std::string& more = "") {
    return "{\"kind\":\"" + kind + "\",\"power\":" + std::to_string(power) + more + "}";
}

// Records the windows the level flow opens, with the game time they opened at.
class PopupRecorder : public LevelPopups {
public:
    double winAt = -1, loseAt = -1;
    int rate = 0, dismissed = 0;
    void DismissAll() override { ++dismissed; }
    void ShowWin() override { winAt = vd::Time::time(); }
    void ShowLose() override { loseAt = vd::Time::time(); }
    void ShowRate() override { ++rate; }
    void ShowWorld() override {}
    void ShowQuestNotice() override {}
};

struct Game {
    HeadlessLevel level;
    explicit Game(const std::string& json, int fakeIndex = 0, uint64_t seed = 7) {
        vd::Log::SetEcho(false);
        vd::Random::Seed(seed);
        auto loaded = level.Load(fakeIndex, json);
        EXPECT_TRUE(loaded) << loaded.error();
    }
    Player* hero() { return level.player(); }
    GameController* gc() { return level.controller(); }
    LevelMap* map() { return gc()->CurrentLevelMap(); }
    VisitTower* visit() { return map()->visitTower(); }
    HeadlessLevel::MoveResult Move(int room) {
        auto moved = level.Move(room);
        EXPECT_TRUE(moved) << moved.error();
        return moved.value_or(HeadlessLevel::MoveResult{room});
    }
    void Run(double seconds) { level.host().RunFor(seconds, level.dt()); }
    bool RunUntil(const std::function<bool()>& f, double seconds) {
        return level.host().RunUntil(f, seconds, level.dt());
    }
};

}  // namespace kit
