#include "data/AchievementResources.h"

#include <algorithm>
#include <set>

#include "data/CatalogueReader.h"
#include "data/Data.h"
#include "data/DataModel.h"
#include "data/JsonHelper.h"
#include "data/ResourcesController.h"
#include "data/TextFlags.h"
#include "data/WorldCompletion.h"

// The flag's key is the Id plus a suffix, so "A5" is kept under "A5Claimed"; renaming an Id in the
// catalogue loses sight of its stored flag.
bool AchievementTargetData::IsClaimed() const { return Data::IsUnlocked(Id + "Claimed"); }

void AchievementTargetData::SetIsClaimed(bool value) const { Data::SetIsUnlocked(Id + "Claimed", value); }

AchievementResources AchievementResources::Load(const CatalogueReader& in) {
    AchievementResources r;
    // One set serves both lists, so a ladder step cannot reuse an achievement's Id and end up
    // sharing its stored flag.
    std::set<std::string> ids;
    in.Each("AchievementDatas", [&](const CatalogueReader& d, int) {
        AchievementData a;
        a.Type = d.Enum("Type", AchievementTypeNames());
        a.Id = d.String("Id");
        if (a.Id.empty()) d.Fail("Id", "must not be empty");
        if (!ids.insert(a.Id).second) d.Fail("Id", "\"" + a.Id + "\" is used twice");
        a.Text = d.String("Text");
        a.Sprite = d.String("Sprite", "");
        a.NumberTarget = d.Int("NumberTarget");
        if (a.NumberTarget <= 0) d.Fail("NumberTarget", "must be at least 1");
        a.Bonus = d.Int("Bonus");
        if (a.Bonus < 0) d.Fail("Bonus", "must not be negative");
        r.AchievementDatas.push_back(std::move(a));
    });
    // Starting from 0 lets a single comparison demand both a first step of at least 1 and strict
    // growth: 5, 10, 10 is refused at the third step.
    int previous = 0;
    in.Each("AchievementTargetDatas", [&](const CatalogueReader& d, int) {
        AchievementTargetData t;
        t.Number = d.Int("Number");
        if (t.Number <= previous) d.Fail("Number", "must grow from one ladder step to the next and be at least 1");
        previous = t.Number;
        t.Id = d.String("Id");
        if (t.Id.empty()) d.Fail("Id", "must not be empty");
        if (!ids.insert(t.Id).second) d.Fail("Id", "\"" + t.Id + "\" is used twice");
        r.AchievementTargetDatas.push_back(std::move(t));
    });
    return r;
}

// Gives the first achievement of the kind even when the kind has several targets. The pointer
// leads into the vector, so it is good only while the vector is not resized or replaced.
AchievementData* AchievementResources::GetDataByType(AchievementType type) {
    for (AchievementData& a : AchievementDatas)
        if (a.Type == type) return &a;
    return nullptr;
}

void AchievementResources::IncreaseByType(AchievementType type, int value) {
    // Every step of a kind's ladder of targets counts the same events.
    for (AchievementData& a : AchievementDatas)
        if (a.Type == type) CheckNumber(type, value, a);
}

void AchievementResources::CheckNumber(AchievementType type, int value, AchievementData& data) {
    // Completions and claims count at once; the skins owned and the level reached are
    // counted as they stand; what happens in a level waits for the level to be won.
    switch (type) {
        case AchievementType::CompleteEarth:
        case AchievementType::CompleteDesert:
        case AchievementType::CompleteIceland:
        case AchievementType::CompleteInferno:
        case AchievementType::CompleteJade:
        case AchievementType::CompleteOlympus:
        case AchievementType::ClaimDailyReward: data.Count(ProgressCounting::Add, value); break;
        case AchievementType::BuySkin:
            // The value passed in is ignored here and for PlayToLevel: the present total is set,
            // so a repeated event does not count the same skin or level twice.
            data.Count(
                ProgressCounting::SetTo,
                ResourcesController::Hero ? static_cast<int>(ResourcesController::Hero->SkinsIsUnlocked().size()) : 0);
            break;
        case AchievementType::PlayToLevel: data.Count(ProgressCounting::SetTo, Data::Get(keys::CurrentLevel)); break;
        // A kind added to the enum without its own case lands here and waits for a win.
        default: data.Count(ProgressCounting::Held, value); break;
    }
}

