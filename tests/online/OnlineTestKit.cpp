/*
 * Steps the game host until a condition holds or real time runs out, and turns the test process
 * into a new device by replacing the stored preferences and identifier and dropping leaderboard
 * and session state.
 */
#include "OnlineTestKit.h"

#include <chrono>
#include <random>
#include <thread>

#include "platform/Time.h"

bool OnlineFixture::RunUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        host->Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last check, so an answer delivered by the final step still counts.
    return done();
}

std::string OnlineFixture::NewDeviceId() {
    static std::mt19937_64 rng(std::random_device{}());
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[rng() % 16];
    return id;
}

void OnlineFixture::NewDevice() {
    vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
    ASSERT_EQ(ResourcesController::UseCatalogueFolder(vd::Paths::Asset("catalogues")).error(), "");
    vd::DeviceInfo::SetUniqueIdentifier(NewDeviceId());
    LeaderboardData::Clear();
    vd::BackendService::ForgetSessions();
}
