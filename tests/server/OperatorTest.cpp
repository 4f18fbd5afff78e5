// The operator's side: statistic resets with archives (by command and by
// schedule), the stats and export commands, schema versions.
#include <sqlite3.h>

#include <sstream>

#include "ServerTestKit.h"
#include "server/OperatorCommands.h"

namespace vd::server::test {
namespace {

class Operator : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        backend = std::make_unique<Backend>(GetParam());
        if (!backend->Started()) GTEST_SKIP() << "PostgreSQL is not installed";
        std::tie(me, ticket) = backend->Login("operator-device");
        ASSERT_EQ(backend->Call("UpdateUserTitleDisplayName", {{"DisplayName", "Ann|US"}}, ticket).status, 200);
        ASSERT_EQ(Post("VALDRUNE", 7).status, 200);
        store = OpenPlayerStore(backend->StoreAddress());
    }
    Answer Post(const std::string& name, int value) {
        return backend->Call("UpdatePlayerStatistics",
                             {{"Statistics", json::array({{{"StatisticName", name}, {"Value", value}}})}}, ticket);
    }
    json Board(std::optional<int> version = std::nullopt) {
        json body = {{"StatisticName", "VALDRUNE"}, {"StartPosition", 0}, {"MaxResultsCount", 10}};
        if (version) body["Version"] = *version;
        return backend->Call("GetLeaderboard", body, ticket).Data();
    }
    std::unique_ptr<Backend> backend;
    std::unique_ptr<PlayerStore> store;
    std::string me, ticket;
};

TEST_P(Operator, ResetArchivesTheSeasonAndStartsAnew) {
    std::ostringstream out, err;
    EXPECT_EQ(RunResetStatistic(*store, backend->Config(), "VALDRUNE", backend->nowMs, out, err), 0);
    EXPECT_NE(out.str().find("version 0 archived, version 1 started"), std::string::npos) << out.str();
    EXPECT_TRUE(Board()["Leaderboard"].empty());
    EXPECT_EQ(Board()["Version"], 1);
    // The archive still answers by version.
    const json archived = Board(0);
    ASSERT_EQ(archived["Leaderboard"].size(), 1u);
    EXPECT_EQ(archived["Leaderboard"][0]["StatValue"], 7);
    // A new season's value ranks on its own.
    ASSERT_EQ(Post("VALDRUNE", 3).status, 200);
    EXPECT_EQ(Board()["Leaderboard"][0]["StatValue"], 3);
    EXPECT_EQ(RunResetStatistic(*store, backend->Config(), "GOLD", backend->nowMs, out, err), 1);
    EXPECT_NE(err.str().find("'GOLD'"), std::string::npos);
    // The configuration's placeholder names no statistic of its own.
    EXPECT_EQ(RunResetStatistic(*store, backend->Config(), "@country", backend->nowMs, out, err), 1);
    EXPECT_NE(err.str().find("'@country'"), std::string::npos);
}

TEST_P(Operator, ScheduledResetRunsOncePerPeriod) {
    ServerConfig config = backend->Config();
    for (StatisticRule& rule : config.statistics)
        if (rule.name == "VALDRUNE") rule.reset = ResetSchedule::Weekly;
    // Only the weekly board is counted here; event seasons have their own test.
    std::erase_if(config.statistics, [](const StatisticRule& rule) { return !rule.calendarEvent.empty(); });
    const int64_t now = backend->nowMs;
    // The first round only notes when the running season began: nothing is archived on a guess.
    EXPECT_EQ(ValdruneService::RunDueResets(*store, config, now), 0);
    EXPECT_EQ(ValdruneService::RunDueResets(*store, config, now + 1000), 0);
    EXPECT_EQ(store->CurrentVersion("VALDRUNE"), 0);
    EXPECT_EQ(Board()["Leaderboard"].size(), 1u);
    // The next week starts a new season, once, however many rounds run in it.
    EXPECT_EQ(ValdruneService::RunDueResets(*store, config, now + 7 * 24 * 3600 * 1000LL), 1);
    EXPECT_EQ(ValdruneService::RunDueResets(*store, config, now + 7 * 24 * 3600 * 1000LL + 5000), 0);
    EXPECT_EQ(store->CurrentVersion("VALDRUNE"), 1);
    EXPECT_TRUE(Board()["Leaderboard"].empty());
    EXPECT_EQ(store->CurrentVersion("US"), 0);  // statistics without a schedule are left alone
    EXPECT_EQ(store->VersionStartedMs("US"), 0);
}

TEST_P(Operator, StatsAndExportShowWhatIsKept) {
    ASSERT_EQ(backend->Call("UpdateUserData", {{"Data", {{"data_part1", "1_2"}}}}, ticket).status, 200);
    std::ostringstream out, err;
    ASSERT_EQ(RunStats(*store, out), 0);
    const json stats = json::parse(out.str());
    EXPECT_EQ(stats["accounts"], 1);
    EXPECT_EQ(stats["statistics"]["VALDRUNE"]["rows"], 1);
    std::ostringstream exported;
    ASSERT_EQ(RunExportPlayer(*store, me, exported, err), 0);
    const json player = json::parse(exported.str());
    EXPECT_EQ(player["DisplayName"], "Ann|US");
    EXPECT_EQ(player["Data"]["data_part1"]["Value"], "1_2");
    EXPECT_EQ(player["Statistics"][0]["Value"], 7);
    // The custom id is kept only as a hash and never exported.
    EXPECT_EQ(exported.str().find("operator-device"), std::string::npos);
    EXPECT_EQ(RunExportPlayer(*store, "0000000000000000", exported, err), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, Operator, testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreName);

TEST(Schema, ANewerStoreIsRefusedWithItsVersion) {
    TempDir dir;
    const std::string path = dir.Path() + "/newer.db";
    {
        auto store = OpenPlayerStore("sqlite:" + path);
        EXPECT_EQ(store->Migrate(), 4);
        EXPECT_EQ(store->Migrate(), 4);  // migrating again changes nothing
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    auto store = OpenPlayerStore("sqlite:" + path);
    try {
        store->Migrate();
        ADD_FAILURE() << "a store from a newer server was accepted";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("99"), std::string::npos) << e.what();
    }
}

TEST(Config, BadSettingsAreNamedWithTheirKey) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{", "not valid JSON"},
        {R"({"limits": {"threads": "many"}})", "limits.threads"},
        {R"({"statistics": [{"name": "X", "kind": "sum"}]})", "statistics[0].kind"},
        {R"({"statistics": [{"name": "X", "window_end": "soon"}]})", "statistics[0].window_end"},
        {R"({"display_name": {"allowed_punctuation": " _"}})", "display_name.allowed_punctuation"},
    };
    for (const auto& [text, key] : cases) {
        SCOPED_TRACE(text);
        try {
            ServerConfig::FromJson(text, "server.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("server.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace vd::server::test
