// The game killed just after a win, as a player's phone or a crash would: the window
// game (offscreen, playing level 1 by itself) is killed with SIGKILL at a random moment
// within 3 s of storing the win, many times. The next level and the level's coins are
// always stored together, and the save always opens as it is (never moved aside).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/ConfigResources.h"
#include "data/ResourcesController.h"
#include "platform/Log.h"
#include "platform/PreferenceStoreSqlite.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The stored integers of a save, read without writing anything (nothing while it is absent).
std::optional<std::map<std::string, long long>> Peek(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    sqlite3* db = nullptr;
    std::optional<std::map<std::string, long long>> out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 200);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, ival FROM prefs WHERE kind = 0", -1, &st, nullptr) == SQLITE_OK) {
            out.emplace();
            while (sqlite3_step(st) == SQLITE_ROW)
                (*out)[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int64(st, 1);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

struct Game {
    std::string dir;
    pid_t pid = -1;
    Clock::time_point started, wonAt;
    double killAfter = 0;  // seconds after the win
    bool won = false, killed = false;
    long long coinsBefore = 0;  // as last seen before the win
};

pid_t Start(const std::string& dir) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(VALDRUNE_EXE, "valdrune", "--data-dir", dir.c_str(), "--mute", "--autoplay", "1,0",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

TEST(KillTest, AWinIsStoredWholeWhateverMomentTheGameIsKilled) {
    vd::Log::SetEcho(false);
    const fs::path root = fs::temp_directory_path() / ("valdrune-kill-" + std::to_string(getpid()));
    fs::remove_all(root);
    std::mt19937 random(std::random_device{}());
    std::uniform_real_distribution<double> within(0.0, 3.0);
    const auto catalogues = ResourcesController::ReadCatalogues("");
    ASSERT_TRUE(catalogues) << catalogues.error();
    const int bonus = (*catalogues)->config.CoinBonusPerLevel;
    constexpr int kRounds = 4, kAtOnce = 4;
    int kills = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<Game> games(kAtOnce);
        for (int i = 0; i < kAtOnce; ++i) {
            games[i].dir = (root / ("game-" + std::to_string(round) + "-" + std::to_string(i))).string();
            games[i].killAfter = within(random);
            games[i].started = Clock::now();
            games[i].pid = Start(games[i].dir);
            ASSERT_GT(games[i].pid, 0);
        }
        // Watch each save for the win; kill each game its chosen time after it.
        for (bool running = true; running;) {
            running = false;
            for (Game& g : games) {
                if (g.killed) continue;
                running = true;
                const auto now = Clock::now();
                if (!g.won) {
                    auto values = Peek(g.dir + "/prefs.db");
                    if (values && (*values)["CURRENT_LEVEL"] == 0) g.coinsBefore = (*values)["COIN_TOTAL"];
                    if (values && (*values)["CURRENT_LEVEL"] >= 1) {
                        g.won = true;
                        g.wonAt = now;
                    } else if (now - g.started > std::chrono::seconds(40)) {
                        kill(g.pid, SIGKILL);
                        waitpid(g.pid, nullptr, 0);
                        FAIL() << g.dir << ": level 1 was not won within 40 s";
                    }
                }
                if (g.won && std::chrono::duration<double>(now - g.wonAt).count() >= g.killAfter) {
                    ASSERT_EQ(kill(g.pid, SIGKILL), 0) << g.dir << ": the game ended by itself";
                    int status = 0;
                    waitpid(g.pid, &status, 0);
                    EXPECT_TRUE(WIFSIGNALED(status)) << g.dir;
                    g.killed = true;
                    ++kills;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (const Game& g : games) {
            std::string movedTo;
            auto store = vd::PreferenceStoreSqlite::OpenOrRecover(g.dir + "/prefs.db", &movedTo);
            ASSERT_TRUE(store) << g.dir;
            EXPECT_TRUE(movedTo.empty()) << g.dir << ": the save was damaged";
            const int level = store->GetInt("CURRENT_LEVEL", 0);
            const int coins = store->GetInt("COIN_TOTAL", 0);
            EXPECT_EQ(level, 1) << g.dir;
            EXPECT_EQ(coins, g.coinsBefore + bonus)
                << g.dir << ": killed " << g.killAfter << " s after the win stored level " << level << " but " << coins
                << " coins";
        }
    }
    EXPECT_EQ(kills, kRounds * kAtOnce);
    fs::remove_all(root);
}

}  // namespace
