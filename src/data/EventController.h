// The game's one notification hub: fifteen slots, each a list of handlers that
// data setters, claim buttons and spins raise and that counters, badges and a
// few screens listen to. Callers attach, detach, replace and raise on the slot
// itself, for example
//     EventController::CoinTotalChanged.Attach(this, &CoinTotal::OnCoinChanged);
//     EventController::CastleBuilded.Raise(index);
// The slots live for the whole run and start empty.
#pragma once

#include "data/EventSlot.h"

class EventController {
public:
    EventController() = delete;

    static inline EventSlot<> CoinTotalChanged;
    static inline EventSlot<> CurrentSkinHeroChanged;
    static inline EventSlot<> CurrentSkinPrincessChanged;
    // The argument is the index of the castle that was built or upgraded.
    static inline EventSlot<int> CastleBuilded;
    static inline EventSlot<> CastleReseted;
    static inline EventSlot<> SkinPopupReseted;
    static inline EventSlot<> CurrentLevelChanged;
    static inline EventSlot<> AdsRewardLoaded;
    static inline EventSlot<> AdsRewardRequested;
    static inline EventSlot<> LoginLeaderBoard;
    static inline EventSlot<> MedalTotalChanged;
    static inline EventSlot<> TurkeyTotalChanged;
    static inline EventSlot<> TurkeyTotalTextChanged;
    static inline EventSlot<> LuckySpinChanged;
    static inline EventSlot<> DailyEventClaim;

    // Empties every slot (tests only: the game never clears the hub).
    static void ClearAll();
};
