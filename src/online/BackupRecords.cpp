#include "online/BackupRecords.h"

#include <algorithm>
#include <climits>

#include "data/AchievementResources.h"
#include "data/Constants.h"
#include "data/Data.h"
#include "data/DataModel.h"
#include "data/JsonHelper.h"
#include "data/ResourcesController.h"
#include "data/TextFlags.h"
#include "online/LeaderboardData.h"
#include "platform/PreferenceStore.h"

namespace {

// These counts are matched exactly, and the field numbers used by the readers follow the order in
// which Build() joins the values. A new field needs the count, the writer and the reader changed
// together.
constexpr size_t kPart1Fields = 17;
constexpr size_t kPart3Sections = 5;
constexpr size_t kPart4Fields = 6;

// Spells flags as the words the reader expects; std::to_string would give 1 or 0.
std::string Bool(bool b) { return b ? "True" : "False"; }

std::string Join(const std::vector<std::string>& fields) {
    std::string out;
    // The separator goes before every field but the first, so an empty field keeps its place: "a",
    // "", "b" becomes "a__b" and still splits into three.
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? "_" : "") + fields[i];
    return out;
}

// A decimal integer from `min` to `max`, the whole text; false otherwise. Read in 64 bits, so
// that a number past the 32-bit limit is refused, never wrapped.
bool ParseInt(const std::string& text, long long min, long long max, int& out) {
    if (text.empty() || text.size() > 11) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    const long long v = std::stoll(text);
    if (v < min || v > max || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Reads fields in order, remembering the first that is wrong.
struct FieldReader {
    const std::vector<std::string>& fields;
    std::string record;
    std::string error;
    std::string Where(size_t i, const char* name) const {
        return record + " field " + std::to_string(i) + " (" + name + ")";
    }
    // A number held to the range of the stored key it is restored into.
    void Int(size_t i, const char* name, const keys::IntKey& key, int& out) { Int(i, name, key.lo, key.hi, out); }
    void Int(size_t i, const char* name, int min, int max, int& out) {
        if (error.empty() && !ParseInt(fields[i], min, max, out))
            error = Where(i, name) + ": '" + fields[i].substr(0, 40) + "' is not a whole number from " +
                    std::to_string(min) + " to " + std::to_string(max);
    }
    void Flag(size_t i, const char* name, bool& out) {
        if (!error.empty()) return;
        if (auto b = TextFlags::ParseBool(fields[i])) out = *b;
        else error = Where(i, name) + ": '" + fields[i].substr(0, 40) + "' is not True or False";
    }
    // The first field that was wrong, if any.
    vd::Status Status() const { return error.empty() ? vd::Ok() : vd::Fail(error); }
};

vd::Status ReadPart1(const std::string& text, RestorePlan::Part1& p) {
    const auto fields = TextFlags::Split(text, '_');
    if (fields.size() != kPart1Fields)
        return vd::Fail(std::string(BackupRecords::Part1Key) + ": " + std::to_string(fields.size()) +
                        " fields instead of " + std::to_string(kPart1Fields));
    FieldReader r{fields, BackupRecords::Part1Key, {}};
    bool reserved = false;
    r.Int(0, "data version", keys::DataVersion, p.dataVersion);
    r.Int(1, "level", keys::CurrentLevel, p.level);
    r.Int(2, "coins", keys::CoinTotal, p.coins);
    r.Int(3, "gold medals", keys::TotalGoldMedal, p.goldMedals);
    r.Int(4, "highest level", keys::MaxLevel, p.maxLevel);
    r.Flag(5, "sound", p.sound);
    r.Flag(6, "music", p.music);
    r.Flag(7, "vibration", p.vibrate);
    r.Flag(8, "reserved flag", reserved);
    r.Flag(9, "reserved flag", reserved);
    r.Flag(10, "update notice", p.dontShowUpdateAgain);
    r.Int(11, "current world", 0, static_cast<int>(WorldTypeNames().size()) - 1, p.worldCurrent);
    p.leaderboardName = fields[12];
    p.countryCode = fields[13];
    // Fields 14 (custom id) and 15 (player id) belong to the account that wrote them: read past.
    r.Int(16, "progress-gift percent", keys::PercentProgressGift, p.percentProgressGift);
    return r.Status();
}

// Flags of one "@"-joined skin section; an empty section has no entries.
vd::Status ReadSkins(const std::string& section, size_t index, std::vector<bool>& out) {
    // Cleared before the empty test, so an empty section yields an empty list, and Apply() then
    // changes no skin.
    out.clear();
    if (section.empty()) return vd::Ok();
    // One unreadable entry fails the whole section, unlike ServerTotalSkin(), which counts such an
    // entry as not owned.
    auto flags = TextFlags::Parse(section, '@');
    if (!flags)
        return vd::Fail(std::string(BackupRecords::Part3Key) + " section " + std::to_string(index) +
                        " (skins): an entry is not True or False");
    out = *flags;
    return vd::Ok();
}

// Checks only: the parsed worlds are thrown away and ReadPart3() keeps the section's text, because
// the catalogue's TransformData() takes text.
vd::Status ReadWorlds(const std::string& section) {
    auto worlds = JsonHelper::TryFromJson<DataModel>(section);
    if (!worlds)
        return vd::Fail(std::string(BackupRecords::Part3Key) + " section 2 (worlds and castles): " + worlds.error());
    // Each world's data is a list of castles joined by "|", each castle a list of flags joined by
    // "@": "True@False|True" is two castles with two flags and one. Empty castles are passed over.
    for (size_t w = 0; w < worlds->size(); ++w)
        for (const std::string& castle : TextFlags::Split((*worlds)[w].data, '|'))
            if (!castle.empty() && !TextFlags::Parse(castle, '@'))
                return vd::Fail(std::string(BackupRecords::Part3Key) + " section 2 (worlds and castles): world " +
                                std::to_string(w) + " holds a flag that is not True or False");
    return vd::Ok();
}

// Stops at the first section that fails. The texts of the last three sections are copied into `p`
// only after all five have passed.
vd::Status ReadPart3(const std::string& text, RestorePlan::Part3& p) {
    const auto sections = TextFlags::Split(text, '_');
    if (sections.size() != kPart3Sections)
        return vd::Fail(std::string(BackupRecords::Part3Key) + ": " + std::to_string(sections.size()) +
                        " sections instead of " + std::to_string(kPart3Sections));
    if (auto s = ReadSkins(sections[0], 0, p.heroSkins); !s) return s;
    if (auto s = ReadSkins(sections[1], 1, p.princessSkins); !s) return s;
    if (auto s = ReadWorlds(sections[2]); !s) return s;
    const auto achievements = JsonHelper::TryFromJson<AchievementDataModel>(sections[3]);
    if (!achievements)
        return vd::Fail(std::string(BackupRecords::Part3Key) + " section 3 (achievements): " + achievements.error());
    const auto targets = JsonHelper::TryFromJson<DataModel>(sections[4]);
    // Gathers two failures in one flag, text that is not the expected JSON and an entry that is
    // not a flag; the message below picks the wording by which one it was.
    bool targetsOk = targets.ok();
    if (targets)
        for (const DataModel& t : *targets) targetsOk = targetsOk && TextFlags::ParseBool(t.data).has_value();
    if (!targetsOk)
        return vd::Fail(std::string(BackupRecords::Part3Key) + " section 4 (achievement targets): " +
                        (targets ? "an entry is not True or False" : targets.error()));
    // Runs after the target check, so a copy with both faults reports section 4 first.
    for (const AchievementDataModel& a : *achievements)
        if (a.number < 0)
            return vd::Fail(std::string(BackupRecords::Part3Key) + " section 3 (achievements): a negative count");
    p.worlds = sections[2];
    p.achievements = sections[3];
    p.achievementTargets = sections[4];
    return vd::Ok();
}

// The name must match exactly. Without a catalogue no name is known, so the skin being worn is
// kept.
bool HasSkin(const SkinResources* skins, const std::string& name) {
    if (!skins) return false;
    for (const SkinData& s : skins->SkinDatas)
        if (s.SkinName == name) return true;
    return false;
}

vd::Status ReadPart4(const std::string& text, RestorePlan::Part4& p) {
    const auto fields = TextFlags::Split(text, '_');
    if (fields.size() != kPart4Fields)
        return vd::Fail(std::string(BackupRecords::Part4Key) + ": " + std::to_string(fields.size()) +
                        " fields instead of " + std::to_string(kPart4Fields));
    FieldReader r{fields, BackupRecords::Part4Key, {}};
    // A worn skin the catalogue does not have (a newer or older version) leaves the device's as it is.
    p.skinHero = HasSkin(ResourcesController::Hero, fields[0]) ? fields[0] : "";
    p.skinPrincess = HasSkin(ResourcesController::Princess, fields[1]) ? fields[1] : "";
    r.Int(2, "achievements counter", 0, keys::kMaxCount, p.achievementNumber);
    r.Int(3, "daily quests counter", 0, keys::kMaxCount, p.dailyQuestNumber);
    r.Int(4, "daily reward day", keys::DailyRewardCurrent, p.dailyReward);
    r.Int(5, "levels played", keys::CountPlayLevel, p.countPlayLevel);
    return r.Status();
}

// Null tells a missing record from one that is present but empty. The pointer leads into the map
// and is good only while that entry exists.
const std::string* Find(const std::map<std::string, std::string>& records, const char* key) {
    auto it = records.find(key);
    return it == records.end() ? nullptr : &it->second;
}

// Stops at the shorter of the two lists, and a null catalogue counts as size zero. Flags true,
// false, true against a catalogue of two skins give 1.
int CountOwned(const std::vector<bool>& flags, const SkinResources* skins) {
    int n = 0;
    const size_t size = skins ? skins->SkinDatas.size() : 0;
    for (size_t i = 0; i < flags.size() && i < size; ++i) n += flags[i];
    return n;
}

}  // namespace

// Counts against the catalogue as it is at the time of the call, not as it was when the plan was
// read.
int RestorePlan::TotalSkins() const {
    if (!part3) return 0;
    return CountOwned(part3->heroSkins, ResourcesController::Hero) +
           CountOwned(part3->princessSkins, ResourcesController::Princess);
}

// The order of the values is the format: each position here is the field number that ReadPart1(),
// ReadPart3() or ReadPart4() uses.
std::map<std::string, std::string> BackupRecords::Build() {
    const LeaderboardUserInfo& me = LeaderboardData::UserInfoCurrent;
    std::map<std::string, std::string> records;
    records[Part1Key] =
        Join({std::to_string(Data::Get(keys::DataVersion)), std::to_string(Data::Get(keys::CurrentLevel)),
              std::to_string(Data::Get(keys::CoinTotal)), std::to_string(Data::Get(keys::TotalGoldMedal)),
              std::to_string(Data::Get(keys::MaxLevel)), Bool(Data::Get(keys::SoundState)),
              Bool(Data::Get(keys::MusicState)), Bool(Data::Get(keys::VibrateState)), Bool(false), Bool(false),
              Bool(Data::Get(keys::DontShowUpdateAgain)),
              std::to_string(static_cast<int>(Data::Get(keys::WorldCurrent))), me.Name, me.CountryCode,
              /* the custom id stays on the device */ "", Data::Get(keys::PlayerId),
              std::to_string(Data::Get(keys::PercentProgressGift))});
    // A missing catalogue still fills its section, so the count stays at five. Skin sections
    // become empty text, which reads as no entries; the other three become the JSON of an empty
    // list, because they are parsed as JSON.
    const auto* hero = ResourcesController::Hero;
    const auto* princess = ResourcesController::Princess;
    const auto* universe = ResourcesController::Universe;
    const auto* achievement = ResourcesController::Achievement;
    records[Part3Key] =
        Join({hero ? hero->ConvertData() : "", princess ? princess->ConvertData() : "",
              universe ? universe->ConvertData() : JsonHelper::ToJson(std::vector<DataModel>{}),
              achievement ? achievement->ConvertData() : JsonHelper::ToJson(std::vector<AchievementDataModel>{}),
              achievement ? achievement->ConvertDataTarget() : JsonHelper::ToJson(std::vector<DataModel>{})});
    // The two counters kept under plain names default to 0, so a device that never stored them
    // still writes a number the reader accepts.
    records[Part4Key] =
        Join({Data::Get(keys::CurrentSkinHero), Data::Get(keys::CurrentSkinPrincess),
              std::to_string(Data::GetInt(Constants::ACHIEVEMENT_NUMBER_CURRENT, 0)),
              std::to_string(Data::GetInt(Constants::DAILY_QUEST_NUMBER_CURRENT, 0)),
              std::to_string(Data::Get(keys::DailyRewardCurrent)), std::to_string(Data::Get(keys::CountPlayLevel))});
    return records;
}

int BackupRecords::ServerVersion(const std::map<std::string, std::string>& records) {
    const std::string* part1 = Find(records, Part1Key);
    if (!part1) return -1;
    int version = -1;
    const auto fields = TextFlags::Split(*part1, '_');
    if (!ParseInt(fields[0], keys::DataVersion.lo, keys::DataVersion.hi, version)) return -1;
    return version;
}

// Never fails, so the comparison window has a skin count even when Read() rejects the copy.
int BackupRecords::ServerTotalSkin(const std::map<std::string, std::string>& records) {
    const std::string* part3 = Find(records, Part3Key);
    if (!part3) return 0;
    const auto sections = TextFlags::Split(*part3, '_');
    int total = 0;
    // Sections 0 and 1 are the hero and princess skins; a record cut short is counted as far as it
    // goes.
    for (size_t s = 0; s < 2 && s < sections.size(); ++s) {
        if (sections[s].empty()) continue;
        const auto parts = TextFlags::Split(sections[s], '@');
        const SkinResources* skins = s == 0 ? ResourcesController::Hero : ResourcesController::Princess;
        const size_t size = skins ? skins->SkinDatas.size() : 0;
        // An unreadable entry adds nothing: with three skins in the catalogue, "True@x@True" gives
        // 2.
        for (size_t i = 0; i < parts.size() && i < size; ++i) total += TextFlags::ParseBool(parts[i]).value_or(false);
    }
    return total;
}

// The first faulty record ends the reading and no partial plan is returned. A missing record is no
// fault: its part stays unset and Apply() skips it, so an empty map gives an empty plan.
vd::Result<RestorePlan> BackupRecords::Read(const std::map<std::string, std::string>& records) {
    RestorePlan plan;
    if (const std::string* text = Find(records, Part1Key)) {
        RestorePlan::Part1 p;
        if (auto s = ReadPart1(*text, p); !s) return vd::Fail(s.error());
        plan.part1 = p;
    }
    if (const std::string* text = Find(records, Part3Key)) {
        RestorePlan::Part3 p;
        if (auto s = ReadPart3(*text, p); !s) return vd::Fail(s.error());
        plan.part3 = p;
    }
    if (const std::string* text = Find(records, Part4Key)) {
        RestorePlan::Part4 p;
        if (auto s = ReadPart4(*text, p); !s) return vd::Fail(s.error());
        plan.part4 = p;
    }
    return plan;
}

int BackupRecords::NextVersion(int version, int step) {
    const long long next = static_cast<long long>(version) + step;
    return static_cast<int>(std::clamp<long long>(next, keys::DataVersion.lo, keys::DataVersion.hi));
}

void BackupRecords::Apply(const RestorePlan& plan, int serverVersion) {
    // One transaction: a restore cut short (the game killed, the disk full) leaves the device's
    // save as it was, never part the server's and part the device's.
    vd::PreferenceStore::Batch batch;
    Data::Set(keys::DataVersion, NextVersion(serverVersion, 2));
    if (plan.part1) {
        const RestorePlan::Part1& p = *plan.part1;
        Data::Set(keys::CurrentLevel, p.level);
        Data::Set(keys::CoinTotal, p.coins);
        Data::Set(keys::TotalGoldMedal, p.goldMedals);
        Data::Set(keys::MaxLevel, p.maxLevel);
        Data::Set(keys::SoundState, p.sound);
        Data::Set(keys::MusicState, p.music);
        Data::Set(keys::VibrateState, p.vibrate);
        Data::Set(keys::DontShowUpdateAgain, p.dontShowUpdateAgain);
        Data::Set(keys::WorldCurrent, static_cast<WorldType>(p.worldCurrent));
        Data::Set(keys::PercentProgressGift, p.percentProgressGift);
    }
    if (plan.part3) {
        const RestorePlan::Part3& p = *plan.part3;
        auto applySkins = [](const SkinResources* skins, const std::vector<bool>& flags) {
            if (!skins) return;
            for (size_t i = 0; i < flags.size() && i < skins->SkinDatas.size(); ++i)
                skins->SkinDatas[i].SetIsUnlocked(flags[i]);
        };
        applySkins(ResourcesController::Hero, p.heroSkins);
        applySkins(ResourcesController::Princess, p.princessSkins);
        if (ResourcesController::Universe) ResourcesController::Universe->TransformData(p.worlds);
        if (ResourcesController::Achievement) {
            ResourcesController::Achievement->TransformData(p.achievements);
            ResourcesController::Achievement->TransformTargetData(p.achievementTargets);
        }
    }
    if (plan.part4) {
        const RestorePlan::Part4& p = *plan.part4;
        if (!p.skinHero.empty()) Data::Set(keys::CurrentSkinHero, p.skinHero);
        if (!p.skinPrincess.empty()) Data::Set(keys::CurrentSkinPrincess, p.skinPrincess);
        Data::SetInt(Constants::ACHIEVEMENT_NUMBER_CURRENT, p.achievementNumber);
        Data::SetInt(Constants::DAILY_QUEST_NUMBER_CURRENT, p.dailyQuestNumber);
        Data::Set(keys::DailyRewardCurrent, p.dailyReward);
        Data::Set(keys::CountPlayLevel, p.countPlayLevel);
    }
}
