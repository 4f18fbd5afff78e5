// The lucky spin: the draw over 0-99, the wheel stopping the drawn segment
// under the pointer, the pay-out flights, the ten-minute cooldown and the
// catalogue's checks.
#include <cmath>
#include <fstream>

#include "DailyTestKit.h"
#include "daily/LuckySpinDatas.h"
#include "daily/LuckySpinHinge.h"
#include "daily/LuckySpinPopup.h"
#include "daily/LuckySpinResources.h"
#include "daily/WheelCooldown.h"
#include "data/CatalogueReader.h"
#include "data/Data.h"
#include "platform/Graphics.h"
#include "platform/Localization.h"
#include "platform/Paths.h"

using namespace dailytest;

namespace {

struct LuckySpin : DailyFixture {
    LuckySpinPopup* Popup() { return Popups().Get<LuckySpinPopup>(); }
    void Open() {
        Popups().Show<LuckySpinPopup>();
        Run(0.5);
    }
    // The segment's centre on screen, degrees counter-clockwise from the right.
    float ScreenAngle(int i) {
        // The angle runs from the wheel's centre to the segment's, both in world positions, so the
        // disc's rotation is included. Straight up, where the pointer is, comes out as 90.
        const vd::Vec3 c = Popup()->Spin->transform().position();
        const vd::Vec3 p = Popup()->LuckySpinItems[static_cast<size_t>(i)]->transform().position();
        return std::atan2(p.y - c.y, p.x - c.x) * 180.0f / 3.14159265f;
    }
};

// Both ends of a range belong to it: 49 still picks segment 0 and 50 already picks segment 1. The
// ranges outside 0-99 are there to show that they don't disturb the draw.
TEST(PrizeWheelDraw, EveryNumberPicksTheFirstRangeHoldingIt) {
    const std::vector<ProbabilityRange> ranges = {{0, 49},    {50, 79}, {80, 94},   {95, 99},
                                                  {100, 120}, {-5, -1}, {200, 300}, {400, 500}};
    const std::vector<std::pair<int, int>> cases = {{0, 0},  {49, 0}, {50, 1}, {79, 1},
                                                    {80, 2}, {94, 2}, {95, 3}, {99, 3}};
    for (auto [r, want] : cases) EXPECT_EQ(PrizeWheel::Pick(ranges, r), want) << "r = " << r;
    // A number that no range holds gives -1, which a caller must not use as an index.
    EXPECT_EQ(PrizeWheel::Pick({{0, 10}}, 11), -1);
}

// An empty text means that each number is held exactly once. The range 90-120 also overlaps 0-99,
// yet the message names the stray range, so leaving the bounds is reported ahead of the overlap.
TEST(PrizeWheelDraw, TheCoverCheckNamesGapsOverlapsAndStrayRanges) {
    const std::vector<std::pair<std::vector<ProbabilityRange>, std::string>> cases = {
        {{{0, 49}, {50, 99}}, ""},
        {{{0, 49}, {51, 99}}, "50 is in no range"},
        {{{0, 50}, {50, 99}}, "segments 0 and 1 both hold 50"},
        {{{0, 99}, {90, 120}}, "segment 1 (90-120) reaches outside 0-99"},
        {{{0, 99}, {9, 3}}, "segment 1 runs from 9 down to 3"},
        {{}, "there are no segments"},
    };
    for (const auto& [ranges, want] : cases) EXPECT_EQ(PrizeWheel::CheckCover(ranges, 0, 99), want);
}

TEST(LuckySpinCatalogue, TheGamesWheelCoversTheDrawAndEverySegmentCanWin) {
    ASSERT_EQ(LuckySpinResources::LoadCatalogue().error(), "");
    const LuckySpinResources& res = LuckySpinResources::Current();
    ASSERT_EQ(res.Segments.size(), 8u);
    std::vector<int> wins(8, 0);
    // Goes through all hundred numbers instead of drawing at random, so a segment without wins
    // really has none. It relies on a complete cover: a -1 from Pick, cast to size_t, would index
    // far outside wins.
    for (int r = 0; r <= 99; ++r) ++wins[static_cast<size_t>(PrizeWheel::Pick(res.Ranges(), r))];
    for (int i = 0; i < 8; ++i) EXPECT_GT(wins[static_cast<size_t>(i)], 0) << "segment " << i;
    EXPECT_EQ(res.CooldownSeconds, 600);
}

TEST(LuckySpinCatalogue, ABadWheelIsRefusedWithTheFieldAtFault) {
    // Builds count - 1 coin segments of ten numbers each and a candy segment with the given range.
    // With eight segments the coins fill 0-69, so only [70, 99] completes the wheel: 71 leaves a
    // gap at 70 and 69 is held twice.
    auto text = [](const std::string& lastRange, int count = 8) {
        std::string s = "{\"Segments\": [";
        for (int i = 0; i < count - 1; ++i)
            s += "{\"LuckySpinType\": \"Coin\", \"Value\": 10, \"ProbabilityRange\": [" + std::to_string(i * 10) +
                 ", " + std::to_string(i * 10 + 9) + "]},";
        s += "{\"LuckySpinType\": \"Candy\", \"Value\": 5, \"ProbabilityRange\": " + lastRange + "}]}";
        return s;
    };
    auto load = [](const std::string& json) -> std::string {
        return CatalogueReader::Read<LuckySpinResources>(nlohmann::json::parse(json), "lucky_spin.json").error();
    };
    EXPECT_EQ(load(text("[70, 99]")), "");
    EXPECT_EQ(load(text("[71, 99]")),
              "lucky_spin.json: Segments: the ranges must cover 0-99 once each: 70 is in no range");
    EXPECT_EQ(load(text("[69, 99]")),
              "lucky_spin.json: Segments: the ranges must cover 0-99 once each: segments 6 and 7 both hold 69");
    EXPECT_EQ(load(text("[70]")), "lucky_spin.json: Segments[7].ProbabilityRange: expected two numbers [from, to]");
    // Six coin segments fill 0-59 and the candy takes 60-99, so the cover is complete and only the
    // number of segments is wrong.
    EXPECT_NE(load(text("[60, 99]", 7)).find("the wheel has 8 segments, the file lists 7"), std::string::npos);
}

// A segment is 360 / 8 = 45 degrees wide, with its centre 22.5 from each border. Jitters of 10 and
// 35 are both 12.5 away from that centre, one on each side, hence the tolerance of 12.6 around the
// pointer's 90 degrees.
TEST_F(LuckySpin, TheDrawnSegmentStopsUnderThePointer) {
    Open();
    const auto ranges = Popup()->Spin->ranges;
    for (int i = 0; i < 8; ++i)
        for (float jitter : {10.0f, 35.0f}) {
            int stopped = -1;
            // SpinWith returns the picked segment at once, but calls back only when the wheel has
            // stopped. The upper end of a range serves as the drawn number, so each segment can be
            // asked for by force.
            ASSERT_EQ(Popup()->Spin->SpinWith(ranges[static_cast<size_t>(i)].to, jitter, [&](int k) { stopped = k; }),
                      i);
            // Halfway the wheel must still be turning, and by 3.1 seconds it must have stopped.
            Run(1.5);
            EXPECT_TRUE(Popup()->Spin->spinning());
            Run(1.6);
            ASSERT_EQ(stopped, i);
            // More than four whole turns, clockwise.
            EXPECT_LT(Popup()->Spin->disc->localRotationZ(), -1400.0f);
            EXPECT_NEAR(ScreenAngle(i), 90.0f, 12.6f) << "segment " << i << " jitter " << jitter;
        }
}

TEST_F(LuckySpin, APaidSpinPaysOnceThenCoolsDownForTenMinutes) {
    Data::Set(keys::CoinTotal, 1000);
    const int medals = Data::Get(keys::TotalGoldMedal);
    Open();
    ASSERT_TRUE(Popup()->SpinNowBtn->activeSelf());
    auto* hinge = Popup()->gameObject().GetComponentInChildren<LuckySpinHinge>();
    Click(*Popup()->SpinNowBtn);
    Click(*Popup()->SpinNowBtn);  // pressed twice quickly
    EXPECT_TRUE(Popup()->busy());
    EXPECT_EQ(Popup()->pose(), "attack");
    EXPECT_FALSE(Popup()->SpinNowBtn->activeSelf());  // no spin control while it turns
    // Long enough for the spin of about three seconds and the pay-out flights after it.
    Run(6);
    EXPECT_FALSE(Popup()->busy());
    EXPECT_EQ(Popup()->pose(), "idle");
    // Four turns past eight borders make 32 hits, so more than 30 fits a full spin.
    EXPECT_GT(hinge->hits, 30);  // the pointer clicks past every border: more than four turns of eight
    // The draw is random here, so the prize is worked out from the two totals and then looked up
    // in the catalogue. Several segments may carry the same prize, which is why one match or more
    // is accepted.
    const int coinsWon = Data::Get(keys::CoinTotal) - 1000, candiesWon = Data::Get(keys::TotalGoldMedal) - medals;
    // Exactly one segment's prize.
    int matches = 0;
    for (const LuckySpinSegment& s : LuckySpinResources::Current().Segments)
        if ((s.LuckySpinType == LuckySpinType::Coin && coinsWon == s.Value && candiesWon == 0) ||
            (s.LuckySpinType == LuckySpinType::Candy && candiesWon == s.Value && coinsWon == 0))
            ++matches;
    EXPECT_GE(matches, 1) << coinsWon << " coins, " << candiesWon << " candies";
    EXPECT_FALSE(Data::Get(keys::LuckySpinTimeStart).empty());
    EXPECT_FALSE(Popup()->SpinNowBtn->activeSelf());
    EXPECT_TRUE(Popup()->CountdownBtn->activeSelf());
    const std::string shown = Popup()->CountdownText->text;
    // Six seconds were run since the press, but at most three show in the countdown, so the
    // cooldown starts after the wheel has turned and not at the press.
    EXPECT_TRUE(shown == "10:00" || shown == "09:59" || shown == "09:58") << shown;
    // A press on the hidden button does nothing.
    Popup()->OnClickSpinNow();
    EXPECT_FALSE(Popup()->busy());
}

// The hero stands by the wheel in the skin the player wears: waiting, pushing while it turns,
// cheering when it stops, then waiting again.
TEST_F(LuckySpin, TheWheelsCharacterWearsTheWornSkinAndActsTheSpin) {
    Data::Set(keys::CurrentSkinHero, std::string("Hero3"));
    Open();
    vd::ActorLook* figure = Popup()->SpinFigure;
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->skin, "Hero3");
    EXPECT_EQ(figure->animation, "Idle");
    Click(*Popup()->SpinNowBtn);
    Run(0.2);
    EXPECT_EQ(figure->animation, "Attack");
    std::vector<std::string> seen;
    for (int i = 0; i < 600 && seen.size() < 3; ++i) {
        Run(1.0 / 60);
        if (seen.empty() || seen.back() != figure->animation) seen.push_back(figure->animation);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Attack", "Win", "Idle"}));
}

TEST_F(LuckySpin, TheCooldownEndsAtTenMinutesExactly) {
    struct Case {
        int secondsAgo;
        int remaining;
    };
    // The result is 600 minus the seconds passed and isn't held at zero: 601 gives -1, so ready
    // means zero or less. A start one hour in the future, as after setting the clock back, gives
    // the full 600 and not 4200.
    for (const Case& c : {Case{0, 600}, Case{599, 1}, Case{600, 0}, Case{601, -1}, Case{-3600, 600}}) {
        const vd::DateTime now = vd::DateTime::Of(2026, 12, 23, 12, 0, 0);
        const std::string start = Data::FormatDateTime(now.AddSeconds(-c.secondsAgo));
        EXPECT_EQ(WheelCooldown::SecondsRemaining(start, now, 600), c.remaining) << c.secondsAgo << " s ago";
    }
    // Without a readable start there is nothing to wait for, so a new player can spin at once.
    EXPECT_EQ(WheelCooldown::SecondsRemaining("", vd::DateTime::Of(2026, 1, 1), 600), 0);
    EXPECT_EQ(WheelCooldown::SecondsRemaining("not a date", vd::DateTime::Of(2026, 1, 1), 600), 0);
    EXPECT_EQ(WheelCooldown::Format(30), "00:30");
    EXPECT_EQ(WheelCooldown::Format(600), "10:00");
}

TEST_F(LuckySpin, OpenedNineAndAHalfMinutesAfterASpinItCountsDownTheLastThirtySeconds) {
    At(2);
    // The stamp is taken from the simulated clock, so the clock must be moved before this line.
    // 570 of 600 seconds have passed and 30 remain.
    Data::Set(keys::LuckySpinTimeStart, Data::FormatDateTime(vd::Clock::Now().AddSeconds(-570)));
    Open();
    EXPECT_FALSE(Popup()->SpinNowBtn->activeSelf());
    EXPECT_TRUE(Popup()->FreeBtn->activeSelf());
    EXPECT_TRUE(Popup()->CountdownText->text == "00:30" || Popup()->CountdownText->text == "00:29")
        << Popup()->CountdownText->text;
    // With the half second of opening this makes 28.5 seconds, just short of the end; the next
    // three go past it to 31.5.
    Run(28);
    EXPECT_FALSE(Popup()->SpinNowBtn->activeSelf());
    Run(3);
    EXPECT_TRUE(Popup()->SpinNowBtn->activeSelf());
    EXPECT_FALSE(Popup()->CountdownBtn->activeSelf());
    EXPECT_TRUE(LuckySpinDatas::HasNoti());
}

// When the wheel stops, a plate names what it paid, in the player's words, and goes a few seconds later.
TEST_F(LuckySpin, WhenTheWheelStopsAPlateSaysWhatWasWon) {
    Data::Set(keys::CoinTotal, 1000);
    const int medals = Data::Get(keys::TotalGoldMedal);
    Open();
    WonBanner* banner = Popup()->wonBanner;
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->Shown());
    Click(*Popup()->SpinNowBtn);
    double waited = 0;
    for (; waited < 8 && !banner->Shown(); waited += 0.05) Run(0.05);
    ASSERT_TRUE(banner->Shown()) << "no word of the prize when the wheel stopped";
    // Beside the wheel's figure, not over it (both in the window's frame; the figure stands on its feet).
    ASSERT_NE(Popup()->SpinFigure, nullptr);
    const vd::Vec3 feet = Popup()->SpinFigure->transform().localPosition();
    const vd::Vec2 body = Popup()->SpinFigure->size;
    const vd::Vec3 plate = banner->transform().localPosition();
    const vd::Vec2 box = banner->gameObject().GetComponent<vd::RectTransform>()->sizeDelta;
    const bool apart = plate.x - box.x / 2 >= feet.x + body.x / 2 || plate.x + box.x / 2 <= feet.x - body.x / 2 ||
                       plate.y - box.y / 2 >= feet.y + body.y || plate.y + box.y / 2 <= feet.y;
    EXPECT_TRUE(apart) << "the plate covers the wheel's figure";
    EXPECT_FALSE(Popup()->Spin->spinning());
    const std::string said = banner->text->text;
    Run(4);
    EXPECT_FALSE(banner->Shown()) << "the plate stayed";
    const int coinsWon = Data::Get(keys::CoinTotal) - 1000, candiesWon = Data::Get(keys::TotalGoldMedal) - medals;
    const std::string expected =
        coinsWon > 0 ? vd::Localization::GetTerm("LuckySpin_txtWonCoins", {{"VALUE", std::to_string(coinsWon)}})
                     : vd::Localization::GetTerm("LuckySpin_txtWonCandies", {{"VALUE", std::to_string(candiesWon)}});
    EXPECT_EQ(said, expected);
    EXPECT_NE(said.find(std::to_string(coinsWon > 0 ? coinsWon : candiesWon)), std::string::npos) << said;
}