void AchievementResources::UpdateNumberCurrent() {
    // Must come before the reset, which would otherwise throw the held progress away.
    for (AchievementData& a : AchievementDatas) a.Commit();
    ResetNumberTemp();
}

void AchievementResources::ResetNumberTemp() {
    for (AchievementData& a : AchievementDatas) a.NumberTemp = 0;
}

std::vector<const AchievementData*> AchievementResources::GetDatasIsClaimed() const {
    std::vector<const AchievementData*> out;
    for (const AchievementData& a : AchievementDatas)
        if (a.IsClaimed()) out.push_back(&a);
    return out;
}

bool AchievementResources::HasNoti() const {
    return std::any_of(AchievementDatas.begin(), AchievementDatas.end(),
                       [](const AchievementData& a) { return a.HasNoti(); });
}

std::vector<const SkinData*> AchievementResources::GivePrincessSkins() const {
    std::vector<const SkinData*> given;
    if (!ResourcesController::Princess) return given;
    const int claimed = static_cast<int>(GetDatasIsClaimed().size());
    for (const SkinData* skin : ResourcesController::Princess->SkinAchievements())
        if (claimed >= skin->NumberAchievement && !skin->IsUnlocked()) {
            skin->SetIsUnlocked(true);
            given.push_back(skin);
        }
    return given;
}

void AchievementResources::Reset() const {
    GivePrincessSkins();
    if (!ResourcesController::Hero) return;
    const int claimed = static_cast<int>(GetDatasIsClaimed().size());
    // A missed ladder gift still yields its skin; a skin owned another way (a restored
    // backup, for instance) is never taken away.
    for (const SkinData* skin : ResourcesController::Hero->SkinAchievements())
        if (claimed >= skin->NumberAchievement) skin->SetIsUnlocked(true);
}

void AchievementResources::CheckCompleteCastle() {
    if (!ResourcesController::Universe) return;
    // Nothing here remembers which worlds were already counted: each call passes another 1 for
    // every complete world.
    for (const WorldResources& w : ResourcesController::Universe->Worlds)
        if (w.IsComplete()) IncreaseByType(CompletionAchievementOf(w.WorldType), 1);
}

std::string AchievementResources::ConvertData() const {
    std::vector<AchievementDataModel> models;
    // No Id is written, so TransformData can only match entries by their place in the catalogue;
    // inserting an achievement in the middle would shift older backups.
    for (const AchievementData& a : AchievementDatas) models.push_back({a.IsClaimed(), a.NumberCurrent()});
    return JsonHelper::ToJson(models);
}

bool AchievementResources::TransformData(const std::string& raw) {
    auto models = JsonHelper::TryFromJson<AchievementDataModel>(raw);
    // Unreadable text is refused before anything is changed.
    if (!models) return false;
    // Stops at the shorter list: achievements beyond the backup keep their state, and surplus
    // backup entries are ignored.
    for (size_t i = 0; i < models->size() && i < AchievementDatas.size(); ++i) {
        AchievementDatas[i].SetIsClaimed((*models)[i].isClaimed);
        AchievementDatas[i].SetNumberCurrent((*models)[i].number);
    }
    return true;
}

std::string AchievementResources::ConvertDataTarget() const {
    std::vector<DataModel> models;
    // The flags travel as the words True and False, which TransformTargetData parses back.
    for (const AchievementTargetData& t : AchievementTargetDatas)
        models.push_back(DataModel{t.IsClaimed() ? "True" : "False"});
    return JsonHelper::ToJson(models);
}

bool AchievementResources::TransformTargetData(const std::string& raw) const {
    auto models = JsonHelper::TryFromJson<DataModel>(raw);
    if (!models) return false;
    // All flags are parsed before the first is stored, so a bad third entry leaves the first two
    // steps as they were instead of half restoring the ladder.
    std::vector<bool> flags;
    for (size_t i = 0; i < models->size() && i < AchievementTargetDatas.size(); ++i) {
        auto b = TextFlags::ParseBool((*models)[i].data);
        if (!b) return false;
        flags.push_back(*b);
    }
    for (size_t i = 0; i < flags.size(); ++i) AchievementTargetDatas[i].SetIsClaimed(flags[i]);
    return true;
}
