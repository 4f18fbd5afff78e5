/*
 * Detaches the listeners of the hub signal by signal. The signals are named one by one here, so
 * one added to the header needs its own line or its listeners outlive ClearAll.
 */
#include "data/EventController.h"

void EventController::ClearAll() {
    CoinTotalChanged.DisconnectAll();
    CurrentSkinHeroChanged.DisconnectAll();
    CurrentSkinPrincessChanged.DisconnectAll();
    CastleBuilded.DisconnectAll();
    CastleReseted.DisconnectAll();
    SkinPopupReseted.DisconnectAll();
    CurrentLevelChanged.DisconnectAll();
    AdsRewardLoaded.DisconnectAll();
    AdsRewardRequested.DisconnectAll();
    LoginLeaderBoard.DisconnectAll();
    MedalTotalChanged.DisconnectAll();
    TurkeyTotalChanged.DisconnectAll();
    TurkeyTotalTextChanged.DisconnectAll();
    LuckySpinChanged.DisconnectAll();
    DailyEventClaim.DisconnectAll();
}
