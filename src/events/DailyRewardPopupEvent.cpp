#include "events/DailyRewardPopupEvent.h"

#include <algorithm>

#include "common/CountdownBeforeNewDay.h"
#include "common/Util.h"
#include "data/Data.h"
#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "events/EventCountdowns.h"
#include "events/EventPayout.h"
#include "events/EventSeasons.h"
#include "events/EventSkins.h"
#include "events/EventUi.h"
#include "events/PopupEventNoel.h"
#include "events/TGDatas.h"
#include "platform/Clock.h"
#include "platform/LocalizationLabel.h"
#include "ui/CoinTotal.h"
#include "ui/UiFactory.h"

using UiFactory::Button;
using UiFactory::Label;
using UiFactory::Panel;

// ---- one day --------------------------------------------------------------------------------

void DailyRewardEventItem::InitDailyItem(int day, StateClaimDailyEvent stateClaim, const ItemConfigEvent& configEvent,
                                         DayClaim clickcb) {
    _day = day;
    cfg = configEvent;
    click_ = std::move(clickcb);
    // SetCoin and setTextCandy only ever turn these on, so a reused cell has to start from false.
    // The order below matters too: SetSkin comes after SetCoin and has the last word on textHero,
    // and updateUi reads both flags once they are settled.
    haveCoin = haveCandy = false;
    SetDay(day);
    SetCoin(cfg.Coin);
    SetStateItem(stateClaim);
    SetSkin(cfg.SkinId);
    setTextCandy(cfg.CandyXmas);
    updateUi();
}

// Days count from 0 in the code and from 1 on screen: day 0 reads as 1. A label without a
// LocalizationLabel gets plain English text.
void DailyRewardEventItem::SetDay(int day) {
    if (!dayText) return;
    if (auto* l = dayText->gameObject().GetComponent<vd::LocalizationLabel>()) {
        l->SetParameter("VALUE", std::to_string(day + 1));
        l->Refresh();
    } else {
        dayText->text = "Day " + std::to_string(day + 1);
    }
}

// An amount of zero or less hides the icon and the number and returns early, leaving haveCoin as
// InitDailyItem reset it.
void DailyRewardEventItem::SetCoin(int coin) {
    const bool show = coin > 0;
    if (coinIcon) coinIcon->SetActive(show);
    if (coinText) coinText->gameObject().SetActive(show);
    if (!show) return;
    if (textHero) textHero->gameObject().SetActive(false);
    if (coinText) coinText->text = std::to_string(coin);
    haveCoin = true;
}

void DailyRewardEventItem::SetSkin(int skinId) {
    // Both 0 and -1 stand for no skin. An id that EventSkins does not find ends the same way, with
    // the figure and its caption hidden.
    const SkinData* skin = skinId != 0 && skinId != -1 ? EventSkins::At(skinId, false) : nullptr;
    if (textHero) textHero->gameObject().SetActive(skin != nullptr);
    if (hero) {
        hero->sprite = EventUi::FigureSprite(skin, false);
        hero->gameObject().SetActive(skin != nullptr);
    }
}

void DailyRewardEventItem::setTextCandy(int candy) {
    const bool show = candy > 0;
    if (candyIcon) candyIcon->SetActive(show);
    if (textCandy) textCandy->gameObject().SetActive(show);
    if (!show) return;
    if (textCandy) textCandy->text = "+" + std::to_string(candy);
    haveCandy = true;
}

void DailyRewardEventItem::SetStateItem(StateClaimDailyEvent state) {
    _stateClaim = state;
    if (doneIcon) doneIcon->SetActive(false);
    if (bgShadownCover) bgShadownCover->SetActive(false);
    auto show = [](vd::GameObject* o, bool on) {
        if (o) o->SetActive(on);
    };
    switch (state) {
        case StateClaimDailyEvent::CAN_CLAIM:
            show(claimButton, true);
            show(claimPendingButton, false);
            show(claimDisableButton, false);
            if (background) background->sprite = spriteCoinCurrent;
            break;
        case StateClaimDailyEvent::WAITING_CLAIM: {
            // The day after today's gift opens at the next calendar day: it shows the time left.
            const bool next = _day == Data::Get(keys::DailyRewardEventCurrent) && _day > 0;
            show(claimButton, false);
            show(claimPendingButton, next);
            show(claimDisableButton, !next);
            if (background) background->sprite = spriteCoinNotClaimed;
            break;
        }
        case StateClaimDailyEvent::CLAIMED:
            show(doneIcon, true);
            show(bgShadownCover, true);
            show(claimButton, false);
            show(claimPendingButton, false);
            show(claimDisableButton, false);
            if (background) background->sprite = spriteCoinClaimed;
            break;
    }
}

