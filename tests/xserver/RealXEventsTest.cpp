// The game played with real X events: a virtual X server (Xvfb) on a free
// display, the real valdrune executable in a window on it, and the mouse moved,
// pressed and released by xdotool as a player's hand would, at the player's
// pace. Play is clicked on home and level 1 is won with two drags; the stored
// progress proves it. Skipped
// (visibly) when Xvfb or xdotool is not installed or the server does not start.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "data/Constants.h"
#include "platform/PreferenceStoreSqlite.h"
#include "data/Data.h"

namespace fs = std::filesystem;

namespace {

bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

class RealXEvents : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/deps.sh installs them)";
        // A display number no other server holds.
        for (int n = 90; n < 190 && display_.empty(); ++n)
            if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) && !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                display_ = ":" + std::to_string(n);
        if (display_.empty()) GTEST_SKIP() << "no free X display number";
        xvfb_ = Spawn({"Xvfb", display_, "-screen", "0", "800x1000x24", "-nolisten", "tcp"});
        for (int i = 0; i < 100 && !fs::exists("/tmp/.X11-unix/X" + display_.substr(1)); ++i) Sleep(0.05);
        if (!fs::exists("/tmp/.X11-unix/X" + display_.substr(1))) GTEST_SKIP() << "Xvfb did not start on " << display_;
        dir_ = fs::temp_directory_path() / ("valdrune-x-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        Stop(game_);
        Stop(xvfb_);
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    std::string X(const std::string& args) { return Output("DISPLAY=" + display_ + " xdotool " + args + " 2>/dev/null"); }
    // Window pixels of the game view (540 x 960, no bars) to screen pixels.
    void MoveTo(int x, int y) { X("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y)); }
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

    std::string display_, window_;
    pid_t xvfb_ = -1, game_ = -1;
    fs::path dir_;
};

TEST_F(RealXEvents, PlayOnHomeThenLevelOneIsWonWithTwoRealDrags) {
    const std::string exe = fs::canonical("/proc/self/exe").parent_path() / "valdrune";
    ASSERT_TRUE(fs::exists(exe)) << exe;
    {
        // A returning player: the intro seen and the language chosen, so the game opens at home.
        auto store = vd::PreferenceStoreSqlite::Open((dir_ / "prefs.db").string());
        ASSERT_TRUE(store);
        store->SetInt(keys::IsIntro.name, 0);
        store->SetInt(keys::FirstOpenLanguage.name, 0);
    }
    game_ = Spawn({exe, "--data-dir", dir_.string(), "--mute", "--window", "540x960"},
                  {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy"});
    // Up to 30 s: on a loaded machine the game can take a while to map its window.
    for (int i = 0; i < 300 && window_.empty(); ++i) {
        Sleep(0.1);
        const std::string id = X("search --name Valdrune");
        if (!id.empty()) window_ = id.substr(0, id.find('\n'));
    }
    ASSERT_FALSE(window_.empty()) << "the game's window did not appear";
    Sleep(4);  // the loading screen, then home
    // Play, as a hand clicks it: a press and a release a tenth of a second later.
    MoveTo(270, 735);
    Sleep(0.1);
    X("mousedown 1");
    Sleep(0.1);
    X("mouseup 1");
    Sleep(6);  // the level fades in and the tutorial's hand starts
    // Level 1 at 540 x 960: the hero stands in the home tower's room, the enemy tower's
    // rooms are on the right (the lower one, goblin 4 and a sword, first).
    Drag(50, 712, 425, 705);
    Sleep(8);  // the fight, the sword, the tutorial's second screen
    // From where the hero now stands, in that room, up into the room above.
    Drag(445, 712, 445, 560);
    // The win is stored as soon as the last fight is over.
    int level = 0;
    for (int i = 0; i < 100 && level != 1; ++i) {
        Sleep(0.2);
        if (auto store = vd::PreferenceStoreSqlite::Open((dir_ / "prefs.db").string()))
            level = store->GetInt(keys::CurrentLevel.name, 0);
    }
    EXPECT_EQ(level, 1) << "level 1 was not won with the two drags";
}

}  // namespace
