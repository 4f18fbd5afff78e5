// The event calendar: every boundary of both events at its exact instant and
// one tick after, in the first season and in a later one, the countdown
// labels, the season record, and the catalogue's checks.
#include <fstream>

#include "EventsFixture.h"
#include "common/Util.h"
#include "data/CatalogueReader.h"
#include "data/Data.h"
#include "data/EventCalendarResources.h"
#include "events/EventButtons.h"
#include "events/EventCountdowns.h"
#include "events/EventSeasons.h"
#include "events/EventSkins.h"
#include "events/TGDatas.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"

namespace {

// One millisecond, the finest unit At() takes. Added to or taken from a boundary, it puts the
// clock just past or just short of it, so a strict comparison swapped for an inclusive one fails a
// row below.
const vd::TimeSpan kTick = vd::TimeSpan::FromMilliseconds(1);

// One row of the boundary table: the time to fix the clock at and the three answers expected
// there. rescueParty stands for a strictly positive remaining time, so a remainder of exactly zero
// counts as closed.
struct Instant {
    vd::DateTime at;
    bool inTG, after5Days, rescueParty;
};

// Each row fixes the clock and asks all three questions afresh. The five-day answer does not end
// with its season: it stays true after 15 March and falls back to false once the next season's
// start is reached, as the rows for 15 March 2022 and 18 January 2027 show.
TEST_F(EventsTest, EveryBoundaryHoldsAtItsInstantAndOneTickAfter) {
    // The two events treat their start differently and their end alike. Thanksgiving excludes its
    // start: 18 January 00:00:00.000 is closed and 00:00:00.001 is open. The Rescue Party includes
    // its start: 15 October 00:00 is already open. At the exact end both are closed. The rows need
    // not be in time order, as nothing carries over from one to the next.
    const Instant cases[] = {
        // Thanksgiving's first season: open strictly after 18 January 2022, closed at 15 March.
        {At(2022, 1, 18), false, false, false},
        {At(2022, 1, 18) + kTick, true, false, false},
        {At(2022, 1, 28), true, false, false},  // exactly five days after the 23rd: not more
        {At(2022, 1, 28) + kTick, true, true, false},
        {At(2022, 3, 15) - kTick, true, true, false},
        {At(2022, 3, 15), false, true, false},
        // The Rescue Party's first season ends at 15 November 2021 00:00.
        {At(2021, 11, 15) - kTick, false, false, true},
        {At(2021, 11, 15), false, false, false},
        {At(2021, 10, 15) - kTick, false, false, false},
        {At(2021, 10, 15), false, false, true},
        // Later seasons, at the same time of the year.
        {At(2027, 1, 18), false, false, false},
        {At(2027, 1, 18) + kTick, true, false, false},
        {At(2027, 1, 28), true, false, false},
        {At(2027, 1, 28) + kTick, true, true, false},
        {At(2027, 3, 15), false, true, false},
        {At(2030, 11, 15) - kTick, false, true, true},
        {At(2030, 11, 15), false, true, false},
        {At(2026, 6, 1), false, true, false},  // between seasons
    };
    for (const Instant& c : cases) {
        vd::Clock::SetFixed(c.at);
        // The milliseconds are added so that a failing row can be told from its neighbour one tick
        // away.
        SCOPED_TRACE(c.at.ToIsoString() + "." + std::to_string(c.at.Millisecond()));
        EXPECT_EQ(TGDatas::IsInTG(), c.inTG);
        EXPECT_EQ(TGDatas::IsAfter5Days(), c.after5Days);
        EXPECT_EQ(Data::TimeToRescueParty().TotalMilliseconds() > 0, c.rescueParty);
    }
    // The table only asks whether time is left. Here the value itself is fixed: the Rescue Party's
    // remainder is exactly zero at its end.
    vd::Clock::SetFixed(At(2021, 11, 15));
    EXPECT_EQ(Data::TimeToRescueParty().TotalMilliseconds(), 0);
    // Thanksgiving's remainder does go below zero once the season is over, so callers must compare
    // it with zero and not just test for a non-zero value. The countdown test below relies on this
    // for its label of minus one second.
    vd::Clock::SetFixed(At(2022, 3, 16));
    EXPECT_LT(TGDatas::TimeToTG().TotalMilliseconds(), 0);
}

// Probes one instant well inside each season for nine years, so a year left out of the calendar
// fails by its number. The November probe also checks that Thanksgiving is not running during the
// Rescue Party.
TEST_F(EventsTest, EveryYearThroughTwentyThirtyHasOneSeasonOfEachEvent) {
    for (int year = 2022; year <= 2030; ++year) {
        vd::Clock::SetFixed(At(year, 2, 10));
        EXPECT_TRUE(TGDatas::IsInTG()) << year;
        vd::Clock::SetFixed(At(year, 11, 1));
        EXPECT_GT(Data::TimeToRescueParty().TotalMilliseconds(), 0) << year;
        EXPECT_FALSE(TGDatas::IsInTG()) << year;
    }
}

TEST_F(EventsTest, TheThanksgivingCountdownStopsAfterWritingAClosedSeasonOnce) {
    vd::GameHost host;
    vd::GameObject* o = vd::GameObject::Create("Countdown");
    auto* label = o->AddComponent<vd::Text>();
    vd::Clock::SetFixed(At(2022, 3, 14, 23, 59, 58));
    auto* countdown = o->AddComponent<TGCountdown>();
    countdown->text = label;
    EXPECT_EQ(label->text, "00:00:02");
    vd::Clock::SetFixed(At(2022, 3, 15, 0, 0, 1));
    host.RunFor(1.05, 0.05);
    EXPECT_EQ(label->text, "00:00:00") << "a closed season's count stands at zero";
    label->text = "stopped";
    vd::Clock::SetFixed(At(2022, 3, 15, 0, 0, 9));
    host.RunFor(3, 0.05);
    EXPECT_EQ(label->text, "stopped") << "the countdown stopped after that write";
    // The Rescue Party label keeps counting.
    auto* party = vd::GameObject::Create("Party")->AddComponent<RescuePartyCountdown>();
    auto* partyText = party->gameObject().AddComponent<vd::Text>();
    party->text = partyText;
    vd::Clock::SetFixed(At(2026, 11, 12, 10));
    host.RunFor(1.05, 0.05);
    EXPECT_EQ(partyText->text, "2d 14h");
}

// The wait starts at whichever is later, the device's stamp or the season's start, and must be
// exceeded, not just reached. With the stamp at 20 October 2021, after the start on the 15th, it
// is over one tick past 25 October. In 2025 the old stamp loses to 15 October 2025, so it is over
// one tick past the 20th.
TEST_F(EventsTest, TheRescuePartyTop100WaitCountsFromTheLaterOfTheDeviceStampAndTheSeason) {
    Data::Set(keys::DateTimeStartRescueParty, Data::FormatDateTime(At(2021, 10, 20)));
    vd::Clock::SetFixed(At(2021, 10, 25));
    EXPECT_FALSE(EventSeasons::IsRescuePartyAfter5Days());
    vd::Clock::SetFixed(At(2021, 10, 25) + kTick);
    EXPECT_TRUE(EventSeasons::IsRescuePartyAfter5Days());
    // A later season waits five days from its own start, the stamp being older.
    vd::Clock::SetFixed(At(2025, 10, 20));
    EXPECT_FALSE(EventSeasons::IsRescuePartyAfter5Days());
    vd::Clock::SetFixed(At(2025, 10, 20) + kTick);
    EXPECT_TRUE(EventSeasons::IsRescuePartyAfter5Days());
}

// Every refusal must name the list, the index and the field at fault. For two overlapping seasons
// the later entry's Start is blamed, and for a repeated season name the second entry's Season. An
// End before its Start is blamed on End.
TEST_F(EventsTest, BadCalendarsAreRefusedWithTheirField) {
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {R"({"RescueParty":[],"Thanksgiving":[]})", "RescueParty"},
        {R"({"RescueParty":[{"Season":"a","Start":"2021-10-15","End":"soon"}],"Thanksgiving":[]})",
         "RescueParty[0].End"},
        {R"({"RescueParty":[{"Season":"a","Start":"2021-10-15","End":"2021-10-01"}],"Thanksgiving":[]})",
         "RescueParty[0].End"},
        {R"({"RescueParty":[{"Season":"a","Start":"2021-10-15","End":"2021-11-15"},
             {"Season":"b","Start":"2021-11-01","End":"2021-12-01"}],"Thanksgiving":[]})",
         "RescueParty[1].Start"},
        {R"({"RescueParty":[{"Season":"a","Start":"2021-10-15","End":"2021-11-15"},
             {"Season":"a","Start":"2022-10-15","End":"2022-11-15"}],"Thanksgiving":[]})",
         "RescueParty[1].Season"},
        {R"({"RescueParty":[{"Season":"a","Start":"2021-10-15","End":"2021-11-15"}],
             "Thanksgiving":[{"Season":"a","Start":"2022-01-18","End":"2022-03-15","Top100From":"2022-04-01"}]})",
         "Thanksgiving[0].Top100From"},
    };
    for (const Case& c : cases) {
        const auto read =
            CatalogueReader::Read<EventCalendarResources>(nlohmann::json::parse(c.json), "event_calendar.json");
        ASSERT_FALSE(read) << c.json;
        // A search from position 0 that returns 0 means the message begins with this prefix. File
        // and field are fixed that way, while the wording after them is free to change.
        EXPECT_EQ(read.error().rfind("event_calendar.json: " + std::string(c.field) + ": ", 0), 0u) << read.error();
    }
}

}  // namespace

