// Several valdrune-server processes on one PostgreSQL database (and one Redis
// rank engine) serve one title: a client that spreads its calls over three
// servers round-robin gets the same answers as from a single server, and
// writers running at once over all three lose nothing.
#include <thread>

#include "ServerTestKit.h"

namespace vd::server::test {
namespace {

// One set-up: `servers` services over one fresh database, sharing a clock.
class Cluster {
public:
    Cluster(int servers, bool withRanks) {
        address_ = PostgresCluster::Instance().NewDatabase();
        if (withRanks) ranks_ = RedisServer::Instance().Address();
        for (int i = 0; i < servers; ++i) {
            ServiceOptions o;
            o.config = TestConfig();
            o.storeAddress = address_;
            o.rankEngine = ranks_;
            o.clock = [this] { return nowMs.load(); };
            services_.push_back(std::make_unique<ValdruneService>(std::move(o)));
            if (vd::Status s = services_.back()->Start(); !s) throw std::runtime_error(s.error());
        }
    }
    // The next call goes to the next server in turn.
    Answer Call(const std::string& call, const json& body, const std::string& ticket = "") {
        const int port = services_[next_++ % services_.size()]->Port();
        return CallOn(port, call, body, ticket);
    }
    int Port(size_t i) const { return services_[i % services_.size()]->Port(); }
    size_t Size() const { return services_.size(); }

    static Answer CallOn(int port, const std::string& call, const json& body, const std::string& ticket) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(20, 0);
        httplib::Headers headers;
        if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
        auto res = client.Post(("/Client/" + call).c_str(), headers, body.dump(), "application/json");
        Answer a;
        if (!res) return a;
        a.status = res->status;
        a.body = json::parse(res->body, nullptr, false);
        return a;
    }

    std::atomic<int64_t> nowMs{*ParseUtcTime("2026-10-20T12:00:00Z")};

private:
    std::string address_, ranks_;
    std::vector<std::unique_ptr<ValdruneService>> services_;
    size_t next_ = 0;
};

// Replaces what differs between two runs by chance (the random player ids and tickets) with
// the players' own names, so two transcripts can be compared whole.
void Normalise(json& j, const std::map<std::string, std::string>& names) {
    if (j.is_object()) {
        j.erase("SessionTicket");
        j.erase("EntityToken");
        for (auto& [key, value] : j.items()) Normalise(value, names);
    } else if (j.is_array()) {
        for (json& v : j) Normalise(v, names);
    } else if (j.is_string()) {
        if (auto it = names.find(j.get<std::string>()); it != names.end()) j = it->second;
    }
}

// A few players' day: log in, names, levels, medals of the running season, backups, every
// kind of board read, a season change that starts the medal board anew.
json Transcript(Cluster& c) {
    json out = json::array();
    std::map<std::string, std::string> names;
    std::vector<std::string> tickets;
    const int players = 7;
    auto record = [&](const Answer& a) { out.push_back({{"status", a.status}, {"body", a.body}}); };
    auto login = [&](int p) {
        const Answer a =
            c.Call("LoginWithCustomID",
                   {{"TitleId", "VLDRN"}, {"CustomId", "scale-" + std::to_string(p)}, {"CreateAccount", true}});
        names[a.body["data"].value("PlayFabId", "")] = "player" + std::to_string(p);
        record(a);
        return a.body["data"].value("SessionTicket", "");
    };
    for (int p = 0; p < players; ++p) tickets.push_back(login(p));
    for (int p = 0; p < players; ++p) {
        record(c.Call("UpdateUserTitleDisplayName", {{"DisplayName", "P" + std::to_string(p) + "|US"}}, tickets[p]));
        record(c.Call("UpdatePlayerStatistics",
                      {{"Statistics",
                        {{{"StatisticName", "VALDRUNE"}, {"Value", 3 + p % 3}},
                         {{"StatisticName", "US"}, {"Value", 3 + p % 3}},
                         {{"StatisticName", "HALLOWEEN"}, {"Value", 10 - p % 4}}}}},
                      tickets[p]));
        record(c.Call("UpdateUserData", {{"Data", {{"data_part1", "1_" + std::to_string(p)}}}}, tickets[p]));
        c.nowMs += 1000;
    }
    // Some climb, some post what they hold (keeping their place), one name is taken.
    for (int p = 0; p < players; p += 2)
        record(c.Call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "VALDRUNE"}, {"Value", 5}}}}},
                      tickets[p]));
    record(c.Call("UpdateUserTitleDisplayName", {{"DisplayName", "p1|US"}}, tickets[2]));
    for (int p = 0; p < players; ++p) {
        for (const char* board : {"VALDRUNE", "US", "HALLOWEEN"}) {
            record(c.Call("GetLeaderboard",
                          {{"StatisticName", board}, {"StartPosition", p % 3}, {"MaxResultsCount", 4}}, tickets[p]));
            record(
                c.Call("GetLeaderboardAroundPlayer", {{"StatisticName", board}, {"MaxResultsCount", 3}}, tickets[p]));
        }
        record(c.Call("GetPlayerStatistics", json::object(), tickets[p]));
        record(c.Call("GetUserData", json::object(), tickets[p]));
        record(c.Call("GetPlayerProfile", json::object(), tickets[p]));
    }
    // The next Rescue Party season: whichever server hears of it first starts the new board.
    c.nowMs = *ParseUtcTime("2027-10-15T00:00:00Z");
    for (int p = 0; p < players; ++p) tickets[p] = login(p);
    record(c.Call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "HALLOWEEN"}, {"Value", 2}}}}},
                  tickets[1]));
    for (int p = 0; p < 3; ++p) {
        record(c.Call("GetLeaderboard", {{"StatisticName", "HALLOWEEN"}, {"StartPosition", 0}, {"MaxResultsCount", 10}},
                      tickets[p]));
        record(c.Call("GetLeaderboard",
                      {{"StatisticName", "HALLOWEEN"}, {"StartPosition", 0}, {"MaxResultsCount", 10}, {"Version", 1}},
                      tickets[p]));
    }
    Normalise(out, names);
    return out;
}

