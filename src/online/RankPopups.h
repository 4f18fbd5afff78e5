// The ranking windows: the world/country leaderboard (two tabs), the Rescue
// Party leaderboard and the Thanksgiving rank. They share one behaviour: with
// no network an offline panel; otherwise a waiting indicator while their
// leaderboard flow loads the first 100 rows, then the player's name and rank
// above a page of ten rows with previous and next buttons; the next 100 rows
// are fetched when the last loaded page is reached. A load that fails puts
// the offline panel up with the network message, so no indicator stays up.
// The player's own row is highlighted; ranks 1 to 3 wear medals.
#pragma once

#include <vector>

#include "online/LeaderboardData.h"
#include "online/LeaderboardFlow.h"
#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/LocalizationLabel.h"
#include "platform/Text.h"
#include "ui/Popup.h"

// One row view of a ranking window.
class LeaderboardItem : public vd::Component {
public:
    vd::Text* index = nullptr;
    vd::Text* name = nullptr;
    vd::Text* flag = nullptr;
    vd::Text* level = nullptr;
    vd::GameObject* backgroundNormal = nullptr;
    vd::GameObject* backgroundCurrent = nullptr;
    vd::GameObject* backgroundRank1 = nullptr;
    vd::GameObject* backgroundRank2 = nullptr;
    vd::GameObject* backgroundRank3 = nullptr;
    vd::GameObject* rank1 = nullptr;
    vd::GameObject* rank2 = nullptr;
    vd::GameObject* rank3 = nullptr;
    // Shows `userInfo` with `number` in the number column.
    void Init(const LeaderboardUserInfo& userInfo, int number);
    // A country's badge: its two-letter code ("" for anything else) on a tile of the country's colour.
    static std::string FlagText(const std::string& code);
    static vd::Color FlagColor(const std::string& code);
    // The flag's picture ("Country_<code>") from its picture name or a bare country code; empty
    // for anything that is neither.
    static std::string FlagSprite(const std::string& flagOrCode);
    // Puts the country's flag on the tile that holds `label`; a value that names no country
    // keeps the tile's coloured code instead.
    static void ShowFlag(vd::Text* label, const std::string& flagOrCode);
};

// A tab of the world leaderboard.
class LeaderboardTab : public vd::Component {
public:
    vd::Image* image = nullptr;
    std::string spriteActive = "ButtonOrange";
    std::string spriteDeactive = "ButtonGrey";
    void SetActive(bool active);
};

class RankPopupBase : public Popup {
public:
    vd::GameObject* bg1 = nullptr;  // the online content
    vd::GameObject* bg2 = nullptr;  // the offline panel
    vd::Text* bg2Message = nullptr;
    vd::Text* name = nullptr;
    vd::Text* rank = nullptr;
    vd::GameObject* previousButton = nullptr;
    vd::GameObject* nextButton = nullptr;
    std::vector<LeaderboardItem*> items;
    vd::GameObject* loading = nullptr;
    vd::GameObject* content = nullptr;
    int page = 0;

    void OnClickPreviousButton();
    void OnClickNextButton();
    void BeforeShow() override;

    // The steps of the window, in the order they run.
    void ResetStep();
    void ContentStep();
    void FillStep();
    void ButtonsStep();

protected:
    virtual LeaderboardFlow& Flow() = 0;
    virtual void ShowRank() = 0;
    // The number column of a row.
    virtual int Number(const LeaderboardUserInfo& row) const = 0;
    void ShowOffline(const std::string& term);
    bool Open() const;
    // "Rank: {0}", or "Rank: +100" beyond the cap (the event rankings).
    void ShowEventRank();
};

class LeaderboardPopup : public RankPopupBase {
public:
    LeaderboardTab* worldTab = nullptr;
    LeaderboardTab* countryTab = nullptr;
    void OnClickWorldTab();
    void OnClickCountryTab();
    void BeforeShow() override;

protected:
    LeaderboardFlow& Flow() override;
    void ShowRank() override;
    int Number(const LeaderboardUserInfo& row) const override { return row.Stat; }
};

class LeaderboardRescuePartyPopup : public RankPopupBase {
protected:
    LeaderboardFlow& Flow() override;
    void ShowRank() override { ShowEventRank(); }
    int Number(const LeaderboardUserInfo& row) const override { return row.Stat - 1; }
};

class TGRankPopup : public RankPopupBase {
protected:
    LeaderboardFlow& Flow() override;
    void ShowRank() override { ShowEventRank(); }
    int Number(const LeaderboardUserInfo& row) const override { return row.Stat - 1; }
};
