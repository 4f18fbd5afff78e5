// The event skins the event windows reward, looked up in the skin catalogues:
// the Thanksgiving skin of each reward kind and the Rescue Party skin of each
// row. A kind the catalogues do not have gives null; the windows then show
// that row as unavailable.
#pragma once

#include "data/SkinResources.h"

class EventSkins {
public:
    EventSkins() = delete;

    // The Thanksgiving reward skin of `type`: the hero skin for Hero, the princess skin for
    // Top100; null for Gold (a coin reward) and when the catalogues have none.
    static const SkinData* TG(TGType type);
    // The Rescue Party skin of `type` (princess skins for Princess and Top100, else hero skins).
    static const SkinData* RescueParty(RescuePartyType type);
    // Whether a Rescue Party row of `type` dresses the princess.
    static bool IsPrincess(RescuePartyType type) {
        return type == RescuePartyType::Princess || type == RescuePartyType::Top100;
    }
    // The skin of a catalogue index (hero or princess), or null when there is none.
    static const SkinData* At(int index, bool princess);
};
