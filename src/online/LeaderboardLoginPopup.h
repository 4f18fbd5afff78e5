// The window where a player who has never joined a ranking chooses a name and
// a country. The country list opens below the chosen country, preselected
// from the device's region ("US" when the catalogue lacks it), and shows seven
// countries at a time with page buttons and a letter strip that jumps to the
// first country of a letter. OK checks the name first (not empty, 3 to 20
// characters, none of the characters the records use), then sends it to the
// ranking the window was opened for: none for the world leaderboard, 1 for
// the Rescue Party, 2 for the Thanksgiving rank.
#pragma once

#include <vector>

#include "data/CountryResources.h"
#include "platform/Component.h"
#include "platform/InputField.h"
#include "platform/Text.h"
#include "ui/Popup.h"

class LeaderboardLoginPopup;

// One country of the list (and the chosen-country view).
class LeaderboardCountryItem : public vd::Component {
public:
    vd::Text* flag = nullptr;
    vd::Text* countryName = nullptr;
    float nameFontSize = 0;      // the name's size when it fits; long names are set smaller (0: as built)
    int nameFits = 22;           // characters that fit at that size
    float smallestName = 0.55f;  // the smallest a long name is set, as a share of that size
    LeaderboardLoginPopup* leaderboardLoginPopup = nullptr;
    int index = 0;
    const CountryData* countryData = nullptr;
    void Init(const CountryData* data, LeaderboardLoginPopup* popup);
    void OnClick();
};

class LeaderboardLoginPopup : public Popup {
public:
    static constexpr int VisibleCountries = 7;

    vd::InputField* inputName = nullptr;
    vd::Text* textWarning = nullptr;
    std::vector<LeaderboardCountryItem*> countryItems;  // the list's visible entries
    LeaderboardCountryItem* countryItemCurrent = nullptr;
    vd::GameObject* countryBox = nullptr;
    vd::GameObject* btnDisable = nullptr;
    vd::GameObject* connecting = nullptr;
    bool countryBoxStatus = false;
    const CountryData* countryCurrent = nullptr;
    int listStart = 0;  // catalogue index of the first visible entry

    void ChangeCurrent(const CountryData* data);
    void ToggleCountryBox();
    void OnClickOKButton();
    void ShowWarning(const std::string& text);
    void FetchCountryCurrent();
    // Pages of the country list; a letter jumps to its first country.
    void ScrollCountries(int by);
    void JumpToLetter(char letter);
    // Prefills the name and country (a restored copy's leaderboard name).
    static void Suggest(const std::string& name, const std::string& countryCode);

    void AfterInstantiate() override;
    void BeforeShow() override;

private:
    void FillCountries();
};