TEST_F(LuckySpin, ACandySegmentSendsOneCandyPerCandyWon) {
    Open();
    int candy = -1;
    for (size_t i = 0; i < Popup()->LuckySpinItems.size(); ++i)
        if (Popup()->LuckySpinItems[i]->LuckySpinType == LuckySpinType::Candy) candy = static_cast<int>(i);
    ASSERT_GE(candy, 0);
    LuckySpinItem& item = *Popup()->LuckySpinItems[static_cast<size_t>(candy)];
    // The catalogue's value is replaced by 5, so that the number of flights is known to the test.
    item.Value = 5;
    Data::Set(keys::TotalGoldMedal, 40);
    std::vector<int> seen;
    // Notes the total at the moment of each event, which shows the candies arriving one by one and
    // not as a single sum.
    vd::Connection medalTotalChangedHeard =
        EventController::MedalTotalChanged.Connect([&] { seen.push_back(Data::Get(keys::TotalGoldMedal)); });
    bool done = false;
    Popup()->GenerateCandy(item, [&] { done = true; });
    Run(3);
    // The callback refers to the local list while the event itself is static, so it is
    // disconnected before the list goes out of scope.
    medalTotalChangedHeard.Disconnect();
    EXPECT_TRUE(done);
    EXPECT_EQ(Data::Get(keys::TotalGoldMedal), 45);
    EXPECT_EQ(seen, (std::vector<int>{41, 42, 43, 44, 45, 45}));  // five landings, then the exact total
}

// The stamp lies 100 seconds back, so the paid spin is still cooling down. The free spin must work
// all the same and leave the stamp as it was, or each video would lengthen the wait.
TEST_F(LuckySpin, TheFreeSpinPaysForAVideoAndLeavesTheCooldownAlone) {
    const std::string start = Data::FormatDateTime(vd::Clock::Now().AddSeconds(-100));
    Data::Set(keys::LuckySpinTimeStart, start);
    Data::Set(keys::CoinTotal, 0);
    Data::Set(keys::TotalGoldMedal, 0);
    Open();
    ads->grant = false;
    Click(*Popup()->FreeBtn);
    Run(6);
    // The prize may be coins or candies, so the sum of both totals tells whether anything was
    // paid.
    EXPECT_EQ(Data::Get(keys::CoinTotal) + Data::Get(keys::TotalGoldMedal), 0);
    ads->grant = true;
    Click(*Popup()->FreeBtn);
    Run(6);
    EXPECT_GT(Data::Get(keys::CoinTotal) + Data::Get(keys::TotalGoldMedal), 0);
    EXPECT_EQ(Data::Get(keys::LuckySpinTimeStart), start);
    EXPECT_EQ(ads->asked.size(), 2u);
}

}  // namespace
