// Event statistics follow the game's event calendar: a season opens and
// closes at its exact instants, and the next season's board starts at zero
// while the last one stays readable.
#include <fstream>

#include "ServerTestKit.h"

namespace vd::server::test {
namespace {

class EventSeasons : public testing::TestWithParam<StoreKind> {};

json Medals(int64_t value) {
    return {{"Statistics", json::array({{{"StatisticName", "HALLOWEEN"}, {"Value", value}}})}};
}

TEST_P(EventSeasons, ASeasonOpensAndClosesOnTimeAndTheNextStartsAtZero) {
    Backend backend(GetParam());
    if (!backend.Started()) GTEST_SKIP() << "PostgreSQL is not installed";
    const int64_t open2026 = *ParseUtcTime("2026-10-15T00:00:00Z");
    const int64_t close2026 = *ParseUtcTime("2026-11-15T00:00:00Z");
    const int64_t open2027 = *ParseUtcTime("2027-10-15T00:00:00Z");
    std::string ticket;
    // Sessions last a day: the player logs in again whenever the clock jumps.
    auto at = [&](int64_t when) {
        backend.nowMs = when;
        ticket = backend.Login("medal-collector").second;
    };
    auto post = [&](int64_t when, int64_t value) {
        at(when);
        return backend.Call("UpdatePlayerStatistics", Medals(value), ticket);
    };
    auto board = [&](std::optional<int> version = std::nullopt) {
        json body = {{"StatisticName", "HALLOWEEN"}, {"StartPosition", 0}, {"MaxResultsCount", 100}};
        if (version) body["Version"] = *version;
        return backend.Call("GetLeaderboard", body, ticket).Data();
    };

    const Answer early = post(open2026 - 1, 5);
    EXPECT_EQ(early.status, 400) << early.body.dump();
    EXPECT_NE(early.body.value("errorMessage", "").find("2026-10-15T00:00:00"), std::string::npos) << early.body.dump();

    ASSERT_EQ(post(open2026, 5).status, 200);
    const json first = board();
    ASSERT_EQ(first["Leaderboard"].size(), 1u) << first.dump();
    EXPECT_EQ(first["Leaderboard"][0]["StatValue"], 5);
    const int season2026 = first["Version"];

    ASSERT_EQ(post(close2026 - 1, 9).status, 200);
    EXPECT_EQ(post(close2026, 12).status, 400);
    EXPECT_EQ(board()["Leaderboard"][0]["StatValue"], 9) << "between seasons the last one stays on show";

    at(open2027);
    const json fresh = board();
    EXPECT_TRUE(fresh["Leaderboard"].empty()) << fresh.dump();
    EXPECT_EQ(fresh["Version"], season2026 + 1);
    ASSERT_EQ(post(open2027 + 1000, 3).status, 200);
    const json mine = backend.Call("GetPlayerStatistics", {{"StatisticNames", {"HALLOWEEN"}}}, ticket).Data();
    ASSERT_EQ(mine["Statistics"].size(), 1u);
    EXPECT_EQ(mine["Statistics"][0]["Value"], 3) << "a new season counts from zero, not from last year's 9";
    EXPECT_EQ(board(season2026)["Leaderboard"][0]["StatValue"], 9) << "the old season stays readable";
}

INSTANTIATE_TEST_SUITE_P(Stores, EventSeasons,
                         testing::Values(StoreKind::Sqlite, StoreKind::Postgres, StoreKind::PostgresRedis), StoreName);

TEST(EventCalendar, ABadCalendarIsNamedWithItsEntry) {
    TempDir dir;
    const std::string path = dir.Path() + "/calendar.json";
    const std::string good = R"({"Season": "1", "Start": "2026-10-15 00:00", "End": "2026-11-15 00:00"})";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[1]", "(top)"},
        {R"({"Thanksgiving": []})", "RescueParty"},
        {R"({"RescueParty": [)" + good + R"(, {"Season": "2", "Start": "2027-10-15", "End": "x"}]})",
         "RescueParty[1].Start"},
        {R"({"RescueParty": [{"Season": "1", "Start": "2026-10-15 00:00", "End": "2026-10-01 00:00"}]})",
         "RescueParty[0].End"},
        {R"({"RescueParty": [)" + good + "," + good + "]}", "RescueParty[1].Season"},
    };
    for (const auto& [text, key] : cases) {
        std::ofstream(path) << text;
        try {
            ServerConfig::FromJson(R"({"event_calendar": ")" + path + R"("})", "server.json");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path + ": " + key), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace vd::server::test