void DailyRewardEventItem::updateUi() {
    if (haveCoin && haveCandy) {
        // Side by side, each with its amount under it and above the claim button.
        if (coinIcon) coinIcon->transform().SetLocalPosition({-50, 16, 0});
        if (candyIcon) candyIcon->transform().SetLocalPosition({50, 16, 0});
    } else if (haveCoin) {
        if (coinIcon) coinIcon->transform().SetLocalPosition({0, 10, 0});
    } else if (candyIcon) {
        candyIcon->transform().SetLocalPosition({0, 10, 0});  // its amount clear of the claim button
    }
}

void DailyRewardEventItem::OnClickClaim() {
    if (_stateClaim != StateClaimDailyEvent::CAN_CLAIM) return;
    // The state changes before the callback runs, so a second tap stops at the check above and
    // cannot claim again.
    SetStateItem(StateClaimDailyEvent::CLAIMED);
    if (click_) click_(_day, cfg, *this);
}

// ---- one week -------------------------------------------------------------------------------

void PanalItemWeek::InitDataWeek(int week, const std::vector<ItemConfigEvent>& weekData, DayClaim clickcb) {
    if (title) {
        if (auto* l = title->gameObject().GetComponent<vd::LocalizationLabel>())
            l->SetParameter("VALUE", std::to_string(week + 1));
    }
    // The next day to claim, counted from 0 over both weeks, since a claim stores its day plus
    // one.
    const int currentDay = Data::Get(keys::DailyRewardEventCurrent);
    bool haveSkinDay = false;
    int cells = 0;
    for (size_t i = 0; i < weekData.size(); ++i) {
        // The number runs on across weeks: entry 2 of week 1 is day 9.
        const int day = 7 * week + static_cast<int>(i);
        const ItemConfigEvent& entry = weekData[i];
        // A skin day takes no small cell. Because cells is counted apart from i, the next small
        // day moves up and leaves no hole in the grid, while its day number still comes from i.
        if (entry.SkinId != 0) {
            haveSkinDay = true;
            continue;
        }
        if (!containerGrid) continue;
        DailyRewardEventItem* cell = nullptr;
        // Children from an earlier fill are taken first, in order; itemDay builds a cell only when
        // they run out.
        if (cells < containerGrid->childCount())
            cell = containerGrid->GetChild(cells)->gameObject().GetComponent<DailyRewardEventItem>();
        else if (itemDay) cell = itemDay(*containerGrid, cells);
        ++cells;
        if (!cell) continue;
        // The cell may have been hidden by the loop at the end of an earlier call.
        cell->gameObject().SetActive(true);
        cell->InitDailyItem(day, Util::GetStateItemDaily(day, currentDay), entry, clickcb);
    }
    if (itemDay7) {
        // The large cell shows entry 6, so the week needs at least seven entries as well as a
        // skin. In week 1 that is day 7 * 1 + 6 = 13.
        const bool big = weekData.size() > 6 && haveSkinDay;
        itemDay7->gameObject().SetActive(big);
        if (big)
            itemDay7->InitDailyItem(7 * week + 6, Util::GetStateItemDaily(7 * week + 6, currentDay), weekData[6],
                                    clickcb);
    }
    // Spare cells are hidden, not destroyed, so a later fill can take them again.
    if (containerGrid)
        for (int i = cells; i < containerGrid->childCount(); ++i)
            containerGrid->GetChild(i)->gameObject().SetActive(false);
}

// ---- the window ----------------------------------------------------------------------------

