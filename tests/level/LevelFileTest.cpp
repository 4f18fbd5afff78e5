// The level file format: what a designer may write and the messages for what is wrong.
#include <gtest/gtest.h>

#include "content/LevelTemplate.h"

namespace {

// A bare key and value without outer braces, to be pasted into a level by With. Its single hero
// makes the home tower valid, so that an error comes from the part a test adds.
const char* kHome = R"("homeTower":{"rooms":[{"actors":[{"kind":"Hero","power":10}]}]})";

// top goes in front of the home tower with no separator added, so a non-empty one must end in its
// own comma, as the callers' strings do. enemyTowers is pasted as it stands, which lets a test
// pass broken content.
std::string With(const std::string& enemyTowers, const std::string& top = "") {
    return "{" + top + kHome + ",\"enemyTowers\":" + enemyTowers + "}";
}

TEST(LevelFile, AGoodLevelReadsEveryField) {
    // The values checked below differ from one another, and each is looked up under its own tower,
    // room and entity, so a value stored in the wrong place shows up.
    auto parsed = LevelTemplate::Parse(
        With(
            R"([{"rooms":[{"actors":[{"kind":"EnemyMelee","power":1200,"sword":true,"x":-20}],"items":[{"kind":"Sword","power":3}]},
                           {"actors":[{"kind":"Princess","locked":true}]}]},
                 {"rooms":[{"items":[{"kind":"Gems","count":4,"duration":0.3,"durationIncreasePerGem":0.2}]}]}])",
            R"("condition":"SavePrincess","cameraMoveDuration":1.5,"tutorial":"drag",)"),
        "test");
    ASSERT_TRUE(parsed) << parsed.error();
    const auto& level = *parsed;
    EXPECT_EQ(level->condition, ELevelCondition::SavePrincess);
    EXPECT_FLOAT_EQ(level->DurationMoveCamera, 1.5f);
    EXPECT_EQ(level->tutorial, "drag");
    // The checks below index into the towers, so a wrong count must stop the test here.
    ASSERT_EQ(level->enemyTowers.size(), 2u);
    const LevelEntity& melee = level->enemyTowers[0].rooms[0].actors[0];
    EXPECT_EQ(melee.power, 1200);
    EXPECT_TRUE(melee.sword);
    EXPECT_FLOAT_EQ(*melee.x, -20);
    EXPECT_TRUE(level->enemyTowers[0].rooms[1].actors[0].locked);
    EXPECT_EQ(level->enemyTowers[1].rooms[0].items[0].count, 4);
    EXPECT_EQ(level->prefab.children.size(), 4u);  // the hero's tower, two enemy towers and the tutorial
}

// text is a std::string because cases are assembled when the suite is set up, some from thousands
// of repeated characters. message need only be part of the error. name becomes the test's name and
// must be unique and alphanumeric.
struct Bad {
    const char* name;
    std::string text;
    const char* message;
};

class BadLevel : public ::testing::TestWithParam<Bad> {};