namespace {

// The loading look has three values and the home screen only a yes or no, both taken from the same
// clock. The Halloween rows expect no Thanksgiving on the home screen, and 1 June lies between
// seasons, so neither event shows.
TEST_F(EventsTest, TheLoadingAndHomeLooksFollowTheSeasons) {
    struct Case {
        vd::DateTime at;
        EventButtons::SeasonLook look;
        bool homeTG;
    };
    const Case cases[] = {
        {At(2021, 11, 1), EventButtons::SeasonLook::Halloween, false},
        {At(2022, 2, 1), EventButtons::SeasonLook::Thanksgiving, true},
        {At(2022, 6, 1), EventButtons::SeasonLook::Normal, false},
        {At(2029, 10, 20), EventButtons::SeasonLook::Halloween, false},
    };
    for (const Case& c : cases) {
        vd::Clock::SetFixed(c.at);
        EXPECT_EQ(EventButtons::LoadingLook(), c.look) << c.at.ToIsoString();
        EXPECT_EQ(EventButtons::HomeShowsThanksgiving(), c.homeTG) << c.at.ToIsoString();
    }
}

// RestoreClaimedSkins returns how many skins it unlocked in that call: none without claims, one
// for a claimed reward whose skin is still locked, and none when called again because the skin is
// owned by then.
TEST_F(EventsTest, ClaimedCollectRewardsOwnTheirSkinsAgain) {
    const auto& first = ResourcesController::DailyEventReward->EventCollectRewards[0];
    const SkinData* skin = EventSkins::At(first.SkinId, first.isSkinPrincess);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(EventButtons::RestoreClaimedSkins(), 0);
    // Writes the claim log directly without handing over the skin, which leaves a reward claimed
    // but its skin locked. The unknown id must be passed over and not counted.
    TGDatas::SetClaimedItems({first.Id, "no-such-reward"});
    EXPECT_EQ(EventButtons::RestoreClaimedSkins(), 1);
    EXPECT_TRUE(skin->IsUnlocked());
    EXPECT_EQ(EventButtons::RestoreClaimedSkins(), 0);
}

}  // namespace
