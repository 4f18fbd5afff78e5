#include "data/ResourcesController.h"

#include <map>

#include "data/CatalogueReader.h"
#include "data/Data.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Paths.h"

namespace {
std::unique_ptr<CatalogueSet>& LoadedSet() {
    static std::unique_ptr<CatalogueSet> set;
    return set;
}

template <typename T>
T ReadOne(const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name;
    const auto json = CatalogueReader::ParseFile(path);
    return T::Load(CatalogueReader(json, path));
}

// Checks that span several catalogues: the shared key space of owned and built flags,
// and the indices one catalogue keeps into another.
void CrossCheck(const CatalogueSet& set, const std::string& folder) {
    std::map<std::string, std::string> owners;  // key -> where it is used
    auto claim = [&](const std::string& key, const std::string& file, const std::string& field) {
        auto [it, fresh] = owners.emplace(key, file + " " + field);
        if (!fresh)
            throw CatalogueError(folder + "/" + file, field,
                                 "the id \"" + key + "\" is already used by " + it->second +
                                     " (skins and castle stages share one key space)");
    };
    for (size_t i = 0; i < set.hero.SkinDatas.size(); ++i)
        claim(set.hero.SkinDatas[i].Id, "hero_skins.json", "SkinDatas[" + std::to_string(i) + "].Id");
    for (size_t i = 0; i < set.princess.SkinDatas.size(); ++i)
        claim(set.princess.SkinDatas[i].Id, "princess_skins.json", "SkinDatas[" + std::to_string(i) + "].Id");
    for (size_t w = 0; w < set.universe.Worlds.size(); ++w)
        for (size_t c = 0; c < set.universe.Worlds[w].Castles.size(); ++c)
            for (size_t s = 0; s < set.universe.Worlds[w].Castles[c].Castles.size(); ++s)
                claim(set.universe.Worlds[w].Castles[c].Castles[s].Id, "universe.json",
                      "Worlds[" + std::to_string(w) + "].Castles[" + std::to_string(c) + "].Castles[" +
                          std::to_string(s) + "].Id");
    // Claimed and notice flags live in the same key space.
    for (size_t i = 0; i < set.achievement.AchievementDatas.size(); ++i)
        claim(set.achievement.AchievementDatas[i].Id + "Claimed", "achievements.json",
              "AchievementDatas[" + std::to_string(i) + "].Id");
    for (size_t i = 0; i < set.achievement.AchievementTargetDatas.size(); ++i)
        claim(set.achievement.AchievementTargetDatas[i].Id + "Claimed", "achievements.json",
              "AchievementTargetDatas[" + std::to_string(i) + "].Id");
    for (size_t d = 0; d < set.dailyQuest.DailyQuestDays.size(); ++d)
        for (size_t i = 0; i < set.dailyQuest.DailyQuestDays[d].DailyQuestDayItems.size(); ++i) {
            const std::string& id = set.dailyQuest.DailyQuestDays[d].DailyQuestDayItems[i].Id;
            const std::string field =
                "DailyQuestDays[" + std::to_string(d) + "].DailyQuestDayItems[" + std::to_string(i) + "].Id";
            claim(id + "Claimed", "daily_quests.json", field);
            claim(id + "ShownNoti", "daily_quests.json", field);
        }

    if (set.dailyReward.DailyRewardsSkin.size() > set.hero.SkinsDailyReward().size())
        throw CatalogueError(folder + "/daily_reward.json", "DailyRewardsSkin",
                             "lists " + std::to_string(set.dailyReward.DailyRewardsSkin.size()) +
                                 " skin days but hero_skins.json has only " +
                                 std::to_string(set.hero.SkinsDailyReward().size()) + " Daily skins");
    if (set.achievement.AchievementTargetDatas.size() > set.hero.SkinAchievements().size())
        throw CatalogueError(folder + "/achievements.json", "AchievementTargetDatas",
                             "has more ladder steps than hero_skins.json has Achievement skins");
    const int heroes = static_cast<int>(set.hero.SkinDatas.size());
    const int princesses = static_cast<int>(set.princess.SkinDatas.size());
    for (size_t i = 0; i < set.dailyRewardEvent.DailyRewards.size(); ++i)
        if (set.dailyRewardEvent.DailyRewards[i].SkinId >= heroes)
            throw CatalogueError(folder + "/daily_reward_event.json", "DailyRewards[" + std::to_string(i) + "].SkinId",
                                 "no hero skin has that index");
    for (size_t i = 0; i < set.dailyRewardEvent.EventCollectRewards.size(); ++i) {
        const auto& e = set.dailyRewardEvent.EventCollectRewards[i];
        if (e.SkinId >= (e.isSkinPrincess ? princesses : heroes))
            throw CatalogueError(
                folder + "/daily_reward_event.json", "EventCollectRewards[" + std::to_string(i) + "].SkinId",
                std::string("no ") + (e.isSkinPrincess ? "princess" : "hero") + " skin has that index");
    }
}
}  // namespace

