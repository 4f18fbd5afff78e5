// The fixture of the daily features' tests: an in-memory player store, the
// game's own catalogues, the popup controller with every registered window, a
// simulated clock and a scripted pointer that presses buttons as a player
// would. Days are moved with Days(n) from the first start.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ads/BaseAdsManager.h"
#include "data/Data.h"
#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "flow/LevelPopupSet.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/Random.h"
#include "platform/Singleton.h"
#include "ui/PopupController.h"

namespace dailytest {

// Grants (or refuses) every rewarded video at once and records what was asked.
class FakeAds : public BaseAdsManager {
public:
    bool grant = true;
    std::vector<RewardType> asked;
    void ShowRewardAds(RewardType type, std::function<void()> action) override {
        asked.push_back(type);
        if (grant && action) action();
    }
};

// The first start of every test: 20 December 2026 at 18:30 (the game day turns at 18:30).
inline vd::DateTime FirstStart() { return vd::DateTime::Of(2026, 12, 20, 18, 30, 0); }

struct DailyFixture : ::testing::Test {
    std::unique_ptr<vd::PreferenceStore> previous;
    std::unique_ptr<vd::GameHost> host;
    std::unique_ptr<vd::Physics2DWorld> physics;
    std::unique_ptr<vd::PointerInput> input;
    std::unique_ptr<vd::ScriptedPointer> pointer;
    LevelPopupSet* set = nullptr;
    FakeAds* ads = nullptr;

    void SetUp() override {
        previous = vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
        EventController::ClearAll();
        vd::Random::Seed(7);
        vd::Clock::SetSimulated(FirstStart());
        ASSERT_EQ(ResourcesController::UseCatalogueFolder("").error(), "");
        Data::Set(keys::DateTimeStart, Data::FormatDateTime(FirstStart()));
        host = std::make_unique<vd::GameHost>();
        physics = vd::Physics2D::Create(*host);
        input = std::make_unique<vd::PointerInput>(*host);
        pointer = std::make_unique<vd::ScriptedPointer>(*host, *input);
        vd::Camera::SetScreenSize({540, 960});
        ads = vd::GameObject::Create("Ads")->AddComponent<FakeAds>();
        set = LevelPopupSet::Install();
        Run(0.1);
    }
    void TearDown() override {
        vd::Singletons::ResetAll();
        pointer.reset();
        input.reset();
        physics.reset();
        host.reset();
        ResourcesController::UseCatalogues(nullptr);
        EventController::ClearAll();
        vd::Clock::UseReal();
        vd::PreferenceStore::Install(std::move(previous));
    }
    void Run(double s) { host->RunFor(s, 1.0 / 60); }
    PopupController& Popups() { return *set->popups; }
    // Moves the clock to `days` whole days and `seconds` after the first start.
    void At(int days, int seconds = 0) { vd::Clock::SetSimulated(FirstStart().AddDays(days).AddSeconds(seconds)); }
    void Click(const vd::GameObject& o) {
        pointer->Press(vd::Canvas::CanvasToScreen(o.transform().position().xy()));
        pointer->Release();
    }
};

}  // namespace dailytest
