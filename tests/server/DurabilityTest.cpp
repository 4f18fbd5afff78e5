// Durability and concurrency: acknowledged writes survive the server being
// killed mid-stream, and many clients at once lose no update.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "ServerTestKit.h"

namespace vd::server::test {
namespace {

class ServerProcess {
public:
    // Starts the real valdrune-server on a free port over `store`, with the settings in `dir`.
    ServerProcess(const std::string& store, const std::string& dir) {
        for (int attempt = 0; attempt < 20 && pid_ <= 0; ++attempt) {
            port_ = 20000 + static_cast<int>((getpid() * 7 + attempt * 131) % 20000);
            const std::string listen = "127.0.0.1:" + std::to_string(port_);
            pid_ = fork();
            if (pid_ == 0) {
                const std::string log = dir + "/server.log";
                freopen(log.c_str(), "a", stdout);
                freopen(log.c_str(), "a", stderr);
                execl(VALDRUNE_SERVER_BIN, "valdrune-server", "--data-dir", dir.c_str(), "--store", store.c_str(),
                      "--listen", listen.c_str(), "--quiet", static_cast<char*>(nullptr));
                _exit(127);
            }
            if (!WaitReady()) {
                int status = 0;
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                pid_ = -1;
            }
        }
    }
    ~ServerProcess() { Kill(); }
    bool Running() const { return pid_ > 0; }
    int Port() const { return port_; }
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    bool WaitReady() {
        for (int i = 0; i < 100; ++i) {
            httplib::Client c("127.0.0.1", port_);
            if (auto r = c.Post("/Client/GetPlayerProfile", "{}", "application/json"); r && r->status == 401)
                return true;
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) return false;
            usleep(50 * 1000);
        }
        return false;
    }
    pid_t pid_ = -1;
    int port_ = 0;
};

std::string StoreFor(StoreKind kind, const TempDir& dir) {
    if (kind == StoreKind::Sqlite) return "sqlite:" + dir.Path() + "/store.db";
    return PostgresCluster::Instance().NewDatabase();
}

class Durability : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        if (GetParam() == StoreKind::Postgres && !PostgresCluster::Instance().Available()) {
            std::cout << "[  SKIP    ] PostgreSQL tests skipped: " << PostgresCluster::Instance().Why() << "\n";
            GTEST_SKIP();
        }
        // A level without the rise limit, so a client may post as fast as it can.
        std::ofstream(dir.Path() + "/server.json")
            << R"({"statistics":[{"name":"VALDRUNE","kind":"set","min":0,"max":100000000}],
                   "limits":{"threads":128,"requests_per_minute_per_account":0,"requests_per_minute_per_address":0}})";
        store = StoreFor(GetParam(), dir);
    }
    TempDir dir;
    std::string store;
};

json Post(httplib::Client& c, const std::string& call, const json& body, const std::string& ticket, int* status) {
    httplib::Headers h;
    if (!ticket.empty()) h.emplace("X-Authorization", ticket);
    auto r = c.Post(("/Client/" + call).c_str(), h, body.dump(), "application/json");
    *status = r ? r->status : 0;
    return r ? json::parse(r->body, nullptr, false) : json();
}

TEST_P(Durability, EveryAcknowledgedWriteSurvivesSigkill) {
    constexpr int kClients = 4;
    std::vector<std::string> tickets(kClients);
    std::vector<std::atomic<int>> acked(kClients);
    for (auto& a : acked) a = -1;
    {
        ServerProcess server(store, dir.Path());
        ASSERT_TRUE(server.Running());
        std::vector<std::thread> writers;
        for (int k = 0; k < kClients; ++k) {
            writers.emplace_back([&, k] {
                httplib::Client c("127.0.0.1", server.Port());
                c.set_read_timeout(5, 0);
                int status = 0;
                const json login =
                    Post(c, "LoginWithCustomID",
                         {{"TitleId", "VLDRN"}, {"CustomId", "dur-" + std::to_string(k)}, {"CreateAccount", true}}, "",
                         &status);
                if (status != 200) return;
                tickets[k] = login["data"]["SessionTicket"];
                for (int i = 0;; ++i) {
                    Post(c, "UpdatePlayerStatistics",
                         {{"Statistics", json::array({{{"StatisticName", "VALDRUNE"}, {"Value", i}}})}}, tickets[k],
                         &status);
                    if (status != 200) return;
                    Post(c, "UpdateUserData", {{"Data", {{"data_part1", std::to_string(i)}}}}, tickets[k], &status);
                    if (status != 200) return;
                    acked[k] = i;  // both writes of step i were acknowledged
                }
            });
        }
        // Killed mid-stream, once every client has a few acknowledged writes (however busy the machine).
        for (int waited = 0; waited < 200; ++waited) {
            bool all = true;
            for (int k = 0; k < kClients; ++k) all &= acked[k] >= 3;
            if (all) break;
            usleep(50 * 1000);
        }
        usleep(100 * 1000);
        server.Kill();
        for (auto& w : writers) w.join();
    }
    ServerProcess again(store, dir.Path());
    ASSERT_TRUE(again.Running());
    httplib::Client c("127.0.0.1", again.Port());
    for (int k = 0; k < kClients; ++k) {
        SCOPED_TRACE("client " + std::to_string(k));
        ASSERT_FALSE(tickets[k].empty());
        ASSERT_GT(acked[k], 0);
        int status = 0;
        const json stats = Post(c, "GetPlayerStatistics", json::object(), tickets[k], &status);
        ASSERT_EQ(status, 200) << stats.dump();
        const int64_t level = stats["data"]["Statistics"][0]["Value"];
        // The write in flight when the server died may or may not have committed.
        EXPECT_TRUE(level == acked[k] || level == acked[k] + 1) << level << " vs acknowledged " << acked[k];
        const json data = Post(c, "GetUserData", json::object(), tickets[k], &status);
        const int stored = std::stoi(data["data"]["Data"]["data_part1"]["Value"].get<std::string>());
        EXPECT_TRUE(stored == acked[k] || stored == acked[k] + 1) << stored << " vs acknowledged " << acked[k];
    }
}

