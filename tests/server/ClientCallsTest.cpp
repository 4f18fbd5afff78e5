// Every Client call's main path through real HTTP on a loopback port, against
// each store.
#include "ServerTestKit.h"

namespace vd::server::test {
namespace {

// Sends Client calls over HTTP to a backend built anew for each test, with the store kind as the
// test parameter. A login yields an account id and a session ticket, and later calls pass the
// ticket to say who is asking. The long test builds up state as it goes, from names to statistics
// to leaderboards to user data, so its steps depend on the ones before them.
class ClientCalls : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        backend = std::make_unique<Backend>(GetParam());
        // A skip raised in SetUp keeps the test body from running, so a machine without PostgreSQL
        // still runs the other store's tests.
        if (!backend->Started()) GTEST_SKIP() << "PostgreSQL is not installed";
    }
    std::unique_ptr<Backend> backend;
};

TEST_P(ClientCalls, SameCustomIdReachesSameAccount) {
    const Answer first =
        backend->Call("LoginWithCustomID", {{"TitleId", "VLDRN"}, {"CustomId", "device-1"}, {"CreateAccount", true}});
    ASSERT_EQ(first.status, 200) << first.body.dump();
    EXPECT_EQ(first.body["code"], 200);
    EXPECT_EQ(first.body["status"], "OK");
    EXPECT_TRUE(first.Data()["NewlyCreated"].get<bool>());
    // The same request a second time must find the existing account: the id is unchanged and
    // NewlyCreated is false, but the session ticket is a new one.
    const Answer again =
        backend->Call("LoginWithCustomID", {{"TitleId", "VLDRN"}, {"CustomId", "device-1"}, {"CreateAccount", true}});
    EXPECT_FALSE(again.Data()["NewlyCreated"].get<bool>());
    EXPECT_EQ(again.Data()["PlayFabId"], first.Data()["PlayFabId"]);
    EXPECT_NE(again.Data()["SessionTicket"], first.Data()["SessionTicket"]);
}

