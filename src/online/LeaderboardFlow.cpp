/*
 * Runs the back-end calls of a leaderboard as chains in which the score is posted before the board
 * is read. Reset and Login raise load_, and their callbacks carry that number and stop once it is
 * no longer current; LoginFirst, GetMoreLeaderboard and GetUserInfoCurrent work under the load
 * already running. Pages are added only in Fetch, which moves startPosition on and uses fetching_
 * to keep further page requests waiting.
 */
#include "online/LeaderboardFlow.h"

#include "data/Data.h"
#include "online/DisplayName.h"
#include "online/Playfab.h"
#include "platform/Log.h"
#include "platform/Tweens.h"

using vd::BackendError;

namespace {
// `failed` may be empty, in which case the error is only logged; Login relies on this to log
// before it runs its own callback.
void Fail(const LeaderboardFlow::Failed& failed, const BackendError& e) {
    vd::Log::Info("Leaderboard: " + e.Report());
    if (failed) failed(e);
}
}  // namespace

// This is a copy, so a change to rows_ stays unseen in the shared list until the next call.
void LeaderboardFlow::Publish() { LeaderboardData::UserInfos = rows_; }

void LeaderboardFlow::PostStatistic(const std::string& name, int value, Action action, Failed failed) {
    Playfab::UpdateScore(
        value, name,
        [action](const nlohmann::json&) {
            if (action) action();
        },
        [name, action, failed](const BackendError& e) {
            // A refusal runs `action` as a success does, so a chain such as Reset still goes on to
            // Fetch.
            if (e.kind == BackendError::Kind::Refused) {
                vd::Log::Info("Leaderboard: statistic " + name + " not taken: " + e.Report());
                if (action) action();
                return;
            }
            Fail(failed, e);
        });
}

void LeaderboardFlow::Reset(Action action, Failed failed) {
    // If load 4 is running, this makes it 5, and late answers holding 4 fail Current and do
    // nothing.
    const int load = ++load_;
    // Fetch adds one before asking, so -1 leads to page 0.
    startPosition = -1;
    rows_.clear();
    Publish();
    // The dropped answer of an older load never clears this flag itself. Left set, it would make
    // GetMoreLeaderboard queue its requests behind a page that is not coming.
    fetching_ = false;
    fetchWaiters_.clear();
    loading_ = true;
    // loading_ is cleared before the caller's action runs, so that action sees the load as
    // finished and may start another one.
    Action done = [this, load, action] {
        if (!Current(load)) return;
        loading_ = false;
        if (action) action();
    };
    Failed fail = [this, load, failed](const BackendError& e) {
        if (!Current(load)) return;
        loading_ = false;
        if (failed) failed(e);
    };
    // An empty name means no log-in or restore has filled the player's row in this run.
    if (LeaderboardData::UserInfoCurrent.Name.empty()) return LoginFirst(done, fail);
    UpdateScore(
        [this, load, done, fail] {
            if (Current(load)) Fetch(load, done, fail);
        },
        fail);
}

void LeaderboardFlow::LoginFirst(Action action, Failed failed) {
    // Takes the current number without raising it, so this chain belongs to the Reset that called
    // it and a newer Reset stops it.
    const int load = load_;
    Playfab::Login(
        [this, load, action, failed](const nlohmann::json&) {
            if (!Current(load)) return;
            Playfab::GetPlayerProfile(
                [this, load, action, failed](const nlohmann::json& data) {
                    if (!Current(load)) return;
                    // A missing profile becomes an empty object, so name and country end up "" and
                    // the chain continues.
                    const nlohmann::json profile = data.value("PlayerProfile", nlohmann::json::object());
                    const DisplayNameParts parts = DisplayName::Split(profile.value("DisplayName", std::string{}));
                    LeaderboardData::UserInfoCurrent.Name = parts.Name;
                    LeaderboardData::UserInfoCurrent.CountryCode = parts.CountryCode;
                    UpdateScore(
                        [this, load, action, failed] {
                            if (!Current(load)) return;
                            Fetch(
                                load,
                                [this, action] {
                                    // Runs before `action`, so the player's rank, or the capped
                                    // value, is already set when the caller draws the board.
                                    GetUserInfoCurrent();
                                    if (action) action();
                                },
                                failed);
                        },
                        failed);
                },
                [failed](const BackendError& e) { Fail(failed, e); });
        },
        [failed](const BackendError& e) { Fail(failed, e); });
}

