// The registry of the game's fixed content. The catalogues are read from the
// JSON files under assets/catalogues/ (LoadCatalogues, once, at start-up); the
// registry component then publishes them as static fields so that any code can
// reach a catalogue without a reference of its own, stamps the first-start
// dates of the player data, and on its first frame resets the catalogues that
// keep ownership or progress state. It lives in the start-up scene and survives
// every scene change.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/AchievementResources.h"
#include "data/ConfigResources.h"
#include "data/CountryResources.h"
#include "data/DailyQuestResources.h"
#include "data/DailyRewardEventResources.h"
#include "data/DailyRewardResources.h"
#include "data/EnemyLookResources.h"
#include "data/EventCalendarResources.h"
#include "data/LibraryResources.h"
#include "data/QuestResources.h"
#include "data/SkinResources.h"
#include "data/SoundResources.h"
#include "data/TowerLookResources.h"
#include "data/UniverseResources.h"
#include "platform/Component.h"
#include "platform/Result.h"
#include "platform/Singleton.h"

// The catalogues as loaded from one folder.
struct CatalogueSet {
    SkinResources hero;
    SkinResources princess;
    SoundResources sound;
    UniverseResources universe;
    DailyRewardResources dailyReward;
    QuestResources quest;
    ConfigResources config;
    AchievementResources achievement;
    DailyQuestResources dailyQuest;
    LibraryResources library;
    CountryResources country;
    DailyRewardEventResources dailyRewardEvent;
    EventCalendarResources eventCalendar;
    EnemyLookResources enemyLooks;
    TowerLookResources towerLooks;
};

class ResourcesController : public vd::Component, public vd::Singleton<ResourcesController> {
public:
    // The catalogue files inside the catalogue folder, in registry order.
    static const std::vector<std::string>& CatalogueFiles();
    // Reads and checks every catalogue file of `folder` (assets/catalogues when empty) and keeps
    // them as the loaded set. The error names the file and the field at fault; the set loaded
    // before stays.
    static vd::Status LoadCatalogues(const std::string& folder = {});
    // Reads a folder without keeping it (the same checks).
    static vd::Result<std::unique_ptr<CatalogueSet>> ReadCatalogues(const std::string& folder);
    // Installs an already loaded set (tests) and publishes it at once.
    static void UseCatalogues(std::unique_ptr<CatalogueSet> set);
    // Reads a folder (assets/catalogues when empty) and installs it as UseCatalogues does (the
    // tools and tests); on an error nothing is installed.
    static vd::Status UseCatalogueFolder(const std::string& folder);
    // The loaded set, or null before LoadCatalogues.
    static CatalogueSet* Loaded();

    // Published catalogues (null until a registry has run Init or UseCatalogues was called).
    static inline SkinResources* Hero = nullptr;
    static inline SkinResources* Princess = nullptr;
    static inline SoundResources* Sound = nullptr;
    static inline UniverseResources* Universe = nullptr;
    static inline DailyRewardResources* DailyReward = nullptr;
    static inline QuestResources* Quest = nullptr;
    static inline ConfigResources* Config = nullptr;
    static inline AchievementResources* Achievement = nullptr;
    static inline DailyQuestResources* DailyQuest = nullptr;
    static inline LibraryResources* Library = nullptr;
    static inline CountryResources* Country = nullptr;
    static inline DailyRewardEventResources* DailyEventReward = nullptr;
    static inline EventCalendarResources* EventCalendar = nullptr;

    // The Rescue Party reward skins: [0] princess, [1] first hero, [2] second hero, [3] top-100
    // princess; a missing one is null so the positions stay fixed.
    static inline std::vector<const SkinData*> SkinRescuePartys;
    // The Thanksgiving reward skins, filled only by GetSkinsTG.
    static inline std::vector<const SkinData*> SkinsTG;

    // The registry's references, set from the loaded set when the component is made.
    SkinResources* heroResources = nullptr;
    SkinResources* princessResources = nullptr;
    SoundResources* soundResources = nullptr;
    UniverseResources* universeResources = nullptr;
    DailyRewardResources* dailyRewardResources = nullptr;
    QuestResources* questResources = nullptr;
    ConfigResources* config = nullptr;
    AchievementResources* achievement = nullptr;
    DailyQuestResources* dailyQuest = nullptr;
    LibraryResources* library = nullptr;
    CountryResources* country = nullptr;
    DailyRewardEventResources* dailyRewardEventResources = nullptr;
    EventCalendarResources* eventCalendarResources = nullptr;

    ResourcesController();

    // Publishes the twelve references as the static fields.
    void Init();
    // Resets the hero and princess skins, the daily quests, the library and the achievements.
    void Reset();
    static void GetSkinRescueParty();
    static void GetSkinsTG();
    // Owned hero skins plus owned princess skins.
    static int TotalSkinUnlocked();

protected:
    void Awake() override;
    void Start() override;
};
