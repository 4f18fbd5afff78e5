// The game's one notification hub: fifteen signals that data setters, claim
// buttons and spins raise and that counters, badges and a few screens listen
// to. A component listens for as long as it lives; anything else keeps the
// Connection it is given, for example
//     Listen(EventController::CoinTotalChanged, [this] { UpdateCoinText(); });
//     EventController::CastleBuilded.Raise(index);
// The signals live for the whole run and start with no listeners.
#pragma once

#include "platform/Signal.h"

class EventController {
public:
    EventController() = delete;

    static inline vd::Signal<> CoinTotalChanged;
    static inline vd::Signal<> CurrentSkinHeroChanged;
    static inline vd::Signal<> CurrentSkinPrincessChanged;
    // The argument is the index of the castle that was built or upgraded.
    static inline vd::Signal<int> CastleBuilded;
    static inline vd::Signal<> CastleReseted;
    static inline vd::Signal<> SkinPopupReseted;
    static inline vd::Signal<> CurrentLevelChanged;
    static inline vd::Signal<> AdsRewardLoaded;
    static inline vd::Signal<> AdsRewardRequested;
    static inline vd::Signal<> LoginLeaderBoard;
    static inline vd::Signal<> MedalTotalChanged;
    static inline vd::Signal<> TurkeyTotalChanged;
    static inline vd::Signal<> TurkeyTotalTextChanged;
    static inline vd::Signal<> LuckySpinChanged;
    static inline vd::Signal<> DailyEventClaim;

    // Disconnects every listener (tests only: the game never clears the hub).
    static void ClearAll();
};
