#include "online/LeaderboardLoginPopup.h"

#include <algorithm>
#include <any>

#include "data/ResourcesController.h"
#include "online/DisplayName.h"
#include "online/LeaderboardController.h"
#include "online/LeaderboardRescuePartyController.h"
#include "online/RankPopups.h"
#include "online/TGRankController.h"
#include "platform/DeviceInfo.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Localization.h"

namespace {
struct Suggestion {
    std::string name, code;
};
// Lives outside the popup, so a suggestion can be stored before a window exists. There is one
// slot: a second Suggest replaces the first.
Suggestion& Suggested() {
    static Suggestion s;
    return s;
}
// Without a catalogue this is an empty list, so the loops below simply find nothing.
const std::vector<CountryData>& Countries() {
    static const std::vector<CountryData> none;
    return ResourcesController::Country ? ResourcesController::Country->CountryDatas : none;
}
}  // namespace

void LeaderboardCountryItem::Init(const CountryData* data, LeaderboardLoginPopup* popup) {
    countryData = data;
    leaderboardLoginPopup = popup;
    LeaderboardItem::ShowFlag(flag, data ? data->Code : "");
    if (!countryName) return;
    countryName->text = data ? data->Name : "";
    if (nameFontSize == 0) nameFontSize = countryName->fontSize;
    // Long names ("United States Minor Outlying Islands") shrink to stay inside their entry.
    int length = 0;
    for (unsigned char ch : countryName->text) length += (ch & 0xC0) != 0x80;
    const int fits = nameFits;
    countryName->fontSize =
        length > fits ? std::max(nameFontSize * smallestName, nameFontSize * fits / length) : nameFontSize;
}

void LeaderboardCountryItem::OnClick() {
    if (leaderboardLoginPopup && countryData) leaderboardLoginPopup->ChangeCurrent(countryData);
}

void LeaderboardLoginPopup::Suggest(const std::string& name, const std::string& countryCode) {
    Suggested() = {name, countryCode};
}

void LeaderboardLoginPopup::AfterInstantiate() {
    listStart = 0;
    FetchCountryCurrent();
}

void LeaderboardLoginPopup::FetchCountryCurrent() {
    if (!ResourcesController::Country) return;
    ChangeCurrent(ResourcesController::Country->GetDataByCode(vd::DeviceInfo::Region()));
}

void LeaderboardLoginPopup::BeforeShow() {
    countryBoxStatus = false;
    if (countryBox) countryBox->SetActive(false);
    if (btnDisable) btnDisable->SetActive(false);
    if (connecting) connecting->SetActive(false);
    if (textWarning) textWarning->gameObject().SetActive(false);
    // Tries again when the catalogue was not there as the window was created.
    if (!countryCurrent) FetchCountryCurrent();
    Suggestion& s = Suggested();
    // Fills only an empty field, so a name already typed is kept. A suggested country, by
    // contrast, replaces the current choice.
    if (!s.name.empty() && inputName && inputName->text().empty()) inputName->SetText(s.name);
    if (!s.code.empty() && DisplayName::IsCatalogueCountry(s.code))
        ChangeCurrent(ResourcesController::Country->GetDataByCode(s.code));
    // Clears the shared slot, so the next opening does not apply the same suggestion again.
    s = {};
    if (inputName) inputName->Focus();
}

// Null keeps the previous choice. The pointer refers to the catalogue's own entry, which is how
// the list recognises the chosen country by address.
void LeaderboardLoginPopup::ChangeCurrent(const CountryData* data) {
    if (!data) return;
    countryCurrent = data;
    if (countryItemCurrent) countryItemCurrent->Init(data, this);
    if (countryBoxStatus) FillCountries();
}

