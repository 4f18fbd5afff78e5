#include "data/ResourcesController.h"

#include <map>

#include "data/CatalogueReader.h"
#include "data/Data.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Paths.h"

namespace {
// Being a local static, the owner is created on first use, so it is ready however early another
// static asks for it. Moving the pointer in does not move the CatalogueSet itself, which keeps the
// addresses handed out stable until the next replacement.
std::unique_ptr<CatalogueSet>& LoadedSet() {
    static std::unique_ptr<CatalogueSet> set;
    return set;
}

// Reads `folder`/`name` into `into`.
template <typename T>
vd::Status ReadOne(const std::string& folder, const std::string& name, T& into) {
    // A failed read returns before the assignment, so `into` keeps its former content.
    vd::Result<T> read = CatalogueReader::ReadFile<T>(folder + "/" + name);
    if (!read) return vd::Fail(read.error());
    into = std::move(*read);
    return vd::Ok();
}

// Checks that span several catalogues: the shared key space of owned and built flags,
// and the indices one catalogue keeps into another.
vd::Status CrossCheck(const CatalogueSet& set, const std::string& folder) {
    auto fail = [&](const std::string& file, const std::string& field, const std::string& problem) {
        return vd::Fail(folder + "/" + file + ": " + field + ": " + problem);
    };
    std::map<std::string, std::string> owners;  // key -> where it is used
    auto claim = [&](const std::string& key, const std::string& file, const std::string& field) -> vd::Status {
        // emplace leaves an existing entry alone, so `it` then points at the first user of the key
        // and the message can name both places.
        auto [it, fresh] = owners.emplace(key, file + " " + field);
        if (!fresh)
            return fail(file, field,
                        "the id \"" + key + "\" is already used by " + it->second +
                            " (skins and castle stages share one key space)");
        return vd::Ok();
    };
    for (size_t i = 0; i < set.hero.SkinDatas.size(); ++i)
        if (auto s = claim(set.hero.SkinDatas[i].Id, "hero_skins.json", "SkinDatas[" + std::to_string(i) + "].Id"); !s)
            return s;
    for (size_t i = 0; i < set.princess.SkinDatas.size(); ++i)
        if (auto s =
                claim(set.princess.SkinDatas[i].Id, "princess_skins.json", "SkinDatas[" + std::to_string(i) + "].Id");
            !s)
            return s;
    // Castle stages are claimed in the same map as the skins, so a stage sharing its id with a
    // hero skin is refused, although the two stand in different files.
    for (size_t w = 0; w < set.universe.Worlds.size(); ++w)
        for (size_t c = 0; c < set.universe.Worlds[w].Castles.size(); ++c)
            for (size_t k = 0; k < set.universe.Worlds[w].Castles[c].Castles.size(); ++k)
                if (auto s = claim(set.universe.Worlds[w].Castles[c].Castles[k].Id, "universe.json",
                                   "Worlds[" + std::to_string(w) + "].Castles[" + std::to_string(c) + "].Castles[" +
                                       std::to_string(k) + "].Id");
                    !s)
                    return s;
    // Claimed and notice flags live in the same key space.
    for (size_t i = 0; i < set.achievement.AchievementDatas.size(); ++i)
        if (auto s = claim(set.achievement.AchievementDatas[i].Id + "Claimed", "achievements.json",
                           "AchievementDatas[" + std::to_string(i) + "].Id");
            !s)
            return s;
    // Achievements and ladder steps add the same suffix, so an id used in both lists collides here
    // as well. The suffix must match the one ProgressCounter stores the claimed flag under.
    for (size_t i = 0; i < set.achievement.AchievementTargetDatas.size(); ++i)
        if (auto s = claim(set.achievement.AchievementTargetDatas[i].Id + "Claimed", "achievements.json",
                           "AchievementTargetDatas[" + std::to_string(i) + "].Id");
            !s)
            return s;
    for (size_t d = 0; d < set.dailyQuest.DailyQuestDays.size(); ++d)
        for (size_t i = 0; i < set.dailyQuest.DailyQuestDays[d].DailyQuestDayItems.size(); ++i) {
            const std::string& id = set.dailyQuest.DailyQuestDays[d].DailyQuestDayItems[i].Id;
            const std::string field =
                "DailyQuestDays[" + std::to_string(d) + "].DailyQuestDayItems[" + std::to_string(i) + "].Id";
            // One quest item takes two keys: the id "a" occupies "aClaimed" and "aShownNoti". An
            // id repeated on another day is refused too, since both days would share the flags.
            if (auto s = claim(id + "Claimed", "daily_quests.json", field); !s) return s;
            if (auto s = claim(id + "ShownNoti", "daily_quests.json", field); !s) return s;
        }

    // Only a surplus of skin days is an error: 5 days against 4 Daily skins fails, while 3 days
    // against 4 pass and leave one skin over.
    if (set.dailyReward.DailyRewardsSkin.size() > set.hero.SkinsDailyReward().size())
        return fail("daily_reward.json", "DailyRewardsSkin",
                    "lists " + std::to_string(set.dailyReward.DailyRewardsSkin.size()) +
                        " skin days but hero_skins.json has only " +
                        std::to_string(set.hero.SkinsDailyReward().size()) + " Daily skins");
    if (set.achievement.AchievementTargetDatas.size() > set.hero.SkinAchievements().size())
        return fail("achievements.json", "AchievementTargetDatas",
                    "has more ladder steps than hero_skins.json has Achievement skins");
    // SkinId is a zero-based position in SkinDatas, so with 10 hero skins 9 is the highest
    // accepted and 10 is refused. Removing a skin from the file or changing the order therefore
    // also affects the rewards that refer to it.
    const int heroes = static_cast<int>(set.hero.SkinDatas.size());
    const int princesses = static_cast<int>(set.princess.SkinDatas.size());
    for (size_t i = 0; i < set.dailyRewardEvent.DailyRewards.size(); ++i)
        if (set.dailyRewardEvent.DailyRewards[i].SkinId >= heroes)
            return fail("daily_reward_event.json", "DailyRewards[" + std::to_string(i) + "].SkinId",
                        "no hero skin has that index");
    for (size_t i = 0; i < set.dailyRewardEvent.EventCollectRewards.size(); ++i) {
        const auto& e = set.dailyRewardEvent.EventCollectRewards[i];
        // The flag decides which list the index belongs to, so the same SkinId can be valid for a
        // hero and out of range for a princess.
        if (e.SkinId >= (e.isSkinPrincess ? princesses : heroes))
            return fail("daily_reward_event.json", "EventCollectRewards[" + std::to_string(i) + "].SkinId",
                        std::string("no ") + (e.isSkinPrincess ? "princess" : "hero") + " skin has that index");
    }
    return vd::Ok();
}
}  // namespace