void DailyRewardPopupEvent::BeforeShow() {
    EventSeasons::Sync();
    const bool inSeason = TGDatas::IsInTG();
    if (endsInLabel) endsInLabel->SetActive(inSeason);
    if (endsInCountdown) endsInCountdown->SetActive(inSeason);
    InitData();
    onClickEvent();
    UpdateTurkeyText();
}

void DailyRewardPopupEvent::UpdateTurkeyText() {
    if (turkeyText) turkeyText->text = std::to_string(Data::Get(keys::TotalTurkeyText));
}

// Without a catalogue or a container the cells stay as they were.
void DailyRewardPopupEvent::InitData() {
    const DailyRewardEventResources* cat = ResourcesController::DailyEventReward;
    if (!cat || !containerGird) return;
    const auto& days = cat->DailyRewards;
    // Each cell gets a copy of this callback. coinTotal is read through the window at the tap, not
    // when the cells are filled.
    auto claim = [this](int day, const ItemConfigEvent& cfg, DailyRewardEventItem& cell) {
        OnClickClaimCallBack(day, cfg, cell, coinTotal);
    };
    // The first week takes up to seven entries and the second everything after them: 14 entries
    // split into days 0 to 6 and 7 to 13.
    for (int w = 0; w < 2; ++w) {
        const size_t from = static_cast<size_t>(7 * w);
        const size_t to = w == 0 ? std::min<size_t>(7, days.size()) : days.size();
        std::vector<ItemConfigEvent> week(days.begin() + static_cast<long>(std::min(from, days.size())),
                                          days.begin() + static_cast<long>(std::max(from, to)));
        PanalItemWeek* panel = nullptr;
        // A week panel is built on the first opening and found again as a child on later ones.
        if (w < containerGird->childCount())
            panel = containerGird->GetChild(w)->gameObject().GetComponent<PanalItemWeek>();
        else if (panalItemWeek) panel = panalItemWeek(*containerGird, w);
        if (panel) panel->InitDataWeek(w, week, claim);
    }
}

// Both tabs stay built; switching only changes which one is active and which button is orange.
void DailyRewardPopupEvent::onClickGift() {
    if (btnGift) btnGift->sprite = "ButtonOrange";
    if (btnEvent) btnEvent->sprite = "ButtonGrey";
    if (tapGift) tapGift->SetActive(true);
    if (tapEvent) tapEvent->SetActive(false);
}

void DailyRewardPopupEvent::onClickEvent() {
    if (btnEvent) btnEvent->sprite = "ButtonOrange";
    if (btnGift) btnGift->sprite = "ButtonGrey";
    if (tapEvent) tapEvent->SetActive(true);
    if (tapGift) tapGift->SetActive(false);
}

void DailyRewardPopupEvent::OnClickClaimCallBack(int day, const ItemConfigEvent& cfg, DailyRewardEventItem& from,
                                                 vd::GameObject* to) {
    from.SetStateItem(StateClaimDailyEvent::CLAIMED);
    Data::Set(keys::DailyRewardEventCurrent, day + 1);
    Data::Set(keys::LastTimeClaimDailyEvent, Data::FormatDateTime(vd::Clock::Now()));
    if (DailyRewardEventItem* next = Cell(day + 1)) next->SetStateItem(StateClaimDailyEvent::WAITING_CLAIM);
    EventController::DailyEventClaim.Raise();
    // A gift already taken in this season (the clock moved back and forth) is not paid twice.
    if (!EventSeasons::Claim(EventKind::Thanksgiving, "day" + std::to_string(day))) return;
    if (cfg.SkinId > 0)
        if (const SkinData* skin = EventSkins::At(cfg.SkinId, false)) skin->SetIsUnlocked(true);
    if (cfg.Coin > 0) {
        if (coinGeneration && to) coinGeneration->SetTo(to);
        EventPayout::Coins(coinGeneration, &from.gameObject(), cfg.Coin);
    }
    if (cfg.CandyXmas >= 1)
        EventPayout::Turkeys(TurkeyGeneration, &from.gameObject(), cfg.CandyXmas, [this](int shown) {
            if (turkeyText) turkeyText->text = std::to_string(shown);
        });
}

