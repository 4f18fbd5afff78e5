// Leaderboard pages and ranks on boards of every shape, checked against a plain
// sort of what was written: one value held by everyone, every value distinct,
// values skewed towards the low levels as a live game's are, and groups of
// equal values that end exactly at page edges. Players also move while the
// board is in use, and a reset leaves the old season readable.
#include <algorithm>
#include <cstdlib>
#include <random>

#include "ServerTestKit.h"
#include "server/PlayerStore.h"

namespace vd::server::test {
namespace {

struct Shape {
    const char* name;
    int64_t (*valueOf)(int64_t i, std::mt19937_64& rng);
};

const Shape kShapes[] = {
    {"one value", [](int64_t, std::mt19937_64&) -> int64_t { return 7; }},
    {"all distinct", [](int64_t i, std::mt19937_64&) -> int64_t { return 1000 - 3 * i; }},
    {"skewed",
     [](int64_t, std::mt19937_64& rng) -> int64_t {
         std::geometric_distribution<int64_t> level(0.35);
         return 1 + level(rng);
     }},
    // groups of five equal values, the page size below, so groups start and end on page edges
    {"ties at page edges", [](int64_t i, std::mt19937_64&) -> int64_t { return 500 - i / 5; }},
};

// What the board must show: rows in the order of a plain sort.
struct Written {
    int64_t value = 0;
    int64_t order = 0;  // when the value was reached
    int64_t accountId = 0;
    std::string playFabId;
};

class RankShapes : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        if (GetParam() == StoreKind::Sqlite) {
            address = "sqlite:" + dir.Path() + "/ranks.db";
        } else {
            if (!PostgresCluster::Instance().Available()) GTEST_SKIP() << "PostgreSQL is not installed";
            address = PostgresCluster::Instance().NewDatabase();
            if (GetParam() == StoreKind::PostgresRedis) {
                if (!RedisServer::Instance().Available()) GTEST_SKIP() << RedisServer::Instance().Why();
                ranks = RedisServer::Instance().Address();
            }
        }
        store = OpenPlayerStore(address, ranks);
        store->Migrate();
    }

    AccountRef NewPlayer(int i) {
        return store->Login("CustomId", "rank-shape-" + std::to_string(i), true, 1000)->account;
    }

    void Write(Written& w, int64_t value) {
        store->UpdateStatistics(w.accountId, {{"VALDRUNE", value, StatisticKind::Set}}, 2000);
        if (value != w.value || w.order == 0) w.order = ++clock;  // an unchanged value keeps its place
        w.value = value;
    }

    static std::vector<Written> Sorted(std::vector<Written> rows) {
        std::sort(rows.begin(), rows.end(), [](const Written& a, const Written& b) {
            if (a.value != b.value) return a.value > b.value;
            if (a.order != b.order) return a.order < b.order;
            return a.accountId < b.accountId;
        });
        return rows;
    }

    // Every page of every size, and every player's rank, as the plain sort has them.
    void ExpectBoard(const std::vector<Written>& written, std::optional<int> version, const std::string& what) {
        const std::vector<Written> expected = Sorted(written);
        const int64_t n = static_cast<int64_t>(expected.size());
        for (int count : {1, 5, 7, 100})
            for (int64_t start = 0; start <= n + 1; ++start) {
                const auto rows = store->Leaderboard("VALDRUNE", version, start, count);
                const int64_t want = std::clamp<int64_t>(n - start, 0, count);
                ASSERT_EQ(static_cast<int64_t>(rows.size()), want) << what << " start " << start << " count " << count;
                for (int64_t k = 0; k < want; ++k) {
                    const Written& e = expected[static_cast<size_t>(start + k)];
                    ASSERT_EQ(rows[k].position, start + k) << what;
                    ASSERT_EQ(rows[k].playFabId, e.playFabId) << what << " at " << start + k;
                    ASSERT_EQ(rows[k].value, e.value) << what << " at " << start + k;
                }
            }
        if (version) return;
        for (int64_t k = 0; k < n; ++k)
            ASSERT_EQ(store->Rank("VALDRUNE", expected[static_cast<size_t>(k)].accountId), k) << what;
    }

    TempDir dir;
    std::string address, ranks;
    std::unique_ptr<PlayerStore> store;
    int64_t clock = 0;
};

