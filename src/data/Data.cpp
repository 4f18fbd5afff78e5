#include "data/Data.h"

#include "data/Constants.h"
#include "data/EventCalendarResources.h"
#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "platform/Clock.h"
#include "platform/DeviceInfo.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

#include <algorithm>
#include <set>

namespace {
vd::PreferenceStore& Store() {
    return vd::PreferenceStore::Current();
}

std::string DefaultHeroSkin() {
    return ResourcesController::Hero ? ResourcesController::Hero->DefaultSkinName : "";
}
std::string DefaultPrincessSkin() {
    return ResourcesController::Princess ? ResourcesController::Princess->DefaultSkinName : "";
}
// A stored number outside the range the game works in (an edited or foreign save) is
// read as the nearest number in range, and the log says so once per key; the stored
// value itself stays until the game writes the key again.
int Ranged(const std::string& key, int defaultValue, int lo, int hi) {
    const int v = Store().GetInt(key, defaultValue);
    if (v >= lo && v <= hi) return v;
    static std::set<std::string> reported;
    const int used = std::clamp(v, lo, hi);
    if (reported.insert(key).second)
        vd::Log::Warn("Data: the stored " + key + " (" + std::to_string(v) + ") is out of range (" +
                      std::to_string(lo) + " to " + std::to_string(hi) + "); using " + std::to_string(used));
    return used;
}

WorldType DefaultWorld() {
    if (ResourcesController::Universe)
        if (const WorldResources* w = ResourcesController::Universe->WorldDefault()) return w->WorldType;
    return WorldType::Desert;
}
}  // namespace

bool Data::GetBool(const std::string& key, bool defaultValue) {
    return Store().GetInt(key, defaultValue ? 1 : 0) > 0;
}
void Data::SetBool(const std::string& id, bool value) {
    Store().SetInt(id, value ? 1 : 0);
}
int Data::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void Data::SetInt(const std::string& id, int value) {
    Store().SetInt(id, value);
}
std::string Data::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Data::SetString(const std::string& id, const std::string& value) {
    Store().SetString(id, value);
}
bool Data::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void Data::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}

std::string Data::FormatDateTime(vd::DateTime at) {
    return at.ToInvariantString();
}
std::optional<vd::DateTime> Data::ParseDateTime(const std::string& text) {
    return vd::DateTime::ParseInvariant(text);
}

std::string Data::PlayerId() {
    return Store().GetString(Constants::PLAYER_ID, "");
}
void Data::SetPlayerId(const std::string& value) {
    Store().SetString(Constants::PLAYER_ID, value);
    EventController::LoginLeaderBoard.Raise();
}

int Data::CurrentLevel() {
    return Ranged(Constants::CURRENT_LEVEL, 0, 0, kMaxLevelNumber);
}
void Data::SetCurrentLevel(int value) {
    // Counted before the write, so that these steps still read the previous level.
    if (ResourcesController::Achievement) {
        ResourcesController::Achievement->IncreaseByType(AchievementType::PlayToLevel, 1);
        ResourcesController::Achievement->UpdateNumberCurrent();
    }
    if (ResourcesController::DailyQuest) ResourcesController::DailyQuest->UpdateNumberCurrent();
    Store().SetInt(Constants::CURRENT_LEVEL, std::clamp(value, 0, kMaxLevelNumber));
}

int Data::MaxLevel() {
    return Ranged(Constants::MAX_LEVEL, 0, 0, kMaxLevelNumber);
}
void Data::SetMaxLevel(int value) {
    Store().SetInt(Constants::MAX_LEVEL, std::clamp(value, 0, kMaxLevelNumber));
}

std::string Data::CurrentSkinHero() {
    return Store().GetString(Constants::CURRENT_SKIN_HERO, DefaultHeroSkin());
}
void Data::SetCurrentSkinHero(const std::string& value) {
    Store().SetString(Constants::CURRENT_SKIN_HERO, value);
    EventController::CurrentSkinHeroChanged.Raise();
}

std::string Data::currentSkinHeroId() {
    return Store().GetString(Constants::CURRENT_SKIN_HERO_ID, "");
}
void Data::SetCurrentSkinHeroId(const std::string& value) {
    Store().SetString(Constants::CURRENT_SKIN_HERO_ID, value);
}