class ScaleOut : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        if (!PostgresCluster::Instance().Available()) GTEST_SKIP() << PostgresCluster::Instance().Why();
        if (GetParam() == StoreKind::PostgresRedis && !RedisServer::Instance().Available())
            GTEST_SKIP() << RedisServer::Instance().Why();
    }
    bool WithRanks() const { return GetParam() == StoreKind::PostgresRedis; }
};

TEST_P(ScaleOut, ThreeServersAnswerAsOne) {
    Cluster one(1, WithRanks());
    Cluster three(3, WithRanks());
    const json alone = Transcript(one);
    const json spread = Transcript(three);
    ASSERT_EQ(alone.size(), spread.size());
    for (size_t i = 0; i < alone.size(); ++i) ASSERT_EQ(spread[i], alone[i]) << "answer " << i;
    // The transcript holds what it should: refusals among the answers, and the new season's board.
    int refused = 0;
    for (const json& a : spread) refused += a.value("status", 200) != 200;
    EXPECT_EQ(refused, 1) << "only the taken name is refused";
    EXPECT_EQ(spread.back()["body"]["data"]["Leaderboard"].size(), 7u) << "last season's board, all players";
    EXPECT_EQ(spread[spread.size() - 2]["body"]["data"]["Leaderboard"].size(), 1u) << "the new season's board";
}

TEST_P(ScaleOut, WritersOnEveryServerLoseNothing) {
    Cluster three(3, WithRanks());
    const int writers = 12, writes = 40;
    std::vector<std::string> tickets(writers);
    for (int w = 0; w < writers; ++w)
        tickets[w] =
            three
                .Call("LoginWithCustomID",
                      {{"TitleId", "VLDRN"}, {"CustomId", "writer-" + std::to_string(w)}, {"CreateAccount", true}})
                .body["data"]
                .value("SessionTicket", "");
    std::vector<int64_t> lastLevel(writers, -1), dataWrites(writers, 0);
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            for (int k = 0; k < writes; ++k) {
                // Every writer steps over the same few levels, so they share values all the time.
                const int port = three.Port(static_cast<size_t>(w + k));
                const int64_t level = 1 + k % 5;
                if (Cluster::CallOn(port, "UpdatePlayerStatistics",
                                    {{"Statistics", {{{"StatisticName", "VALDRUNE"}, {"Value", level}}}}}, tickets[w])
                        .status == 200)
                    lastLevel[w] = level;
                if (Cluster::CallOn(port, "UpdateUserData", {{"Data", {{"data_part3", std::to_string(k)}}}}, tickets[w])
                        .status == 200)
                    ++dataWrites[w];
            }
        });
    for (std::thread& t : threads) t.join();
    for (int w = 0; w < writers; ++w) {
        ASSERT_EQ(dataWrites[w], writes) << "writer " << w;
        ASSERT_EQ(lastLevel[w], 1 + (writes - 1) % 5);
        const json stats = three.Call("GetPlayerStatistics", json::object(), tickets[w]).Data();
        EXPECT_EQ(stats["Statistics"][0]["Value"], lastLevel[w]);
        const json data = three.Call("GetUserData", json::object(), tickets[w]).Data();
        EXPECT_EQ(data["DataVersion"], writes);
        EXPECT_EQ(data["Data"]["data_part3"]["Value"], std::to_string(writes - 1));
    }
    for (size_t s = 0; s < three.Size(); ++s) {
        const json board =
            Cluster::CallOn(three.Port(s), "GetLeaderboard",
                            {{"StatisticName", "VALDRUNE"}, {"StartPosition", 0}, {"MaxResultsCount", 100}}, tickets[0])
                .Data();
        ASSERT_EQ(board["Leaderboard"].size(), static_cast<size_t>(writers)) << board.dump();
        for (size_t k = 0; k < board["Leaderboard"].size(); ++k) EXPECT_EQ(board["Leaderboard"][k]["Position"], k);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, ScaleOut, testing::Values(StoreKind::Postgres, StoreKind::PostgresRedis), StoreName);

}  // namespace
}  // namespace vd::server::test