// Hidden cells have to be passed over because they keep an old day: a large cell never filled
// still has _day 0 and would match day 0. While the gift tab is open the whole calendar is
// inactive, so the answer is null for every day.
DailyRewardEventItem* DailyRewardPopupEvent::Cell(int day) const {
    if (!containerGird) return nullptr;
    for (DailyRewardEventItem* cell : containerGird->gameObject().GetComponentsInChildren<DailyRewardEventItem>())
        if (cell->_day == day && cell->gameObject().activeInHierarchy()) return cell;
    return nullptr;
}

// ---- building ------------------------------------------------------------------------------

namespace {

// A day cell drawn at 200 x `height` and shown at `scale`, so that its inner layout keeps the
// calendar's design positions.
DailyRewardEventItem* MakeCell(vd::Transform& parent, const std::string& name, vd::Vec2 at, float height, float scale) {
    vd::Image* bg = Panel(parent, name, at, {200, height}, "DayCellLocked");
    bg->transform().SetLocalScale({scale, scale, 1});
    auto* cell = bg->gameObject().AddComponent<DailyRewardEventItem>();
    vd::Transform& c = bg->transform();
    cell->background = bg;
    cell->dayText = Label(c, "Day", {0, height / 2 - 30}, {190, 48}, 36, "Event_txtDay");
    cell->hero = Panel(c, "Hero", {0, 20}, {150, height - 120}, "");
    cell->hero->preserveAspect = true;
    cell->textHero = Label(c, "TextHero", {0, -height / 2 + 90}, {198, 46}, 42, "Event_txtNewHero");
    cell->coinIcon = &Panel(c, "Coin", {0, 10}, {80, 80}, "IconCoin")->gameObject();
    cell->coinText = EventUi::Number(cell->coinIcon->transform(), "Value", {0, -46}, {170, 44}, 36);
    cell->candyIcon = &Panel(c, "Candy", {0, 0}, {84, 84}, "Turkey")->gameObject();
    cell->textCandy = EventUi::Number(cell->candyIcon->transform(), "Value", {0, -46}, {130, 44}, 36);
    cell->bgShadownCover = &Panel(c, "Shadow", {0, 0}, {200, height}, "", {0, 0, 0, 0.45f})->gameObject();
    // A claimed day's check mark takes the claim button's place, leaving its amounts readable.
    cell->doneIcon = &Label(c, "Done", {0, -height / 2 + 28}, {120, 48}, 42, {}, "\u2714")->gameObject();
    ButtonCustom* claim = Button(c, "Claim", {0, -height / 2 + 34}, {194, 60}, "ButtonGreen", "Event_txtClaim",
                                 [cell] { cell->OnClickClaim(); });
    // The cell is shown small: its caption is drawn larger than a full-size button's to stay readable.
    for (vd::Transform* child : claim->transform().children())
        if (auto* caption = child->gameObject().GetComponent<vd::Text>()) caption->fontSize = 42;
    cell->claimButton = &claim->gameObject();
    cell->claimDisableButton = &Panel(c, "Waiting", {0, -height / 2 + 34}, {180, 60}, "ButtonGrey")->gameObject();
    Panel(cell->claimDisableButton->transform(), "Lock", {0, 0}, {36, 42}, "Lock");
    vd::Image* pending = Panel(c, "Pending", {0, -height / 2 + 34}, {194, 60}, "ButtonOrange");
    vd::Text* time = Label(pending->transform(), "Time", {0, 0}, {190, 56}, 30, "Event_txtNextGiftIn");
    time->gameObject().AddComponent<CountdownBeforeNewDay>();
    cell->claimPendingButton = &pending->gameObject();
    pending->gameObject().SetActive(false);
    cell->SetStateItem(StateClaimDailyEvent::WAITING_CLAIM);
    return cell;
}

// Makes an empty week; its small cells come later, when InitDataWeek calls itemDay.
PanalItemWeek* MakeWeek(vd::Transform& grid, int week) {
    vd::GameObject* o = vd::GameObject::Create("Week" + std::to_string(week + 1), &grid);
    o->transform().SetLocalPosition({0, week == 0 ? 130.f : -155.f, 0});
    o->AddComponent<vd::RectTransform>()->sizeDelta = {480, 280};
    auto* panel = o->AddComponent<PanalItemWeek>();
    panel->title = Label(o->transform(), "Title", {-60, 112}, {300, 36}, 24, "Event_txtWeek");
    vd::GameObject* cells = vd::GameObject::Create("Grid", &o->transform());
    cells->AddComponent<vd::RectTransform>()->sizeDelta = {330, 260};
    panel->containerGrid = &cells->transform();
    // Three cells to a row: index 4 is column 1, row 1, at x = -170 + 100 = -70 and y = 40 - 125 =
    // -85. At scale 0.48 a 200 x 250 cell covers 96 x 120, which leaves narrow gaps in the 100 x
    // 125 steps.
    panel->itemDay = [](vd::Transform& g, int index) {
        const float x = -170.f + 100.f * static_cast<float>(index % 3);
        const float y = 40.f - 125.f * static_cast<float>(index / 3);
        return MakeCell(g, "Day" + std::to_string(index), {x, y}, 250, 0.48f);
    };
    // Hangs beside the grid and not in it, so InitDataWeek neither reuses it as a small cell nor
    // hides it as a spare one.
    panel->itemDay7 = MakeCell(o->transform(), "Day7", {165, -12}, 520, 0.48f);
    return panel;
}

// Builds the gift tab and leaves it in popup.tapGift, which Build needs straight afterwards.
void MakeCollectPanel(vd::Transform& parent, DailyRewardPopupEvent& popup) {
    vd::GameObject* tab = vd::GameObject::Create("TabGift", &parent);
    tab->AddComponent<vd::RectTransform>()->sizeDelta = {480, 600};
    auto* panel = tab->AddComponent<PopupEventNoel>();
    // At least four rows are made, even when the catalogue is absent or lists fewer.
    const size_t count =
        ResourcesController::DailyEventReward ? ResourcesController::DailyEventReward->EventCollectRewards.size() : 4;
    for (size_t i = 0; i < std::max<size_t>(count, 4); ++i) {
        // Rows go down in steps of 118: row 0 at 190, row 3 at 190 - 354 = -164.
        const float y = 190 - 118.f * static_cast<float>(i);
        vd::Image* plate = Panel(tab->transform(), "Item" + std::to_string(i), {0, y}, {450, 108}, "CounterBg");
        auto* item = plate->gameObject().AddComponent<ItemEventNoel>();
        vd::Transform& r = plate->transform();
        item->hero = Panel(r, "Hero", {-170, 0}, {86, 104}, "");
        item->hero->preserveAspect = true;
        item->nameText = Label(r, "Name", {-32, 24}, {180, 36}, 19, {});
        item->sockIcon = &Panel(r, "SockIcon", {-70, -24}, {40, 40}, "Turkey")->gameObject();
        item->textSock = EventUi::Number(r, "Sock", {-10, -24}, {90, 40}, 28);
        item->controls = EventUi::Claims(r, {152, 0}, [item] { item->OnClickClaim(); }, true, {-170, -28});
        panel->ListItem.push_back(item);
    }
    ButtonCustom* rank = Button(tab->transform(), "Ranking", {0, -262}, {260, 76}, "ButtonBlue", "Event_txtRanking",
                                [panel] { panel->ShowTGRankPopup(); });
    panel->noti = EventUi::Badge(rank->transform(), {120, 30});
    popup.tapGift = tab;
}

CoinGeneration* Flight(vd::Transform& root, const char* name, vd::GameObject* to, const char* sprite) {
    vd::GameObject* flight = vd::GameObject::Create(name, &root);
    auto* coins = flight->AddComponent<CoinGeneration>();
    coins->overlay =
        &Panel(flight->transform(), "Overlay", {0, 0}, vd::Canvas::referenceResolution, "", {0, 0, 0, 0.01f})
             ->gameObject();
    coins->overlay->SetActive(false);
    // The pointer is copied here, so the target must exist before Flight is called.
    coins->to = to;
    coins->numberCoin = 10;
    coins->nearRadius = 60;
    // The template is kept and called after this function returns, so it captures its own copy of
    // the sprite name.
    const std::string art = sprite;
    coins->coinTemplate = [art](vd::Transform& parent) {
        return &Panel(parent, "Flying", {0, 0}, {48, 48}, art)->gameObject();
    };
    return coins;
}

}  // namespace

