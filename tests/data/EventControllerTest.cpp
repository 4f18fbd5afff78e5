/*
 * Checks the notification slots of EventController: the order of handlers, detaching, replacing,
 * and changes made while a slot is being raised. The slots are static and the handlers write into
 * one shared log, so the log's contents show who was called and in what order.
 */
#include <gtest/gtest.h>

#include "data/EventController.h"

namespace {
// Handlers write through a pointer to the fixture's log, so several listeners leave their traces
// in a single sequence.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnCoins() { log->push_back(name); }
    void OnCastle(int index) { log->push_back(name + ":" + std::to_string(index)); }
};
}  // namespace

class EventControllerTest : public ::testing::Test {
protected:
    // Slots outlive a test while the listeners are locals of it, so they are emptied on both
    // sides; a handler left behind would point at a destroyed object.
    void SetUp() override { EventController::ClearAll(); }
    void TearDown() override { EventController::ClearAll(); }
    std::vector<std::string> log;
};

// A handler is identified by its owner together with its method or tag. Listener a has two
// handlers here, and detaching the method leaves the tagged lambda in place.
TEST_F(EventControllerTest, RaisesInAttachmentOrderAndDetachesByIdentity) {
    Listener a{&log, "a"}, b{&log, "b"};
    EventController::CoinTotalChanged.Attach(&a, &Listener::OnCoins);
    EventController::CoinTotalChanged.Attach(&b, &Listener::OnCoins);
    EventController::CoinTotalChanged.Attach(
        &a, [&] { log.push_back("a-lambda"); }, "lambda");
    EventController::CoinTotalChanged.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a-lambda"}));

    log.clear();
    EventController::CoinTotalChanged.Detach(&a, &Listener::OnCoins);
    EventController::CoinTotalChanged.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a-lambda"}));

    // Detaching what is not attached changes nothing.
    EventController::CoinTotalChanged.Detach(&a, &Listener::OnCoins);
    // The tag exists, but under a, so asking for it under b removes nothing and both handlers
    // remain.
    EventController::CoinTotalChanged.Detach(&b, "lambda");
    EXPECT_EQ(EventController::CoinTotalChanged.Count(), 2);
}

// Replace drops other owners' handlers as well as an earlier copy of its own: first is gone, and
// world is called once although it was installed twice.
TEST_F(EventControllerTest, ReplaceLeavesExactlyOneHandler) {
    Listener first{&log, "first"}, world{&log, "world"};
    EventController::CastleBuilded.Attach(&first, &Listener::OnCastle);
    // The world screen opens twice.
    EventController::CastleBuilded.Replace(&world, &Listener::OnCastle);
    EventController::CastleBuilded.Replace(&world, &Listener::OnCastle);
    EXPECT_EQ(EventController::CastleBuilded.Count(), 1);
    EventController::CastleBuilded.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"world:2"}));
}

TEST_F(EventControllerTest, RaisingAnEmptySlotDoesNothing) {
    EXPECT_FALSE(EventController::DailyEventClaim.HasListeners());
    EventController::DailyEventClaim.Raise();
    EventController::CastleBuilded.Raise(0);
}

// Detaching during a raise must neither skip the handlers after it nor bring the handler back: b
// still runs in the first round, and the second round reaches b alone.
TEST_F(EventControllerTest, AHandlerMayDetachItselfWhileRaised) {
    Listener b{&log, "b"};
    int self = 0;
    EventController::LuckySpinChanged.Attach(&self, [&] {
        log.push_back("self");
        EventController::LuckySpinChanged.Detach(&self);
    });
    EventController::LuckySpinChanged.Attach(&b, &Listener::OnCoins);
    EventController::LuckySpinChanged.Raise();
    EventController::LuckySpinChanged.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "b", "b"}));
}
