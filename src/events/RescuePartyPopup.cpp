#include "events/RescuePartyPopup.h"

#include <string>

#include "data/Data.h"
#include "data/EventController.h"
#include "events/EventCountdowns.h"
#include "events/EventRankings.h"
#include "events/EventSeasons.h"
#include "events/EventSkins.h"
#include "platform/LocalizationLabel.h"
#include "ui/UiFactory.h"

using UiFactory::Button;
using UiFactory::Label;
using UiFactory::Panel;

// Binds the row to its skin and may be called again with another one. Type has to be set first,
// because it chooses the figure and the wording; a null skin is accepted and gives the unavailable
// text.
void RescuePartyItem::Init(const SkinData* skin, RescuePartyPopup* popup) {
    data = skin;
    rescuePartyPopup = popup;
    if (picture) {
        picture->sprite = EventUi::FigureSprite(skin, EventSkins::IsPrincess(Type));
        picture->gameObject().SetActive(!picture->sprite.empty());
    }
    if (nameText) {
        auto* l = nameText->gameObject().GetComponent<vd::LocalizationLabel>();
        // Init runs on every show, so an existing label component is reused instead of adding
        // another to the same object.
        if (!l) l = nameText->gameObject().AddComponent<vd::LocalizationLabel>();
        l->SetTerm(!skin                             ? "Event_txtUnavailable"
                   : Type == RescuePartyType::Top100 ? "Event_txtTop100Skin"
                                                     : "Event_txtSkinName");
        l->SetParameter("VALUE", skin ? skin->Name : "");
        l->Refresh();
    }
}

void RescuePartyItem::Reset() {
    if (!data) {  // the catalogues have no skin for this row
        if (progress) progress->fillAmount = 0;
        if (text) text->text = "-";
        controls.Show(false, true, false, false);
        return;
    }
    const int m = Data::Get(keys::TotalGoldMedal);
    const int n = data->NumberMedalTarget;
    const bool u = data->IsUnlocked();
    // A target of zero or less counts as reached, which also keeps the division away from zero.
    if (progress) progress->fillAmount = u ? 1.f : (n > 0 ? static_cast<float>(m) / static_cast<float>(n) : 1.f);
    if (text) text->text = std::to_string(u ? n : m) + "/" + std::to_string(n);
    if (Type == RescuePartyType::Top100) {
        // No medal target: the ranking decides, so the row shows no progress bar.
        if (progress) progress->transform().parent()->gameObject().SetActive(false);
        // The locked state comes first because the ranking answers through a callback; the claim
        // button appears only if that callback runs.
        controls.Show(false, true, false, false);
        if (u || EventSeasons::IsClaimed(EventKind::RescueParty, data->Id)) {
            controls.Show(false, false, true, false);
            return;
        }
        // The ranking is not asked before this season test passes, nor for a skin already unlocked
        // or claimed, since that case has returned above.
        if (EventSeasons::IsRescuePartyAfter5Days())
            EventRankings::CheckTop100RescueParty([this] { controls.Show(true, false, false, false); });
        return;
    }
    // Exactly one of the first three states is true: claimable, short of the target, or owned.
    controls.Show(m >= n && !u, m < n && !u, u, false);
}

// Works only while the claim button is showing. Hiding it at once makes CanClaim false, so a
// second press stops at the first test.
void RescuePartyItem::OnClickClaim() {
    if (!CanClaim() || !data) return;
    controls.Show(false, false, true, false);
    // The season's record is made before anything is granted. If it is refused, the row is redrawn
    // from stored data and nothing is handed over.
    if (!EventSeasons::Claim(EventKind::RescueParty, data->Id)) {
        if (rescuePartyPopup) rescuePartyPopup->Reset();
        return;
    }
    if (EventSkins::IsPrincess(Type)) {
        Data::Set(keys::CurrentSkinPrincess, data->SkinName);
    } else {
        Data::Set(keys::CurrentSkinHeroId, data->Id);
        Data::Set(keys::CurrentSkinHero, data->SkinName);
    }
    // Must precede the popup's Reset, which reads IsUnlocked to show this row as done.
    data->SetIsUnlocked(true);
    if (rescuePartyPopup) rescuePartyPopup->Reset();
    EventController::MedalTotalChanged.Raise();
    if (!Data::Get(keys::ClaimFirstSkinHalloween)) Data::Set(keys::ClaimFirstSkinHalloween, true);
}

void RescuePartyPopup::AfterInstantiate() {
    for (RescuePartyItem* row : rescuePartyItems) row->Init(EventSkins::RescueParty(row->Type), this);
}

// Init has to come before Reset, because Reset reads the skin that Init stores in the row.
void RescuePartyPopup::BeforeShow() {
    EventSeasons::Sync();
    AfterInstantiate();  // the catalogues may have been reloaded since the window was made
    Reset();
    CheckNoti();
}

