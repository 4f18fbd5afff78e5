// A fresh headless game for each ads test: its own data directory, default ad
// settings, fresh simulated networks and analytics, captured log lines, and
// helpers to read back the analytics log and the networks' requests.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/BaseAdsManager.h"
#include "data/Constants.h"
#include "data/Data.h"
#include "platform/AdServices.h"
#include "platform/AdSettings.h"
#include "platform/Analytics.h"
#include "platform/AnalyticsLog.h"
#include "platform/GameHost.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PointerInput.h"
#include "platform/PreferenceStore.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/SimulatedMax.h"
#include "platform/SimulatedTopOn.h"
#include "platform/Singleton.h"

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() / ("valdrune-ads-" + std::string(info->test_suite_name()) + "-" +
                                                        info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        vd::Paths::SetDataDir(dir.string());
        vd::AdSettings::Reset();
        vd::Analytics::Reset();
        vd::AdServices::Reset();
        vd::AnalyticsLog::SetPath("");
        vd::Analytics::SetRemoteConfigDelay(-1);  // offline unless a test lets the remote answer
        BaseAdsManager::INTER_ADS = 60;
        BaseAdsManager::START_ADS_LV = 2;
        BaseAdsManager::rewardType = BaseAdsManager::RewardType::Null;
        vd::Log::SetEcho(false);
        vd::Log::StartCapture();
        // Past the first levels, where interstitials are shown at all.
        vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
        SetLevelIndex(9);
        host = std::make_unique<vd::GameHost>();
        input = std::make_unique<vd::PointerInput>(*host);
    }
    void TearDown() override {
        input.reset();
        host.reset();
        vd::Singletons::ResetAll();
        vd::Analytics::Reset();
        vd::AdServices::Reset();
        vd::AdSettings::Reset();
        vd::Log::StopCapture();
        vd::Log::SetEcho(true);
        std::filesystem::remove_all(dir);
    }

    // The stored level index (the player's level minus one).
    static void SetLevelIndex(int index) { vd::PreferenceStore::Current().SetInt(keys::CurrentLevel.name, index); }

    // Adds the adapter T to a new object, as the start-up scene does.
    template <typename T>
    T* Create() {
        return vd::GameObject::Create(std::string("Ads") + typeid(T).name())->AddComponent<T>();
    }
    void Run(double seconds, double dt = 1.0 / 60.0) { host->RunFor(seconds, dt); }

    std::vector<nlohmann::json> Events(const std::string& kind = "") const {
        std::vector<nlohmann::json> out;
        for (auto& e : vd::AnalyticsLog::ReadAll(vd::AnalyticsLog::Path()))
            if (kind.empty() || e.value("event", "") == kind) out.push_back(e);
        return out;
    }
    // The analytics ad events as "action type network placement" texts.
    std::vector<std::string> AdEventTexts() const {
        std::vector<std::string> out;
        for (auto& e : Events("ad"))
            out.push_back(e.value("action", "") + " " + e.value("type", "") + " " + e.value("network", "") + " " +
                          e.value("placement", ""));
        return out;
    }
    static int CountCalls(vd::SimulatedAdNetwork& n, const std::string& what, vd::AdKind kind) {
        int c = 0;
        for (auto& call : n.Calls()) c += call.what == what && call.kind == kind;
        return c;
    }
    static std::vector<double> CallTimes(vd::SimulatedAdNetwork& n, const std::string& what, vd::AdKind kind) {
        std::vector<double> t;
        for (auto& call : n.Calls())
            if (call.what == what && call.kind == kind) t.push_back(call.at);
        return t;
    }
    static vd::SimulatedAdNetwork& MaxNet() { return vd::AdServices::SimulatedMaxService()->network(); }
    static vd::SimulatedAdNetwork& TopOnNet() { return vd::AdServices::SimulatedTopOnService()->network(); }
    static void Settings(const std::string& text) {
        const vd::Status applied = vd::AdSettings::ApplyText(text);
        ASSERT_TRUE(applied.ok()) << applied.error();
    }

    std::filesystem::path dir;
    std::unique_ptr<vd::GameHost> host;
    std::unique_ptr<vd::PointerInput> input;
};
