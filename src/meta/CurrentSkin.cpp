#include "meta/CurrentSkin.h"

#include <algorithm>

#include "actors/UtilSkeleton.h"
#include "data/Data.h"
#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "level/LevelMap.h"
#include "meta/SubjectSkinChange.h"
#include "platform/GameObject.h"

namespace {
// A part of a combined skin that is a look of the character rather than worn gear.
bool IsCharacterSkin(const std::string& part, EUnitType type) {
    const SkinResources* skins =
        type == EUnitType::Princess ? ResourcesController::Princess : ResourcesController::Hero;
    if (!skins) return false;
    return std::any_of(skins->SkinDatas.begin(), skins->SkinDatas.end(),
                       [&](const SkinData& s) { return s.SkinName == part; });
}
}  // namespace

void CurrentSkin::Dress(vd::SkeletonAnimation* skeleton, vd::ActorLook* look, const std::string& skinName,
                        EUnitType type, bool startIdle) {
    if (skeleton) {
        const vd::Skeleton::Skin& now = skeleton->skeleton.skin();
        if (now.parts.size() > 1 || (now.parts.size() == 1 && now.parts[0] != now.name)) {
            // A combined skin of gear and the character's look: swap the look only.
            vd::Skeleton::Skin combined{now.name, {}};
            for (const std::string& part : now.parts)
                if (!IsCharacterSkin(part, type)) combined.parts.push_back(part);
            combined.parts.push_back(skinName);
            skeleton->skeleton.SetSkin(std::move(combined));
            skeleton->skeleton.SetSlotsToSetupPose();
        } else {
            UtilSkeleton::ChangeSkin(skeleton, skinName, type, startIdle);
        }
    }
    if (look) look->skin = skinName;
}

void CurrentSkin::Start() {
    if (!skeleton) skeleton = gameObject().GetComponent<vd::SkeletonAnimation>();
    if (!look) look = gameObject().GetComponent<vd::ActorLook>();
    subject_ = gameObject().GetComponent<SubjectSkinChange>();
    ChangeCurrentSkin();
    Listen(characterType == EUnitType::Princess ? EventController::CurrentSkinPrincessChanged
                                                : EventController::CurrentSkinHeroChanged,
           [this] { ChangeCurrentSkin(); });
}

void CurrentSkin::ChangeCurrentSkin() {
    if (characterType == EUnitType::Princess) {
        ChangeCurrentSkin(Data::Get(keys::CurrentSkinPrincess));
        return;
    }
    ChangeCurrentSkin(Data::Get(keys::CurrentSkinHero));
    if (!subject_ || !ResourcesController::Hero) return;
    if (const SkinData* worn = ResourcesController::Hero->GetSkinDataById(Data::Get(keys::CurrentSkinHeroId)))
        subject_->Next(*worn);
}

// A figure in a level the level flow plays is animated by the level; anywhere else (a level shown
// without the flow, say) the new skin starts the figure's idle.
void CurrentSkin::ChangeCurrentSkin(const std::string& skinName) {
    LevelMap* level = LevelMap::Of(*this);
    Dress(skeleton, look, skinName, characterType, !(level && level->Context().played));
}