// ReadCatalogues does not walk this list but names its files itself, so a new catalogue has to be
// entered in both places.
const std::vector<std::string>& ResourcesController::CatalogueFiles() {
    static const std::vector<std::string> files = {
        "hero_skins.json",     "princess_skins.json", "sounds.json",     "universe.json",
        "daily_reward.json",   "quests.json",         "config.json",     "achievements.json",
        "daily_quests.json",   "library.json",        "countries.json",  "daily_reward_event.json",
        "event_calendar.json", "enemy_looks.json",    "tower_looks.json"};
    return files;
}

vd::Result<std::unique_ptr<CatalogueSet>> ResourcesController::ReadCatalogues(const std::string& folderIn) {
    const std::string folder = folderIn.empty() ? vd::Paths::Asset("catalogues") : folderIn;
    auto set = std::make_unique<CatalogueSet>();
    // In registry order; the first file at fault stops the read.
    vd::Status read = vd::Ok();
    // Once a read has failed, the later calls do nothing, so `read` still holds the first error at
    // the end.
    auto one = [&](const char* name, auto& into) {
        if (read) read = ReadOne(folder, name, into);
    };
    one("hero_skins.json", set->hero);
    one("princess_skins.json", set->princess);
    one("sounds.json", set->sound);
    one("universe.json", set->universe);
    one("daily_reward.json", set->dailyReward);
    one("quests.json", set->quest);
    one("config.json", set->config);
    one("achievements.json", set->achievement);
    one("daily_quests.json", set->dailyQuest);
    one("library.json", set->library);
    one("countries.json", set->country);
    one("daily_reward_event.json", set->dailyRewardEvent);
    one("event_calendar.json", set->eventCalendar);
    one("enemy_looks.json", set->enemyLooks);
    one("tower_looks.json", set->towerLooks);
    // The cross checks compare whole catalogues, so they run only when all the files have been
    // read.
    if (read) read = CrossCheck(*set, folder);
    if (!read) return vd::Fail(read.error());
    return set;
}

