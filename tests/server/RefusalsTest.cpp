// Refusals: every one answers in the public error shape, changes nothing in the
// store, and the server goes on serving.
#include "ServerTestKit.h"

namespace vd::server::test {
namespace {

class Refusals : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        backend = std::make_unique<Backend>(GetParam());
        if (!backend->Started()) GTEST_SKIP() << "PostgreSQL is not installed";
        std::tie(me, ticket) = backend->Login("refusals-device");
        ASSERT_EQ(backend->Call("UpdateUserTitleDisplayName", {{"DisplayName", "Ann|US"}}, ticket).status, 200);
        ASSERT_EQ(backend->Call("UpdateUserData", {{"Data", {{"data_part1", "kept"}}}}, ticket).status, 200);
        ASSERT_EQ(backend
                      ->Call("UpdatePlayerStatistics",
                             {{"Statistics", json::array({{{"StatisticName", "VALDRUNE"}, {"Value", 3}}})}}, ticket)
                      .status,
                  200);
    }
    // What the refusals must leave as it was.
    json Snapshot() {
        json s;
        s["data"] = backend->Call("GetUserData", json::object(), ticket).Data();
        for (auto& [key, record] : s["data"]["Data"].items()) record.erase("LastUpdated");
        s["stats"] = backend->Call("GetPlayerStatistics", json::object(), ticket).Data();
        s["profile"] = backend->Call("GetPlayerProfile", json::object(), ticket).Data();
        return s;
    }
    static void ExpectPublicShape(const Answer& a, int status, const std::string& error) {
        EXPECT_EQ(a.status, status) << a.body.dump();
        EXPECT_EQ(a.body.value("code", 0), status);
        EXPECT_TRUE(a.body.contains("status"));
        EXPECT_EQ(a.Error(), error) << a.body.dump();
        EXPECT_TRUE(a.body["errorCode"].is_number_integer());
        EXPECT_FALSE(a.body.value("errorMessage", "").empty());
        EXPECT_FALSE(a.body.contains("data"));
    }
    std::unique_ptr<Backend> backend;
    std::string me, ticket;
};

struct BadCall {
    const char* what;
    const char* call;
    std::string body;  // raw text, so malformed JSON can be sent
    const char* error;
};

json Stat(const std::string& name, const json& value) {
    return {{"Statistics", json::array({{{"StatisticName", name}, {"Value", value}}})}};
}

