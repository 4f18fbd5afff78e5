#include "events/TGPopup.h"

#include <string>

#include "data/Data.h"
#include "events/EventCountdowns.h"
#include "events/EventPayout.h"
#include "events/EventRankings.h"
#include "events/EventSeasons.h"
#include "events/EventSkins.h"
#include "events/TGDatas.h"
#include "platform/LocalizationLabel.h"
#include "ui/CoinTotal.h"
#include "ui/PopupController.h"
#include "ui/UiFactory.h"

using UiFactory::Button;
using UiFactory::Label;
using UiFactory::Panel;

namespace {
// These ids name the rewards in the season's record. Reset looks up gold and top100 by the same
// literals, so a change here has to be made there too.
const char* ClaimId(TGType type) {
    switch (type) {
        case TGType::Gold: return "gold";
        case TGType::Hero: return "hero";
        case TGType::Top100: return "top100";
    }
    return "gold";
}

// Accepts a null label and reuses the component it finds, since Init calls it again on every show.
void SetTerm(vd::Text* label, const std::string& term, const std::string& value = {}) {
    if (!label) return;
    auto* l = label->gameObject().GetComponent<vd::LocalizationLabel>();
    if (!l) l = label->gameObject().AddComponent<vd::LocalizationLabel>();
    l->SetTerm(term);
    l->SetParameter("VALUE", value);
    l->Refresh();
}
}  // namespace

void TGItem::Init(const SkinData* skin, TGPopup* popup) {
    data = skin;
    tgPopup = popup;
    if (picture) {
        if (Type == TGType::Gold) picture->sprite = "IconCoin";
        else picture->sprite = EventUi::FigureSprite(skin, Type == TGType::Top100);
        picture->gameObject().SetActive(!picture->sprite.empty());
    }
    // Tested before the null skin, so the gold row is not reported as unavailable for having none.
    if (Type == TGType::Gold) {
        // Display text only; the payout uses kGoldCoins, so the two have to be changed together.
        SetTerm(nameText, "Event_txtCoins", "10,000");
        SetTerm(targetText, "Event_txtTurkeyTarget", std::to_string(kGoldTarget));
    } else if (!skin) {
        SetTerm(nameText, "Event_txtUnavailable");
        SetTerm(targetText, "Event_txtUnavailable");
    } else if (Type == TGType::Hero) {
        SetTerm(nameText, "Event_txtSkinName", skin->Name);
        SetTerm(targetText, "Event_txtTurkeyTarget", std::to_string(skin->NumberTurkeyTarget));
    } else {
        SetTerm(nameText, "Event_txtSkinName", skin->Name);
        // Likewise only wording: the coins added on a claim come from kTop100Coins.
        SetTerm(targetText, "Event_txtTop100Coins", "20,000");
    }
}

// Redraws one reward's controls. Gold and the hero skin compare the turkey total with a target,
// where equal is enough; the top-100 reward ignores the total.
void TGItem::Reset() {
    const int t = Data::Get(keys::TotalTurkey);
    if (Type == TGType::Gold) {
        const bool c =
            Data::Get(keys::IsClaimedGoldEventThanksGiving) || EventSeasons::IsClaimed(EventKind::Thanksgiving, "gold");
        // Either the stored flag or the season's record makes c true. One turkey short of the
        // target shows the locked state, the exact target shows the claim button, and a claimed
        // reward shows done whatever the total.
        controls.Show(t >= kGoldTarget && !c, t < kGoldTarget && !c, c, t < kGoldTarget && !c);
        return;
    }
    if (!data) {  // the catalogues have no skin for this reward
        controls.Show(false, true, false, true);
        return;
    }
    const bool u = data->IsUnlocked();
    if (Type == TGType::Hero) {
        const int n = data->NumberTurkeyTarget;
        controls.Show(t >= n && !u, t < n && !u, u, t < n && !u);
        return;
    }
    // Shown as locked at first, because a place in the ranking is reported later through the
    // callback, if at all.
    controls.Show(false, true, false, true);
    if (u || EventSeasons::IsClaimed(EventKind::Thanksgiving, "top100")) {
        controls.Show(false, false, true, false);
        return;
    }
    if (TGDatas::IsAfter5Days())
        EventRankings::CheckTop100Thanksgiving([this] { controls.Show(true, false, false, false); });
}

void TGItem::OnClickClaim() {
    if (!CanClaim()) return;
    controls.Show(false, false, true, false);  // no second press while the reward is paid
    // Gold passes without data; the other two rewards need the skin for everything that follows.
    if (Type != TGType::Gold && !data) return;
    // Recording comes before paying. A refused claim only redraws the rows, with no coins or skin
    // given.
    if (!EventSeasons::Claim(EventKind::Thanksgiving, ClaimId(Type))) {
        if (tgPopup) tgPopup->Reset();
        return;
    }
    if (Type == TGType::Gold) {
        // Set before the coins start to fly, so a Reset during the flight already finds the reward
        // claimed.
        Data::Set(keys::IsClaimedGoldEventThanksGiving, true);
        // The rows are redrawn when the payout calls back, not here. Without a popup there is no
        // generator to pass, and null goes in its place.
        EventPayout::Coins(tgPopup ? tgPopup->coinGeneration : nullptr, controls.claim, kGoldCoins, [this] {
            if (tgPopup) tgPopup->Reset();
        });
        return;
    }
    if (Type == TGType::Hero) {
        Data::Set(keys::CurrentSkinHeroId, data->Id);  // the id first: the skins screen knows the worn entry by it
        Data::Set(keys::CurrentSkinHero, data->SkinName);
    } else {
        Data::Set(keys::CurrentSkinPrincess, data->SkinName);
        // These coins go straight into the stored total, without the flight the gold reward uses.
        Data::Set(keys::CoinTotal, Data::Get(keys::CoinTotal) + kTop100Coins);
    }
    // Unlocked before the redraw, because Reset reads this flag to show the row as done.
    data->SetIsUnlocked(true);
    if (tgPopup) tgPopup->Reset();
}

