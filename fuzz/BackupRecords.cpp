// Fuzz target: a cloud backup's three records as the back-end returns them. The
// input is "data_part1", "data_part3" and "data_part4" on three lines (a missing
// line is a missing record). A copy is read whole; when it reads, it is applied
// to a fresh in-memory save, and every number stored must lie in its key's range.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/Data.h"
#include "data/ResourcesController.h"
#include "data/TextFlags.h"
#include "online/BackupRecords.h"
#include "platform/Paths.h"
#include "platform/PreferenceStoreMemory.h"

namespace {
bool InRange(const keys::IntKey& key) {
    const int stored = vd::PreferenceStore::Current().GetInt(key.name, key.fallback);
    return !vd::PreferenceStore::Current().HasKey(key.name) || (stored >= key.lo && stored <= key.hi);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool loaded = ResourcesController::UseCatalogueFolder(vd::Paths::Asset("catalogues")).ok();
    if (!loaded) __builtin_trap();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto lines = TextFlags::Split(text, '\n');
    static const char* const names[] = {BackupRecords::Part1Key, BackupRecords::Part3Key, BackupRecords::Part4Key};
    std::map<std::string, std::string> records;
    for (size_t i = 0; i < 3 && i < lines.size(); ++i)
        if (!lines[i].empty()) records[names[i]] = lines[i];
    auto previous = vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
    const int version = BackupRecords::ServerVersion(records);
    (void)BackupRecords::ServerTotalSkin(records);
    if (auto plan = BackupRecords::Read(records)) {
        (void)plan->TotalSkins();
        BackupRecords::Apply(*plan, version < 0 ? 0 : version);
        for (const keys::IntKey* key :
             {&keys::CurrentLevel, &keys::MaxLevel, &keys::CoinTotal, &keys::TotalGoldMedal, &keys::CountPlayLevel,
              &keys::DailyRewardCurrent, &keys::DataVersion, &keys::PercentProgressGift})
            if (!InRange(*key)) __builtin_trap();
        (void)BackupRecords::Build();
    }
    vd::PreferenceStore::Install(std::move(previous));
    return 0;
}
