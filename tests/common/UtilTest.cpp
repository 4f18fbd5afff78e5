/*
 * Pins down the Util helpers and DelayProcessor's delayed calls. Several helpers read their
 * surroundings through static services, so the tests steer those services before calling: a seed
 * for the shuffle, a fixed clock for the times, a stored stamp for the calendar, a forced state
 * for the network. The fixture supplies a preference store before each test and releases clock and
 * network afterwards. Tests with game objects make a GameHost first and step it by hand, so that
 * destruction and delays move on only where the test says so.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "common/DelayProcessor.h"
#include "common/Util.h"
#include "data/Data.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/Reachability.h"

using vd::DateTime;
using vd::TimeSpan;

class UtilTest : public ::testing::Test {
protected:
    // The calendar test writes its claim stamp through Data, so the store is replaced by one in
    // memory before a test body runs.
    void SetUp() override { vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>()); }
    // Clock and reachability are set through static calls and would outlast the test: a fixed time
    // left behind would be read by whichever test runs next.
    void TearDown() override {
        vd::Clock::UseReal();
        vd::Reachability::Force(std::nullopt);
    }
};

TEST_F(UtilTest, ShuffleOfFewerThanTwoElementsDoesNothing) {
    std::vector<int> none, one{7};
    Util::Shuffle(none);
    Util::Shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{7});
}

// One cycle through two elements can only be a swap, so the result is the same for all twenty
// seeds.
TEST_F(UtilTest, ShuffleOfTwoAlwaysSwaps) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        vd::Random::Seed(seed);
        std::vector<int> two{1, 2};
        Util::Shuffle(two);
        EXPECT_EQ(two, (std::vector<int>{2, 1}));
    }
}

TEST_F(UtilTest, ShuffleMovesEveryElementInOneCycle) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        vd::Random::Seed(seed);
        // The size varies with the seed, from 2 (seed 30) to 31 (seed 29).
        const int n = 2 + static_cast<int>(seed % 30);
        std::vector<int> list(static_cast<size_t>(n));
        std::iota(list.begin(), list.end(), 0);
        Util::Shuffle(list);
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
            EXPECT_NE(list[static_cast<size_t>(i)], i) << "seed " << seed;
        }
        // Following the permutation from 0 visits every element before coming back.
        int steps = 0, at = 0;
        // The checks above would let {1, 0, 3, 2} pass, since nothing stays in place, but its walk
        // is back at 0 after 2 steps instead of 4. The bound on steps ends the loop if a faulty
        // list with repeated values leads into a ring that never meets 0.
        do {
            at = list[static_cast<size_t>(at)];
            ++steps;
        } while (at != 0 && steps <= n);
        EXPECT_EQ(steps, n) << "seed " << seed;
    }
}

// From one day up only days and hours are shown. A negative span never takes that form: minus 3
// days 4 hours gives just its hours, "-04:00:00", and each part that isn't zero carries its own
// sign. Fractions of a second are dropped, so 999 ms is still zero.
TEST_F(UtilTest, FormatTime) {
    struct Case {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan::Of(1, 0, 30, 0), "1d 0h"},      {TimeSpan::Of(2, 5, 59, 59), "2d 5h"},
        {TimeSpan::Of(0, 23, 59, 59), "23:59:59"}, {TimeSpan::Of(0, 7, 4, 9), "07:04:09"},
        {TimeSpan::Of(0, 0, 0, 0), "00:00:00"},    {-TimeSpan::Of(0, 1, 2, 3), "-01:-02:-03"},
        {-TimeSpan::Of(3, 4, 0, 0), "-04:00:00"},  {TimeSpan::FromMilliseconds(999), "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::FormatTime(c.span), c.text) << c.text;
}

// The target is 23:59:59 of the same day, not midnight, so the last second already shows zero.
// Half a second past 10:00:00 leaves 13:59:58.5, which is cut to 13:59:58 and not rounded.
TEST_F(UtilTest, TimeLeftBeforeTheNewDayRunsTo235959) {
    struct Case {
        DateTime now;
        const char* text;
    } cases[] = {
        {DateTime::Of(2026, 5, 1, 23, 59, 59), "00:00:00"},
        {DateTime::Of(2026, 5, 1, 0, 0, 0), "23:59:59"},
        {DateTime::Of(2026, 5, 1, 12, 30, 15), "11:29:44"},
        {DateTime::Of(2026, 5, 1, 10, 0, 0, 500), "13:59:58"},
    };
    for (const Case& c : cases) {
        vd::Clock::SetFixed(c.now);
        EXPECT_EQ(Util::SecondsToTimeFormatBeforeNewDay(), c.text) << c.now.ToIsoString();
    }
}

// Days before the current one are claimed and days after it wait, whatever the stamp says. Only
// the current day depends on the stamp, and there the calendar date decides, not 24 hours: two
// minutes across midnight are enough. The month and year count too, or 31 January would look later
// than 1 February.
TEST_F(UtilTest, EventCalendarDayStates) {
    struct Case {
        const char* lastClaim;  // empty: never claimed
        DateTime now;
        int day, current;
        StateClaimDailyEvent expected;
    } cases[] = {
        {"", DateTime::Of(2026, 2, 3), 0, 0, StateClaimDailyEvent::CAN_CLAIM},
        {"", DateTime::Of(2026, 2, 3), 1, 0, StateClaimDailyEvent::WAITING_CLAIM},
        {"", DateTime::Of(2026, 2, 3), 0, 2, StateClaimDailyEvent::CLAIMED},
        // Claimed earlier today.
        {"02/03/2026 08:00:00", DateTime::Of(2026, 2, 3, 20, 0, 0), 1, 1, StateClaimDailyEvent::WAITING_CLAIM},
        // Claimed at 23:59, opened at 00:01 the next day.
        {"02/03/2026 23:59:00", DateTime::Of(2026, 2, 4, 0, 1, 0), 1, 1, StateClaimDailyEvent::CAN_CLAIM},
        // Claimed on the last day of the previous month.
        {"01/31/2026 10:00:00", DateTime::Of(2026, 2, 1, 9, 0, 0), 1, 1, StateClaimDailyEvent::CAN_CLAIM},
        {"12/31/2025 10:00:00", DateTime::Of(2026, 1, 1, 9, 0, 0), 1, 1, StateClaimDailyEvent::CAN_CLAIM},
        // The clock set back to an earlier day of the same month.
        {"02/20/2026 10:00:00", DateTime::Of(2026, 2, 10, 9, 0, 0), 1, 1, StateClaimDailyEvent::WAITING_CLAIM},
        // An unreadable stamp does not lock the calendar.
        {"yesterday", DateTime::Of(2026, 2, 10, 9, 0, 0), 1, 1, StateClaimDailyEvent::CAN_CLAIM},
    };
    for (const Case& c : cases) {
        // GetStateItemDaily is passed only the two day numbers, so the stamp and the clock must
        // both be in place before the call.
        Data::Set(keys::LastTimeClaimDailyEvent, c.lastClaim);
        vd::Clock::SetFixed(c.now);
        EXPECT_EQ(Util::GetStateItemDaily(c.day, c.current), c.expected)
            << c.lastClaim << " / " << c.now.ToIsoString() << " day " << c.day << " current " << c.current;
    }
}

TEST_F(UtilTest, AddAppendsToACopy) {
    const std::vector<int> target{1, 2};
    EXPECT_EQ(Util::Add(target, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(target.size(), 2u);
    EXPECT_EQ(Util::Add(std::vector<std::string>{}, std::string("a")), std::vector<std::string>{"a"});
}

TEST_F(UtilTest, NotInternetFollowsReachability) {
    vd::Reachability::Force(vd::NetworkReachability::NotReachable);
    EXPECT_TRUE(Util::NotInternet());
    vd::Reachability::Force(vd::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_FALSE(Util::NotInternet());
    vd::Reachability::Force(vd::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_FALSE(Util::NotInternet());
}

TEST_F(UtilTest, ClearEmptiesTheContainerAtOnce) {
    vd::GameHost host;
    vd::GameObject* container = vd::GameObject::Create("content");
    std::vector<vd::GameObject*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(vd::GameObject::Create("row", &container->transform()));
    Util::Clear(container->transform());
    EXPECT_EQ(container->transform().childCount(), 0);
    for (vd::GameObject* row : rows) EXPECT_TRUE(row->IsDestroyed());
    // Counted after Clear on purpose: the rows are already marked destroyed and detached, but the
    // host still counts them until its next step, which then takes off exactly three.
    const int before = host.ObjectCount();
    host.Step(1.0 / 60);
    EXPECT_EQ(host.ObjectCount(), before - 3);
}

// The 100 by 50 rectangle is centred on (200, 300), so it ends at x = 250 and y = 325. The points
// lie one unit inside or outside those edges, and the 9 in z plays no part.
TEST_F(UtilTest, ContainsTestsTheRectangleInItsOwnSpace) {
    vd::GameHost host;
    vd::GameObject* box = vd::GameObject::Create("box");
    auto* rect = box->AddComponent<vd::RectTransform>();
    rect->sizeDelta = {100, 50};
    box->transform().SetLocalPosition({200, 300, 0});
    EXPECT_TRUE(Util::Contains(*rect, {200, 300, 9}, nullptr));
    EXPECT_TRUE(Util::Contains(*rect, {249, 324, 0}, nullptr));
    EXPECT_FALSE(Util::Contains(*rect, {251, 300, 0}, nullptr));
    EXPECT_FALSE(Util::Contains(*rect, {200, 326, 0}, nullptr));
}

TEST_F(UtilTest, DelayedCallsShareOneHolderPerScene) {
    vd::GameHost host;
    std::vector<std::string> ran;
    DelayProcessor::DelayProcess(0.5f, [&] { ran.push_back("late"); });
    DelayProcessor::DelayProcess(0.1f, [&] { ran.push_back("early"); });
    // This falls due within the first 0.3 seconds, so the run also shows that an empty callback is
    // tolerated.
    DelayProcessor::DelayProcess(0.2f, nullptr);
    int holders = 0;
    for (vd::GameObject* root : host.ActiveScene().GetRootGameObjects()) holders += root->name == "_DelayProcessor";
    EXPECT_EQ(holders, 1);
    // At 0.3 seconds only the 0.1 call is due. The second run reaches 0.6 and passes the 0.5 one,
    // so the order follows the delays and not the order of the calls.
    host.RunFor(0.3);
    EXPECT_EQ(ran, std::vector<std::string>{"early"});
    host.RunFor(0.3);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "late"}));
}