TEST_P(RankShapes, PagesAndRanksMatchAPlainSortOnEveryShape) {
    std::mt19937_64 rng(29);
    int made = 0;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        std::vector<Written> written;
        for (int i = 0; i < 40; ++i) {
            const AccountRef a = NewPlayer(made++);
            written.push_back({0, 0, a.id, a.playFabId});
            Write(written.back(), shape.valueOf(i, rng));
        }
        ExpectBoard(written, std::nullopt, std::string(shape.name) + ", as written");

        // Players move up, down, onto another's value, and some post what they already hold.
        for (int k = 0; k < 25; ++k) {
            Written& w = written[rng() % written.size()];
            const int kind = static_cast<int>(rng() % 3);
            const int64_t value = kind == 0   ? w.value
                                  : kind == 1 ? written[rng() % written.size()].value
                                              : shape.valueOf(static_cast<int64_t>(rng() % 40), rng);
            Write(w, value);
        }
        ExpectBoard(written, std::nullopt, std::string(shape.name) + ", after moves");

        // A reset: the new season starts empty, the old one stays readable as it was.
        const int old = store->CurrentVersion("VALDRUNE");
        store->ResetStatistic("VALDRUNE", 4000);
        EXPECT_TRUE(store->Leaderboard("VALDRUNE", std::nullopt, 0, 100).empty());
        EXPECT_FALSE(store->Rank("VALDRUNE", written[0].accountId));
        ExpectBoard(written, old, std::string(shape.name) + ", archived");
    }
}

TEST_P(RankShapes, RanksSurviveAReopenAndALostRankEngine) {
    std::vector<Written> written;
    std::mt19937_64 rng(3);
    for (int i = 0; i < 30; ++i) {
        const AccountRef a = NewPlayer(i);
        written.push_back({0, 0, a.id, a.playFabId});
        Write(written.back(), kShapes[2].valueOf(i, rng));
    }
    store.reset();
    store = OpenPlayerStore(address, ranks);
    store->Migrate();
    ExpectBoard(written, std::nullopt, "reopened");
    if (ranks.empty()) return;
    // A Redis that lost everything: the sets are built again from the database.
    ASSERT_EQ(std::system(("redis-cli -s " + ranks.substr(5) + " FLUSHALL >/dev/null").c_str()), 0);
    ExpectBoard(written, std::nullopt, "after Redis lost its sets");
    Write(written[3], 1000);
    ExpectBoard(written, std::nullopt, "written after the rebuild");
}

// The operator's commands and a second game on one machine open the same SQLite file: what
// they write must show on the boards of the server that keeps its ranks in memory.
TEST(SqliteRanks, WritesFromAnotherProcessShowOnTheBoard) {
    TempDir dir;
    const std::string address = "sqlite:" + dir.Path() + "/shared.db";
    // One read connection: a board built again while a call holds the only one must not hang.
    setenv("VALDRUNE_SQLITE_READERS", "1", 1);
    auto server = OpenPlayerStore(address);
    unsetenv("VALDRUNE_SQLITE_READERS");
    server->Migrate();
    const AccountRef ann = server->Login("CustomId", "ann", true, 1000)->account;
    server->UpdateStatistics(ann.id, {{"VALDRUNE", 5, StatisticKind::Set}}, 2000);
    ASSERT_EQ(server->Leaderboard("VALDRUNE", std::nullopt, 0, 10).size(), 1u);

    auto other = OpenPlayerStore(address);
    other->Migrate();
    const AccountRef bob = other->Login("CustomId", "bob", true, 1000)->account;
    other->UpdateStatistics(bob.id, {{"VALDRUNE", 9, StatisticKind::Set}}, 3000);
    other->UpdateStatistics(ann.id, {{"VALDRUNE", 2, StatisticKind::Set}}, 3000);

    const auto rows = server->Leaderboard("VALDRUNE", std::nullopt, 0, 10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].playFabId, bob.playFabId);
    EXPECT_EQ(rows[1].value, 2);
    EXPECT_EQ(server->Rank("VALDRUNE", ann.id), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, RankShapes,
                         testing::Values(StoreKind::Sqlite, StoreKind::Postgres, StoreKind::PostgresRedis), StoreName);

}  // namespace
}  // namespace vd::server::test