Popup* DailyRewardPopupEvent::Build(vd::Transform& parent) {
    vd::GameObject* root = vd::GameObject::Create("DailyRewardPopupEvent", &parent);
    auto* popup = root->AddComponent<DailyRewardPopupEvent>();
    vd::Transform& c = EventUi::Frame(*root, *popup, "Event_txtCalendar", {520, 760});
    popup->container = &c;
    // The two tabs.
    ButtonCustom* ev = Button(c, "BtnEvent", {-110, 275}, {200, 64}, "ButtonOrange", "Event_txtTabCalendar",
                              [popup] { popup->onClickEvent(); });
    ButtonCustom* gift = Button(c, "BtnGift", {110, 275}, {200, 64}, "ButtonGrey", "Event_txtTabRewards",
                                [popup] { popup->onClickGift(); });
    popup->btnEvent = ev->gameObject().GetComponent<vd::Image>();
    popup->btnGift = gift->gameObject().GetComponent<vd::Image>();
    vd::GameObject* tabEvent = vd::GameObject::Create("TabEvent", &c);
    tabEvent->transform().SetLocalPosition({0, -22, 0});
    tabEvent->AddComponent<vd::RectTransform>()->sizeDelta = {480, 600};
    popup->tapEvent = tabEvent;
    popup->containerGird = &tabEvent->transform();
    popup->panalItemWeek = MakeWeek;
    MakeCollectPanel(c, *popup);
    popup->tapGift->transform().SetLocalPosition({0, -30, 0});
    // The season's countdown along the bottom, on a strip the frame grows downwards for it (its
    // top, the title and the close button stay where every window has them).
    constexpr float kStrip = 44;
    if (vd::Transform* frame = c.Find("Frame")) {
        frame->SetLocalPosition({0, -kStrip / 2, 0});
        if (auto* r = frame->gameObject().GetComponent<vd::RectTransform>()) r->sizeDelta = {520, 760 + kStrip};
    }
    popup->endsInLabel = &Label(c, "EndsIn", {-60, -362}, {240, 36}, 22, "Event_txtEndsIn")->gameObject();
    vd::Text* countdown = EventUi::Number(c, "Countdown", {100, -362}, {160, 36}, 26);
    countdown->gameObject().AddComponent<TGCountdown>()->text = countdown;
    popup->endsInCountdown = &countdown->gameObject();
    // The counters the gifts fly into, above the window.
    vd::Image* coins = Panel(root->transform(), "CoinTotal", {-140, 448}, {200, 60}, "CounterBgSolid");
    vd::Image* coinIcon = Panel(coins->transform(), "Icon", {-70, 0}, {52, 52}, "IconCoin");
    coins->gameObject().AddComponent<CoinTotal>()->text =
        EventUi::Number(coins->transform(), "Value", {25, 0}, {140, 52}, 32);
    vd::Image* turkeys = Panel(root->transform(), "TurkeyTotal", {140, 448}, {200, 60}, "CounterBgSolid");
    vd::Image* turkeyIcon = Panel(turkeys->transform(), "Icon", {-70, 0}, {56, 56}, "Turkey");
    popup->turkeyText = EventUi::Number(turkeys->transform(), "Value", {25, 0}, {140, 52}, 32);
    popup->coinTotal = &coinIcon->gameObject();
    popup->totalSock = &turkeyIcon->gameObject();
    popup->coinGeneration = Flight(root->transform(), "CoinGeneration", popup->coinTotal, "IconCoin");
    popup->TurkeyGeneration = Flight(root->transform(), "TurkeyGeneration", popup->totalSock, "Turkey");
    return popup;
}
