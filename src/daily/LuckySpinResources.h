// The lucky spin's content: the eight segments of the wheel in wheel order
// (what each pays, coins or candies, and the range of drawn numbers 0-99 for
// which it wins), the cooldown after a paid spin and the spin's timing. Loaded
// from assets/catalogues/lucky_spin.json when the game starts; the ranges must
// cover 0-99 without a gap or an overlap, and a file that breaks that stops
// the start with the field at fault.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "daily/PrizeWheel.h"
#include "platform/Result.h"

class CatalogueReader;

enum class LuckySpinType : int32_t { Coin = 0, Candy = 1 };

struct LuckySpinSegment {
    ::LuckySpinType LuckySpinType = ::LuckySpinType::Coin;
    int Value = 0;
    ProbabilityRange Range;
};

class LuckySpinResources {
public:
    static constexpr int kSegments = 8;
    std::vector<LuckySpinSegment> Segments;  // wheel order
    int CooldownSeconds = 600;
    WheelTiming Timing;

    // Reads and checks the wheel (through CatalogueReader::Read).
    static LuckySpinResources Load(const CatalogueReader& in);
    // Reads assets/catalogues/lucky_spin.json (or `folder`/lucky_spin.json) and keeps it as
    // Current(). The error names the file and the field; the wheel loaded before stays.
    static vd::Status LoadCatalogue(const std::string& folder = {});
    // The loaded catalogue; loads the game's own file on first use when none was loaded (a bad
    // file is logged and leaves a wheel without segments).
    static const LuckySpinResources& Current();
    // Replaces the loaded catalogue (tests).
    static void Use(std::unique_ptr<LuckySpinResources> resources);

    std::vector<ProbabilityRange> Ranges() const;
};