// The second argument to Parse names the source, and the error must carry both that name and the
// case's message. Searching for a part leaves the rest of the wording free, so a case can pin the
// full path, such as enemyTowers[0].rooms[0].actors[0].kind, or only its end.
TEST_P(BadLevel, IsRefusedWithTheFieldThatIsWrong) {
    auto parsed = LevelTemplate::Parse(GetParam().text, "Level7.json");
    EXPECT_FALSE(parsed);
    const std::string& error = parsed.error();
    EXPECT_NE(error.find("Level7.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Messages, BadLevel,
    ::testing::Values(
        Bad{"NotJson", "{\"condition\":", "not valid JSON"},
        Bad{"UnknownCondition", With(R"([{"rooms":[{}]}])", R"("condition":"KillTrolls",)"),
            "unknown condition \"KillTrolls\""},
        Bad{"NoEnemyTower", With("[]"), "enemyTowers: a list of at least one enemy tower"},
        Bad{"EmptyTower", With(R"([{"rooms":[]}])"), "enemyTowers[0].rooms: a list of at least one room"},
        Bad{"UnknownKind", With(R"([{"rooms":[{"actors":[{"kind":"Orc","power":3}]}]}])"),
            "enemyTowers[0].rooms[0].actors[0].kind: unknown actor kind \"Orc\""},
        Bad{"ItemAsActor", With(R"([{"rooms":[{"actors":[{"kind":"Sword","power":3}]}]}])"),
            "unknown actor kind \"Sword\""},
        Bad{"MissingPower", With(R"([{"rooms":[{"actors":[{"kind":"EnemyGoblin"}]}]}])"),
            "actors[0].power: a power number is required"},
        Bad{"FractionalPower", With(R"([{"rooms":[{"actors":[{"kind":"EnemyMelee","power":2.5}]}]}])"),
            "power: must be a whole number"},
        Bad{"NegativePower", With(R"([{"rooms":[{"actors":[{"kind":"EnemyMelee","power":-4}]}]}])"),
            "power: must be from 0"},
        Bad{"OutsideTheRoom", With(R"([{"rooms":[{"items":[{"kind":"Key","x":400}]}]}])"),
            "items[0].x: must be from -180 to 180"},
        Bad{"Typo", With(R"([{"rooms":[{"actors":[{"kind":"EnemyMelee","power":3,"swrod":true}]}]}])"),
            "swrod: unknown field"},
        // The fields a kind may have are listed in full, in order.
        Bad{"TypoListsAnEnemysFields", With(R"([{"rooms":[{"actors":[{"kind":"EnemyMelee","power":3,"swrod":1}]}]}])"),
            "actors[0].swrod: unknown field (allowed: kind, power, sword, turkey, x)"},
        Bad{"TypoListsGemsFields", With(R"([{"rooms":[{"items":[{"kind":"Gems","cuont":2}]}]}])"),
            "items[0].cuont: unknown field (allowed: count, duration, durationIncreasePerGem, kind, x)"},
        Bad{"TypoListsARoomsFields", With(R"([{"rooms":[{"actor":[]}]}])"),
            "rooms[0].actor: unknown field (allowed: actors, items)"},
        Bad{"TypoListsTheLevelsFields", With(R"([{"rooms":[{}]}])", R"("tutorail":"drag",)"),
            "(top).tutorail: unknown field (allowed: cameraMoveDuration, condition, enemyTowers, hints, homeTower, "
            "idea, "
            "name, tutorial)"},
        Bad{"HeroInEnemyTower", With(R"([{"rooms":[{"actors":[{"kind":"Hero","power":3}]}]}])"),
            "the hero starts in the hero's tower"},
        Bad{"NoHero", R"({"homeTower":{"rooms":[{}]},"enemyTowers":[{"rooms":[{}]}]})",
            "homeTower: the hero is missing"},
        Bad{"HugeExponent", With(R"([{"rooms":[{"actors":[{"kind":"EnemyMelee","power":1e400}]}]}])"),
            "enemyTowers[0].rooms[0].actors[0].power: the number 1e400 is out of range"},
        Bad{"HugeNegativeExponent", With(R"([{"rooms":[{"items":[{"kind":"Key","x":-1e400}]}]}])"),
            "enemyTowers[0].rooms[0].items[0].x: the number -1e400 is out of range"},
        Bad{"FiveThousandDigits",
            With(R"([{"rooms":[{"actors":[{"kind":"EnemyMelee","power":)" + std::string(5000, '7') + "}]}]}]"),
            "actors[0].power: the number 7777"},
        Bad{"LargestUnsigned", With(R"([{"rooms":[{"actors":[{"kind":"EnemyMelee","power":18446744073709551615}]}]}])"),
            "power: must be from 0 to 1000000000"},
        Bad{"PowerPastTheRange", With(R"([{"rooms":[{"actors":[{"kind":"EnemyMelee","power":1000000001}]}]}])"),
            "power: must be from 0 to 1000000000"},
        Bad{"HugeFloat", With(R"([{"rooms":[{"items":[{"kind":"Key","x":1e300}]}]}])"),
            "items[0].x: must be from -180 to 180"},
        Bad{"NestedAMillionDeep", std::string(1000000, '[') + std::string(1000000, ']'),
            "nested deeper than 64 levels"},
        Bad{"BadWeapon",
            R"({"homeTower":{"rooms":[{"actors":[{"kind":"Hero","power":3,"equip":"Chest"}]}]},"enemyTowers":[{"rooms":[{}]}]})",
            "equip: \"Chest\" is not a weapon"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