std::string Data::CurrentSkinPrincess() {
    return Store().GetString(Constants::CURRENT_SKIN_PRINCESS, DefaultPrincessSkin());
}
void Data::SetCurrentSkinPrincess(const std::string& value) {
    Store().SetString(Constants::CURRENT_SKIN_PRINCESS, value);
    EventController::CurrentSkinPrincessChanged.Raise();
}

bool Data::SoundState() {
    return GetBool(Constants::SOUND_STATE, true);
}
void Data::SetSoundState(bool value) {
    SetBool(Constants::SOUND_STATE, value);
}

bool Data::MusicState() {
    return GetBool(Constants::MUSIC_STATE, true);
}
void Data::SetMusicState(bool value) {
    SetBool(Constants::MUSIC_STATE, value);
}

bool Data::VibrateState() {
    return GetBool(Constants::VIBRATE_STATE, false);
}
void Data::SetVibrateState(bool value) {
    SetBool(Constants::VIBRATE_STATE, value);
}

namespace {
std::string CacheKey(int index) {
    return std::string(Constants::CACHE_LEVEL_INDEX) + "_" + std::to_string(index);
}
}  // namespace
int Data::GetCacheLevelIndex(int index) {
    return Ranged(CacheKey(index), 0, 0, kMaxLevelNumber);
}
void Data::SetCacheLevelIndex(int index, int level) {
    Store().SetInt(CacheKey(index), level);
}

int Data::CountPlayLevel() {
    return Ranged(Constants::COUNT_PLAY_LEVEL, 0, 0, kMaxCount);
}
void Data::SetCountPlayLevel(int value) {
    Store().SetInt(Constants::COUNT_PLAY_LEVEL, std::clamp(value, 0, kMaxCount));
}

int Data::CoinTotal() {
    return Ranged(Constants::COIN_TOTAL, 0, 0, kMaxCount);
}
void Data::SetCoinTotal(int value) {
    Store().SetInt(Constants::COIN_TOTAL, std::clamp(value, 0, kMaxCount));
    EventController::CoinTotalChanged.Raise();
}

std::string Data::DateTimeStart() {
    return Store().GetString(Constants::DATE_TIME_START, "");
}
void Data::SetDateTimeStart(const std::string& value) {
    Store().SetString(Constants::DATE_TIME_START, value);
}

std::string Data::DateTimeStartRescueParty() {
    return Store().GetString(Constants::DATE_TIME_START_RESCUE_PARTY, "");
}
void Data::SetDateTimeStartRescueParty(const std::string& value) {
    Store().SetString(Constants::DATE_TIME_START_RESCUE_PARTY, value);
}

int Data::DailyRewardCurrent() {
    return Store().GetInt(Constants::DAILY_REWARD_CURRENT, 0);
}
void Data::SetDailyRewardCurrent(int value) {
    Store().SetInt(Constants::DAILY_REWARD_CURRENT, value);
}

int Data::DailyRewardEventCurrent() {
    return Store().GetInt(Constants::DAILY_REWARD_EVENT_CURRENT_VALENTINE_2022, 0);
}
void Data::SetDailyRewardEventCurrent(int value) {
    Store().SetInt(Constants::DAILY_REWARD_EVENT_CURRENT_VALENTINE_2022, value);
}

std::string Data::lastTimeClaimDailyEvent() {
    return Store().GetString(Constants::LAST_TIME_CLAIM_DAILY_EVENT_VALENTINE_2022, "");
}
void Data::SetLastTimeClaimDailyEvent(const std::string& value) {
    Store().SetString(Constants::LAST_TIME_CLAIM_DAILY_EVENT_VALENTINE_2022, value);
}

int Data::PercentProgressGift() {
    return Ranged(Constants::PERCENT_PROGRESS_GIFT, 0, 0, 100);
}
void Data::SetPercentProgressGift(int value) {
    Store().SetInt(Constants::PERCENT_PROGRESS_GIFT, value);
}

WorldType Data::WorldCurrent() {
    return static_cast<WorldType>(Store().GetInt(Constants::WORLD_CURRENT, static_cast<int>(DefaultWorld())));
}
void Data::SetWorldCurrent(WorldType value) {
    Store().SetInt(Constants::WORLD_CURRENT, static_cast<int>(value));
}

