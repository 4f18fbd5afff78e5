// Lifetime achievements: kinds of event counted up to a target, each paying a
// coin bonus when claimed, plus a ladder of hero skins given at fixed numbers of
// claimed achievements. Each achievement is a ProgressCounter: progress made in a
// level is held back and stored with the next level number, like the daily
// quests; progress and claimed flags are stored per Id. Loaded from assets/catalogues/achievements.json.
#pragma once

#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/AchievementType.h"
#include "data/DataKeys.h"
#include "data/ProgressCounter.h"

struct SkinData;

class CatalogueReader;

struct AchievementData : ProgressCounter {
    AchievementData() : ProgressCounter(keys::AchievementProgress) {}

    AchievementType Type = AchievementType::NormalEnemy;
    std::string Text;  // "{}" stands for the target
    std::string Sprite;
    int Bonus = 0;

    std::string Title() const { return WithTarget(Text); }
};

// One step of the skin ladder: the skin is given at `Number` claimed achievements.
struct AchievementTargetData {
    int Number = 0;
    std::string Id;

    bool IsClaimed() const;
    void SetIsClaimed(bool value) const;
};

// One achievement in a backup payload.
struct AchievementDataModel {
    bool isClaimed = false;
    int number = 0;
    bool operator==(const AchievementDataModel&) const = default;
};
inline void to_json(nlohmann::ordered_json& j, const AchievementDataModel& m) {
    j = nlohmann::ordered_json{{"isClaimed", m.isClaimed}, {"number", m.number}};
}
// The count must be a whole number in the range of the stored progress (a fraction, a
// 1e10 or a negative count is refused, never converted).
inline void from_json(const nlohmann::ordered_json& j, AchievementDataModel& m) {
    m.isClaimed = j.at("isClaimed").get<bool>();
    const nlohmann::ordered_json& number = j.at("number");
    const bool whole = number.is_number_integer();
    const long long n = !whole ? -1
                        : number.is_number_unsigned() && number.get<unsigned long long>() > INT_MAX
                            ? -1
                            : number.get<long long>();
    if (n < 0 || n > keys::kMaxCount)
        throw nlohmann::ordered_json::other_error::create(
            501, "number must be a whole number from 0 to " + std::to_string(keys::kMaxCount), &number);
    m.number = static_cast<int>(n);
}

class AchievementResources {
public:
    std::vector<AchievementData> AchievementDatas;
    std::vector<AchievementTargetData> AchievementTargetDatas;  // i-th entry: i-th Achievement hero skin

    static AchievementResources Load(const CatalogueReader& in);

    // Counts `value` events of a kind on every achievement of that kind (a kind may have a
    // ladder of targets, one achievement per step).
    void IncreaseByType(AchievementType type, int value);
    void CheckNumber(AchievementType type, int value, AchievementData& data);
    // Stores the held-back progress, then clears it.
    void UpdateNumberCurrent();
    void ResetNumberTemp();
    AchievementData* GetDataByType(AchievementType type);
    std::vector<const AchievementData*> GetDatasIsClaimed() const;
    bool HasNoti() const;
    // Grants every Achievement hero and princess skin whose number of claimed achievements is
    // reached (never takes one away).
    void Reset() const;
    // Grants the Achievement princess skins whose number is reached; returns those newly owned.
    // (The princess has no ladder step of her own: her skins come with the count alone.)
    std::vector<const SkinData*> GivePrincessSkins() const;
    // Counts one completion for every complete world.
    void CheckCompleteCastle();
    std::string ConvertData() const;
    bool TransformData(const std::string& raw);
    std::string ConvertDataTarget() const;
    bool TransformTargetData(const std::string& raw) const;
};