void LeaderboardLoginPopup::ToggleCountryBox() {
    countryBoxStatus = !countryBoxStatus;
    if (countryBoxStatus && countryCurrent) {
        // Open at the chosen country.
        const auto& all = Countries();
        for (size_t i = 0; i < all.size(); ++i)
            if (&all[i] == countryCurrent) listStart = static_cast<int>(i);
        // Rounds down to the start of a page: index 45 gives 42, so the country is the fourth
        // entry shown.
        listStart -= listStart % VisibleCountries;
    }
    FillCountries();
    if (countryBox) countryBox->SetActive(countryBoxStatus);
}

void LeaderboardLoginPopup::ScrollCountries(int by) {
    const int count = static_cast<int>(Countries().size());
    if (count == 0) return;
    // Start of the last page: with 240 countries, 239 / 7 * 7 = 238, leaving two entries on it.
    const int last = ((count - 1) / VisibleCountries) * VisibleCountries;
    listStart = std::clamp(listStart + by * VisibleCountries, 0, last);
    FillCountries();
}

// Expects a capital letter, since names are converted to upper case before comparing. A letter
// without a country leaves the position as it was.
void LeaderboardLoginPopup::JumpToLetter(char letter) {
    const auto& all = Countries();
    for (size_t i = 0; i < all.size(); ++i)
        if (!all[i].Name.empty() && std::toupper(static_cast<unsigned char>(all[i].Name[0])) == letter) {
            listStart = static_cast<int>(i);
            break;
        }
    FillCountries();
}

void LeaderboardLoginPopup::FillCountries() {
    const auto& all = Countries();
    for (size_t k = 0; k < countryItems.size(); ++k) {
        const size_t at = static_cast<size_t>(listStart) + k;
        // Slots beyond the catalogue are hidden: with 10 countries and listStart 7, the first
        // three show and the other four do not.
        countryItems[k]->index = static_cast<int>(at);
        countryItems[k]->Init(at < all.size() ? &all[at] : nullptr, this);
        countryItems[k]->gameObject().SetActive(at < all.size());
        // The chosen country stands out in the list.
        if (auto* image = countryItems[k]->gameObject().GetComponent<vd::Image>())
            image->color = at < all.size() && &all[at] == countryCurrent ? vd::Color{0.3f, 0.75f, 0.35f, 0.6f}
                                                                         : vd::Color{0.55f, 0.36f, 0.2f, 0.16f};
    }
}

void LeaderboardLoginPopup::ShowWarning(const std::string& text) {
    if (btnDisable) btnDisable->SetActive(false);
    if (connecting) connecting->SetActive(false);
    if (!textWarning) return;
    textWarning->text = text;
    textWarning->gameObject().SetActive(true);
    // The player can correct the name at once.
    if (inputName && gameObject().activeSelf()) inputName->Focus();
}

void LeaderboardLoginPopup::OnClickOKButton() {
    const std::string typed = inputName ? inputName->text() : "";
    // Problem gives a localization term, or an empty string for a usable name, so a bad name is
    // turned down before a request starts.
    if (const std::string problem = DisplayName::Problem(typed); !problem.empty())
        return ShowWarning(vd::Localization::GetTerm(problem));
    if (!countryCurrent) return ShowWarning(vd::Localization::GetTerm("Leaderboard_txtNetwork"));
    if (btnDisable) btnDisable->SetActive(true);
    if (connecting) connecting->SetActive(true);
    if (textWarning) textWarning->gameObject().SetActive(false);
    vd::InputField::Unfocus();
    LeaderboardFlow* flow = LeaderboardController::Get();
    // The pointer form of any_cast yields null when data is empty or holds another type, which
    // leaves the world leaderboard selected.
    if (const int* which = std::any_cast<int>(&data)) {
        if (*which == 1) flow = LeaderboardRescuePartyController::Get();
        if (*which == 2) flow = TGRankController::Get();
    }
    // The callbacks capture this, so the popup object has to exist until the log-in has answered.
    flow->Login(
        typed, countryCurrent->Code, [this] { Close(); },
        [this] { ShowWarning(vd::Localization::GetTerm("Leaderboard_txtNameTaken")); },
        [this] { ShowWarning(vd::Localization::GetTerm("Leaderboard_txtNetwork")); });
}
