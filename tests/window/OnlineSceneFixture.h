// The game scene in the offscreen window with a back-end of its own: the
// embedded server on a loopback port with its SQLite file in a private
// scratch folder, the network reachable, and a way to put other players on
// the boards through the game's own client calls.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "GameSceneFixture.h"
#include "data/Data.h"
#include "online/DisplayName.h"
#include "online/LeaderboardData.h"
#include "online/Playfab.h"
#include "platform/BackendService.h"
#include "platform/DeviceInfo.h"
#include "platform/HttpClient.h"
#include "platform/Reachability.h"
#include "platform/SocialSignIn.h"
#include "server/EmbeddedServer.h"

namespace vd::testing {

class OnlineSceneTest : public GameSceneTest {
protected:
    void SetUp() override {
        DeviceInfo::SetRegion("FR");  // read when the log-in window is made
        GameSceneTest::SetUp();
        // Private to this process: other test runs on the machine keep their own.
        scratch = std::filesystem::temp_directory_path() /
                  ("valdrune-online-scene-" + std::to_string(static_cast<long>(::getpid())));
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        server::EmbeddedServerOptions o;
        o.sqlitePath = (scratch / "backend.db").string();
        o.dataDir = scratch.string();
        backend = std::make_unique<server::EmbeddedServer>(o);
        vd::Status started = backend->Start();
        ASSERT_TRUE(started) << started.error();
        BackendService::SetBaseUrl(backend->BaseUrl());
        BackendService::ForgetSessions();
        SocialSignIn::SetAccountFile((scratch / "social-account.json").string());
        Reachability::Force(NetworkReachability::ReachableViaLocalAreaNetwork);
        DeviceInfo::SetUniqueIdentifier("window-test-device-1");
        LeaderboardData::Clear();
    }
    void TearDown() override {
        PlayUntil([] { return HttpClient::InFlight() == 0; }, 2);
        GameSceneTest::TearDown();
        if (backend) backend->Stop();
        BackendService::SetBaseUrl("");
        SocialSignIn::Reset();
        Reachability::Force(std::nullopt);
        DeviceInfo::ResetToSystem();
        std::filesystem::remove_all(scratch);
    }
    // A player on the board under that name and country at that level, straight through the
    // client calls; another player's device unless `asThisPlayer`.
    void Seed(const std::string& name, const std::string& country, int level, bool asThisPlayer = false) {
        const std::string mine = Data::Get(keys::CustomId);
        if (!asThisPlayer) Data::Set(keys::CustomId, "window-seed-" + name);
        int done = 0;
        auto next = [&](const nlohmann::json&) { ++done; };
        Playfab::Login(next, {});
        PlayUntil([&] { return done == 1; }, 5);
        Playfab::UpdateDisplayName(DisplayName::Join(name, country), next, {});
        PlayUntil([&] { return done == 2; }, 5);
        Playfab::UpdateScore(level, "VALDRUNE", next, {});
        PlayUntil([&] { return done == 3; }, 5);
        Playfab::UpdateScore(level, country, next, {});
        PlayUntil([&] { return done == 4; }, 5);
        Data::Set(keys::CustomId, mine);
        BackendService::ForgetSessions();
    }

    std::filesystem::path scratch;
    std::unique_ptr<server::EmbeddedServer> backend;
};

}  // namespace vd::testing
