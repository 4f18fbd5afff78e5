// A fresh install for each test: an empty in-memory preference store, the real
// catalogues published, an empty notification hub and a fixed clock.
#pragma once

#include <gtest/gtest.h>

#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "platform/Clock.h"
#include "platform/DeviceInfo.h"
#include "platform/Paths.h"
#include "platform/PreferenceStoreMemory.h"

class FreshInstall : public ::testing::Test {
protected:
    void SetUp() override {
        vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
        ASSERT_EQ(ResourcesController::UseCatalogueFolder(vd::Paths::Asset("catalogues")).error(), "");
        EventController::ClearAll();
        vd::Clock::SetFixed(vd::DateTime::Of(2026, 3, 10, 14, 30, 0));
        vd::DeviceInfo::SetUniqueIdentifier("device-under-test");
    }
    void TearDown() override {
        EventController::ClearAll();
        vd::Clock::UseReal();
        vd::DeviceInfo::ResetToSystem();
    }
};
