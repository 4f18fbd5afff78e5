// The operator's console behind its token, and the analytics intake that feeds
// its funnel. (The console's page itself is driven in a browser by
// tests/admin-console.)
#include "ServerTestKit.h"
#include "platform/AnalyticsLog.h"

namespace vd::server::test {
namespace {

const std::string kToken = "operator-token-0123456789";

class AdminConsoleTest : public testing::Test {
protected:
    void SetUp() override {
        backend = std::make_unique<Backend>(StoreKind::Sqlite);
        backend->adminToken = kToken;
        backend->Restart();
        std::tie(me, ticket) = backend->Login("console-device");
    }
    httplib::Result Get(const std::string& path, const httplib::Headers& headers) {
        httplib::Client client("127.0.0.1", backend->Port());
        return client.Get(path.c_str(), headers);
    }
    std::unique_ptr<Backend> backend;
    std::string me, ticket;
};

TEST_F(AdminConsoleTest, EveryConsoleRequestNeedsTheToken) {
    // The cookie the token form sets, taken from a real sign-in.
    httplib::Client client("127.0.0.1", backend->Port());
    auto signIn = client.Post("/admin/login", "token=" + kToken, "application/x-www-form-urlencoded");
    ASSERT_TRUE(signIn);
    ASSERT_EQ(signIn->status, 303);
    const std::string setCookie = signIn->get_header_value("Set-Cookie");
    EXPECT_NE(setCookie.find("HttpOnly"), std::string::npos);
    EXPECT_NE(setCookie.find("SameSite=Strict"), std::string::npos);
    EXPECT_EQ(setCookie.find(kToken), std::string::npos) << "the cookie does not carry the token";
    const std::string cookie = setCookie.substr(0, setCookie.find(';'));

    const std::string player = "/admin/api/player?id=" + me;
    const std::vector<std::tuple<const char*, httplib::Headers, int>> cases = {
        {"no token", {}, 401},
        {"a wrong bearer token", {{"Authorization", "Bearer " + kToken + "x"}}, 401},
        {"a token that is a prefix of the right one", {{"Authorization", "Bearer operator"}}, 401},
        {"a forged cookie", {{"Cookie", "valdrune_admin=00ff"}}, 401},
        {"the bearer token", {{"Authorization", "Bearer " + kToken}}, 200},
        {"the form's cookie", {{"Cookie", "theme=dark; " + cookie}}, 200},
    };
    for (const auto& [what, headers, status] : cases) {
        SCOPED_TRACE(what);
        auto r = Get(player, headers);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, status);
        // A refusal carries the token form and nothing of the player.
        EXPECT_EQ(r->body.find(me) == std::string::npos, status == 401) << r->body.substr(0, 200);
    }
    for (const std::string& line : backend->LogLines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
    // A change must come as JSON: a form posted by another site gets nowhere.
    auto forged = client.Post("/admin/api/ban", {{"Cookie", cookie}}, "PlayFabId=" + me + "&Banned=true",
                              "application/x-www-form-urlencoded");
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->status, 415);
    EXPECT_EQ(backend->Call("GetPlayerProfile", json::object(), ticket).status, 200);
}

TEST_F(AdminConsoleTest, TheGamesEventsAreKeptAsLoggedAndFeedTheFunnel) {
    auto events = [&](const std::string& tkt, const json& list) {
        httplib::Client client("127.0.0.1", backend->Port());
        httplib::Headers headers;
        if (!tkt.empty()) headers.emplace("X-Authorization", tkt);
        auto r = client.Post("/Analytics", headers, json{{"Events", list}}.dump(), "application/json");
        return r ? r->status : 0;
    };
    const auto [other, otherTicket] = backend->Login("console-device-2");
    const json start = {{"event", "progression"}, {"status", "start"}, {"progression", "Level_1"}};
    const json win = {{"event", "progression"}, {"status", "complete"}, {"progression", "Level_1"}};
    const json lose = {{"event", "progression"}, {"status", "fail"}, {"progression", "Level_2"}};
    EXPECT_EQ(events(ticket, json::array({start, win, lose, lose})), 200);
    EXPECT_EQ(events(otherTicket, json::array({start})), 200);
    // A player returns the next (UTC) day: server time is 22:13, two hours on is the next day.
    backend->nowMs += 2 * 3600 * 1000LL;
    EXPECT_EQ(events(ticket, json::array({start})), 200);
    // Refused whole: no session, a malformed event among good ones.
    EXPECT_EQ(events("", json::array({start})), 401);
    EXPECT_EQ(events(ticket, json::array({start, {{"event", "ad"}, {"nested", {{"a", 1}}}}})), 400);

    // The file holds the game's own lines, with who sent them.
    const std::vector<json> lines = vd::AnalyticsLog::ReadAll(backend->AnalyticsPath());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["progression"], "Level_1");
    EXPECT_EQ(lines[0]["player"], me);