// Stores the set without touching the static catalogue pointers, which follow through the
// constructor and Init. It has to run before the controller is constructed. When reading fails,
// the function returns before the assignment and an earlier set stays in place.
vd::Status ResourcesController::LoadCatalogues(const std::string& folder) {
    auto set = ReadCatalogues(folder);
    if (!set) return vd::Fail(set.error());
    LoadedSet() = std::move(*set);
    // The calendar is asked from anywhere at any time: it follows the loaded set at once.
    EventCalendarResources::Publish(&LoadedSet()->eventCalendar);
    EnemyLookResources::Publish(&LoadedSet()->enemyLooks);
    TowerLookResources::Publish(&LoadedSet()->towerLooks);
    return vd::Ok();
}

// The new folder is read and checked completely before anything is swapped, so on an error the
// current catalogues remain in use.
vd::Status ResourcesController::UseCatalogueFolder(const std::string& folder) {
    auto set = ReadCatalogues(folder);
    if (!set) return vd::Fail(set.error());
    UseCatalogues(std::move(*set));
    return vd::Ok();
}

void ResourcesController::UseCatalogues(std::unique_ptr<CatalogueSet> set) {
    // The assignment destroys the former set, so the static pointers dangle until the lines below
    // redirect them; nothing may read a catalogue in between. A null set is allowed: the pointers
    // become null and the calendar falls back to the shipped file.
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
    // Both lists point at skins of the set just destroyed, so they must be emptied. They are not
    // filled again here; that takes a call of GetSkinRescueParty and GetSkinsTG. Reset is not run
    // on the new set either.
    SkinRescuePartys.clear();
    SkinsTG.clear();
}

CatalogueSet* ResourcesController::Loaded() { return LoadedSet().get(); }

ResourcesController::ResourcesController() {
    // With no set loaded the members keep their initial values, and Init later copies those into
    // the static pointers.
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
    const vd::DateTime clock = vd::Clock::Now();
    const std::string now = Data::FormatDateTime(clock);
    // A first start stamped while the clock ran ahead would lock the daily features until the
    // clock caught up with it again: once the clock is back, the start moves back to now.
    for (const keys::TextKey* start : {&keys::DateTimeStart, &keys::DateTimeStartRescueParty}) {
        const std::string stored = Data::Get(*start);
        const auto at = Data::ParseDateTime(stored);
        if (stored.empty()) {
            Data::Set(*start, now);
        } else if (at && clock < *at) {
            vd::Log::Info(start->name + " " + stored + " lies ahead of the clock; moved back to " + now);
            Data::Set(*start, now);
        }
    }
    GetSkinRescueParty();
}

// Works on the static pointers, so it relies on Awake having run Init.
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
    // Publishing null would switch the calendar back to the shipped file, so without a calendar of
    // its own the controller leaves the published one alone.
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

// Position carries the meaning: 0 princess, 1 hero, 2 second hero, 3 top 100. A skin that is not
// found is stored as null so that the others keep their places, and readers must check for it. The
// entries are appended, so the list has to be empty before the call. They point into SkinDatas and
// hold only while those vectors are neither resized nor reordered.
void ResourcesController::GetSkinRescueParty() {
    SkinRescuePartys.push_back(FirstRescueParty(Princess, RescuePartyType::Princess));
    SkinRescuePartys.push_back(FirstRescueParty(Hero, RescuePartyType::Hero));
    SkinRescuePartys.push_back(FirstRescueParty(Hero, RescuePartyType::Hero2));
    SkinRescuePartys.push_back(FirstRescueParty(Princess, RescuePartyType::Top100));
}

// Unlike the Rescue Party list, this one has no fixed places and no null entries: matching heroes
// come first in catalogue order, then at most one princess. Three such heroes and one princess
// give four entries, with the princess last. This too appends, so a second call without clearing
// would repeat the skins.
void ResourcesController::GetSkinsTG() {
    if (Hero)
        for (const SkinData& s : Hero->SkinDatas)
            if (s.TGType == TGType::Hero) SkinsTG.push_back(&s);
    if (Princess)
        for (const SkinData& s : Princess->SkinDatas)
            if (s.TGType == TGType::Top100) {
                SkinsTG.push_back(&s);
                // Only the first top-100 princess counts; without the break, further matches would
                // follow her.
                break;
            }
}

// A catalogue that is not loaded counts as zero, so the total can be asked before Init.
int ResourcesController::TotalSkinUnlocked() {
    return (Hero ? Hero->TotalSkinUnlocked() : 0) + (Princess ? Princess->TotalSkinUnlocked() : 0);
}