void RescuePartyPopup::Reset() {
    for (RescuePartyItem* row : rescuePartyItems) row->Reset();
    if (medalText) medalText->text = std::to_string(Data::Get(keys::TotalGoldMedal));
}

// The Thanksgiving window reads the same key, so opening the ranking from either window clears the
// badge in both.
void RescuePartyPopup::CheckNoti() {
    if (noti) noti->SetActive(!Data::Get(keys::ClickedTop100Button));
}

void RescuePartyPopup::ShowLeaderboardRescueParty() {
    Data::Set(keys::ClickedTop100Button, true);
    CheckNoti();
    EventRankings::OpenRescueParty();
}

// Gives null when no row has the type, as for None.
RescuePartyItem* RescuePartyPopup::Row(RescuePartyType type) const {
    for (RescuePartyItem* row : rescuePartyItems)
        if (row->Type == type) return row;
    return nullptr;
}

Popup* RescuePartyPopup::Build(vd::Transform& parent) {
    vd::GameObject* root = vd::GameObject::Create("RescuePartyPopup", &parent);
    auto* popup = root->AddComponent<RescuePartyPopup>();
    vd::Transform& c = EventUi::Frame(*root, *popup, "Event_txtRescueParty", {500, 860});
    popup->container = &c;
    Label(c, "EndsIn", {-60, 338}, {240, 40}, 24, "Event_txtEndsIn");
    vd::Text* countdown = EventUi::Number(c, "Countdown", {100, 338}, {160, 40}, 28);
    countdown->gameObject().AddComponent<RescuePartyCountdown>()->text = countdown;
    Panel(c, "MedalPlate", {0, 284}, {260, 60}, "CounterBg");
    Panel(c, "MedalIcon", {-90, 284}, {52, 52}, "IconMedal");
    popup->medalText = EventUi::Number(c, "MedalTotal", {20, 284}, {160, 56}, 40);
    const RescuePartyType types[] = {RescuePartyType::Hero, RescuePartyType::Princess, RescuePartyType::Hero2,
                                     RescuePartyType::Gold, RescuePartyType::Top100};
    for (int i = 0; i < 5; ++i) {
        const float y = 186 - i * 112.f;
        vd::Image* plate = Panel(c, "Row" + std::to_string(i), {0, y}, {450, 104}, "CounterBg");
        auto* row = plate->gameObject().AddComponent<RescuePartyItem>();
        row->Type = types[i];
        vd::Transform& r = plate->transform();
        row->picture = Panel(r, "Picture", {-170, 0}, {84, 100}, "");
        row->picture->preserveAspect = true;
        row->nameText = Label(r, "Name", {-22, 26}, {226, 36}, 21, {});
        vd::Image* bar = Panel(r, "ProgressBg", {-32, -18}, {170, 30}, "ProgressBarBg");
        row->progress = Panel(bar->transform(), "Progress", {0, 0}, {166, 26}, "ProgressBarFill");
        row->progress->fillMethod = vd::FillMethod::Horizontal;
        row->text = EventUi::Number(bar->transform(), "Text", {0, 0}, {170, 30}, 20);
        row->controls = EventUi::Claims(r, {152, 0}, [row] { row->OnClickClaim(); });
        popup->rescuePartyItems.push_back(row);
    }
    ButtonCustom* rank = Button(c, "Ranking", {0, -352}, {260, 76}, "ButtonBlue", "Event_txtRanking",
                                [popup] { popup->ShowLeaderboardRescueParty(); });
    popup->noti = EventUi::Badge(rank->transform(), {120, 32});
    return popup;
}

// Unlocking the skin is what makes the top-100 row show as done at its next Reset. Without such a
// skin in the catalogues the press just closes the window.
void RescuePartyReceiveSkinPopup::OnClickClaim() {
    if (const SkinData* skin = EventSkins::RescueParty(RescuePartyType::Top100)) {
        skin->SetIsUnlocked(true);
        Data::Set(keys::CurrentSkinPrincess, skin->SkinName);
    }
    Close();
}

Popup* RescuePartyReceiveSkinPopup::Build(vd::Transform& parent) {
    vd::GameObject* root = vd::GameObject::Create("RescuePartyReceiveSkinPopup", &parent);
    auto* popup = root->AddComponent<RescuePartyReceiveSkinPopup>();
    vd::Transform& c = EventUi::Frame(*root, *popup, "Event_txtNewSkin", {440, 480});
    popup->container = &c;
    // The figure is chosen once, while the window is built; the second argument asks for the
    // princess figure, as Init does for princess rows.
    vd::Image* figure = Panel(c, "Figure", {0, 30}, {160, 200},
                              EventUi::FigureSprite(EventSkins::RescueParty(RescuePartyType::Top100), true));
    figure->preserveAspect = true;
    Button(c, "Claim", {0, -160}, {220, 80}, "ButtonGreen", "Event_txtClaim", [popup] { popup->OnClickClaim(); });
    return popup;
}
