// The event calendar window, with two tabs. The event tab is a calendar of
// daily gifts in two weeks (PanalItemWeek, one DailyRewardEventItem per day;
// a week's skin day is the large seventh cell): one gift a day may be claimed,
// in order, each on a later calendar day than the one before; gifts are coins,
// event turkeys (flown into the turkey counter and committed at once) or a hero
// skin. The gift tab is the row of collect rewards (PopupEventNoel). The
// window always opens on the event tab, and is not rebuilt after a claim.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/StateClaimDailyEvent.h"
#include "data/DailyRewardEventResources.h"
#include "platform/Graphics.h"
#include "platform/Text.h"
#include "ui/CoinGeneration.h"
#include "ui/Popup.h"

class DailyRewardEventItem;

using DayClaim = std::function<void(int day, const ItemConfigEvent& cfg, DailyRewardEventItem& cell)>;

class DailyRewardEventItem : public vd::Component {
public:
    vd::Text* dayText = nullptr;
    vd::Text* coinText = nullptr;
    vd::Text* textHero = nullptr;
    vd::Text* textCandy = nullptr;
    vd::GameObject* coinIcon = nullptr;
    vd::GameObject* candyIcon = nullptr;
    vd::GameObject* doneIcon = nullptr;
    vd::Image* hero = nullptr;  // the skin's figure
    vd::GameObject* claimButton = nullptr;
    vd::GameObject* claimPendingButton = nullptr;
    vd::GameObject* claimDisableButton = nullptr;
    vd::Image* background = nullptr;
    std::string spriteCoinClaimed = "DayCellClaimed", spriteCoinCurrent = "DayCellCurrent",
                spriteCoinNotClaimed = "DayCellLocked";
    vd::GameObject* bgShadownCover = nullptr;

    int _day = 0;
    ItemConfigEvent cfg;
    bool haveCoin = false, haveCandy = false;
    StateClaimDailyEvent _stateClaim = StateClaimDailyEvent::WAITING_CLAIM;

    void InitDailyItem(int day, StateClaimDailyEvent stateClaim, const ItemConfigEvent& configEvent, DayClaim clickcb);
    void SetDay(int day);
    void SetCoin(int coin);
    void SetSkin(int skinId);
    void setTextCandy(int candy);
    void SetStateItem(StateClaimDailyEvent state);
    void updateUi();
    void OnClickClaim();

private:
    DayClaim click_;
};

class PanalItemWeek : public vd::Component {
public:
    vd::Transform* containerGrid = nullptr;
    DailyRewardEventItem* itemDay7 = nullptr;
    // Builds one small day cell under the grid (the week's template of a cell).
    std::function<DailyRewardEventItem*(vd::Transform& grid, int index)> itemDay;
    vd::Text* title = nullptr;

    void InitDataWeek(int week, const std::vector<ItemConfigEvent>& weekData, DayClaim clickcb);
};

class DailyRewardPopupEvent : public Popup {
public:
    std::function<PanalItemWeek*(vd::Transform& grid, int week)> panalItemWeek;
    vd::Transform* containerGird = nullptr;
    CoinGeneration* coinGeneration = nullptr;
    CoinGeneration* TurkeyGeneration = nullptr;
    vd::GameObject* coinTotal = nullptr;
    vd::GameObject* totalSock = nullptr;
    vd::Text* turkeyText = nullptr;
    // "Ends in" and the season's countdown: shown only while the Thanksgiving season runs, since
    // out of season there is nothing ending (the calendar itself stays open all year).
    vd::GameObject* endsInLabel = nullptr;
    vd::GameObject* endsInCountdown = nullptr;
    vd::GameObject* tapGift = nullptr;
    vd::GameObject* tapEvent = nullptr;
    vd::Image* btnGift = nullptr;
    vd::Image* btnEvent = nullptr;

    void BeforeShow() override;
    void InitData();
    void onClickGift();
    void onClickEvent();
    void OnClickClaimCallBack(int day, const ItemConfigEvent& cfg, DailyRewardEventItem& from, vd::GameObject* to);
    // The cell of a day, or null.
    DailyRewardEventItem* Cell(int day) const;

    static Popup* Build(vd::Transform& parent);

private:
    void UpdateTurkeyText();
};
