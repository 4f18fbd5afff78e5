// Fuzz target: the catalogue reader. The input is read as one catalogue file and handed
// to every catalogue's loader in turn; each must either load it or refuse it with a
// CatalogueError, never crash or throw anything else.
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
template <typename Loader>
void Try(const nlohmann::json& j, Loader load) {
    try {
        load(CatalogueReader(j, "fuzz.json"));
    } catch (const CatalogueError&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (vd::Log::SetEcho(false), true);
    (void)quiet;
    nlohmann::json j;
    if (vd::JsonText::Parse(std::string(reinterpret_cast<const char*>(data), size), j)) return 0;
    Try(j, [](const CatalogueReader& r) { AchievementResources::Load(r); });
    Try(j, [](const CatalogueReader& r) { ConfigResources::Load(r); });
    Try(j, [](const CatalogueReader& r) { CountryResources::Load(r); });
    Try(j, [](const CatalogueReader& r) { DailyQuestResources::Load(r); });
    Try(j, [](const CatalogueReader& r) { DailyRewardEventResources::Load(r); });
    Try(j, [](const CatalogueReader& r) { DailyRewardResources::Load(r); });
    Try(j, [](const CatalogueReader& r) { EventCalendarResources::Load(r); });
    Try(j, [](const CatalogueReader& r) { LibraryResources::Load(r); });
    Try(j, [](const CatalogueReader& r) { QuestResources::Load(r); });
    Try(j, [](const CatalogueReader& r) { SkinResources::Load(r); });
    Try(j, [](const CatalogueReader& r) { SoundResources::Load(r); });
    Try(j, [](const CatalogueReader& r) { UniverseResources::Load(r); });
    return 0;
}
