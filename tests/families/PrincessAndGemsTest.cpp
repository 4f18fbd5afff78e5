// The princess's rescue with and without the Rescue Party event, and the gem
// group's flight, played headless.
#include "actors/GemHandles.h"
#include "actors/Princess.h"
#include "data/Data.h"
#include "level/LevelCounters.h"
#include "level/LevelData.h"
#include "level/LevelTestKit.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "ui/SoundController.h"

namespace {

// Reads the animation on track 0. A missing skeleton, a state not yet created and an empty track
// all give an empty string, so callers can compare names without null checks.
std::string Current(vd::SkeletonAnimation* s) {
    if (!s || !s->AnimationStateOrNull()) return "";
    auto e = s->AnimationStateOrNull()->GetCurrent(0);
    return e ? e->animationName : "";
}

// The fixed time is set through static calls and outlives the test body unless undone. The
// destructor restores the real clock even when an ASSERT leaves the test early.
struct ClockGuard {
    explicit ClockGuard(vd::DateTime at) { vd::Clock::SetFixed(at); }
    ~ClockGuard() { vd::Clock::UseReal(); }
};

TEST(Princess, AMedalPerRescueOnlyDuringTheRescueParty) {
    for (bool party : {true, false}) {
        SCOPED_TRACE(party);
        ClockGuard clock(party ? vd::DateTime::Of(2021, 11, 1) : vd::DateTime::Of(2026, 6, 1));
        LevelCounters::Reset();
        kit::Game g(kit::Level(10, {"[{\"actors\":[{\"kind\":\"Princess\"}]}]"}, "SavePrincess"));
        const int medals = Data::Get(keys::TotalGoldMedal);
        Princess* princess = nullptr;
        for (Unit* u : g.visit()->slots[0]->units)
            if (auto* p = dynamic_cast<Princess*>(u)) princess = p;
        ASSERT_NE(princess, nullptr);
        const vd::Vec3 at = g.visit()->slots[0]->transform().position();
        g.level.DragHeroTo(at.x, at.y);  // dropped, not waited for: the rescue is watched as it runs
        // An empty name also differs from "idle", so it is ruled out first; otherwise the wait
        // could end before any animation had started.
        ASSERT_TRUE(g.RunUntil(
            [&] { return !Current(princess->Skeleton()).empty() && Current(princess->Skeleton()) != "idle"; }, 10));
        EXPECT_EQ(Current(princess->Skeleton()), party ? "GiveCandy" : "win");
        g.Run(1.1);
        EXPECT_EQ(Current(princess->Skeleton()), party ? "GiveCandy2" : "win 2");
        EXPECT_EQ(Current(g.hero()->skeleton), party ? "GetMedal" : "Sit");
        EXPECT_EQ(Data::Get(keys::TotalGoldMedal), medals + (party ? 1 : 0));
        EXPECT_EQ(LevelCounters::QuestCount("Princess"), 1);
        EXPECT_EQ(LevelCounters::AchievementCount("Princess"), 1);
        g.level.WaitForControl();
        EXPECT_EQ(g.level.Result(), "win");
    }
}

TEST(Gems, InactiveGemsAreSkippedAndASecondCollectDoesNothing) {
    kit::Game g(kit::Level(
        10, {"[{\"items\":[{\"kind\":\"Gems\",\"count\":3,\"duration\":0.5,\"durationIncreasePerGem\":0.25}]}]"},
        "CollectGold"));
    auto* group = dynamic_cast<GemHandles*>(g.visit()->slots[0]->items[0]);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->gems.size(), 3u);
    // Collect must space the flights by active gems. The third gem then takes 0.5 + 0.25 = 0.75 s;
    // spaced by its place in the group it would take 0.5 + 2 * 0.25 = 1.0 s.
    group->gems[1]->gameObject().SetActive(false);
    group->Collect(g.hero());
    vd::GameObject* first = &group->gems[0]->gameObject();
    vd::GameObject* third = &group->gems[2]->gameObject();
    g.Run(0.6);
    EXPECT_FALSE(first->activeSelf());  // 0.5 s
    EXPECT_TRUE(third->activeSelf());   // 0.75 s: the second active gem, not the third of the group
    // Now 0.9 s have passed: beyond 0.75 s but short of 1.0 s, so a gem timed by its place in the
    // group would fail here.
    g.Run(0.3);
    EXPECT_FALSE(third->activeSelf());
    // The gems are gone by now, so a repeated Collect would show itself by the sounds it requests.
    const size_t sounds = SoundController::Instance()->Requested().size();
    group->Collect(g.hero());
    EXPECT_EQ(SoundController::Instance()->Requested().size(), sounds);
}

}  // namespace
