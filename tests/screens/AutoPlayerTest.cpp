// The window game's autoplay: the real game scene headless, the listed rooms
// dragged into through the pointer as a finger would, and a list naming a room
// that is not there stopping without a move.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/Player.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "flow/GameController.h"
#include "flow/GameScene.h"
#include "flow/LevelPopupSet.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Singleton.h"
#include "tools/AutoPlayer.h"
#include "tools/HeadlessLevel.h"

namespace {

struct AutoPlay : ::testing::Test {
    std::unique_ptr<HeadlessLevel> level;

    void SetUp() override {
        vd::Log::SetEcho(false);
        ASSERT_EQ(ResourcesController::UseCatalogueFolder("").error(), "");
        level = std::make_unique<HeadlessLevel>();
        LevelPopupSet::Install();
    }
    void TearDown() override {
        AutoPlayer::Requested().clear();
        vd::Singletons::ResetAll();
        level.reset();
        ResourcesController::UseCatalogues(nullptr);
    }
    // Level 1 in the game scene with the autoplay list given on the command line.
    void Open(std::vector<int> moves) {
        AutoPlayer::Requested() = std::move(moves);
        ASSERT_NE(AutoPlayer::InstallIfRequested(), nullptr);
        Data::Set(keys::CurrentLevel, 0);
        GameScene::Register(level->host());
        vd::SceneManager::LoadScene(GameScene::kName);
    }
    GameController* gc() { return GameController::Instance(); }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return level->host().RunUntil(done, seconds, level->dt());
    }
};

TEST_F(AutoPlay, NothingIsInstalledWithoutAList) { EXPECT_EQ(AutoPlayer::InstallIfRequested(), nullptr); }

TEST_F(AutoPlay, TheListedRoomsWinLevelOne) {
    Open({1, 0});
    ASSERT_TRUE(RunUntil([&] { return gc() && gc()->Outcome() != EGameState::None; }, 60)) << "the level never ended";
    EXPECT_EQ(gc()->Outcome(), EGameState::Win);
}

TEST_F(AutoPlay, ARoomThatIsNotThereStopsItWithoutAMove) {
    Open({7});
    ASSERT_TRUE(RunUntil([&] { return gc() && gc()->GetPlayer() && gc()->IsTouchInputEnabled(); }, 20));
    Player* hero = gc()->GetPlayer();
    RoomTower* home = hero->ParentRoom();
    level->host().RunFor(5, level->dt());
    EXPECT_EQ(gc()->Outcome(), EGameState::None);
    EXPECT_EQ(hero->ParentRoom(), home);
    EXPECT_EQ(hero->Turn(), ETurn::Drag);
}

}  // namespace
