// The embedded mode the game starts in-process: a loopback port, its SQLite
// file in the given folder, a generated social provider key.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ServerTestKit.h"
#include "server/EmbeddedServer.h"

namespace vd::server::test {
namespace {

json Post(int port, const std::string& call, const json& body, const std::string& ticket = "") {
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    auto res = client.Post(("/Client/" + call).c_str(), headers, body.dump(), "application/json");
    return res ? json::parse(res->body) : json();
}

TEST(EmbeddedServer, ServesOnLoopbackAndKeepsDataAcrossRestarts) {
    TempDir dir;
    EmbeddedServerOptions options;
    options.sqlitePath = dir.Path() + "/backend.db";
    options.dataDir = dir.Path();
    std::string playerId;
    {
        EmbeddedServer backend(options);
        ASSERT_TRUE(backend.Start().ok());
        ASSERT_GT(backend.Port(), 0);
        EXPECT_EQ(backend.BaseUrl(), "http://127.0.0.1:" + std::to_string(backend.Port()));
        const json login = Post(backend.Port(), "LoginWithFacebook",
                                {{"TitleId", backend.TitleId()},
                                 {"AccessToken", backend.IssueSocialToken("fb-1")},
                                 {"CreateAccount", true}});
        ASSERT_EQ(login["code"], 200) << login.dump();
        playerId = login["data"]["PlayFabId"];
        const std::string ticket = login["data"]["SessionTicket"];
        EXPECT_EQ(Post(backend.Port(), "UpdateUserData", {{"Data", {{"data_part1", "1_2_3"}}}}, ticket)["code"], 200);
        backend.Stop();
        EXPECT_FALSE(backend.Running());
    }
    // The key was generated into the folder, readable by its owner only.
    const auto perms = std::filesystem::status(dir.Path() + "/social-provider.key").permissions();
    EXPECT_EQ(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);

    EmbeddedServer again(options);
    ASSERT_TRUE(again.Start().ok());
    const json login = Post(again.Port(), "LoginWithFacebook",
                            {{"TitleId", again.TitleId()}, {"AccessToken", again.IssueSocialToken("fb-1")}});
    ASSERT_EQ(login["code"], 200) << login.dump();
    EXPECT_EQ(login["data"]["PlayFabId"], playerId);
    const json data = Post(again.Port(), "GetUserData", json::object(), login["data"]["SessionTicket"]);
    EXPECT_EQ(data["data"]["Data"]["data_part1"]["Value"], "1_2_3");
}

TEST(EmbeddedServer, AnEmptyProviderKeyFileIsReplacedAndSocialSignInWorks) {
    TempDir dir;
    const std::string secretFile = dir.Path() + "/social-provider.key";
    std::ofstream{secretFile};  // what a first start on a full disk used to leave behind
    EmbeddedServerOptions options;
    options.sqlitePath = dir.Path() + "/backend.db";
    options.dataDir = dir.Path();
    EmbeddedServer backend(options);
    const vd::Status started = backend.Start();
    ASSERT_TRUE(started.ok()) << started.error();
    const json login = Post(
        backend.Port(), "LoginWithFacebook",
        {{"TitleId", backend.TitleId()}, {"AccessToken", backend.IssueSocialToken("fb-2")}, {"CreateAccount", true}});
    EXPECT_EQ(login["code"], 200) << login.dump();
    std::ifstream in(secretFile);
    std::string stored;
    std::getline(in, stored);
    // The key now in the file is the one the server signs and checks with.
    const int64_t now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    EXPECT_EQ(Post(backend.Port(), "LoginWithFacebook",
                   {{"TitleId", backend.TitleId()}, {"AccessToken", IssueSocialToken(stored, "fb-2", now)}})["code"],
              200);
    EXPECT_EQ(stored.size(), 64u);
    EXPECT_FALSE(std::filesystem::exists(secretFile + ".new"));
    const auto perms = std::filesystem::status(secretFile).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST(EmbeddedServer, ADamagedStoreIsMovedAsideAndANewOneStarted) {
    TempDir dir;
    const std::string store = dir.Path() + "/backend.db";
    std::ofstream(store) << std::string(8192, 'x');  // not a database
    EmbeddedServerOptions options;
    options.sqlitePath = store;
    options.dataDir = dir.Path();
    EmbeddedServer backend(options);
    const vd::Status started = backend.Start();
    ASSERT_TRUE(started.ok()) << started.error();
    EXPECT_NE(backend.ResetNotice().find("was damaged"), std::string::npos) << backend.ResetNotice();
    size_t aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind("backend.db.damaged-", 0) == 0) {
            ++aside;
            EXPECT_EQ(std::filesystem::file_size(entry.path()), 8192u);
        }
    EXPECT_EQ(aside, 1u);
    const json login = Post(backend.Port(), "LoginWithCustomID",
                            {{"TitleId", backend.TitleId()}, {"CustomId", "after-reset"}, {"CreateAccount", true}});
    EXPECT_EQ(login["code"], 200) << login.dump();
    // A sound store is never moved.
    backend.Stop();
    EmbeddedServer again(options);
    ASSERT_TRUE(again.Start().ok());
    EXPECT_EQ(again.ResetNotice(), "");
}

TEST(EmbeddedServer, ReportsAPortInUse) {
    TempDir dir;
    EmbeddedServerOptions options;
    options.sqlitePath = dir.Path() + "/a.db";
    EmbeddedServer first(options);
    ASSERT_TRUE(first.Start().ok());
    options.sqlitePath = dir.Path() + "/b.db";
    options.port = first.Port();
    EmbeddedServer second(options);
    const vd::Status started = second.Start();
    ASSERT_FALSE(started);
    EXPECT_NE(started.error().find(std::to_string(first.Port())), std::string::npos) << started.error();
}

}  // namespace
TEST(EmbeddedServer, StopsAtOnceEvenRightAfterStarting) {
    // A stop that came before the listening loop had begun used to be missed, and the
    // join then waited for ever; each start now returns with the server taking connections.
    TempDir dir;
    EmbeddedServerOptions options;
    options.sqlitePath = dir.Path() + "/backend.db";
    options.dataDir = dir.Path();
    for (int i = 0; i < 20; ++i) {
        EmbeddedServer backend(options);
        ASSERT_TRUE(backend.Start().ok());
        backend.Stop();
        EXPECT_FALSE(backend.Running());
    }
}

}  // namespace vd::server::test
