#include "online/RankPopups.h"

#include "data/Data.h"
#include "online/LeaderboardController.h"
#include "online/LeaderboardRescuePartyController.h"
#include "online/Playfab.h"
#include "online/TGRankController.h"
#include "platform/BackendService.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Reachability.h"

namespace {
constexpr int kRowsPerPage = 10;

void SetShown(vd::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

bool HasNetwork() {
    return !vd::BackendService::Offline() && vd::Reachability::Current() != vd::NetworkReachability::NotReachable;
}
}  // namespace

std::string LeaderboardItem::FlagText(const std::string& code) {
    // "US" passes, while "us" and "USA" give an empty text. The cast is needed because isupper is
    // undefined for negative char values.
    if (code.size() != 2 || !std::isupper(static_cast<unsigned char>(code[0])) ||
        !std::isupper(static_cast<unsigned char>(code[1])))
        return {};
    return code;
}

vd::Color LeaderboardItem::FlagColor(const std::string& code) {
    // A steady colour per country, from a small palette of deep tones that white text reads on.
    static const vd::Color palette[] = {{0.16f, 0.35f, 0.72f, 1}, {0.75f, 0.18f, 0.2f, 1}, {0.12f, 0.55f, 0.3f, 1},
                                        {0.55f, 0.25f, 0.65f, 1}, {0.85f, 0.45f, 0.1f, 1}, {0.1f, 0.5f, 0.6f, 1}};
    unsigned h = 0;
    // For "US" this gives 85 * 31 + 83 = 2718, and 2718 % 6 = 0 picks the first colour. An empty
    // code also ends at 0. Unsigned overflow just wraps, so the index stays in range.
    for (char c : code) h = h * 31 + static_cast<unsigned char>(c);
    return palette[h % (sizeof palette / sizeof palette[0])];
}

std::string LeaderboardItem::FlagSprite(const std::string& flagOrCode) {
    static const std::string prefix = "Country_";
    const std::string code = flagOrCode.rfind(prefix, 0) == 0 ? flagOrCode.substr(prefix.size()) : flagOrCode;
    return FlagText(code).empty() ? std::string() : prefix + code;
}

void LeaderboardItem::ShowFlag(vd::Text* label, const std::string& flagOrCode) {
    if (!label) return;
    const std::string sprite = FlagSprite(flagOrCode);
    label->text = sprite.empty() ? FlagText(flagOrCode) : std::string();
    if (vd::Transform* tile = label->transform().parent())
        if (auto* image = tile->gameObject().GetComponent<vd::Image>()) {
            image->sprite = sprite;
            image->color = sprite.empty() ? FlagColor(flagOrCode) : vd::Color::White();
        }
}

void LeaderboardItem::Init(const LeaderboardUserInfo& userInfo, int number) {
    if (index) index->text = std::to_string(userInfo.Index);
    if (name) name->text = userInfo.Name;
    ShowFlag(flag, userInfo.Sprite);
    if (level) level->text = std::to_string(number);
    // Without the empty check, a row lacking an id would match a player whose own id is still
    // empty.
    const bool mine = !userInfo.PlayerId.empty() && userInfo.PlayerId == Data::Get(keys::PlayerId);
    SetShown(backgroundCurrent, mine);
    SetShown(backgroundNormal, !mine);
    // The player's own row keeps its highlight on a podium place too; the medal still shows.
    SetShown(backgroundRank1, !mine && userInfo.Index == 1);
    SetShown(backgroundRank2, !mine && userInfo.Index == 2);
    SetShown(backgroundRank3, !mine && userInfo.Index == 3);
    // A medal replaces the number. The player's own row in place 2 shows backgroundCurrent and
    // rank2, while backgroundRank2 and the number are hidden.
    SetShown(rank1, userInfo.Index == 1);
    SetShown(rank2, userInfo.Index == 2);
    SetShown(rank3, userInfo.Index == 3);
    if (index) index->gameObject().SetActive(userInfo.Index > 3);
}

void LeaderboardTab::SetActive(bool active) {
    if (image) image->sprite = active ? spriteActive : spriteDeactive;
}

bool RankPopupBase::Open() const { return gameObject().activeSelf(); }

void RankPopupBase::BeforeShow() {
    // The flag is static and shared by the windows, so a country choice made earlier would
    // otherwise still be in force.
    LeaderboardData::IsWorldTab = true;
    ResetStep();
}

void RankPopupBase::ShowOffline(const std::string& term) {
    SetShown(bg1, false);
    SetShown(bg2, true);
    if (bg2Message) bg2Message->text = vd::Localization::GetTerm(term);
}

void RankPopupBase::ResetStep() {
    if (!HasNetwork()) return ShowOffline("Leaderboard_txtNetwork");
    SetShown(bg1, true);
    SetShown(bg2, false);
    // The waiting state is set before Reset, so even an immediate answer would have the last word
    // on what is shown.
    SetShown(loading, true);
    SetShown(content, false);
    Flow().Reset(
        [this] {
            if (!Open()) return;
            SetShown(loading, false);
            SetShown(content, true);
            ContentStep();
        },
        [this](const vd::BackendError&) {
            if (!Open()) return;
            SetShown(loading, false);
            ShowOffline("Leaderboard_txtNetwork");
        });
}

void RankPopupBase::ContentStep() {
    page = 0;
    // ShowRank runs twice: below with the rank known so far, and here once the player's own row
    // has been fetched.
    Flow().GetUserInfoCurrent([this] {
        if (Open()) ShowRank();
    });
    if (name) name->text = LeaderboardData::UserInfoCurrent.Name;
    ShowRank();
    FillStep();
}

void RankPopupBase::FillStep() {
    const auto& rows = Flow().Rows();
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
        LeaderboardItem* item = items[k];
        // Hidden first, so that rows from a fuller page do not linger on a short one.
        item->gameObject().SetActive(false);
        // Page 2 starts at rows[20]; with 23 rows loaded, items 0 to 2 are filled and the others
        // stay hidden.
        const int at = page * kRowsPerPage + k;
        if (at < static_cast<int>(rows.size())) {
            item->Init(rows[at], Number(rows[at]));
            item->gameObject().SetActive(true);
        } else {
            SetShown(nextButton, false);
        }
    }
    ButtonsStep();
    // Fetches ahead once the shown page reaches the end of the loaded rows: with 100 rows, page 8
    // gives 90 and does not ask, page 9 gives 100 and does. The answer only refreshes the buttons,
    // and a failure leaves them as they are.
    if (page * kRowsPerPage + kRowsPerPage >= static_cast<int>(rows.size()))
        Flow().GetMoreLeaderboard(
            [this] {
                if (Open()) ButtonsStep();
            },
            false, [](const vd::BackendError&) {});
}

