// A fresh install on the shipped catalogues with a fixed clock, for the event
// tests; Instant builds local date-times briefly.
#pragma once

#include <gtest/gtest.h>

#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "events/EventRankings.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PreferenceStoreMemory.h"

// The time parts default to zero, so At(2022, 1, 18) is midnight at the start of that day, which
// is where the event boundaries lie.
inline vd::DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return vd::DateTime::Of(y, mo, d, h, mi, s, ms);
}

class EventsTest : public ::testing::Test {
protected:
    // The in-memory store goes in before anything reads or clears preferences. The default time is
    // inside Thanksgiving and past its five-day wait.
    void SetUp() override {
        vd::Log::SetEcho(false);
        vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
        ASSERT_EQ(ResourcesController::UseCatalogueFolder(vd::Paths::Asset("catalogues")).error(), "");
        EventController::ClearAll();
        vd::Clock::SetFixed(At(2022, 2, 1, 12));
    }
    // Clock and ranking hooks are shared by the whole process, so one left set would reach the
    // next test. An override must call this too.
    void TearDown() override {
        EventController::ClearAll();
        EventRankings::IsTop100Thanksgiving = {};
        EventRankings::IsTop100RescueParty = {};
        EventRankings::ShowThanksgiving = {};
        EventRankings::ShowRescueParty = {};
        vd::Clock::UseReal();
    }
};
