#include "data/SkinResources.h"

#include "data/CatalogueReader.h"
#include "data/Constants.h"
#include "data/Data.h"
#include "data/TextFlags.h"
#include "platform/Log.h"

bool SkinData::IsUnlocked() const { return Data::IsUnlocked(Id); }

void SkinData::SetIsUnlocked(bool owned) const { Data::SetIsUnlocked(Id, owned); }

// The gold medals must reach the target: with a target of 30, 30 medals give true and 29 give
// false. The type is compared with Top100 alone, so a skin of type None is judged by its medals
// too. The leading :: is needed because the field of the same name hides the enum inside SkinData.
bool SkinData::HasNotiRescueParty() const {
    return !IsUnlocked() && RescuePartyType != ::RescuePartyType::Top100 &&
           Data::Get(keys::TotalGoldMedal) >= NumberMedalTarget;
}

bool SkinData::HasNotiTG() const {
    return !IsUnlocked() && TGType != ::TGType::Top100 && Data::Get(keys::TotalTurkey) >= NumberTurkeyTarget;
}

SkinResources SkinResources::Load(const CatalogueReader& in) {
    SkinResources r;
    r.AnimationData = in.String("AnimationData");
    r.DefaultSkinName = in.String("DefaultSkinName");
    in.Each("SkinDatas", [&](const CatalogueReader& s, int) {
        SkinData d;
        d.SkinName = s.String("SkinName");
        d.Id = s.String("Id");
        // The Id is the storage key of the owned flag, so skins without one would share a single
        // flag.
        if (d.Id.empty()) s.Fail("Id", "must not be empty");
        d.Name = s.String("Name");
        d.SkinType = s.Enum("SkinType", SkinTypeNames());
        d.RescuePartyType = s.Enum("RescuePartyType", RescuePartyTypeNames());
        d.TGType = s.Enum("TGType", TGTypeNames());
        d.Coin = s.Int("Coin", 0);
        d.Giftcode = s.String("Giftcode", "");
        d.NumberMedalTarget = s.Int("NumberMedalTarget", 0);
        d.DayDaily = s.Int("DayDaily", 0);
        d.NumberAchievement = s.Int("NumberAchievement", 0);
        d.NumberTurkeyTarget = s.Int("NumberTurkeyTarget", 0);
        d.FeatureHead = s.String("FeatureHead", "");
        if (d.Coin < 0) s.Fail("Coin", "must not be negative");
        r.SkinDatas.push_back(std::move(d));
    });
    r.SkinsHaveFeature = in.StringList("SkinsHaveFeature", false);
    // Has to follow the reading of SkinDatas, because each id is looked up among the skins already
    // stored in r.
    for (size_t i = 0; i < r.SkinsHaveFeature.size(); ++i)
        if (!r.GetSkinDataById(r.SkinsHaveFeature[i]))
            in.Fail("SkinsHaveFeature[" + std::to_string(i) + "]",
                    "no skin has the id \"" + r.SkinsHaveFeature[i] + "\"");
    if (!r.SkinDefault()) in.Fail("DefaultSkinName", "no skin has the SkinName \"" + r.DefaultSkinName + "\"");
    return r;
}

const SkinData* SkinResources::SkinDefault() const {
    for (const SkinData& s : SkinDatas)
        if (s.SkinName == DefaultSkinName) return &s;
    return nullptr;
}

namespace {
// Takes the vector by reference because the result points at its elements; a copy would leave
// those pointers dangling.
std::vector<const SkinData*> OfType(const std::vector<SkinData>& skins, SkinType type) {
    std::vector<const SkinData*> out;
    for (const SkinData& s : skins)
        if (s.SkinType == type) out.push_back(&s);
    return out;
}
}  // namespace

std::vector<const SkinData*> SkinResources::SkinsDailyReward() const { return OfType(SkinDatas, SkinType::Daily); }
std::vector<const SkinData*> SkinResources::SkinAchievements() const {
    return OfType(SkinDatas, SkinType::Achievement);
}

std::vector<const SkinData*> SkinResources::SkinsCoin() const {
    std::vector<const SkinData*> out;
    for (const SkinData& s : SkinDatas)
        if (s.SkinType == SkinType::Coin && !s.IsUnlocked()) out.push_back(&s);
    return out;
}

const SkinData* SkinResources::SkinGiftcode() const {
    for (const SkinData& s : SkinDatas)
        if (s.SkinType == SkinType::Giftcode) return &s;
    return nullptr;
}

const SkinData* SkinResources::SkinForGiftcode(const std::string& code) const {
    if (code.empty()) return nullptr;
    for (const SkinData& s : SkinDatas)
        if (s.SkinType == SkinType::Giftcode && s.Giftcode == code) return &s;
    return nullptr;
}

const SkinData* SkinResources::SkinLuckySpin() const {
    for (const SkinData& s : SkinDatas)
        if (s.SkinType == SkinType::TGLuckySpin) return &s;
    return nullptr;
}

// Compares by name, so with three owned skins, one of them the default, this returns two while
// TotalSkinUnlocked gives 3.
std::vector<const SkinData*> SkinResources::SkinsIsUnlocked() const {
    std::vector<const SkinData*> out;
    for (const SkinData& s : SkinDatas)
        if (s.IsUnlocked() && s.SkinName != DefaultSkinName) out.push_back(&s);
    return out;
}

int SkinResources::TotalSkinUnlocked() const {
    int n = 0;
    for (const SkinData& s : SkinDatas)
        if (s.IsUnlocked()) ++n;
    return n;
}

bool SkinResources::HasNoti() const {
    const int coins = Data::Get(keys::CoinTotal);
    for (const SkinData* s : SkinsCoin())
        if (s->Coin <= coins) return true;
    return false;
}

// Only adds the default skin; flags of other skins stay as stored.
void SkinResources::Reset() const {
    if (const SkinData* d = SkinDefault()) d->SetIsUnlocked(true);
}

const SkinData* SkinResources::GetSkinDataById(const std::string& skinId) const {
    for (const SkinData& s : SkinDatas)
        if (s.Id == skinId) return &s;
    return nullptr;
}

// Flags carry no ids, only positions, so reordering the catalogue would give older texts a
// different meaning.
std::string SkinResources::ConvertData() const {
    std::vector<bool> flags;
    for (const SkinData& s : SkinDatas) flags.push_back(s.IsUnlocked());
    std::string text = TextFlags::Join(flags, '@');
    vd::Log::Info(text);
    return text;
}

// Parses the whole text before storing the first flag. Surplus flags are ignored and skins beyond
// the last flag keep theirs: "True@False" on three skins sets the first two.
bool SkinResources::TransformTargetData(const std::string& raw) const {
    auto flags = TextFlags::Parse(raw, '@');
    if (!flags) return false;
    for (size_t i = 0; i < flags->size() && i < SkinDatas.size(); ++i) SkinDatas[i].SetIsUnlocked((*flags)[i]);
    return true;
}
