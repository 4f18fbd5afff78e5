// The real valdrune executable in a window on a virtual X server (Xvfb) on a
// free display, driven with real X mouse events by xdotool, as a player's hand
// would drive it. The fixture starts the server, gives the game a fresh data
// folder of its own (a returning player's: the intro seen, the language chosen,
// so the game opens at home) and stops both at the end. Tests are skipped
// (visibly) when Xvfb or xdotool is not installed or the server does not start.
// With a probe file the game writes what a player could press (ScreenProbe),
// which the test reads to know where to press; every press still goes through
// the X server.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/Constants.h"
#include "data/Data.h"
#include "platform/PreferenceStoreSqlite.h"
#include "xserver/VirtualDisplay.h"

namespace vd::testing {

namespace fs = std::filesystem;

inline std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

class XServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/deps.sh installs them)";
        display_server_ = std::make_unique<VirtualDisplay>("800x1000x24", 90 + getpid() % 50, 290);
        display_ = display_server_->name();
        if (display_.empty()) GTEST_SKIP() << "Xvfb did not start on any free display";
        dir_ = fs::temp_directory_path() / ("valdrune-x-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // A returning player: the intro seen and the language chosen, so the game opens at home.
        auto opened = vd::PreferenceStoreSqlite::Open((dir_ / "prefs.db").string());
        ASSERT_TRUE(opened) << opened.error();
        auto& store = *opened;
        store->SetInt(keys::IsIntro.name, 0);
        store->SetInt(keys::FirstOpenLanguage.name, 0);
    }
    void TearDown() override {
        Stop(game_);
        display_server_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // Starts the game in a 540 x 960 window and waits for the window to be mapped.
    void StartGame(const std::vector<std::string>& extra = {}) {
        const std::string exe = fs::canonical("/proc/self/exe").parent_path() / "valdrune";
        ASSERT_TRUE(fs::exists(exe)) << exe;
        std::vector<std::string> argv{exe, "--data-dir", dir_.string(), "--mute", "--window", "540x960"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        game_ = Spawn(argv, {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy"});
        // Up to 30 s: on a loaded machine the game can take a while to map its window.
        for (int i = 0; i < 300 && window_.empty(); ++i) {
            Sleep(0.1);
            const std::string id = X("search --name Valdrune");
            if (!id.empty()) window_ = id.substr(0, id.find('\n'));
        }
        ASSERT_FALSE(window_.empty()) << "the game's window did not appear";
    }
    // The stored level index (the next level to play), read from the game's own store.
    int StoredLevel() {
        auto store = vd::PreferenceStoreSqlite::Open((dir_ / "prefs.db").string());
        return store ? (*store)->GetInt(keys::CurrentLevel.name, 0) : -1;
    }
    std::string X(const std::string& args) {
        return Output("DISPLAY=" + display_ + " xdotool " + args + " 2>/dev/null");
    }
    // Window pixels of the game view (540 x 960, no bars) to screen pixels.
    std::string At(int x, int y) {
        return "mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y);
    }
    void MoveTo(int x, int y) { X(At(x, y)); }
    // A drag at a hand's pace: press, a dozen moves over about a third of a second, release.
    void Drag(int x0, int y0, int x1, int y1) {
        MoveTo(x0, y0);
        Sleep(0.15);
        X("mousedown 1");
        for (int i = 1; i <= 12; ++i) {
            MoveTo(x0 + (x1 - x0) * i / 12, y0 + (y1 - y0) * i / 12);
            Sleep(0.03);
        }
        Sleep(0.1);
        X("mouseup 1");
    }
    // A quick flick in one go of xdotool: press, four moves 15 ms apart, release at once.
    void Flick(int x0, int y0, int x1, int y1) {
        std::string chain = At(x0, y0) + " mousedown 1";
        for (int i = 1; i <= 4; ++i) chain += " sleep 0.015 " + At(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
        X(chain + " mouseup 1");
    }
    // A click as a hand makes it: onto the button, a press, a release a tenth of a second later.
    void Click(int x, int y) {
        MoveTo(x, y);
        Sleep(0.1);
        X("mousedown 1");
        Sleep(0.1);
        X("mouseup 1");
    }
    // A quick click in one go of xdotool: move, press and release within a few milliseconds.
    void QuickClick(int x, int y) { X(At(x, y) + " mousedown 1 mouseup 1"); }

    // What the game's probe file says now (an empty object until it is there).
    nlohmann::json Probe() {
        std::ifstream in(probe_);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        return j.is_discarded() ? nlohmann::json::object() : j;
    }
    // Polls the probe until `done` holds for it or `seconds` pass.
    bool WaitProbe(const std::function<bool(const nlohmann::json&)>& done, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (done(Probe())) return true;
            Sleep(0.05);
        }
        return done(Probe());
    }
    // A probe point (game-view pixels from the bottom-left) in window pixels.
    static void ToWindow(const nlohmann::json& point, int* x, int* y) {
        *x = point[0].get<int>();
        *y = 960 - point[1].get<int>();
    }
    // The pressable button of that name in the probe, or null.
    static const nlohmann::json* Button(const nlohmann::json& probe, const std::string& name) {
        if (!probe.contains("buttons")) return nullptr;
        for (const auto& b : probe["buttons"])
            if (b.value("name", "") == name) return &b;
        return nullptr;
    }

    std::string display_, window_;
    std::unique_ptr<VirtualDisplay> display_server_;
    pid_t game_ = -1;
    fs::path dir_;
    std::string probe_;
};

}  // namespace vd::testing
