// The skins of one character (the hero's catalogue or the princess's): which
// looks exist, how each is obtained, and which the player owns. A skin's owned
// flag is stored under its Id (the key space it shares with the castle stages);
// the default skin is owned by every player. Loaded from
// assets/catalogues/hero_skins.json and princess_skins.json.
#pragma once

#include <string>
#include <vector>

#include "data/SkinTypes.h"

class CatalogueReader;

struct SkinData {
    std::string SkinName;  // the skin inside the character's animation; what is stored as the worn skin
    std::string Id;        // unique key of the owned flag
    std::string Name;      // display name
    ::SkinType SkinType = ::SkinType::Coin;
    ::RescuePartyType RescuePartyType = ::RescuePartyType::None;
    ::TGType TGType = ::TGType::Gold;
    int Coin = 0;
    std::string Giftcode;
    int NumberMedalTarget = 0;
    int DayDaily = 0;
    int NumberAchievement = 0;
    int NumberTurkeyTarget = 0;
    std::string FeatureHead;  // extra head-ornament skin drawn over the hero; empty for none

    bool IsUnlocked() const;
    void SetIsUnlocked(bool owned) const;
    // Not owned, not the top-100 reward, and enough gold medals for it.
    bool HasNotiRescueParty() const;
    // Not owned, not the top-100 reward, and enough turkeys for it.
    bool HasNotiTG() const;
};

class SkinResources {
public:
    std::string AnimationData;  // the character's animation set whose skins are named here
    std::vector<SkinData> SkinDatas;
    std::vector<std::string> SkinsHaveFeature;  // ids of skins with a feature (display only)
    std::string DefaultSkinName;

    // Reads a skin catalogue (through CatalogueReader::Read).
    static SkinResources Load(const CatalogueReader& in);

    // The first skin named like the default skin (null when the catalogue lacks it).
    const SkinData* SkinDefault() const;
    std::vector<const SkinData*> SkinsDailyReward() const;
    std::vector<const SkinData*> SkinAchievements() const;
    // Coin skins that are not owned yet.
    std::vector<const SkinData*> SkinsCoin() const;
    const SkinData* SkinGiftcode() const;
    // The gift-code skin whose code is exactly `code`, or nullptr.
    const SkinData* SkinForGiftcode(const std::string& code) const;
    const SkinData* SkinLuckySpin() const;
    // Owned skins, leaving out every skin named like the default one.
    std::vector<const SkinData*> SkinsIsUnlocked() const;
    // Owned skins, the default included.
    int TotalSkinUnlocked() const;
    // Some unowned coin skin costs no more than the player's coins.
    bool HasNoti() const;
    // Marks the default skin owned.
    void Reset() const;
    const SkinData* GetSkinDataById(const std::string& skinId) const;
    // The owned flags in order as "True"/"False" joined by "@" (also written to the log).
    std::string ConvertData() const;
    // Stores the owned flags from ConvertData text; returns false (storing nothing) when
    // an entry is not "true" or "false" in any case.
    bool TransformTargetData(const std::string& raw) const;
};