void RankPopupBase::ButtonsStep() {
    const int loaded = static_cast<int>(Flow().Rows().size());
    SetShown(previousButton, page > 0);
    SetShown(nextButton, page * kRowsPerPage + kRowsPerPage < loaded);
}

void RankPopupBase::OnClickPreviousButton() {
    if (page == 0) return;
    --page;
    FillStep();
}

void RankPopupBase::OnClickNextButton() {
    // Repeats the ButtonsStep test, so the page cannot move past the loaded rows even when this is
    // called with the button hidden.
    if (page * kRowsPerPage + kRowsPerPage >= static_cast<int>(Flow().Rows().size())) return;
    ++page;
    FillStep();
}

void RankPopupBase::ShowEventRank() {
    if (!rank) return;
    const int index = Flow().OwnIndex();
    // The capped text needs both conditions: an inexact 101 is shown as over 100, while an exact
    // 101 and any 100 appear as the number itself.
    rank->text = index > Playfab::MaxResultsCount && !Flow().OwnIndexExact()
                     ? vd::Localization::GetTerm("Leaderboard_txtEventRankOver",
                                                 {{"VALUE", std::to_string(Playfab::MaxResultsCount)}})
                     : vd::Localization::GetTerm("Leaderboard_txtEventRank", {{"VALUE", std::to_string(index)}});
}

// Replaces the base version without calling it, so a step added there has to be repeated here. The
// flag, rows and tabs are reset before ResetStep starts the load.
void LeaderboardPopup::BeforeShow() {
    LeaderboardData::IsWorldTab = true;
    LeaderboardData::UserInfos.clear();
    if (worldTab) worldTab->SetActive(true);
    if (countryTab) countryTab->SetActive(false);
    ResetStep();
}

LeaderboardFlow& LeaderboardPopup::Flow() { return *LeaderboardController::Get(); }

void LeaderboardPopup::ShowRank() {
    if (!rank) return;
    const int index = Flow().OwnIndex();
    const bool capped = !Flow().OwnIndexExact() && index > Playfab::MaxResultsCount;
    const std::string term =
        LeaderboardData::IsWorldTab ? "LeaderBoard_txtWorldRank rank" : "LeaderBoard_txtCountryRank";
    // Unlike the event ranks, an index of 0 or less also shows "+ 100" here. An exact 250 shows
    // 250; an inexact one is capped.
    rank->text = vd::Localization::GetTerm(
        term, {{"VALUE", capped || index <= 0 ? std::string("+ 100") : std::to_string(index)}});
}

void LeaderboardPopup::OnClickWorldTab() {
    if (LeaderboardData::IsWorldTab) return;
    LeaderboardData::IsWorldTab = true;
    worldTab->SetActive(true);
    countryTab->SetActive(false);
    ResetStep();
}

void LeaderboardPopup::OnClickCountryTab() {
    if (!LeaderboardData::IsWorldTab) return;
    // Set before ResetStep, because ShowRank picks its term from this flag when the answer
    // arrives.
    LeaderboardData::IsWorldTab = false;
    worldTab->SetActive(false);
    countryTab->SetActive(true);
    ResetStep();
}

LeaderboardFlow& LeaderboardRescuePartyPopup::Flow() { return *LeaderboardRescuePartyController::Get(); }
LeaderboardFlow& TGRankPopup::Flow() { return *TGRankController::Get(); }