void TGPopup::AfterInstantiate() {
    for (TGItem* row : tgItems) row->Init(EventSkins::TG(row->Type), this);
}

// Binding comes before Reset, which would otherwise judge rows by the skins of the previous show.
void TGPopup::BeforeShow() {
    EventSeasons::Sync();
    AfterInstantiate();  // the catalogues may have been reloaded since the window was made
    Reset();
    CheckNoti();
}

void TGPopup::Reset() {
    for (TGItem* row : tgItems) row->Reset();
    // The committed total is shown, the same value the rows compare with their targets.
    if (turkeyText) turkeyText->text = std::to_string(Data::Get(keys::TotalTurkey));
}

void TGPopup::CheckNoti() {
    if (noti) noti->SetActive(!Data::Get(keys::ClickedTop100Button));
}

// The key is stored before CheckNoti reads it, so the badge goes out on this press.
void TGPopup::ShowTGRankPopup() {
    Data::Set(keys::ClickedTop100Button, true);
    CheckNoti();
    EventRankings::OpenThanksgiving();
}

TGItem* TGPopup::Row(TGType type) const {
    for (TGItem* row : tgItems)
        if (row->Type == type) return row;
    return nullptr;
}

Popup* TGPopup::Build(vd::Transform& parent) {
    vd::GameObject* root = vd::GameObject::Create("TGPopup", &parent);
    auto* popup = root->AddComponent<TGPopup>();
    vd::Transform& c = EventUi::Frame(*root, *popup, "Event_txtThanksgiving", {500, 760});
    popup->container = &c;
    // The season's countdown and the committed turkeys.
    Label(c, "EndsIn", {-60, 290}, {240, 40}, 24, "Event_txtEndsIn");
    vd::Text* countdown = EventUi::Number(c, "Countdown", {100, 290}, {160, 40}, 28);
    countdown->gameObject().AddComponent<TGCountdown>()->text = countdown;
    Panel(c, "TurkeyPlate", {0, 232}, {260, 64}, "CounterBg");
    Panel(c, "TurkeyIcon", {-90, 232}, {60, 60}, "Turkey");
    popup->turkeyText = EventUi::Number(c, "TurkeyTotal", {20, 232}, {160, 56}, 40);
    const TGType types[] = {TGType::Gold, TGType::Hero, TGType::Top100};
    for (int i = 0; i < 3; ++i) {
        const float y = 112 - i * 148.f;
        vd::Image* plate = Panel(c, std::string("Row") + std::to_string(i), {0, y}, {450, 136}, "CounterBg");
        vd::GameObject* rowObject = &plate->gameObject();
        auto* row = rowObject->AddComponent<TGItem>();
        row->Type = types[i];
        vd::Transform& r = rowObject->transform();
        row->picture = Panel(r, "Picture", {-165, 0}, {100, 120}, "");
        row->picture->preserveAspect = true;
        row->nameText = Label(r, "Name", {-28, 28}, {190, 40}, 20, {});
        row->targetText = Label(r, "Target", {-13, -24}, {250, 36}, 21, {});
        row->controls = EventUi::Claims(r, {152, 0}, [row] { row->OnClickClaim(); }, true, {-165, -30});
        popup->tgItems.push_back(row);
    }
    ButtonCustom* rank = Button(c, "Ranking", {0, -322}, {260, 76}, "ButtonBlue", "Event_txtRanking",
                                [popup] { popup->ShowTGRankPopup(); });
    popup->noti = EventUi::Badge(rank->transform(), {120, 32});
    // Coins of the gold reward fly into the counter at the top left.
    vd::Image* counter = Panel(*&root->transform(), "CoinTotal", {-150, 448}, {200, 64}, "CounterBgSolid");
    vd::Image* icon = Panel(counter->transform(), "Icon", {-70, 0}, {56, 56}, "IconCoin");
    counter->gameObject().AddComponent<CoinTotal>()->text =
        EventUi::Number(counter->transform(), "Value", {25, 0}, {140, 56}, 34);
    vd::GameObject* flight = vd::GameObject::Create("CoinGeneration", &root->transform());
    auto* coins = flight->AddComponent<CoinGeneration>();
    coins->overlay =
        &Panel(flight->transform(), "Overlay", {0, 0}, vd::Canvas::referenceResolution, "", {0, 0, 0, 0.01f})
             ->gameObject();
    coins->overlay->SetActive(false);
    coins->to = &icon->gameObject();
    coins->numberCoin = 12;
    coins->nearRadius = 80;
    popup->coinGeneration = coins;
    return popup;
}

// Only presents the hero skin: its button closes the window and grants nothing. The figure is
// looked up once, at build time, with false for the hero form.
Popup* TGReceiveSkinPopup::Build(vd::Transform& parent) {
    vd::GameObject* root = vd::GameObject::Create("TGReceiveSkinPopup", &parent);
    auto* popup = root->AddComponent<TGReceiveSkinPopup>();
    vd::Transform& c = EventUi::Frame(*root, *popup, "Event_txtNewSkin", {440, 480});
    popup->container = &c;
    vd::Image* figure =
        Panel(c, "Figure", {0, 30}, {160, 200}, EventUi::FigureSprite(EventSkins::TG(TGType::Hero), false));
    figure->preserveAspect = true;
    Button(c, "Ok", {0, -160}, {220, 80}, "ButtonGreen", "Event_txtOk", [popup] { popup->Close(); });
    return popup;
}
