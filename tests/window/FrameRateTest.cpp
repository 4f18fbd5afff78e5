// Every shipped level, won in the window game at the frame rates players' screens
// run at: 30 frames a second (the game's own) and a rate that jitters from frame
// to frame with an occasional hitch for each level, 60 and 144 for every third.
// The game only ever advances in fixed steps, so the winning order the headless
// solver finds must win at each rate, the hero ending on the same number.
//
// Each level is played by the game's own autoplay (`--autoplay`): when the hero
// waits, it looks for a moment, presses on the hero, drags it to the chosen room
// and lets go, through the same pointer the mouse feeds. The offscreen window is
// small (the pictures are the same, only fewer pixels), since it is the stepping
// under test, and the levels are dealt out to shards that ctest runs side by
// side, so that the test's time grows slowly as the campaign grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "actors/Player.h"
#include "data/Data.h"
#include "data/DataKeys.h"
#include "data/ResourcesController.h"
#include "flow/GameController.h"
#include "flow/GameScene.h"
#include "flow/LevelPopupSet.h"
#include "level/LevelMap.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "platform/Camera.h"
#include "platform/Paths.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/Singleton.h"
#include "platform/sdl/MouseInput.h"
#include "tools/AutoPlayer.h"
#include "tools/LevelSolver.h"

using namespace vd;

namespace {

constexpr int kShards = 16;

// The shipped campaign's level numbers (from 1), whatever their count.
std::vector<int> ShippedLevels() {
    std::vector<int> levels;
    const std::regex name(R"(Level([0-9]+)\.json)");
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Paths::Asset("levels"), ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) levels.push_back(std::stoi(m[1]));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// The real time between two display frames.
struct FrameRate {
    const char* name;
    double fps;  // 0: jittering
    double Next(std::mt19937& random) const {
        if (fps > 0) return 1.0 / fps;
        // Mostly between 240 and 20 frames a second, and now and then a hitch longer
        // than the host catches up at once.
        if (std::uniform_int_distribution<int>(0, 59)(random) == 0) return 0.18;
        return std::uniform_real_distribution<double>(1.0 / 240, 1.0 / 20)(random);
    }
};
// The game's own rate (30) and the jittering one for every level; 60 and 144 (which step the
// same way, one or no step per frame) for every third, so that the test's time grows slowly
// with the campaign.
struct RatePlan {
    FrameRate rate;
    int everyNth;
};
constexpr RatePlan kRates[] = {{{"30 fps", 30}, 1}, {{"jittering", 0}, 1}, {{"60 fps", 60}, 3}, {{"144 fps", 144}, 3}};

// One level played in the shared window on a host of its own, with fresh player data.
class WindowLevel {
public:
    WindowLevel(sdl::Window& window, int level) : window_(window) {
        host_ = std::make_unique<GameHost>();
        previous_ = PreferenceStore::Install(std::make_unique<PreferenceStoreMemory>());
        ok_ = ResourcesController::UseCatalogueFolder("").ok();
        physics_ = Physics2D::Create(*host_);
        input_ = std::make_unique<PointerInput>(*host_);
        sdl::MouseInput::Drive(*input_);
        GameScene::Register(*host_);
        LevelPopupSet::Install();
        Data::Set(keys::CurrentLevel, level - 1);
        Data::Set(keys::MaxLevel, level - 1);
        host_->LoadScene(GameScene::kName);
    }
    ~WindowLevel() {
        AutoPlayer::Requested().clear();
        sdl::MouseInput::SetHandlers({});
        Singletons::ResetAll();
        input_.reset();
        physics_.reset();
        host_.reset();
        if (previous_) PreferenceStore::Install(std::move(previous_));
    }
    bool ok() const { return ok_; }

    void Use(const FrameRate& rate, unsigned seed) {
        rate_ = &rate;
        random_.seed(seed);
    }
    // Display frames until `done` or `seconds` of real time pass.
    template <typename F>
    bool Until(F done, double seconds) {
        const double end = played_ + seconds;
        while (played_ < end) {
            if (done()) return true;
            const double dt = rate_->Next(random_);
            played_ += dt;
            window_.Frame(*host_, dt, false);
        }
        return done();
    }
    static GameController* Game() { return GameController::Instance(); }
    static bool Ended() { return Game() && Game()->Outcome() != EGameState::None; }

private:
    sdl::Window& window_;
    std::unique_ptr<GameHost> host_;
    std::unique_ptr<PreferenceStore> previous_;
    std::unique_ptr<Physics2DWorld> physics_;
    std::unique_ptr<PointerInput> input_;
    const FrameRate* rate_ = &kRates[0].rate;
    std::mt19937 random_;
    double played_ = 0;
    bool ok_ = false;
};

class FrameRateTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

}  // namespace

TEST_P(FrameRateTest, EveryLevelIsWonWithItsWinningOrderAtEveryFrameRate) {
    const int shard = GetParam();
    const std::vector<int> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty()) << "no level is shipped in " << Paths::Asset("levels");
    // The winning orders, found headless before the window opens (the solver's host is its own),
    // with the game's catalogues: past the configured level count a level index would be served
    // by a random template.
    ASSERT_TRUE(ResourcesController::UseCatalogueFolder("").ok());
    std::vector<std::pair<int, std::vector<int>>> orders;
    for (int level : levels)
        if (level % kShards == shard) orders.emplace_back(level, LevelSolver().Solve(level - 1).winningOrder);

    sdl::WindowOptions options;
    options.width = 180;
    options.height = 320;
    options.vsync = false;
    options.audio = false;
    auto opened = sdl::Window::Open(options);
    ASSERT_TRUE(opened.ok()) << opened.error();
    sdl::Window& window = **opened;

    for (const auto& [level, order] : orders) {
        SCOPED_TRACE("level " + std::to_string(level) + ", winning order of " + std::to_string(order.size()) +
                     " moves");
        ASSERT_FALSE(order.empty()) << "the solver found no winning order";
        int heroFirst = -1;
        for (const RatePlan& plan : kRates) {
            if (level % plan.everyNth != 0) continue;
            const FrameRate& rate = plan.rate;
            SCOPED_TRACE(rate.name);
            WindowLevel game(window, level);
            ASSERT_TRUE(game.ok());
            game.Use(rate, static_cast<unsigned>(level));
            AutoPlayer::Requested() = order;
            ASSERT_NE(AutoPlayer::InstallIfRequested(), nullptr);
            ASSERT_TRUE(game.Until([] { return WindowLevel::Ended(); }, 120)) << "the level never ended";
            EXPECT_EQ(WindowLevel::Game()->Outcome(), EGameState::Win);
            const int hero = WindowLevel::Game()->GetPlayer()->Damage();
            if (heroFirst < 0) heroFirst = hero;
            EXPECT_EQ(hero, heroFirst) << "the hero's number differs from the one at " << kRates[0].rate.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, FrameRateTest, ::testing::Range(0, kShards));