void LeaderboardFlow::Login(const std::string& userName, const std::string& countryCode, Action callbackResult,
                            Action callbackError, Action callbackErrorNetwork) {
    // Checked before load_ is raised, so a rejected name or country leaves a running load
    // undisturbed.
    if (!DisplayName::Problem(userName).empty() || !DisplayName::IsCatalogueCountry(countryCode)) {
        if (callbackError) callbackError();
        return;
    }
    const int load = ++load_;
    loading_ = true;
    // Shared by the steps below as their failure path: it ends the load, logs the error and
    // reports a network problem.
    auto network = [this, load, callbackErrorNetwork](const BackendError& e) {
        if (!Current(load)) return;
        loading_ = false;
        Fail({}, e);
        if (callbackErrorNetwork) callbackErrorNetwork();
    };
    Playfab::Login(
        [=, this](const nlohmann::json&) {
            if (!Current(load)) return;
            Playfab::UpdateDisplayName(
                DisplayName::Join(userName, countryCode),
                [=, this](const nlohmann::json&) {
                    if (!Current(load)) return;
                    // Set before UpdateScore and Fetch, because a subclass may take its
                    // statistic's name from this country code.
                    LeaderboardData::UserInfoCurrent.Name = userName;
                    LeaderboardData::UserInfoCurrent.CountryCode = countryCode;
                    UpdateScore(
                        [=, this] {
                            if (!Current(load)) return;
                            Playfab::GetPlayerProfile(
                                [=, this](const nlohmann::json& data) {
                                    if (!Current(load)) return;
                                    const nlohmann::json profile =
                                        data.value("PlayerProfile", nlohmann::json::object());
                                    // The id is stored only after the name was accepted and the
                                    // score step finished. GetUserInfoCurrent needs it to
                                    // recognise the player's row, and Show uses it to choose
                                    // between the log-in and the board.
                                    Data::Set(keys::PlayerId, profile.value("PlayerId", std::string{}));
                                    vd::Tweens::DelayedCall(
                                        0.5f,
                                        [=, this] {
                                            // Checked again because a Reset may have begun during
                                            // the half-second wait.
                                            if (!Current(load)) return;
                                            startPosition = -1;
                                            rows_.clear();
                                            Fetch(
                                                load,
                                                [=, this] {
                                                    loading_ = false;
                                                    GetUserInfoCurrent();
                                                    if (callbackResult) callbackResult();
                                                    Show();
                                                },
                                                network);
                                        },
                                        true);
                                },
                                network);
                        },
                        network);
                },
                [=, this](const BackendError& e) {
                    if (!Current(load)) return;
                    // Only a refusal concerns the name itself; other errors go to the network
                    // path, which clears loading_ on its own.
                    if (e.kind != BackendError::Kind::Refused) return network(e);
                    loading_ = false;
                    vd::Log::Info("Leaderboard: display name refused: " + e.Report());
                    if (callbackError) callbackError();
                });
        },
        network);
}

void LeaderboardFlow::GetMoreLeaderboard(Action action, bool needCleaer, Failed failed) {
    // Clearing does not rewind startPosition. After page 0, a call with this flag leaves only the
    // rows of page 1, ranks 101 to 200, instead of adding them to the first hundred.
    if (needCleaer) {
        rows_.clear();
        Publish();
    }
    if (fetching_) {
        // A page is on its way: this request is answered by it instead of asking for the one after.
        fetchWaiters_.push_back(std::move(action));
        return;
    }
    Fetch(load_, std::move(action), std::move(failed));
}

