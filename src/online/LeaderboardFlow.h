// The chain of back-end calls behind every leaderboard of the game: the silent
// log-in of a player who has a name, the named log-in from the log-in window,
// posting the player's statistics, fetching pages of 100 rows and finding the
// player's own rank. The world/country leaderboard, the Rescue Party
// leaderboard and the Thanksgiving rank are this flow with their own
// statistic, score and windows (the subclasses).
//
// One load at a time: a Reset replaces any load still under way on the same
// leaderboard, whose late answers are dropped, so two quick resets never mix
// page 0 and page 100 into one list. Each flow keeps its own rows (the window
// reads them) and publishes them as LeaderboardData::UserInfos.
//
// Every step that can fail ends in the `failed` action given to it (the windows
// put away their waiting indicator and show the network message); a statistic
// the back-end refuses (an event that is over, a value out of its limits) is
// written to the log and the chain goes on, so the player still sees the board.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "online/LeaderboardData.h"
#include "platform/BackendService.h"

class LeaderboardFlow {
public:
    using Action = std::function<void()>;
    using Failed = std::function<void(const vd::BackendError& error)>;

    virtual ~LeaderboardFlow() = default;

    // The number of the last page asked for; page p starts at back-end position p x 100.
    int startPosition = -1;

    // Opens the log-in window for a player without a name, else the leaderboard window.
    virtual void Show() = 0;
    // Posts the player's statistic(s), then runs `action`.
    virtual void UpdateScore(Action action, Failed failed = {}) = 0;
    // The statistic the rows are read from.
    virtual std::string Statistic() const = 0;

    // Loads the first page afresh (logging in silently first when this run has no name yet), then `action`.
    void Reset(Action action, Failed failed = {});
    void LoginFirst(Action action, Failed failed = {});
    // The log-in window's OK: log-in, display name, statistics, profile, then the first page and Show().
    void Login(const std::string& userName, const std::string& countryCode, Action callbackResult, Action callbackError,
               Action callbackErrorNetwork);
    // Fetches the next page of rows; an empty answer adds nothing (past the end).
    void GetMoreLeaderboard(Action action, bool needCleaer, Failed failed = {});
    // Sets UserInfoCurrent.Index from the loaded rows (101 when the player is not among them), and
    // then, when not among them, asks the back-end for the player's exact rank and runs `refined`.
    void GetUserInfoCurrent(Action refined = {});
    // Reset, then `action` once for every loaded row of the player (nothing for a player without a name).
    void IsTop100(Action action);

    // The rows this leaderboard loaded, in rank order.
    const std::vector<LeaderboardUserInfo>& Rows() const { return rows_; }
    // The player's rank as last found (0 before any).
    int OwnIndex() const { return ownIndex_; }
    // True once the player's rank was found (in the rows or from the back-end), not just capped.
    bool OwnIndexExact() const { return ownExact_; }
    bool Loading() const { return loading_; }

protected:
    // Posts one statistic; refusals are logged and count as done, other failures go to `failed`.
    void PostStatistic(const std::string& name, int value, Action action, Failed failed);

private:
    bool Current(int load) const { return load == load_; }
    void Publish();
    void Fetch(int load, Action action, Failed failed);

    std::vector<LeaderboardUserInfo> rows_;
    int ownIndex_ = 0;
    bool ownExact_ = false;
    int load_ = 0;  // raised by every Reset; answers of older loads are dropped
    bool fetching_ = false;
    bool loading_ = false;
    std::vector<Action> fetchWaiters_;  // actions of page requests made while one was under way
};
