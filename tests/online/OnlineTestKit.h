// A fresh install for the online tests: an empty in-memory preference store,
// the real catalogues, an empty notification hub, a game host stepped at a
// fixed rate (so the back-end's answers arrive through the frame loop as in
// the game) and no leaderboard state left from another test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "online/LeaderboardData.h"
#include "platform/BackendService.h"
#include "platform/DeviceInfo.h"
#include "platform/GameHost.h"
#include "platform/HttpClient.h"
#include "platform/Paths.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/Reachability.h"

class OnlineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
        ASSERT_EQ(ResourcesController::UseCatalogueFolder(vd::Paths::Asset("catalogues")).error(), "");
        EventController::ClearAll();
        vd::DeviceInfo::SetUniqueIdentifier(NewDeviceId());
        LeaderboardData::Clear();
        vd::BackendService::ForgetSessions();
        vd::Reachability::Force(vd::NetworkReachability::ReachableViaLocalAreaNetwork);
        host = std::make_unique<vd::GameHost>();
    }
    void TearDown() override {
        // Answers still on their way belong to this host and are dropped with it.
        RunUntil([] { return vd::HttpClient::InFlight() == 0; }, 2);
        host.reset();
        EventController::ClearAll();
        vd::DeviceInfo::ResetToSystem();
        vd::Reachability::Force(std::nullopt);
        vd::HttpClient::SetTimeouts(5, 10);
    }
    // Steps frames (about 1/60 s of real time each) until `done` or `seconds` of real time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 5);
    // A device identifier no other test has used, so each test starts a new account.
    static std::string NewDeviceId();
    // A new device: an empty store, a new identifier, nothing in memory.
    void NewDevice();

    std::unique_ptr<vd::GameHost> host;
};
