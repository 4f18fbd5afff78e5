/*
 * Reads the wheel from its JSON file, checks it and keeps one shared instance. Load builds and
 * checks a separate value, LoadCatalogue puts it in place once the reading has succeeded, and
 * Current hands out the shared one. LoadCatalogue and Use destroy the instance they replace, so a
 * reference from Current must not be kept across them.
 */
#include "daily/LuckySpinResources.h"

#include "data/CatalogueReader.h"
#include "platform/Log.h"
#include "platform/Paths.h"

namespace {
// The static inside the function is made at the first call, so it is ready whatever the order in
// which other statics start.
std::unique_ptr<LuckySpinResources>& Loaded() {
    static std::unique_ptr<LuckySpinResources> loaded;
    return loaded;
}
}  // namespace

LuckySpinResources LuckySpinResources::Load(const CatalogueReader& in) {
    LuckySpinResources r;
    in.Each("Segments", [&](const CatalogueReader& s, int) {
        LuckySpinSegment seg;
        seg.LuckySpinType =
            s.Enum("LuckySpinType", std::vector<std::pair<std::string_view, ::LuckySpinType>>{
                                        {"Coin", ::LuckySpinType::Coin}, {"Candy", ::LuckySpinType::Candy}});
        seg.Value = s.Int("Value");
        if (seg.Value < 1) s.Fail("Value", "must be at least 1");
        const std::vector<int> range = s.IntList("ProbabilityRange");
        // Checked before the next line reads both elements.
        if (range.size() != 2) s.Fail("ProbabilityRange", "expected two numbers [from, to]");
        seg.Range = {range[0], range[1]};
        r.Segments.push_back(seg);
    });
    if (r.Segments.size() != kSegments)
        in.Fail("Segments", "the wheel has " + std::to_string(kSegments) + " segments, the file lists " +
                                std::to_string(r.Segments.size()));
    if (const std::string problem = PrizeWheel::CheckCover(r.Ranges(), 0, 99); !problem.empty())
        in.Fail("Segments", "the ranges must cover 0-99 once each: " + problem);
    r.CooldownSeconds = in.Int("CooldownSeconds", 600);
    // Zero is allowed here, while the spin time below must be above zero.
    if (r.CooldownSeconds < 0) in.Fail("CooldownSeconds", "must not be negative");
    const int ms = in.Int("SpinMilliseconds", 3000);
    if (ms <= 0) in.Fail("SpinMilliseconds", "must be above 0");
    // The file gives milliseconds, the wheel takes seconds: 3000 becomes 3.0.
    r.Timing.seconds = static_cast<float>(ms) / 1000.0f;
    r.Timing.turns = in.Int("Turns", 5);
    if (r.Timing.turns < 1) in.Fail("Turns", "must be at least 1");
    return r;
}

std::vector<ProbabilityRange> LuckySpinResources::Ranges() const {
    std::vector<ProbabilityRange> out;
    for (const LuckySpinSegment& s : Segments) out.push_back(s.Range);
    return out;
}

vd::Status LuckySpinResources::LoadCatalogue(const std::string& folder) {
    const std::string path = (folder.empty() ? vd::Paths::Asset("catalogues") : folder) + "/lucky_spin.json";
    auto read = CatalogueReader::ReadFile<LuckySpinResources>(path);
    if (!read) return vd::Fail(read.error());
    Loaded() = std::make_unique<LuckySpinResources>(std::move(*read));
    return vd::Ok();
}

const LuckySpinResources& LuckySpinResources::Current() {
    if (!Loaded()) {
        if (auto loaded = LoadCatalogue(); !loaded) {
            vd::Log::Warn("No lucky spin: " + loaded.error());
            // The empty wheel is kept, so a bad file is not read and logged again at each call and
            // there is an object to refer to.
            Loaded() = std::make_unique<LuckySpinResources>();
        }
    }
    return *Loaded();
}

// Null empties the holder, and the next Current() loads the game's own file again.
void LuckySpinResources::Use(std::unique_ptr<LuckySpinResources> resources) { Loaded() = std::move(resources); }
