// A key's flight to its lock outlives the room it was found in: a player who
// moves on at once, so that the emptied room leaves the tower while the key is
// still flying, finds the locked room open all the same.
#include <gtest/gtest.h>

#include "actors/Player.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "tools/HeadlessLevel.h"

TEST(KeyFlight, TheLockOpensWhenTheKeysRoomIsRemovedDuringTheFlight) {
    vd::Log::SetEcho(false);
    vd::Random::Seed(3);
    const std::string level = R"({"condition":"KillAll",
      "homeTower":{"rooms":[{"actors":[{"kind":"Hero","power":10}]}]},
      "enemyTowers":[{"rooms":[
        {"actors":[{"kind":"EnemyMelee","power":14}],"items":[{"kind":"Lock"}]},
        {"actors":[{"kind":"EnemyMelee","power":2,"x":-40}],"items":[{"kind":"Key","x":120}]},
        {"actors":[{"kind":"EnemyMelee","power":3}]}]}]})";
    HeadlessLevel game;
    ASSERT_TRUE(game.Load(5, level).ok());
    ASSERT_TRUE(game.Move(1).ok());  // the key's room: 12, and the key flies
    ASSERT_TRUE(game.player()->hasKey);
    ASSERT_TRUE(game.Move(2).ok());  // at once on: the key's room leaves the tower
    EXPECT_EQ(game.HeroDamage(), 15);
    auto r = game.Move(0);  // the lock's room is open
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->accepted);
    EXPECT_EQ(game.Result(), "win");
}