int Data::JoinFbProgress() {
    return Store().GetInt(Constants::JOIN_FB_PROGRESS, 0);
}
void Data::SetJoinFbProgress(int value) {
    Store().SetInt(Constants::JOIN_FB_PROGRESS, value);
}

int Data::AchievementNumberCurrent() {
    return Store().GetInt(Constants::ACHIEVEMENT_NUMBER_CURRENT + AchievementId, 0);
}
void Data::SetAchievementNumberCurrent(int value) {
    Store().SetInt(Constants::ACHIEVEMENT_NUMBER_CURRENT + AchievementId, value);
}

int Data::DailyQuestNumberCurrent() {
    return Store().GetInt(Constants::DAILY_QUEST_NUMBER_CURRENT + DailyQuestId, 0);
}
void Data::SetDailyQuestNumberCurrent(int value) {
    Store().SetInt(Constants::DAILY_QUEST_NUMBER_CURRENT + DailyQuestId, value);
}

bool Data::DontShowUpdateAgain() {
    return GetBool(Constants::DONT_SHOW_UPDATE_AGAIN, false);
}
void Data::SetDontShowUpdateAgain(bool value) {
    SetBool(Constants::DONT_SHOW_UPDATE_AGAIN, value);
}

bool Data::IsBuildFirstKingdomItem() {
    return GetBool(Constants::BUILD_FIRST_KINGDOM_ITEM, false);
}
void Data::SetIsBuildFirstKingdomItem(bool value) {
    SetBool(Constants::BUILD_FIRST_KINGDOM_ITEM, value);
}

bool Data::IsClaimFirstDailyQuest() {
    return GetBool(Constants::CLAIM_FIRST_DAILY_QUEST, false);
}
void Data::SetIsClaimFirstDailyQuest(bool value) {
    SetBool(Constants::CLAIM_FIRST_DAILY_QUEST, value);
}

bool Data::FlagPlayLevel1() {
    return GetBool(Constants::PLAY_LEVEL_1, false);
}
void Data::SetFlagPlayLevel1(bool value) {
    SetBool(Constants::PLAY_LEVEL_1, value);
}

bool Data::FlagPlayLevel2() {
    return GetBool(Constants::PLAY_LEVEL_2, false);
}
void Data::SetFlagPlayLevel2(bool value) {
    SetBool(Constants::PLAY_LEVEL_2, value);
}

bool Data::FlagPlayLevel3() {
    return GetBool(Constants::PLAY_LEVEL_3, false);
}
void Data::SetFlagPlayLevel3(bool value) {
    SetBool(Constants::PLAY_LEVEL_3, value);
}

bool Data::FlagPlayLevel4() {
    return GetBool(Constants::PLAY_LEVEL_4, false);
}
void Data::SetFlagPlayLevel4(bool value) {
    SetBool(Constants::PLAY_LEVEL_4, value);
}

bool Data::FlagPlayLevel5() {
    return GetBool(Constants::PLAY_LEVEL_5, false);
}
void Data::SetFlagPlayLevel5(bool value) {
    SetBool(Constants::PLAY_LEVEL_5, value);
}

bool Data::FlagPlayLevel6() {
    return GetBool(Constants::PLAY_LEVEL_6, false);
}
void Data::SetFlagPlayLevel6(bool value) {
    SetBool(Constants::PLAY_LEVEL_6, value);
}

bool Data::FlagPlayLevel7() {
    return GetBool(Constants::PLAY_LEVEL_7, false);
}
void Data::SetFlagPlayLevel7(bool value) {
    SetBool(Constants::PLAY_LEVEL_7, value);
}

bool Data::FlagPlayLevel8() {
    return GetBool(Constants::PLAY_LEVEL_8, false);
}
void Data::SetFlagPlayLevel8(bool value) {
    SetBool(Constants::PLAY_LEVEL_8, value);
}

bool Data::FlagPlayLevel9() {
    return GetBool(Constants::PLAY_LEVEL_9, false);
}
void Data::SetFlagPlayLevel9(bool value) {
    SetBool(Constants::PLAY_LEVEL_9, value);
}

