// The online tests against the real back-end: the embedded service started in
// this process on a loopback port with a throwaway SQLite store, the game's
// back-end service pointed at it, the popup controller with every window, and
// helpers to seed players straight through the client calls.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "OnlineTestKit.h"
#include "flow/LevelPopupSet.h"
#include "online/Playfab.h"
#include "server/EmbeddedServer.h"

class ServerFixture : public OnlineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one back-end call to its end; the data, or nothing on an error (kept in lastError).
    std::optional<nlohmann::json> Await(const std::function<void(Playfab::Result, Playfab::Error)>& call);
    // A new player straight through the client calls: a fresh custom id logged in, named
    // "name|country", with `value` posted under `statistic` (and the country for the level).
    // Returns the player's id. The device's own data is left as it was.
    std::string Seed(const std::string& name, const std::string& country, const std::string& statistic, int value);

    std::filesystem::path scratch;
    std::unique_ptr<vd::server::EmbeddedServer> server;
    LevelPopupSet* popups = nullptr;
    vd::BackendError lastError;
    // Server time: inside the Rescue Party season, so the medal statistic is taken.
    static inline std::atomic<int64_t> serverNowMs{1634299200000};  // 2021-10-15 12:00 UTC
};
