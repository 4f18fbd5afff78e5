// A fresh install with the meta game's windows: in-memory player data, the
// shipped catalogues reset as at start-up, an empty notification hub, the popup
// controller with every registered window, and a rewarded-video stand-in that
// grants or refuses as the test says.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ads/BaseAdsManager.h"
#include "data/Data.h"
#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "flow/LevelPopupSet.h"
#include "platform/Clock.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/Singleton.h"
#include "ui/PopupController.h"

class FakeVideos : public BaseAdsManager {
public:
    bool grant = true;
    std::vector<RewardType> asked;
    void ShowRewardAds(RewardType type, std::function<void()> action) override {
        asked.push_back(type);
        if (grant && action) action();
    }
};

class MetaTest : public ::testing::Test {
protected:
    void SetUp() override {
        vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
        ASSERT_EQ(ResourcesController::UseCatalogueFolder("").error(), "");
        EventController::ClearAll();
        ResourcesController::Hero->Reset();
        ResourcesController::Princess->Reset();
        ResourcesController::Library->Reset();
        vd::Clock::SetFixed(vd::DateTime::Of(2026, 3, 10, 14, 30, 0));
        ads = vd::GameObject::Create("Ads")->AddComponent<FakeVideos>();
        set = LevelPopupSet::Install();
        Step();
    }
    void TearDown() override {
        vd::Singletons::ResetAll();
        EventController::ClearAll();
        vd::Clock::UseReal();
    }
    void Step(double seconds = 1.0 / 60) { host.RunFor(seconds, 1.0 / 60); }
    PopupController& Popups() { return *set->popups; }
    const UniverseResources& Universe() { return *ResourcesController::Universe; }

    vd::GameHost host;
    FakeVideos* ads = nullptr;
    LevelPopupSet* set = nullptr;
};