bool Data::FlagPlayLevel10() {
    return GetBool(Constants::PLAY_LEVEL_10, false);
}
void Data::SetFlagPlayLevel10(bool value) {
    SetBool(Constants::PLAY_LEVEL_10, value);
}

bool Data::FlagPlayLevel15() {
    return GetBool(Constants::PLAY_LEVEL_15, false);
}
void Data::SetFlagPlayLevel15(bool value) {
    SetBool(Constants::PLAY_LEVEL_15, value);
}

bool Data::FlagPlayLevel20() {
    return GetBool(Constants::PLAY_LEVEL_20, false);
}
void Data::SetFlagPlayLevel20(bool value) {
    SetBool(Constants::PLAY_LEVEL_20, value);
}

bool Data::FlagFirstTimeVisitCastle() {
    return GetBool(Constants::FIRST_TIME_VISIT_CASTLE, false);
}
void Data::SetFlagFirstTimeVisitCastle(bool value) {
    SetBool(Constants::FIRST_TIME_VISIT_CASTLE, value);
}

int Data::TotalGoldMedal() {
    return Ranged(Constants::TOTAL_GOLD_MEDAL, 0, 0, kMaxCount);
}
void Data::SetTotalGoldMedal(int value) {
    Store().SetInt(Constants::TOTAL_GOLD_MEDAL, std::clamp(value, 0, kMaxCount));
    EventController::MedalTotalChanged.Raise();
}

int Data::DataVersion() {
    return Store().GetInt(Constants::DATA_VERSION, 0);
}
void Data::SetDataVersion(int value) {
    Store().SetInt(Constants::DATA_VERSION, value);
}

std::string Data::CustomId() {
    return Store().HasKey(Constants::CUSTOM_ID) ? Store().GetString(Constants::CUSTOM_ID, "")
                                                : vd::DeviceInfo::UniqueIdentifier();
}
void Data::SetCustomId(const std::string& value) {
    Store().SetString(Constants::CUSTOM_ID, value);
}

bool Data::ClickedTop100Button() {
    return GetBool(Constants::CLICKED_TOP_100_BUTTON, false);
}
void Data::SetClickedTop100Button(bool value) {
    SetBool(Constants::CLICKED_TOP_100_BUTTON, value);
}

bool Data::FirstOpenLanguage() {
    return GetBool(Constants::FIRST_OPEN_LANGUAGE, true);
}
void Data::SetFirstOpenLanguage(bool value) {
    SetBool(Constants::FIRST_OPEN_LANGUAGE, value);
}

bool Data::FirstOpenRescuePartyInHome() {
    return GetBool(Constants::FIRST_OPEN_RESCUE_PARTY_IN_HOME, true);
}
void Data::SetFirstOpenRescuePartyInHome(bool value) {
    SetBool(Constants::FIRST_OPEN_RESCUE_PARTY_IN_HOME, value);
}

bool Data::FirstOpenRescuePartyInGame() {
    return GetBool(Constants::FIRST_OPEN_RESCUE_PARTY_IN_GAME, true);
}
void Data::SetFirstOpenRescuePartyInGame(bool value) {
    SetBool(Constants::FIRST_OPEN_RESCUE_PARTY_IN_GAME, value);
}

bool Data::IsIntro() {
    return GetBool(Constants::IS_INTRO, true);
}
void Data::SetIsIntro(bool value) {
    SetBool(Constants::IS_INTRO, value);
}

bool Data::ClaimFirstSkinHalloween() {
    return GetBool(Constants::CLAIM_FIRST_SKIN_HALLOWEEN, false);
}
void Data::SetClaimFirstSkinHalloween(bool value) {
    SetBool(Constants::CLAIM_FIRST_SKIN_HALLOWEEN, value);
}

bool Data::IsUnlocked() {
    return GetBool(IdCheckUnlocked, false);
}
void Data::SetIsUnlocked(bool value) {
    SetBool(IdCheckUnlocked, value);
}

int Data::TotalDays() {
    const auto start = ParseDateTime(DateTimeStart());
    if (!start) return 0;
    return static_cast<int>((vd::Clock::Now() - *start).TotalDays());
}

vd::TimeSpan Data::TimeToRescueParty() {
    return EventCalendarResources::Current().RescuePartyTimeLeft(vd::Clock::Now());
}
