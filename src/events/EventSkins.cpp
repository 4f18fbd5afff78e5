#include "events/EventSkins.h"

#include "data/ResourcesController.h"

namespace {
const SkinData* First(const SkinResources* skins, auto match) {
    if (skins)
        for (const SkinData& s : skins->SkinDatas)
            if (match(s)) return &s;
    return nullptr;
}
}  // namespace

const SkinData* EventSkins::TG(TGType type) {
    // Every skin carries a TGType (Gold unless it says otherwise), so only the event's own skins
    // are matched: the Thanksgiving hero skin and the top-100 princess skin.
    if (type == TGType::Hero)
        return First(ResourcesController::Hero, [](const SkinData& s) { return s.TGType == TGType::Hero; });
    if (type == TGType::Top100)
        return First(ResourcesController::Princess, [](const SkinData& s) { return s.TGType == TGType::Top100; });
    return nullptr;
}

const SkinData* EventSkins::RescueParty(RescuePartyType type) {
    if (type == RescuePartyType::None) return nullptr;
    const SkinResources* skins = IsPrincess(type) ? ResourcesController::Princess : ResourcesController::Hero;
    return First(skins, [type](const SkinData& s) { return s.RescuePartyType == type; });
}

const SkinData* EventSkins::At(int index, bool princess) {
    const SkinResources* skins = princess ? ResourcesController::Princess : ResourcesController::Hero;
    if (!skins || index < 0 || index >= static_cast<int>(skins->SkinDatas.size())) return nullptr;
    return &skins->SkinDatas[static_cast<size_t>(index)];
}
