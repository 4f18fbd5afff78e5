// Fuzz target: the catalogue reader. The input is read as one catalogue file and handed
// to every catalogue's loader in turn; each must either load it or refuse it with an
// error naming the file, never crash or throw.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "data/AchievementResources.h"
#include "data/CatalogueReader.h"
#include "data/ConfigResources.h"
#include "data/CountryResources.h"
#include "data/DailyQuestResources.h"
#include "data/DailyRewardEventResources.h"
#include "data/DailyRewardResources.h"
#include "data/EventCalendarResources.h"
#include "data/LibraryResources.h"
#include "data/QuestResources.h"
#include "data/SkinResources.h"
#include "data/SoundResources.h"
#include "data/UniverseResources.h"
#include "platform/JsonText.h"
#include "platform/Log.h"

namespace {
template <typename T>
void Try(const nlohmann::json& j) {
    const auto read = CatalogueReader::Read<T>(j, "fuzz.json");
    if (!read && read.error().rfind("fuzz.json: ", 0) != 0) __builtin_trap();  // every refusal names the file
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (vd::Log::SetEcho(false), true);
    (void)quiet;
    const vd::Result<nlohmann::json> parsed =
        vd::JsonText::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!parsed) return 0;
    const nlohmann::json& j = *parsed;
    Try<AchievementResources>(j);
    Try<ConfigResources>(j);
    Try<CountryResources>(j);
    Try<DailyQuestResources>(j);
    Try<DailyRewardEventResources>(j);
    Try<DailyRewardResources>(j);
    Try<EventCalendarResources>(j);
    Try<LibraryResources>(j);
    Try<QuestResources>(j);
    Try<SkinResources>(j);
    Try<SoundResources>(j);
    Try<UniverseResources>(j);
    return 0;
}