void LeaderboardFlow::Fetch(int load, Action action, Failed failed) {
    startPosition += 1;
    fetching_ = true;
    // Read once per request, so switching tabs while the answer is on its way does not change what
    // was asked for.
    const std::string statistic = Statistic();
    // The flag is cleared and the waiters are moved out before the actions run, because an action
    // may ask for the next page. Requests made from then on queue for that new page and are not
    // answered by this one.
    auto finish = [this, load](Action action) {
        fetching_ = false;
        std::vector<Action> waiters;
        waiters.swap(fetchWaiters_);
        if (action) action();
        for (Action& w : waiters)
            if (w) w();
        (void)load;
    };
    if (statistic.empty()) {
        // No statistic to read (a country code outside the catalogue): an empty board.
        vd::Tweens::DelayedCall(
            0,
            [this, load, action, finish] {
                if (Current(load)) finish(action);
            },
            true);
        return;
    }
    // Page 2 starts at position 200 with pages of 100.
    Playfab::GetLeaderboard(
        statistic, startPosition * Playfab::MaxResultsCount,
        [this, load, action, finish](const nlohmann::json& data) {
            if (!Current(load)) return;
            if (data.contains("Leaderboard") && data["Leaderboard"].is_array())
                for (const nlohmann::json& entry : data["Leaderboard"]) {
                    LeaderboardUserInfo row;
                    // Entries without a usable display name are skipped, so a page may add fewer
                    // than 100 rows. A row's rank is therefore its Index, not its place in rows_.
                    if (LeaderboardUserInfo::FromEntry(entry, row)) rows_.push_back(std::move(row));
                }
            // Published before finish, so the actions find the new rows in the shared list.
            Publish();
            finish(action);
        },
        [this, load, failed](const BackendError& e) {
            if (!Current(load)) return;
            fetching_ = false;
            startPosition -= 1;  // the page was not read: the next request asks for it again
            fetchWaiters_.clear();
            Fail(failed, e);
        });
}

void LeaderboardFlow::GetUserInfoCurrent(Action refined) {
    const std::string me = Data::Get(keys::PlayerId);
    // The test for an empty id keeps a player without one from matching a row whose own id is
    // empty.
    for (const LeaderboardUserInfo& row : rows_)
        if (!me.empty() && row.PlayerId == me) {
            ownIndex_ = LeaderboardData::UserInfoCurrent.Index = row.Index;
            ownExact_ = true;
            return;
        }
    // The capped value, 101, stands until the back-end answers, and remains if the request fails
    // or the player is not in the answer.
    ownIndex_ = LeaderboardData::UserInfoCurrent.Index = Playfab::MaxResultsCount + 1;
    ownExact_ = false;
    const std::string statistic = Statistic();
    if (me.empty() || statistic.empty()) return;
    const int load = load_;
    Playfab::GetLeaderboardAroundPlayer(
        statistic,
        [this, load, me, refined](const nlohmann::json& data) {
            if (!Current(load) || !data.contains("Leaderboard") || !data["Leaderboard"].is_array()) return;
            for (const nlohmann::json& entry : data["Leaderboard"])
                if (entry.value("PlayFabId", std::string{}) == me && entry.contains("Position") &&
                    entry["Position"].is_number_integer()) {
                    // Position 249 gives rank 250.
                    ownIndex_ = LeaderboardData::UserInfoCurrent.Index = entry["Position"].get<int>() + 1;
                    ownExact_ = true;
                    if (refined) refined();
                    return;
                }
        },
        [](const BackendError& e) { vd::Log::Info("Leaderboard: own rank: " + e.Report()); });
}

// This goes through Reset, so it replaces the load under way on this leaderboard and posts the
// score again before looking for the player.
void LeaderboardFlow::IsTop100(Action action) {
    if (Data::Get(keys::PlayerId).empty()) return;
    Reset([this, action] {
        const std::string me = Data::Get(keys::PlayerId);
        for (const LeaderboardUserInfo& row : rows_)
            if (row.PlayerId == me && row.Index <= Playfab::MaxResultsCount && action) action();
    });
}
