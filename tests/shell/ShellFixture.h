// The game started as a player starts it, headless: its own data directory,
// the store and the catalogues opened by the game's start-up, the ad services
// offline, the clock fixed, physics and a scripted pointer, and the scenes and
// long-lived objects of the real start. Frames run at 60 Hz.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/BaseAdsManager.h"
#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "platform/AdServices.h"
#include "platform/AdSettings.h"
#include "platform/Analytics.h"
#include "platform/AnalyticsLog.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/GameHost.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/SceneManager.h"
#include "platform/Singleton.h"
#include "shell/GameStart.h"
#include "shell/StartUpData.h"
#include "ui/LevelPopups.h"

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("valdrune-shell-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        vd::Paths::SetDataDir(dir.string());
        vd::AdSettings::Reset();
        vd::Analytics::Reset();
        vd::AdServices::Reset();
        vd::AnalyticsLog::SetPath("");
        vd::Analytics::SetRemoteConfigDelay(-1);
        vd::Clock::SetFixed(vd::DateTime::Of(2026, 3, 2, 9, 0, 0));
        vd::Camera::SetScreenSize({540, 960});
        vd::Log::SetEcho(false);
    }
    void TearDown() override {
        Stop();
        vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
        vd::Analytics::Reset();
        vd::AdServices::Reset();
        vd::AdSettings::Reset();
        vd::Clock::UseReal();
        vd::Log::SetEcho(true);
        vd::Paths::SetDataDir("");
        std::filesystem::remove_all(dir);
    }
    // Starts the game on the data directory, as the window does.
    void Start(const std::string& firstScene = {}) {
        const vd::Status opened = StartUpData::Open();
        ASSERT_TRUE(opened.ok()) << opened.error();
        host = std::make_unique<vd::GameHost>();
        physics = vd::Physics2D::Create(*host);
        input = std::make_unique<vd::PointerInput>(*host);
        pointer = std::make_unique<vd::ScriptedPointer>(*host, *input);
        GameStart::Begin(*host, firstScene);
    }
    // Ends the run (as closing the window does); the data directory stays.
    void Stop() {
        pointer.reset();
        input.reset();
        physics.reset();
        host.reset();
        vd::Singletons::ResetAll();
        EventController::ClearAll();
    }
    static std::string Scene() { return vd::SceneManager::GetActiveScene().name(); }
    bool RunUntilScene(const std::string& name, double seconds) {
        return host->RunUntil([&] { return Scene() == name; }, seconds);
    }
    void Run(double seconds) { host->RunFor(seconds); }
    vd::GameObject* Named(const std::string& name) {
        vd::GameObject* found = nullptr;
        host->ForEachObject([&](vd::GameObject& o) {
            if (!found && o.name == name && o.activeInHierarchy()) found = &o;
        });
        return found;
    }
    // A tap on an interface element, at its centre.
    void Tap(vd::GameObject& o) {
        pointer->Press(vd::Canvas::CanvasToScreen(o.transform().position().xy()));
        pointer->Release();
    }

    std::filesystem::path dir;
    std::unique_ptr<vd::GameHost> host;
    std::unique_ptr<vd::Physics2DWorld> physics;
    std::unique_ptr<vd::PointerInput> input;
    std::unique_ptr<vd::ScriptedPointer> pointer;
};
