// The scripted player of the level check waits as a person would for the lock
// its key is flying to before it drops the hero there. Without the wait a level
// that a player wins would look unwinnable to the check.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Random.h"
#include "tools/HeadlessLevel.h"

namespace {
HeadlessLevel::MoveResult Move(HeadlessLevel& game, int room) {
    auto r = game.Move(room);
    EXPECT_TRUE(r.ok()) << r.error();
    return r.value_or(HeadlessLevel::MoveResult{room});
}
}  // namespace

TEST(PlayerWaits, ForTheLockItsKeyIsFlyingTo) {
    vd::Log::SetEcho(false);
    vd::Random::Seed(3);
    HeadlessLevel game;
    ASSERT_TRUE(game.Load(5, R"({"condition":"KillAll",
      "homeTower":{"rooms":[{"actors":[{"kind":"Hero","power":10}]}]},
      "enemyTowers":[{"rooms":[
        {"actors":[{"kind":"EnemyMelee","power":11}],"items":[{"kind":"Lock"}]},
        {"actors":[{"kind":"EnemyMelee","power":2,"x":-40}],"items":[{"kind":"Key","x":120}]}]}]})")
                    .ok());
    EXPECT_TRUE(Move(game, 1).accepted);
    EXPECT_TRUE(Move(game, 0).accepted);  // at once: the key is still on its way
    EXPECT_EQ(game.Result(), "win");
}