const std::vector<std::string>& ResourcesController::CatalogueFiles() {
    static const std::vector<std::string> files = {
        "hero_skins.json",     "princess_skins.json", "sounds.json",     "universe.json",
        "daily_reward.json",   "quests.json",         "config.json",     "achievements.json",
        "daily_quests.json",   "library.json",        "countries.json",  "daily_reward_event.json",
        "event_calendar.json", "enemy_looks.json",    "tower_looks.json"};
    return files;
}

std::unique_ptr<CatalogueSet> ResourcesController::ReadCatalogues(const std::string& folderIn) {
    const std::string folder = folderIn.empty() ? vd::Paths::Asset("catalogues") : folderIn;
    auto set = std::make_unique<CatalogueSet>();
    set->hero = ReadOne<SkinResources>(folder, "hero_skins.json");
    set->princess = ReadOne<SkinResources>(folder, "princess_skins.json");
    set->sound = ReadOne<SoundResources>(folder, "sounds.json");
    set->universe = ReadOne<UniverseResources>(folder, "universe.json");
    set->dailyReward = ReadOne<DailyRewardResources>(folder, "daily_reward.json");
    set->quest = ReadOne<QuestResources>(folder, "quests.json");
    set->config = ReadOne<ConfigResources>(folder, "config.json");
    set->achievement = ReadOne<AchievementResources>(folder, "achievements.json");
    set->dailyQuest = ReadOne<DailyQuestResources>(folder, "daily_quests.json");
    set->library = ReadOne<LibraryResources>(folder, "library.json");
    set->country = ReadOne<CountryResources>(folder, "countries.json");
    set->dailyRewardEvent = ReadOne<DailyRewardEventResources>(folder, "daily_reward_event.json");
    set->eventCalendar = ReadOne<EventCalendarResources>(folder, "event_calendar.json");
    set->enemyLooks = ReadOne<EnemyLookResources>(folder, "enemy_looks.json");
    set->towerLooks = ReadOne<TowerLookResources>(folder, "tower_looks.json");
    CrossCheck(*set, folder);
    return set;
}

void ResourcesController::LoadCatalogues(const std::string& folder) {
    LoadedSet() = ReadCatalogues(folder);
    // The calendar is asked from anywhere at any time: it follows the loaded set at once.
    EventCalendarResources::Publish(&LoadedSet()->eventCalendar);
    EnemyLookResources::Publish(&LoadedSet()->enemyLooks);
    TowerLookResources::Publish(&LoadedSet()->towerLooks);
}