TEST_P(Refusals, BadInputIsRefusedClearlyAndStoresNothing) {
    const std::string big(11 * 1024, 'x');
    const std::vector<BadCall> cases = {
        {"malformed JSON", "UpdateUserData", "{\"Data\": {", "InvalidParams"},
        {"a JSON list", "UpdateUserData", "[1,2]", "InvalidParams"},
        {"name of the wrong type", "UpdateUserTitleDisplayName", R"({"DisplayName": 42})", "InvalidParams"},
        {"name with markup", "UpdateUserTitleDisplayName", R"({"DisplayName": "<b>Bo</b>|US"})", "InvalidParams"},
        {"name with the record separator", "UpdateUserTitleDisplayName", R"({"DisplayName": "Bo_b|US"})",
         "InvalidParams"},
        {"name with two bars", "UpdateUserTitleDisplayName", R"({"DisplayName": "Bo|US|FR"})", "InvalidParams"},
        {"name with an unknown country", "UpdateUserTitleDisplayName", R"({"DisplayName": "Ann|HALLOWEEN"})",
         "InvalidParams"},
        {"name too long", "UpdateUserTitleDisplayName", R"({"DisplayName": "Abcdefghijklmnopqrstuvw|US"})",
         "InvalidParams"},
        {"name too short", "UpdateUserTitleDisplayName", R"({"DisplayName": "Ab"})", "InvalidParams"},
        {"name with a control character", "UpdateUserTitleDisplayName", "{\"DisplayName\": \"An\\u0007n|US\"}",
         "InvalidParams"},
        {"unknown statistic", "UpdatePlayerStatistics", Stat("GOLD", 1).dump(), "StatisticNotFound"},
        {"negative level", "UpdatePlayerStatistics", Stat("VALDRUNE", -1).dump(), "InvalidParams"},
        {"overflowing level", "UpdatePlayerStatistics", Stat("VALDRUNE", 99999999999999999999.0).dump(),
         "InvalidParams"},
        {"level as text", "UpdatePlayerStatistics", Stat("VALDRUNE", "7").dump(), "InvalidParams"},
        {"fractional level", "UpdatePlayerStatistics", Stat("VALDRUNE", 2.5).dump(), "InvalidParams"},
        {"level rising too fast", "UpdatePlayerStatistics", Stat("VALDRUNE", 500).dump(), "InvalidParams"},
        {"event outside its season", "UpdatePlayerStatistics", Stat("Valentine2022", 3).dump(), "InvalidParams"},
        {"one bad entry among good ones", "UpdatePlayerStatistics",
         json{{"Statistics",
               json::array({{{"StatisticName", "VALDRUNE"}, {"Value", 4}}, {{"StatisticName", "US"}, {"Value", -5}}})}}
             .dump(),
         "InvalidParams"},
        {"no statistics", "UpdatePlayerStatistics", R"({"Statistics": []})", "InvalidParams"},
        {"unknown data key", "UpdateUserData", R"({"Data": {"coins": "999999"}})", "InvalidParams"},
        {"over-sized value", "UpdateUserData", json{{"Data", {{"data_part3", big}}}}.dump(), "InvalidParams"},
        {"value of the wrong type", "UpdateUserData", R"({"Data": {"data_part1": 5}})", "InvalidParams"},
        {"public permission", "UpdateUserData", R"({"Data": {"data_part1": "x"}, "Permission": "Public"})",
         "InvalidParams"},
        {"page size over 100", "GetLeaderboard",
         R"({"StatisticName":"VALDRUNE","StartPosition":0,"MaxResultsCount":101})", "InvalidParams"},
        {"negative start", "GetLeaderboard", R"({"StatisticName":"VALDRUNE","StartPosition":-1,"MaxResultsCount":10})",
         "InvalidParams"},
        {"unknown board", "GetLeaderboard", R"({"StatisticName":"GOLD","StartPosition":0})", "StatisticNotFound"},
        {"unknown call", "DeleteEverything", "{}", "InvalidRequest"},
        // PostgreSQL's text cannot hold a NUL: no store takes one, so none cuts a value short.
        {"a NUL in a value", "UpdateUserData", R"({"Data": {"data_part1": "a\u0000b"}})", "InvalidParams"},
        {"the country placeholder as a name", "UpdatePlayerStatistics", Stat("@country", 1).dump(),
         "StatisticNotFound"},
        {"another country's board", "UpdatePlayerStatistics", Stat("FR", 1).dump(), "NotAuthorized"},
        {"the own country's board among others", "UpdatePlayerStatistics",
         json{{"Statistics",
               json::array({{{"StatisticName", "US"}, {"Value", 2}}, {{"StatisticName", "JP"}, {"Value", 2}}})}}
             .dump(),
         "NotAuthorized"},
    };
    const json before = Snapshot();
    for (const BadCall& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer a = backend->CallRaw(c.call, c.body, ticket);
        const std::string error = c.error;
        ExpectPublicShape(a, error == "InvalidRequest" ? 404 : error == "NotAuthorized" ? 403 : 400, c.error);
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_P(Refusals, ACountryBoardTakesOnlyItsOwnPlayers) {
    // Ann is "Ann|US": her own country's board takes her level, and follows a change of name.
    EXPECT_EQ(backend->CallRaw("UpdatePlayerStatistics", Stat("US", 3).dump(), ticket).status, 200);
    ASSERT_EQ(backend->Call("UpdateUserTitleDisplayName", {{"DisplayName", "Ann|FR"}}, ticket).status, 200);
    EXPECT_EQ(backend->CallRaw("UpdatePlayerStatistics", Stat("FR", 3).dump(), ticket).status, 200);
    ExpectPublicShape(backend->CallRaw("UpdatePlayerStatistics", Stat("US", 4).dump(), ticket), 403, "NotAuthorized");
}

TEST_P(Refusals, HugeBodyIsRefusedAndTheServerKeepsServing) {
    const std::string huge = json{{"Data", {{"data_part1", std::string(70 * 1024, 'y')}}}}.dump();
    ExpectPublicShape(backend->CallRaw("UpdateUserData", huge, ticket), 413, "BodyTooLarge");
    EXPECT_EQ(backend->Call("GetUserData", json::object(), ticket).Data()["Data"]["data_part1"]["Value"], "kept");
}

TEST_P(Refusals, SessionTicketsAreChecked) {
    const auto [other, otherTicket] = backend->Login("someone-else");
    const json before = Snapshot();
    const json write = {{"Data", {{"data_part1", "overwritten"}}}};
    ExpectPublicShape(backend->Call("UpdateUserData", write), 401, "NotAuthenticated");
    ExpectPublicShape(backend->Call("UpdateUserData", write, "forged-ticket"), 401, "NotAuthenticated");
    std::string tampered = ticket;
    tampered[5] = tampered[5] == 'A' ? 'B' : 'A';
    ExpectPublicShape(backend->Call("UpdateUserData", write, tampered), 401, "NotAuthenticated");
    // Another player's ticket may not read this player's data.
    ExpectPublicShape(backend->Call("GetUserData", {{"PlayFabId", me}}, otherTicket), 403, "NotAuthorized");
    // A ticket past its 24 hours is refused.
    backend->nowMs += 24 * 3600 * 1000LL + 1;
    ExpectPublicShape(backend->Call("UpdateUserData", write, ticket), 401, "NotAuthenticated");
    ExpectPublicShape(backend->Call("GetUserData", json::object(), ticket), 401, "NotAuthenticated");
    backend->nowMs -= 24 * 3600 * 1000LL + 1;
    EXPECT_EQ(Snapshot(), before);
}

TEST_P(Refusals, LogInsAreChecked) {
    ExpectPublicShape(
        backend->Call("LoginWithCustomID", {{"TitleId", "OTHER"}, {"CustomId", "x"}, {"CreateAccount", true}}), 400,
        "InvalidTitleId");
    ExpectPublicShape(backend->Call("LoginWithCustomID", {{"TitleId", "VLDRN"}, {"CustomId", "never-seen"}}), 400,
                      "AccountNotFound");
    ExpectPublicShape(backend->Call("LoginWithCustomID", {{"TitleId", "VLDRN"}, {"CustomId", 12}}), 400,
                      "InvalidParams");
    const std::string secret = backend->Config().socialProviderKey;
    const int64_t now = backend->nowMs;
    const std::vector<std::pair<const char*, std::string>> tokens = {
        {"signed with another secret", IssueSocialToken("another-secret-another-secret-another", "fb-9", now)},
        {"expired", IssueSocialToken(secret, "fb-9", now - 7200 * 1000, 3600)},
        {"not a token", "hello"},
    };
    for (const auto& [what, token] : tokens) {
        SCOPED_TRACE(what);
        ExpectPublicShape(
            backend->Call("LoginWithFacebook", {{"TitleId", "VLDRN"}, {"AccessToken", token}, {"CreateAccount", true}}),
            400, "InvalidFacebookToken");
    }
    EXPECT_EQ(backend
                  ->Call("LoginWithFacebook", {{"TitleId", "VLDRN"},
                                               {"AccessToken", IssueSocialToken(secret, "fb-9", now)},
                                               {"CreateAccount", true}})
                  .status,
              200);
}

TEST_P(Refusals, RateLimitsAnswerTooManyRequests) {
    backend->Config().requestsPerMinutePerAccount = 5;
    backend->Restart();
    int refused = 0;
    for (int i = 0; i < 8; ++i) {
        const Answer a = backend->Call("GetPlayerProfile", json::object(), ticket);
        if (a.status == 429) {
            ExpectPublicShape(a, 429, "APIClientRequestRateLimitExceeded");
            ++refused;
        }
    }
    EXPECT_EQ(refused, 3);
    // The next minute starts afresh.
    backend->nowMs += 60 * 1000;
    EXPECT_EQ(backend->Call("GetPlayerProfile", json::object(), ticket).status, 200);
}

INSTANTIATE_TEST_SUITE_P(Stores, Refusals, testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreName);

}  // namespace
}  // namespace vd::server::test
