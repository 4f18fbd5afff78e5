/*
 * Runs the online features from end to end and reports each step as JSON. Run logs in, sets a
 * display name, posts a score to the world and country boards and reads them back, then signs in
 * socially to write a backup and compare what returns. Steps turns each asynchronous call into a
 * blocking one by stepping the host until a callback fires. The order matters, because the log-ins
 * supply the ids that later steps use. The result is true only if every step succeeded.
 */
#include "online/OnlineRoundTrip.h"

#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "data/Data.h"
#include "online/BackupRecords.h"
#include "online/DisplayName.h"
#include "online/LeaderboardController.h"
#include "online/Playfab.h"
#include "platform/GameHost.h"
#include "platform/SocialSignIn.h"

namespace {
using Clock = std::chrono::steady_clock;
using nlohmann::json;

// The generator is seeded once per process, so successive calls continue one sequence. Each digit
// carries 4 bits, which makes 24 digits 96 bits.
std::string RandomHex(int n) {
    static std::mt19937_64 rng(std::random_device{}());
    std::string s;
    for (int i = 0; i < n; ++i) s += "0123456789abcdef"[rng() % 16];
    return s;
}

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// Steps `host` until `done` (15 s of real time at most), sleeping briefly between frames.
bool Pump(vd::GameHost& host, const bool& done) {
    // done is a reference to a plain bool, so the callback that sets it has to run on this thread,
    // within host.Step. The deadline uses real time, independent of the game time stepped.
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (!done && Clock::now() < deadline) {
        host.Step(1.0 / 240.0);
        if (!done) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return done;
}

// Keeps references to the host and the output, so both must outlive it. One failed step makes ok()
// false for good.
class Steps {
public:
    explicit Steps(vd::GameHost& host, json& out) : host_(host), out_(out) { out_ = json::array(); }

    // Runs one back-end call to its end and records it; `describe` adds what was found, or an "error".
    std::optional<json> Step(const std::string& name, const std::function<void(Playfab::Result, Playfab::Error)>& call,
                             const std::function<json(const json&)>& describe = {}) {
        const auto start = Clock::now();
        bool done = false;
        std::optional<json> data;
        std::string error;
        call([&](const json& d) { data = d, done = true; },
             [&](const vd::BackendError& e) { error = e.Report(), done = true; });
        if (!Pump(host_, done)) error = "no outcome within 15 s";
        // Rounds to a tenth of a millisecond: 12.34 becomes 123 / 10 = 12.3.
        json step = {{"step", name}, {"ok", data.has_value()}, {"ms", std::round(Ms(start) * 10) / 10}};
        if (data && describe) {
            json more = describe(*data);
            // A call that succeeded still fails its step when describe finds the content wrong.
            // The data is dropped too, so the caller sees no result.
            if (more.contains("error")) {
                step["ok"] = false;
                data.reset();
            }
            step.update(more);
        }
        if (!error.empty()) step["error"] = error;
        ok_ = ok_ && step["ok"].get<bool>();
        out_.push_back(step);
        return data;
    }
    // Counts as a failure, so a run with skipped steps cannot pass.
    void Skip(const std::string& name, const std::string& why) {
        out_.push_back({{"step", name}, {"ok", false}, {"error", why}});
        ok_ = false;
    }
    bool ok() const { return ok_; }

private:
    vd::GameHost& host_;
    json& out_;
    bool ok_ = true;
};

// The 1-based rank of `playFabId` among leaderboard rows, or 0.
int RankIn(const json& data, const std::string& playFabId) {
    // Position counts from 0, so the first place gives 1. A row without it gives -1 + 1 = 0, the
    // same as a player who is not found.
    if (data.contains("Leaderboard") && data["Leaderboard"].is_array())
        for (const json& row : data["Leaderboard"])
            if (row.value("PlayFabId", std::string{}) == playFabId) return row.value("Position", -1) + 1;
    return 0;
}
}  // namespace

bool OnlineRoundTrip::Run(vd::GameHost& host, const Options& o, json& out) {
    Steps check(host, out);
    // Stored before the log-in, which takes no id as an argument. Without a given id, a fresh
    // random one is used on each run.
    Data::Set(keys::CustomId, o.customId.empty() ? "check-" + RandomHex(24) : o.customId);
    Data::Set(keys::CurrentLevel, o.level);
    const std::string displayName = DisplayName::Join(o.name.empty() ? "Check" + RandomHex(6) : o.name, o.country);
    const std::string world = LeaderboardController::WorldStatistic;

    std::string playFabId;
    check.Step(
        "login", [](auto ok, auto err) { Playfab::Login(ok, err); },
        [&](const json& d) {
            playFabId = d.value("PlayFabId", std::string{});
            return json{{"playFabId", playFabId}, {"newlyCreated", d.value("NewlyCreated", false)}};
        });
    check.Step(
        "display_name", [&](auto ok, auto err) { Playfab::UpdateDisplayName(displayName, ok, err); },
        [&](const json&) {
            return json{{"displayName", displayName}};
        });
    check.Step(
        "statistics",
        [&](auto ok, auto err) {
            // The country score is sent only after the world score was accepted, so ok means both
            // went through. Copies are captured because the enclosing lambda has returned by the
            // time the answer arrives.
            Playfab::UpdateScore(
                o.level, world, [=](const json&) { Playfab::UpdateScore(o.level, o.country, ok, err); }, err);
        },
        [&](const json&) {
            return json{{world, o.level}, {o.country, o.level}};
        });
    // A named pair, not a structured binding: lambdas capture it under every compiler (clang 14 too).
    for (const auto& board :
         {std::pair{std::string("world_board"), world}, std::pair{std::string("country_board"), o.country}})
        check.Step(
            board.first, [&](auto ok, auto err) { Playfab::GetLeaderboard(board.second, 0, ok, err); },
            [&](const json& d) {
                const int rank = RankIn(d, playFabId);
                json found = {{"rows", d.contains("Leaderboard") ? d["Leaderboard"].size() : 0}, {"rank", rank}};
                // A note, not an error: a low score may rightly miss the board, and the step still
                // passes.
                if (rank == 0) found["note"] = "the player is not among the first 100";
                return found;
            });
    check.Step(
        "own_rank", [&](auto ok, auto err) { Playfab::GetLeaderboardAroundPlayer(world, ok, err); },
        [&](const json& d) {
            // Here a missing row is an error, since a board centred on the player has to contain
            // the player.
            const int rank = RankIn(d, playFabId);
            return rank ? json{{"rank", rank}} : json{{"error", "the player's own row is missing"}};
        });

    std::string token, signInError;
    bool signedIn = false;
    vd::SocialSignIn::SignIn(
        [&](const vd::Result<std::string>& t) { token = t.value_or(""), signInError = t.error(), signedIn = true; });
    Pump(host, signedIn);
    // An empty token stands for a refused sign-in as well as one that ran out of time. Both backup
    // steps are then recorded as failed.
    if (token.empty()) {
        check.Skip("backup_write", "social sign-in: " + signInError);
        check.Skip("backup_read", "no social log-in");
        return false;
    }
    std::string socialId;
    // Kept until the end, because the records read back are compared with this copy.
    std::map<std::string, std::string> written = BackupRecords::Build();
    check.Step(
        "backup_write",
        [&](auto ok, auto err) {
            Playfab::LoginWithFacebook(
                token,
                [&socialId, &written, ok, err](const json& login) {
                    // The backup belongs to the account that the social log-in returns, so its id
                    // is kept apart from playFabId and used for reading.
                    socialId = login.value("PlayFabId", std::string{});
                    json records = json::object();
                    for (auto& [k, v] : written) records[k] = v;
                    Playfab::UpdateUserData(records, ok, err);
                },
                err);
        },
        [](const json& d) {
            return json{{"dataVersion", d.value("DataVersion", 0)}};
        });
    check.Step(
        "backup_read", [&](auto ok, auto err) { Playfab::GetUserData(socialId, ok, err); },
        [&](const json& d) {
            // Counts written records that came back unchanged. Additional records in the account
            // are ignored, while a missing or altered one leaves the count short.
            size_t equal = 0;
            for (auto& [k, v] : written)
                if (d.contains("Data") && d["Data"].contains(k) && d["Data"][k].value("Value", "") == v) ++equal;
            if (equal != written.size()) return json{{"error", "the records read back differ from those written"}};
            return json{{"records", equal}};
        });
    return check.ok();
}