void ResourcesController::UseCatalogues(std::unique_ptr<CatalogueSet> set) {
    LoadedSet() = std::move(set);
    CatalogueSet* s = LoadedSet().get();
    Hero = s ? &s->hero : nullptr;
    Princess = s ? &s->princess : nullptr;
    Sound = s ? &s->sound : nullptr;
    Universe = s ? &s->universe : nullptr;
    DailyReward = s ? &s->dailyReward : nullptr;
    Quest = s ? &s->quest : nullptr;
    Config = s ? &s->config : nullptr;
    Achievement = s ? &s->achievement : nullptr;
    DailyQuest = s ? &s->dailyQuest : nullptr;
    Library = s ? &s->library : nullptr;
    Country = s ? &s->country : nullptr;
    DailyEventReward = s ? &s->dailyRewardEvent : nullptr;
    EventCalendar = s ? &s->eventCalendar : nullptr;
    EventCalendarResources::Publish(EventCalendar);
    EnemyLookResources::Publish(s ? &s->enemyLooks : nullptr);
    TowerLookResources::Publish(s ? &s->towerLooks : nullptr);
    SkinRescuePartys.clear();
    SkinsTG.clear();
}

CatalogueSet* ResourcesController::Loaded() { return LoadedSet().get(); }

ResourcesController::ResourcesController() {
    if (CatalogueSet* s = Loaded()) {
        heroResources = &s->hero;
        princessResources = &s->princess;
        soundResources = &s->sound;
        universeResources = &s->universe;
        dailyRewardResources = &s->dailyReward;
        questResources = &s->quest;
        config = &s->config;
        achievement = &s->achievement;
        dailyQuest = &s->dailyQuest;
        library = &s->library;
        country = &s->country;
        dailyRewardEventResources = &s->dailyRewardEvent;
        eventCalendarResources = &s->eventCalendar;
    }
}

void ResourcesController::Awake() {
    vd::GameObject::DontDestroyOnLoad(&gameObject());
    Init();
    const std::string now = Data::FormatDateTime(vd::Clock::Now());
    if (Data::Get(keys::DateTimeStart).empty()) Data::Set(keys::DateTimeStart, now);
    if (Data::Get(keys::DateTimeStartRescueParty).empty()) Data::Set(keys::DateTimeStartRescueParty, now);
    GetSkinRescueParty();
}

void ResourcesController::Start() { Reset(); }

void ResourcesController::Init() {
    Hero = heroResources;
    Princess = princessResources;
    Sound = soundResources;
    Universe = universeResources;
    DailyReward = dailyRewardResources;
    Quest = questResources;
    Config = config;
    Achievement = achievement;
    DailyQuest = dailyQuest;
    Library = library;
    Country = country;
    DailyEventReward = dailyRewardEventResources;
    EventCalendar = eventCalendarResources;
    if (EventCalendar) EventCalendarResources::Publish(EventCalendar);
}

void ResourcesController::Reset() {
    if (Hero) Hero->Reset();
    if (Princess) Princess->Reset();
    if (DailyQuest) DailyQuest->Reset();
    if (Library) Library->Reset();
    if (Achievement) Achievement->Reset();
}

namespace {
const SkinData* FirstRescueParty(const SkinResources* skins, RescuePartyType type) {
    if (skins)
        for (const SkinData& s : skins->SkinDatas)
            if (s.RescuePartyType == type) return &s;
    return nullptr;
}
}  // namespace

void ResourcesController::GetSkinRescueParty() {
    SkinRescuePartys.push_back(FirstRescueParty(Princess, RescuePartyType::Princess));
    SkinRescuePartys.push_back(FirstRescueParty(Hero, RescuePartyType::Hero));
    SkinRescuePartys.push_back(FirstRescueParty(Hero, RescuePartyType::Hero2));
    SkinRescuePartys.push_back(FirstRescueParty(Princess, RescuePartyType::Top100));
}

void ResourcesController::GetSkinsTG() {
    if (Hero)
        for (const SkinData& s : Hero->SkinDatas)
            if (s.TGType == TGType::Hero) SkinsTG.push_back(&s);
    if (Princess)
        for (const SkinData& s : Princess->SkinDatas)
            if (s.TGType == TGType::Top100) {
                SkinsTG.push_back(&s);
                break;
            }
}

int ResourcesController::TotalSkinUnlocked() {
    return (Hero ? Hero->TotalSkinUnlocked() : 0) + (Princess ? Princess->TotalSkinUnlocked() : 0);
}
