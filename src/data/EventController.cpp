#include "data/EventController.h"

void EventController::ClearAll() {
    CoinTotalChanged.Clear();
    CurrentSkinHeroChanged.Clear();
    CurrentSkinPrincessChanged.Clear();
    CastleBuilded.Clear();
    CastleReseted.Clear();
    SkinPopupReseted.Clear();
    CurrentLevelChanged.Clear();
    AdsRewardLoaded.Clear();
    AdsRewardRequested.Clear();
    LoginLeaderBoard.Clear();
    MedalTotalChanged.Clear();
    TurkeyTotalChanged.Clear();
    TurkeyTotalTextChanged.Clear();
    LuckySpinChanged.Clear();
    DailyEventClaim.Clear();
}
