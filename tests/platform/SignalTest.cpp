/*
 * Checks the contract between a signal and the connections it hands out. Connect returns a
 * Connection that owns the handler's place: the handler runs on each Raise, in connection order,
 * until that object is disconnected or destroyed. The harder cases change the handler list while a
 * Raise is walking it, or let a connection outlive its signal.
 */
#include "platform/Signal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(Signal, CallsConnectedHandlersInOrderUntilTheirConnectionGoes) {
    vd::Signal<int> signal;
    std::vector<std::string> calls;
    vd::Connection a = signal.Connect([&](int v) { calls.push_back("a" + std::to_string(v)); });
    {
        vd::Connection b = signal.Connect([&](int v) { calls.push_back("b" + std::to_string(v)); });
        signal.Raise(1);
    }  // b's connection is gone with its scope
    signal.Raise(2);
    a.Disconnect();
    signal.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_FALSE(signal.HasListeners());
}

TEST(Signal, AHandlerDisconnectedDuringARaiseIsNotCalledByIt) {
    vd::Signal<> signal;
    std::vector<std::string> calls;
    // Declared ahead of first because first's handler captures it by reference; it is filled in
    // before anything is raised.
    vd::Connection second;
    vd::Connection first = signal.Connect([&] {
        calls.push_back("first");
        second.Disconnect();  // a later handler, detached mid-raise
        first.Disconnect();   // and itself
    });
    second = signal.Connect([&] { calls.push_back("second"); });
    signal.Raise();
    // A second raise shows that both handlers are gone for good and were not merely skipped once.
    signal.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(signal.Count(), 0);
}

TEST(Signal, AHandlerConnectedDuringARaiseWaitsForTheNextOne) {
    vd::Signal<> signal;
    int late = 0;
    std::optional<vd::Connection> added;
    vd::Connection c = signal.Connect([&] {
        // The optional keeps the new connection alive after the handler returns, and the check
        // makes sure only the first raise adds one. The second raise then calls it once, so late
        // ends at 1.
        if (!added) added = signal.Connect([&] { ++late; });
    });
    signal.Raise();
    EXPECT_EQ(late, 0);
    signal.Raise();
    EXPECT_EQ(late, 1);
}

TEST(Signal, AConnectionOutlivesItsSignalAndMovesKeepOneOwner) {
    vd::Connection kept;
    int calls = 0;
    {
        vd::Signal<> signal;
        vd::Connection c = signal.Connect([&] { ++calls; });
        // Moving hands over the handler's place and leaves c empty, so c's destruction at the end
        // of the block cannot detach it.
        kept = std::move(c);
        EXPECT_FALSE(c.Connected());
        EXPECT_TRUE(kept.Connected());
        signal.Raise();
        // A nested raise from a handler runs the handlers again, once.
        vd::Connection nested = signal.Connect([&] {
            // The test on calls ends the recursion. The first raise makes calls 1; the next makes
            // it 2 and raises again from here, which makes it 3, and this handler then does
            // nothing.
            if (calls == 2) signal.Raise();
        });
        signal.Raise();
    }
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(kept.Connected());
    kept.Disconnect();  // the signal is gone: nothing to do, nothing to crash
}

}  // namespace