    httplib::Client client("127.0.0.1", backend->Port());
    auto r = client.Get("/admin/api/funnel", {{"Authorization", "Bearer " + kToken}});
    ASSERT_TRUE(r);
    const json funnel = json::parse(r->body);
    EXPECT_EQ(funnel["players"], 2);
    ASSERT_EQ(funnel["levels"].size(), 2u);
    EXPECT_EQ(funnel["levels"][0],
              (json{{"progression", "Level_1"}, {"started", 2}, {"completed", 1}, {"failed", 0}, {"fails", 0}}));
    EXPECT_EQ(funnel["levels"][1]["failed"], 1);
    EXPECT_EQ(funnel["levels"][1]["fails"], 2);
    EXPECT_EQ(funnel["day1"], (json{{"players", 2}, {"returned", 1}}));
    // A restart rebuilds the funnel from the file.
    backend->Restart();
    r = Get("/admin/api/funnel", {{"Authorization", "Bearer " + kToken}});
    ASSERT_TRUE(r);
    EXPECT_EQ(json::parse(r->body)["levels"], funnel["levels"]);
}

}  // namespace
}  // namespace vd::server::test

namespace vd::server::test {
namespace {

class Bans : public testing::TestWithParam<StoreKind> {};

TEST_P(Bans, ABannedPlayerIsRefusedEverywhereUntilUnbanned) {
    Backend backend(GetParam());
    if (!backend.Started()) GTEST_SKIP() << "PostgreSQL is not installed";
    backend.adminToken = kToken;
    backend.Restart();
    const auto [me, ticket] = backend.Login("ban-device");
    ASSERT_EQ(backend.Call("UpdateUserTitleDisplayName", {{"DisplayName", "Zed_50%|US"}}, ticket).status, 400);
    ASSERT_EQ(backend.Call("UpdateUserTitleDisplayName", {{"DisplayName", "Zed Ray|US"}}, ticket).status, 200);
    const httplib::Headers bearer = {{"Authorization", "Bearer " + kToken}};
    auto find = [&](const std::string& q) {
        httplib::Client console("127.0.0.1", backend.Port());
        auto r = console.Get(("/admin/api/players?q=" + q).c_str(), bearer);
        return r ? json::parse(r->body)["players"] : json();
    };
    // By name (case and wildcards taken as text) and by id.
    EXPECT_EQ(find("zed%20r").size(), 1u);
    EXPECT_EQ(find("%25").size(), 0u);
    EXPECT_EQ(find("_").size(), 0u);
    ASSERT_EQ(find(me).size(), 1u);

    auto ban = [&](bool banned) {
        httplib::Client console("127.0.0.1", backend.Port());
        auto r = console.Post("/admin/api/ban", bearer, json{{"PlayFabId", me}, {"Banned", banned}}.dump(),
                              "application/json");
        return r ? r->status : 0;
    };
    ASSERT_EQ(ban(true), 200);
    EXPECT_TRUE(find(me)[0]["Banned"]);
    const json login = {{"TitleId", "VLDRN"}, {"CustomId", "ban-device"}};
    for (const Answer& a :
         {backend.Call("GetUserData", json::object(), ticket), backend.Call("LoginWithCustomID", login)}) {
        EXPECT_EQ(a.status, 403);
        EXPECT_EQ(a.Error(), "AccountBanned");
        EXPECT_EQ(a.body["errorCode"], 1002);
    }
    // A ban outlives a restart (it is the store's), and an unban lets the player back.
    backend.Restart();
    EXPECT_EQ(backend.Call("LoginWithCustomID", login).Error(), "AccountBanned");
    ASSERT_EQ(ban(false), 200);
    EXPECT_EQ(backend.Call("LoginWithCustomID", login).status, 200);
    EXPECT_EQ(backend.Call("GetUserData", json::object(), ticket).status, 200);
}

INSTANTIATE_TEST_SUITE_P(Stores, Bans, testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreName);

}  // namespace
}  // namespace vd::server::test
