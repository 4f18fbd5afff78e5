#include "server/ClientApi.h"

#include <chrono>
#include <set>

#include "server/ApiError.h"
#include "server/Crypto.h"
#include "server/EventSeasons.h"

namespace vd::server {

using Json = nlohmann::json;

namespace {

int64_t SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

[[noreturn]] void Invalid(const std::string& message) {
    throw ApiError(ApiErrorKind::InvalidParams, message);
}

const Json* Field(const Json& in, const char* name) {
    auto it = in.find(name);
    return it == in.end() || it->is_null() ? nullptr : &*it;
}

std::string RequiredString(const Json& in, const char* name, size_t maxBytes = 1024) {
    const Json* f = Field(in, name);
    if (!f) Invalid(std::string(name) + " is required");
    if (!f->is_string()) Invalid(std::string(name) + " must be a string");
    std::string s = f->get<std::string>();
    if (s.empty()) Invalid(std::string(name) + " may not be empty");
    if (s.size() > maxBytes)
        Invalid(std::string(name) + " is longer than " + std::to_string(maxBytes) + " bytes");
    return s;
}

bool OptionalBool(const Json& in, const char* name, bool fallback) {
    const Json* f = Field(in, name);
    if (!f) return fallback;
    if (!f->is_boolean()) Invalid(std::string(name) + " must be true or false");
    return f->get<bool>();
}

// Integers only: a fraction, a text or a number outside 64 bits is refused.
std::optional<int64_t> OptionalInt(const Json& in, const char* name) {
    const Json* f = Field(in, name);
    if (!f) return std::nullopt;
    if (f->is_number_unsigned()) {
        if (f->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
            Invalid(std::string(name) + " is too large");
        return static_cast<int64_t>(f->get<uint64_t>());
    }
    if (!f->is_number_integer()) Invalid(std::string(name) + " must be a whole number");
    return f->get<int64_t>();
}

std::vector<std::string> OptionalStringList(const Json& in, const char* name, size_t maxItems) {
    std::vector<std::string> out;
    const Json* f = Field(in, name);
    if (!f) return out;
    if (!f->is_array()) Invalid(std::string(name) + " must be a list of strings");
    if (f->size() > maxItems)
        Invalid(std::string(name) + " has more than " + std::to_string(maxItems) + " entries");
    for (const Json& item : *f) {
        if (!item.is_string()) Invalid(std::string(name) + " must be a list of strings");
        out.push_back(item.get<std::string>());
    }
    return out;
}

std::string OptionalPlayFabId(const Json& in) {
    const Json* f = Field(in, "PlayFabId");
    if (!f) return {};
    if (!f->is_string()) Invalid("PlayFabId must be a string");
    return f->get<std::string>();
}

Json Profile(const AccountRef& a, const std::string& titleId) {
    Json p = {{"PlayerId", a.playFabId}, {"TitleId", titleId}, {"PublisherId", titleId}};
    if (!a.displayName.empty()) p["DisplayName"] = a.displayName;
    return p;
}

}  // namespace

std::string AccountLogHash(const std::string& playFabId) {
    return crypto::Hex(crypto::Sha256("valdrune-account:" + playFabId)).substr(0, 12);
}

ClientApi::ClientApi(ServerConfig config, PlayerStore& store, std::unique_ptr<SocialTokenVerifier> verifier,
                     ClockMs clock)
    : config_(std::move(config)),
      store_(store),
      verifier_(std::move(verifier)),
      clock_(clock ? std::move(clock) : ClockMs(SystemNowMs)),
      rules_(config_) {}

ClientApi::Reply ClientApi::Handle(const std::string& call, const std::string& body,
                                   const std::string& ticket, const std::string& address) {
    Reply reply;
    try {
        const int64_t now = clock_();
        if (!limiter_.Allow("ip:" + address, config_.requestsPerMinutePerAddress, now))
            throw ApiError(ApiErrorKind::RateLimitExceeded,
                           "too many calls from this address; try again in a minute");
        if (body.size() > config_.maxBodyBytes)
            throw ApiError(ApiErrorKind::BodyTooLarge, "the request body is larger than " +
                                                           std::to_string(config_.maxBodyBytes) + " bytes");
        Json in;
        if (body.empty()) {
            in = Json::object();
        } else {
            try {
                in = Json::parse(body);
            } catch (const Json::parse_error& e) {
                Invalid(std::string("the request body is not valid JSON (") + e.what() + ")");
            }
        }
        if (!in.is_object()) Invalid("the request body must be a JSON object");

        Json data;
        if (call == "LoginWithCustomID") {
            data = LoginWithCustomID(in);
        } else if (call == "LoginWithFacebook") {
            data = LoginWithFacebook(in);
        } else {
            static const std::set<std::string> kCalls = {"UpdateUserTitleDisplayName",
                                                         "UpdatePlayerStatistics",
                                                         "GetPlayerStatistics",
                                                         "GetLeaderboard",
                                                         "GetLeaderboardAroundPlayer",
                                                         "GetPlayerProfile",
                                                         "GetUserData",
                                                         "UpdateUserData"};
            if (!kCalls.count(call))
                throw ApiError(ApiErrorKind::UnknownCall, "there is no Client call '" + call + "'");
            if (ticket.empty())
                throw ApiError(ApiErrorKind::NotAuthenticated,
                               "this call needs a session ticket in X-Authorization");
            std::optional<AccountRef> me;
            if (ticket.size() <= 256) {
                const std::string hash = crypto::Hex(crypto::Sha256(ticket));
                me = sessions_.Find(hash, now);
                if (!me && (me = store_.SessionAccount(hash, now))) sessions_.Put(hash, *me);
            }
            if (!me)
                throw ApiError(ApiErrorKind::NotAuthenticated,
                               "the session ticket is not valid or has expired; log in again");
            reply.accountHash = AccountLogHash(me->playFabId);
            if (!limiter_.Allow("a:" + me->playFabId, config_.requestsPerMinutePerAccount, now))
                throw ApiError(ApiErrorKind::RateLimitExceeded,
                               "too many calls from this account; try again in a minute");
            if (call == "UpdateUserTitleDisplayName") data = UpdateUserTitleDisplayName(in, *me);
            else if (call == "UpdatePlayerStatistics") data = UpdatePlayerStatistics(in, *me);
            else if (call == "GetPlayerStatistics") data = GetPlayerStatistics(in, *me);
            else if (call == "GetLeaderboard") data = GetLeaderboard(in);
            else if (call == "GetLeaderboardAroundPlayer") data = GetLeaderboardAroundPlayer(in, *me);
            else if (call == "GetPlayerProfile") data = GetPlayerProfile(in, *me);
            else if (call == "GetUserData") data = GetUserData(in, *me);
            else data = UpdateUserData(in, *me);
        }
        if (reply.accountHash.empty() && data.contains("PlayFabId"))
            reply.accountHash = AccountLogHash(data["PlayFabId"].get<std::string>());
        reply.status = 200;
        reply.body = {{"code", 200}, {"status", "OK"}, {"data", std::move(data)}};
    } catch (const ApiError& e) {
        reply.status = e.HttpStatus();
        reply.body = e.Body();
    } catch (const StoreError& e) {
        reply.storageError = e.what();
        const ApiError error(ApiErrorKind::InternalError,
                             "the server could not reach its storage; nothing was changed");
        reply.status = error.HttpStatus();
        reply.body = error.Body();
    }
    return reply;
}

void ClientApi::CheckTitle(const Json& in) const {
    const Json* f = Field(in, "TitleId");
    if (!f || !f->is_string() || f->get<std::string>() != config_.titleId)
        throw ApiError(ApiErrorKind::InvalidTitleId, "TitleId does not name the title this server serves");
}

Json ClientApi::LoginWith(const std::string& kind, const std::string& keyHash, bool create) {
    const int64_t now = clock_();
    const auto outcome = store_.Login(kind, keyHash, create, now);
    if (!outcome)
        throw ApiError(ApiErrorKind::AccountNotFound,
                       "no account is linked to this sign-in and CreateAccount is false");
    const std::string ticket = crypto::Base64Url(crypto::RandomBytes(32));
    store_.AddSession(crypto::Hex(crypto::Sha256(ticket)), outcome->account.id,
                      now + config_.sessionTtlSeconds * 1000);
    return {{"PlayFabId", outcome->account.playFabId},
            {"SessionTicket", ticket},
            {"NewlyCreated", outcome->newlyCreated},
            {"LastLoginTime", FormatUtcTime(now)},
            {"SettingsForUser", {{"NeedsAttribution", false}}}};
}

Json ClientApi::LoginWithCustomID(const Json& in) {
    CheckTitle(in);
    const std::string customId = RequiredString(in, "CustomId", 256);
    const bool create = OptionalBool(in, "CreateAccount", false);
    return LoginWith("custom", crypto::Hex(crypto::Sha256(customId)), create);
}

Json ClientApi::LoginWithFacebook(const Json& in) {
    CheckTitle(in);
    const std::string token = RequiredString(in, "AccessToken", 2048);
    const bool create = OptionalBool(in, "CreateAccount", false);
    const auto subject = verifier_->Verify(token, clock_());
    if (!subject)
        throw ApiError(ApiErrorKind::InvalidFacebookToken, "the social sign-in token was not accepted");
    return LoginWith("facebook", crypto::Hex(crypto::Sha256(*subject)), create);
}

Json ClientApi::UpdateUserTitleDisplayName(const Json& in, const AccountRef& me) {
    const std::string name = RequiredString(in, "DisplayName", 256);
    if (auto why = rules_.CheckDisplayName(name)) Invalid(*why);
    if (store_.SetDisplayName(me.id, name, InputRules::NameKey(name)) == NameOutcome::Taken)
        throw ApiError(ApiErrorKind::NameNotAvailable, "the display name is already taken");
    return {{"DisplayName", name}};
}

const StatisticRule& ClientApi::KnownStatistic(const std::string& name) const {
    const StatisticRule* rule = config_.FindStatistic(name);
    if (!rule)
        throw ApiError(ApiErrorKind::StatisticNotFound, "the server keeps no statistic named '" + name + "'");
    return *rule;
}

Json ClientApi::UpdatePlayerStatistics(const Json& in, const AccountRef& me) {
    const Json* list = Field(in, "Statistics");
    if (!list || !list->is_array() || list->empty()) Invalid("Statistics must be a non-empty list");
    if (list->size() > 25) Invalid("Statistics may hold at most 25 entries");
    const int64_t now = clock_();
    std::vector<StatisticChange> changes;
    std::set<std::string> seen;
    for (const Json& item : *list) {
        if (!item.is_object()) Invalid("each entry of Statistics must be an object");
        const std::string name = RequiredString(item, "StatisticName", 64);
        const auto value = OptionalInt(item, "Value");
        if (!value) Invalid("statistic '" + name + "' has no Value");
        if (!seen.insert(name).second) Invalid("statistic '" + name + "' appears twice");
        const StatisticRule& rule = KnownStatistic(name);
        if (auto why = rules_.CheckStatistic(rule, name, *value, me.createdMs, now)) Invalid(*why);
        changes.push_back({name, *value, rule.kind});
        OpenSeasonIfDue(store_, name, rule, now);
    }
    store_.UpdateStatistics(me.id, changes, now);
    return Json::object();
}

Json ClientApi::GetPlayerStatistics(const Json& in, const AccountRef& me) {
    const auto names = OptionalStringList(in, "StatisticNames", 300);
    for (const StatisticRule& rule : config_.statistics) OpenSeasonIfDue(store_, rule.name, rule, clock_());
    Json out = Json::array();
    for (const StatisticValue& v : store_.GetStatistics(me.id, names))
        out.push_back({{"StatisticName", v.name}, {"Value", v.value}, {"Version", v.version}});
    return {{"Statistics", out}};
}

Json ClientApi::Rows(const std::vector<LeaderboardRow>& rows) const {
    Json out = Json::array();
    for (const LeaderboardRow& r : rows) {
        Json row = {{"PlayFabId", r.playFabId}, {"StatValue", r.value}, {"Position", r.position}};
        Json profile = {
            {"PlayerId", r.playFabId}, {"TitleId", config_.titleId}, {"PublisherId", config_.titleId}};
        if (!r.displayName.empty()) {
            row["DisplayName"] = r.displayName;
            profile["DisplayName"] = r.displayName;
        }
        row["Profile"] = profile;
        out.push_back(std::move(row));
    }
    return out;
}

namespace {
int ResultCount(const Json& in) {
    const auto count = OptionalInt(in, "MaxResultsCount");
    if (!count) return 10;
    if (*count < 0 || *count > 100) Invalid("MaxResultsCount must be between 0 and 100");
    return static_cast<int>(*count);
}
}  // namespace

Json ClientApi::GetLeaderboard(const Json& in) {
    const std::string name = RequiredString(in, "StatisticName", 64);
    OpenSeasonIfDue(store_, name, KnownStatistic(name), clock_());
    const auto start = OptionalInt(in, "StartPosition");
    if (!start) Invalid("StartPosition is required");
    if (*start < 0) Invalid("StartPosition may not be negative");
    const int count = ResultCount(in);
    std::optional<int> version;
    if (auto v = OptionalInt(in, "Version")) {
        if (*v < 0 || *v > INT32_MAX) Invalid("Version is out of range");
        version = static_cast<int>(*v);
    }
    const int current = store_.CurrentVersion(name);
    if (version && *version > current)
        Invalid("statistic '" + name + "' has no version " + std::to_string(*version));
    return {{"Leaderboard", Rows(store_.Leaderboard(name, version, *start, count))},
            {"Version", version ? *version : current}};
}

Json ClientApi::GetLeaderboardAroundPlayer(const Json& in, const AccountRef& me) {
    const std::string name = RequiredString(in, "StatisticName", 64);
    OpenSeasonIfDue(store_, name, KnownStatistic(name), clock_());
    const int count = ResultCount(in);
    AccountRef who = me;
    if (const std::string id = OptionalPlayFabId(in); !id.empty() && id != me.playFabId) {
        auto other = store_.FindAccount(id);
        if (!other) throw ApiError(ApiErrorKind::AccountNotFound, "no player has that PlayFabId");
        who = *other;
    }
    const int current = store_.CurrentVersion(name);
    const auto rank = store_.Rank(name, who.id);
    if (!rank || count == 0) return {{"Leaderboard", Json::array()}, {"Version", current}};
    const int64_t start = std::max<int64_t>(0, *rank - (count - 1) / 2);
    return {{"Leaderboard", Rows(store_.Leaderboard(name, current, start, count))}, {"Version", current}};
}

Json ClientApi::GetPlayerProfile(const Json& in, const AccountRef& me) {
    const std::string id = OptionalPlayFabId(in);
    auto other = store_.FindAccount(id.empty() ? me.playFabId : id);
    if (!other) throw ApiError(ApiErrorKind::AccountNotFound, "no player has that PlayFabId");
    return {{"PlayerProfile", Profile(*other, config_.titleId)}};
}

Json ClientApi::GetUserData(const Json& in, const AccountRef& me) {
    const std::string id = OptionalPlayFabId(in);
    if (!id.empty() && id != me.playFabId)
        throw ApiError(ApiErrorKind::NotAuthorized, "a player's data can be read only by that player");
    const auto keys = OptionalStringList(in, "Keys", 100);
    const UserDataSnapshot snap = store_.GetUserData(me.id, keys);
    Json data = Json::object();
    for (const auto& [key, record] : snap.records)
        data[key] = {{"Value", record.value},
                     {"LastUpdated", FormatUtcTime(record.lastUpdatedMs)},
                     {"Permission", "Private"}};
    return {{"Data", data}, {"DataVersion", snap.dataVersion}};
}

Json ClientApi::UpdateUserData(const Json& in, const AccountRef& me) {
    if (const Json* p = Field(in, "Permission"); p && (!p->is_string() || p->get<std::string>() != "Private"))
        Invalid("player data is kept Private; no other Permission is offered");
    std::map<std::string, std::optional<std::string>> changes;
    if (const Json* data = Field(in, "Data")) {
        if (!data->is_object()) Invalid("Data must be an object of key to text");
        for (const auto& [key, value] : data->items()) {
            if (!value.is_null() && !value.is_string())
                Invalid("the value of '" + key + "' must be a string");
            const std::string text = value.is_string() ? value.get<std::string>() : std::string();
            if (auto why = rules_.CheckDataRecord(key, value.is_string() ? &text : nullptr))
                throw ApiError(ApiErrorKind::InvalidDataKey, *why);
            changes[key] = value.is_string() ? std::optional<std::string>(text) : std::nullopt;
        }
    }
    for (const std::string& key : OptionalStringList(in, "KeysToRemove", 100)) {
        if (auto why = rules_.CheckDataRecord(key, nullptr))
            throw ApiError(ApiErrorKind::InvalidDataKey, *why);
        if (changes.count(key)) Invalid("'" + key + "' is both written and removed");
        changes[key] = std::nullopt;
    }
    if (changes.empty()) Invalid("Data or KeysToRemove must name at least one record");
    return {{"DataVersion", store_.UpdateUserData(me.id, changes, clock_())}};
}

}  // namespace vd::server
