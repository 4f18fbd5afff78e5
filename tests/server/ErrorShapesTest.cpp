// The answers' own shapes, as the vendor's client libraries read them: error
// numbers, the refused field in errorDetails, retryAfterSeconds on every 429,
// NextReset on boards that reset, and the log-in answer's settings and entity
// token. Also where the client's address comes from behind a proxy.
#include "ServerTestKit.h"

namespace vd::server::test {
namespace {

class ErrorShapes : public testing::Test {
protected:
    void SetUp() override {
        ServerConfig config = TestConfig();
        for (StatisticRule& rule : config.statistics)
            if (rule.name == "VALDRUNE") rule.reset = ResetSchedule::Weekly;
        backend = std::make_unique<Backend>(StoreKind::Sqlite, config);
        std::tie(me, ticket) = backend->Login("shapes-device");
    }
    std::unique_ptr<Backend> backend;
    std::string me, ticket;
};

struct Refused {
    const char* what;
    const char* call;
    std::string body;
    int status;
    int errorCode;
    const char* field;  // named in errorDetails; "" when the request as a whole is wrong
};

TEST_F(ErrorShapes, RefusalsCarryTheClientApisNumbersAndTheRefusedField) {
    const std::vector<Refused> cases = {
        {"unknown statistic", "UpdatePlayerStatistics", R"({"Statistics":[{"StatisticName":"GOLD","Value":1}]})", 400,
         1195, "StatisticName"},
        {"unknown board", "GetLeaderboard", R"({"StatisticName":"GOLD","StartPosition":0})", 400, 1195,
         "StatisticName"},
        {"page too long", "GetLeaderboard", R"({"StatisticName":"VALDRUNE","StartPosition":0,"MaxResultsCount":101})",
         400, 1000, "MaxResultsCount"},
        {"bad display name", "UpdateUserTitleDisplayName", R"({"DisplayName":"<b>|US"})", 400, 1000, "DisplayName"},
        {"value out of range", "UpdatePlayerStatistics", R"({"Statistics":[{"StatisticName":"VALDRUNE","Value":-1}]})",
         400, 1000, "Value"},
        {"unknown data key", "UpdateUserData", R"({"Data":{"coins":"1"}})", 400, 1000, "Data"},
        {"body too large", "UpdateUserData", std::string(70 * 1024, ' '), 413, 1068, ""},
        {"body not UTF-8", "UpdateUserData", "{\"Data\":{\"data_part1\":\"\xff\xfe\"}}", 400, 1000, ""},
        {"number beyond any range", "UpdatePlayerStatistics",
         R"({"Statistics":[{"StatisticName":"VALDRUNE","Value":1e400}]})", 400, 1000, ""},
        {"number beyond any range in a log-in", "LoginWithCustomID",
         R"({"TitleId":"VLDRN","CustomId":"x","CreateAccount":1e400})", 400, 1000, ""},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer a = backend->CallRaw(c.call, c.body, ticket);
        EXPECT_EQ(a.status, c.status) << a.body.dump();
        EXPECT_EQ(a.body.value("errorCode", 0), c.errorCode) << a.body.dump();
        if (*c.field) {
            ASSERT_TRUE(a.body.contains("errorDetails")) << a.body.dump();
            EXPECT_EQ(a.body["errorDetails"][c.field], json::array({a.body["errorMessage"]}));
        } else {
            EXPECT_FALSE(a.body.contains("errorDetails")) << a.body.dump();
        }
    }
    // Every log line written for them is JSON.
    for (const std::string& line : backend->LogLines()) EXPECT_FALSE(json::parse(line, nullptr, false).is_discarded());
}

TEST_F(ErrorShapes, EveryTooManyRequestsSaysWhenToComeBack) {
    backend->Config().requestsPerMinutePerAccount = 2;
    backend->Restart();
    backend->nowMs = 1700000000000 + 15 * 1000;  // 15 s into a minute of server time
    httplib::Client client("127.0.0.1", backend->Port());
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(
            client.Post("/Client/GetPlayerProfile", {{"X-Authorization", ticket}}, "{}", "application/json")->status,
            200);
    auto last = client.Post("/Client/GetPlayerProfile", {{"X-Authorization", ticket}}, "{}", "application/json");
    ASSERT_TRUE(last);
    ASSERT_EQ(last->status, 429);
    const json body = json::parse(last->body);
    EXPECT_EQ(body["errorCode"], 1199);
    const int retry = body.at("retryAfterSeconds").get<int>();
    // 1700000000 s is 20 s into its minute; 15 s later, 25 s of the minute are left.
    EXPECT_EQ(retry, 25);
    EXPECT_EQ(last->get_header_value("Retry-After"), "25");
}

TEST_F(ErrorShapes, BoardsWithAResetScheduleSayWhenTheyReset) {
    // Server time is Tuesday 2023-11-14 22:13 UTC; weekly boards turn over on Monday at 00:00.
    const json page =
        backend->Call("GetLeaderboard", {{"StatisticName", "VALDRUNE"}, {"StartPosition", 0}}, ticket).Data();
    EXPECT_EQ(page.value("NextReset", ""), "2023-11-20T00:00:00.000Z") << page.dump();
    const json around = backend->Call("GetLeaderboardAroundPlayer", {{"StatisticName", "VALDRUNE"}}, ticket).Data();
    EXPECT_EQ(around.value("NextReset", ""), "2023-11-20T00:00:00.000Z");
    // A board that never resets has none.
    EXPECT_FALSE(backend->Call("GetLeaderboard", {{"StatisticName", "HALLOWEEN"}, {"StartPosition", 0}}, ticket)
                     .Data()
                     .contains("NextReset"));
}

TEST_F(ErrorShapes, LogInAnswersCarryTheSettingsAndAWorkingEntityToken) {
    const Answer a = backend->Call("LoginWithCustomID",
                                   {{"TitleId", "VLDRN"}, {"CustomId", "shapes-device"}, {"CreateAccount", true}});
    ASSERT_EQ(a.status, 200);
    const json& d = a.Data();
    EXPECT_EQ(d["SettingsForUser"]["GatherDeviceInfo"], true);
    EXPECT_EQ(d["SettingsForUser"]["GatherFocusInfo"], true);
    const json& entity = d.at("EntityToken");
    EXPECT_EQ(entity["Entity"]["Type"], "title_player_account");
    EXPECT_EQ(entity["Entity"]["Id"].get<std::string>().size(), 16u);
    EXPECT_FALSE(entity["TokenExpiration"].get<std::string>().empty());
    const std::string token = entity.at("EntityToken");
    EXPECT_NE(token, d["SessionTicket"]);
    EXPECT_EQ(backend->Call("GetPlayerProfile", json::object(), token).Data()["PlayerProfile"]["PlayerId"], me);
}

TEST_F(ErrorShapes, ForwardedForCountsOnlyFromATrustedProxy) {
    backend->Config().requestsPerMinutePerAddress = 2;
    auto profile = [&](const std::string& forwardedFor) {
        httplib::Client client("127.0.0.1", backend->Port());
        return client
            .Post("/Client/GetPlayerProfile", {{"X-Authorization", ticket}, {"X-Forwarded-For", forwardedFor}}, "{}",
                  "application/json")
            ->status;
    };
    // Without trust every request is the loopback peer's, whatever the header says.
    backend->Restart();
    EXPECT_EQ(profile("203.0.113.1"), 200);
    EXPECT_EQ(profile("203.0.113.2"), 200);
    EXPECT_EQ(profile("203.0.113.3"), 429);
    // Behind a trusted proxy each client has its own limit; a forged hop before the
    // client's address does not help it.
    backend->trustedProxies = {"127.0.0.0/8"};
    backend->Restart();
    EXPECT_EQ(profile("203.0.113.1"), 200);
    EXPECT_EQ(profile("203.0.113.1"), 200);
    EXPECT_EQ(profile("203.0.113.1"), 429);
    EXPECT_EQ(profile("198.51.100.7, 203.0.113.1"), 429);
    EXPECT_EQ(profile("203.0.113.2"), 200);
}

}  // namespace
}  // namespace vd::server::test