TEST_P(Durability, SixtyFourClientsLoseNoUpdate) {
    constexpr int kClients = 64, kAccounts = 32, kWrites = 15;
    ServerProcess server(store, dir.Path());
    ASSERT_TRUE(server.Running());
    std::vector<std::string> tickets(kAccounts), ids(kAccounts);
    {
        httplib::Client c("127.0.0.1", server.Port());
        for (int a = 0; a < kAccounts; ++a) {
            int status = 0;
            const json login = Post(
                c, "LoginWithCustomID",
                {{"TitleId", "VLDRN"}, {"CustomId", "con-" + std::to_string(a)}, {"CreateAccount", true}}, "", &status);
            ASSERT_EQ(status, 200);
            tickets[a] = login["data"]["SessionTicket"];
            ids[a] = login["data"]["PlayFabId"];
        }
    }
    std::atomic<int> failures{0}, nonIncreasing{0};
    std::vector<std::thread> clients;
    for (int k = 0; k < kClients; ++k) {
        clients.emplace_back([&, k] {
            const int a = k % kAccounts;  // two clients share each account
            httplib::Client c("127.0.0.1", server.Port());
            int64_t lastVersion = 0;
            for (int i = 0; i < kWrites; ++i) {
                int status = 0;
                const json w = Post(c, "UpdateUserData", {{"Data", {{"data_part4", std::to_string(k * 100 + i)}}}},
                                    tickets[a], &status);
                if (status != 200) {
                    ++failures;
                    continue;
                }
                const int64_t version = w["data"]["DataVersion"];
                if (version <= lastVersion) ++nonIncreasing;
                lastVersion = version;
                Post(c, "UpdatePlayerStatistics",
                     {{"Statistics", json::array({{{"StatisticName", "VALDRUNE"}, {"Value", a * 10 + i % 3}}})}},
                     tickets[a], &status);
                if (status != 200) ++failures;
                Post(c, "GetLeaderboard",
                     {{"StatisticName", "VALDRUNE"}, {"StartPosition", 0}, {"MaxResultsCount", 100}}, tickets[a],
                     &status);
                if (status != 200) ++failures;
            }
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(nonIncreasing, 0);

    httplib::Client c("127.0.0.1", server.Port());
    for (int a = 0; a < kAccounts; ++a) {
        int status = 0;
        const json data = Post(c, "GetUserData", json::object(), tickets[a], &status);
        EXPECT_EQ(data["data"]["DataVersion"], 2 * kWrites) << "account " << a;
    }
    // Every account once on the board, in order, each at the rank the around-player call gives.
    int status = 0;
    const json board =
        Post(c, "GetLeaderboard", {{"StatisticName", "VALDRUNE"}, {"StartPosition", 0}, {"MaxResultsCount", 100}},
             tickets[0], &status);
    const json& rows = board["data"]["Leaderboard"];
    ASSERT_EQ(rows.size(), static_cast<size_t>(kAccounts));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]["Position"], i);
        if (i > 0) {
            EXPECT_GE(rows[i - 1]["StatValue"].get<int64_t>(), rows[i]["StatValue"].get<int64_t>());
        }
    }
    for (int a = 0; a < kAccounts; ++a) {
        const json around = Post(c, "GetLeaderboardAroundPlayer",
                                 {{"StatisticName", "VALDRUNE"}, {"MaxResultsCount", 1}}, tickets[a], &status);
        ASSERT_EQ(around["data"]["Leaderboard"].size(), 1u);
        const int64_t position = around["data"]["Leaderboard"][0]["Position"];
        EXPECT_EQ(rows[position]["PlayFabId"], ids[a]);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, Durability, testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreName);

}  // namespace
}  // namespace vd::server::test

namespace vd::server::test {
namespace {

// Two server processes on one SQLite file: first log-ins of the same device racing each other all
// reach one account, as on PostgreSQL, never a failure.
TEST(SqliteLoginRace, RacingFirstLogInsOfOneDeviceReachOneAccount) {
    TempDir dir;
    const std::string address = "sqlite:" + dir.Path() + "/store.db";
    OpenPlayerStore(address)->Migrate();
    constexpr int kRounds = 60;
    std::vector<std::unique_ptr<PlayerStore>> stores;
    for (int i = 0; i < 4; ++i) stores.push_back(OpenPlayerStore(address));
    for (int round = 0; round < kRounds; ++round) {
        const std::string key = "device-" + std::to_string(round);
        std::vector<std::string> ids(stores.size());
        std::vector<std::string> errors(stores.size());
        std::vector<std::thread> racers;
        for (size_t i = 0; i < stores.size(); ++i)
            racers.emplace_back([&, i] {
                try {
                    ids[i] = stores[i]->Login("custom", key, true, 1700000000000)->account.playFabId;
                } catch (const std::exception& e) {
                    errors[i] = e.what();
                }
            });
        for (std::thread& t : racers) t.join();
        for (size_t i = 0; i < stores.size(); ++i) {
            EXPECT_EQ(errors[i], "") << "round " << round;
            EXPECT_EQ(ids[i], ids[0]) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace vd::server::test