TEST_P(ClientCalls, NameStatisticsLeaderboardAndDataRoundTrip) {
    const auto [ann, annTicket] = backend->Login("ann-device");
    const auto [bob, bobTicket] = backend->Login("bob-device");
    ASSERT_EQ(backend->Call("UpdateUserTitleDisplayName", {{"DisplayName", "Ann|US"}}, annTicket).status, 200);
    ASSERT_EQ(backend->Call("UpdateUserTitleDisplayName", {{"DisplayName", "Bob|FR"}}, bobTicket).status, 200);
    // An account may set its own current name again; another may not take it, in any case.
    EXPECT_EQ(backend->Call("UpdateUserTitleDisplayName", {{"DisplayName", "Ann|US"}}, annTicket).status, 200);
    const Answer taken = backend->Call("UpdateUserTitleDisplayName", {{"DisplayName", "ANN|US"}}, bobTicket);
    EXPECT_EQ(taken.status, 400);
    EXPECT_EQ(taken.Error(), "NameNotAvailable");

    // Sends one statistic per call under the given ticket. The name is free text, so the same call
    // fills both the overall board and a country's board.
    auto post = [&](const std::string& ticket, const std::string& name, int value) {
        return backend->Call("UpdatePlayerStatistics",
                             {{"Statistics", json::array({{{"StatisticName", name}, {"Value", value}}})}}, ticket);
    };
    // Ann posts the lower value first, so a board sorted by value has to put Bob's 5 at position 0
    // and her 2 at position 1, against the order of arrival.
    ASSERT_EQ(post(annTicket, "VALDRUNE", 2).status, 200);
    ASSERT_EQ(post(bobTicket, "VALDRUNE", 5).status, 200);
    ASSERT_EQ(post(annTicket, "US", 2).status, 200);

    const Answer board = backend->Call("GetLeaderboard",
                                       {{"StatisticName", "VALDRUNE"},
                                        {"StartPosition", 0},
                                        {"MaxResultsCount", 100},
                                        {"ProfileConstraints", {{"ShowDisplayName", true}, {"ShowLocations", true}}}},
                                       annTicket);
    ASSERT_EQ(board.status, 200) << board.body.dump();
    const json& rows = board.Data()["Leaderboard"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["Position"], 0);
    EXPECT_EQ(rows[0]["StatValue"], 5);
    EXPECT_EQ(rows[0]["DisplayName"], "Bob|FR");
    EXPECT_EQ(rows[0]["PlayFabId"], bob);
    EXPECT_EQ(rows[0]["Profile"]["PlayerId"], bob);
    EXPECT_EQ(rows[0]["Profile"]["DisplayName"], "Bob|FR");
    EXPECT_EQ(rows[1]["Position"], 1);
    EXPECT_EQ(rows[1]["PlayFabId"], ann);

    // Starting past the two existing rows is a success with an empty list, not an error, so a
    // client can page until nothing comes back.
    const Answer past = backend->Call(
        "GetLeaderboard", {{"StatisticName", "VALDRUNE"}, {"StartPosition", 100}, {"MaxResultsCount", 100}}, annTicket);
    ASSERT_EQ(past.status, 200);
    EXPECT_TRUE(past.Data()["Leaderboard"].empty());

    // Asked with Bob's ticket although only Ann has posted to this board. The single row shows
    // that an account without the statistic is left out, not listed with a zero.
    const Answer country = backend->Call(
        "GetLeaderboard", {{"StatisticName", "US"}, {"StartPosition", 0}, {"MaxResultsCount", 10}}, bobTicket);
    ASSERT_EQ(country.Data()["Leaderboard"].size(), 1u);
    EXPECT_EQ(country.Data()["Leaderboard"][0]["PlayFabId"], ann);

    // With room for one row the answer is the caller's own. It keeps its position on the whole
    // board, 1 counting from zero, and does not restart at 0.
    const Answer around =
        backend->Call("GetLeaderboardAroundPlayer", {{"StatisticName", "VALDRUNE"}, {"MaxResultsCount", 1}}, annTicket);
    ASSERT_EQ(around.Data()["Leaderboard"].size(), 1u);
    EXPECT_EQ(around.Data()["Leaderboard"][0]["Position"], 1);

    // The request body is empty, so the account is taken from the ticket. The two entries are the
    // overall and the country statistic.
    const Answer mine = backend->Call("GetPlayerStatistics", json::object(), annTicket);
    ASSERT_EQ(mine.Data()["Statistics"].size(), 2u);

    const Answer profile = backend->Call("GetPlayerProfile", json::object(), annTicket);
    EXPECT_EQ(profile.Data()["PlayerProfile"]["PlayerId"], ann);
    EXPECT_EQ(profile.Data()["PlayerProfile"]["DisplayName"], "Ann|US");

    // Before the first write the data is an empty object, not null, and the version is 0.
    const Answer empty = backend->Call("GetUserData", {{"PlayFabId", ann}}, annTicket);
    ASSERT_EQ(empty.status, 200);
    EXPECT_EQ(empty.Data()["Data"], json::object());
    EXPECT_EQ(empty.Data()["DataVersion"], 0);

    // Two keys in one call raise the version by one, not two: it counts writes, not keys.
    const Answer w1 =
        backend->Call("UpdateUserData", {{"Data", {{"data_part1", "3_11_500"}, {"data_part4", "a_b"}}}}, annTicket);
    ASSERT_EQ(w1.status, 200) << w1.body.dump();
    EXPECT_EQ(w1.Data()["DataVersion"], 1);
    // This write names only a new key. The earlier two must survive it, which is why the read
    // below finds three keys at version 2.
    const Answer w2 = backend->Call("UpdateUserData", {{"Data", {{"data_part3", "x"}}}}, annTicket);
    EXPECT_EQ(w2.Data()["DataVersion"], 2);

    const Answer read = backend->Call("GetUserData", json::object(), annTicket);
    const json& data = read.Data()["Data"];
    EXPECT_EQ(data["data_part1"]["Value"], "3_11_500");
    EXPECT_EQ(data["data_part1"]["Permission"], "Private");
    EXPECT_TRUE(data["data_part1"].contains("LastUpdated"));
    EXPECT_EQ(data.size(), 3u);
    EXPECT_EQ(read.Data()["DataVersion"], 2);
    // Only the requested key comes back, although three are stored.
    const Answer filtered = backend->Call("GetUserData", {{"Keys", {"data_part4"}}}, annTicket);
    EXPECT_EQ(filtered.Data()["Data"].size(), 1u);
}

// Each test above runs once per store, and both stores must give the same answers.
INSTANTIATE_TEST_SUITE_P(Stores, ClientCalls, testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreName);

}  // namespace
}  // namespace vd::server::test
