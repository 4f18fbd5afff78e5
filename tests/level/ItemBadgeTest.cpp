// What an item's badge promises is what the hero gets: the number over each
// growing item, read as a player reads it, is checked against the hero's number
// after taking it.
#include <string>

#include "level/LevelTestKit.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "platform/Text.h"

namespace {

struct Growing {
    const char* kind;
    const char* item;  // the item's JSON
};

// The badges' texts: "+N" adds N, "+½" adds half, "×N" multiplies.
int AfterBadge(const std::string& badge, int hero) {
    if (badge == "+\u00BD") return hero + hero / 2;
    if (badge.rfind("+", 0) == 0) return hero + std::stoi(badge.substr(1));
    const std::string times = "\u00D7";
    if (badge.rfind(times, 0) == 0) return hero * std::stoi(badge.substr(times.size()));
    return -1;
}

class ItemBadge : public ::testing::TestWithParam<Growing> {};

TEST_P(ItemBadge, SaysWhatTheItemDoesToTheHero) {
    kit::Game g(kit::Level(10, {std::string("[{\"items\":[") + GetParam().item + "]},{\"actors\":[" +
                                kit::Enemy("EnemyMelee", 100000) + "]}]"}));
    ASSERT_TRUE(g.level.WaitForControl());
    std::string badge;
    for (vd::Text* t : g.visit()->slots[0]->gameObject().GetComponentsInChildren<vd::Text>())
        if (t->gameObject().name == "Label") badge = t->text;
    ASSERT_FALSE(badge.empty()) << GetParam().kind << " shows no badge";
    g.Move(0);
    ASSERT_TRUE(g.level.WaitForControl());
    EXPECT_EQ(g.level.HeroDamage(), AfterBadge(badge, 10)) << GetParam().kind << " reads \"" << badge << "\"";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemBadge,
                         ::testing::Values(Growing{"Sword", R"({"kind":"Sword","power":7})"},
                                           Growing{"Food", R"({"kind":"Food"})"},
                                           Growing{"HolyWater", R"({"kind":"HolyWater"})"},
                                           Growing{"Ice", R"({"kind":"Ice"})"}, Growing{"Fire", R"({"kind":"Fire"})"},
                                           Growing{"Electric", R"({"kind":"Electric"})"},
                                           Growing{"Poison", R"({"kind":"Poison"})"}),
                         [](const auto& info) { return std::string(info.param.kind); });

}  // namespace
