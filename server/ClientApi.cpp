#include "server/ClientApi.h"

#include <chrono>
#include <set>

#include "server/ApiError.h"
#include "server/Crypto.h"
#include "server/EventSeasons.h"
#include "server/ResetPeriods.h"

namespace vd::server {

using Json = nlohmann::json;

namespace {

int64_t SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A refused parameter: `field` is the request field named in the answer's errorDetails
// (empty when the request as a whole is wrong).
[[noreturn]] void Invalid(const std::string& field, const std::string& message) {
    throw ApiError(ApiErrorKind::InvalidParams, message, field);
}

// A missing field and an explicit JSON null both give nullptr, so optional fields may be sent as
// null. The pointer refers into the given object and must not outlive it.
const Json* Field(const Json& in, const char* name) {
    auto it = in.find(name);
    return it == in.end() || it->is_null() ? nullptr : &*it;
}

std::string RequiredString(const Json& in, const char* name, size_t maxBytes = 1024) {
    const Json* f = Field(in, name);
    if (!f) Invalid(name, std::string(name) + " is required");
    if (!f->is_string()) Invalid(name, std::string(name) + " must be a string");
    std::string s = f->get<std::string>();
    if (s.empty()) Invalid(name, std::string(name) + " may not be empty");
    if (s.size() > maxBytes)
        Invalid(name, std::string(name) + " is longer than " + std::to_string(maxBytes) + " bytes");
    return s;
}

bool OptionalBool(const Json& in, const char* name, bool fallback) {
    const Json* f = Field(in, name);
    if (!f) return fallback;
    if (!f->is_boolean()) Invalid(name, std::string(name) + " must be true or false");
    return f->get<bool>();
}

// Integers only: a fraction, a text or a number outside 64 bits is refused.
std::optional<int64_t> OptionalInt(const Json& in, const char* name) {
    const Json* f = Field(in, name);
    if (!f) return std::nullopt;
    if (f->is_number_unsigned()) {
        if (f->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
            Invalid(name, std::string(name) + " is too large");
        return static_cast<int64_t>(f->get<uint64_t>());
    }
    if (!f->is_number_integer()) Invalid(name, std::string(name) + " must be a whole number");
    return f->get<int64_t>();
}

std::vector<std::string> OptionalStringList(const Json& in, const char* name, size_t maxItems) {
    std::vector<std::string> out;
    const Json* f = Field(in, name);
    if (!f) return out;
    if (!f->is_array()) Invalid(name, std::string(name) + " must be a list of strings");
    if (f->size() > maxItems)
        Invalid(name, std::string(name) + " has more than " + std::to_string(maxItems) + " entries");
    for (const Json& item : *f) {
        if (!item.is_string()) Invalid(name, std::string(name) + " must be a list of strings");
        out.push_back(item.get<std::string>());
    }
    return out;
}

std::string OptionalPlayFabId(const Json& in) {
    const Json* f = Field(in, "PlayFabId");
    if (!f) return {};
    if (!f->is_string()) Invalid("PlayFabId", "PlayFabId must be a string");
    return f->get<std::string>();
}

// Rate limits count in whole minutes of server time; a refused client may call again at the next.
int SecondsToNextMinute(int64_t nowMs) {
    const int64_t left = 60000 - ((nowMs % 60000) + 60000) % 60000;
    return static_cast<int>(std::max<int64_t>(1, (left + 999) / 1000));
}

// DisplayName is left out, not sent empty, for an account without a name. The title id also serves
// as the publisher id.
Json Profile(const AccountRef& a, const std::string& titleId) {
    Json p = {{"PlayerId", a.playFabId}, {"TitleId", titleId}, {"PublisherId", titleId}};
    if (!a.displayName.empty()) p["DisplayName"] = a.displayName;
    return p;
}

}  // namespace

std::string EntityId(const std::string& playFabId) {
    std::string id = crypto::Hex(crypto::Sha256("valdrune-entity:" + playFabId)).substr(0, 16);
    for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return id;
}

// Keeps 12 hex digits, or 6 bytes, of the digest: the same account gives the same tag each time
// without the id itself being written out. The fixed prefix keeps the tag different from a plain
// hash of the id.
std::string AccountLogHash(const std::string& playFabId) {
    return crypto::Hex(crypto::Sha256("valdrune-account:" + playFabId)).substr(0, 12);
}

// An empty clock falls back to the system time. rules_ is built from the member config_, because
// the parameter has been moved from by then, so config_ must be declared before rules_ in the
// class.
ClientApi::ClientApi(ServerConfig config, PlayerStore& store, std::unique_ptr<SocialTokenVerifier> verifier,
                     ClockMs clock)
    : config_(std::move(config)),
      store_(store),
      verifier_(std::move(verifier)),
      clock_(clock ? std::move(clock) : ClockMs(SystemNowMs)),
      rules_(config_) {}

ClientApi::Reply ClientApi::Handle(const std::string& call, const std::string& body,
                                   const std::string& ticket, const std::string& address) {
    return Run(call, body, ticket, address, nullptr);
}

ClientApi::Reply ClientApi::HandleSessionCall(const std::string& body, const std::string& ticket,
                                              const std::string& address, const SessionCall& call) {
    return Run("", body, ticket, address, &call);
}

ClientApi::Reply ClientApi::HandleOpenCall(const std::string& body, const std::string& address,
                                           const OpenCall& call) {
    return Run("", body, "", address, nullptr, &call);
}

ClientApi::Reply ClientApi::Run(const std::string& call, const std::string& body, const std::string& ticket,
                                const std::string& address, const SessionCall* sessionCall,
                                const OpenCall* openCall) {
    Reply reply;
    try {
        const int64_t now = clock_();
        if (!limiter_.Allow("ip:" + address, config_.requestsPerMinutePerAddress, now))
            throw ApiError(ApiErrorKind::RateLimitExceeded,
                           "too many calls from this address; try again shortly")
                .RetryAfter(SecondsToNextMinute(now));
        if (body.size() > config_.maxBodyBytes)
            throw ApiError(ApiErrorKind::BodyTooLarge, "the request body is larger than " +
                                                           std::to_string(config_.maxBodyBytes) + " bytes");
        Json in;
        if (body.empty()) {
            in = Json::object();
        } else {
            // The parser's own message quotes the bytes it stopped at, which need not be text;
            // the answer says only where and what, in words of its own.
            try {
                in = Json::parse(body);
            } catch (const Json::parse_error& e) {
                const bool utf8 = std::string(e.what()).find("UTF-8") != std::string::npos;
                Invalid("", std::string("the request body is not valid JSON") +
                                (utf8 ? " (its text is not UTF-8)" : "") + " at byte " +
                                std::to_string(e.byte));
            } catch (const Json::exception&) {
                Invalid("", "the request body holds a number too large for any field");
            }
        }
        if (!in.is_object()) Invalid("", "the request body must be a JSON object");

        Json data;
        if (openCall) {
            data = (*openCall)(in);
        } else if (sessionCall) {
            data = (*sessionCall)(in, SessionAccount(ticket, now, reply));
        } else if (call == "LoginWithCustomID") {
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
            const AccountRef me = SessionAccount(ticket, now, reply);
            if (call == "UpdateUserTitleDisplayName") data = UpdateUserTitleDisplayName(in, me);
            else if (call == "UpdatePlayerStatistics") data = UpdatePlayerStatistics(in, me);
            else if (call == "GetPlayerStatistics") data = GetPlayerStatistics(in, me);
            else if (call == "GetLeaderboard") data = GetLeaderboard(in);
            else if (call == "GetLeaderboardAroundPlayer") data = GetLeaderboardAroundPlayer(in, me);
            else if (call == "GetPlayerProfile") data = GetPlayerProfile(in, me);
            else if (call == "GetUserData") data = GetUserData(in, me);
            else data = UpdateUserData(in, me);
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

AccountRef ClientApi::SessionAccount(const std::string& ticket, int64_t now, Reply& reply) {
    if (ticket.empty())
        throw ApiError(ApiErrorKind::NotAuthenticated, "this call needs a session ticket in X-Authorization");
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
    CheckNotBanned(*me, now);
    if (!limiter_.Allow("a:" + me->playFabId, config_.requestsPerMinutePerAccount, now))
        throw ApiError(ApiErrorKind::RateLimitExceeded, "too many calls from this account; try again shortly")
            .RetryAfter(SecondsToNextMinute(now));
    return *me;
}

void ClientApi::CheckNotBanned(const AccountRef& account, int64_t nowMs) {
    if (bans_.IsBanned(store_, account.id, nowMs))
        throw ApiError(ApiErrorKind::AccountBanned, "this player is banned from the game's online services");
}

void ClientApi::SetBanned(const AccountRef& account, bool banned) {
    bans_.Set(store_, account.id, banned, clock_());
}

bool ClientApi::IsBanned(const AccountRef& account) { return bans_.IsBanned(store_, account.id, clock_()); }

void ClientApi::CheckTitle(const Json& in) const {
    const Json* f = Field(in, "TitleId");
    if (!f || !f->is_string() || f->get<std::string>() != config_.titleId)
        throw ApiError(ApiErrorKind::InvalidTitleId, "TitleId does not name the title this server serves",
                       "TitleId");
}

Json ClientApi::LoginWith(const std::string& kind, const std::string& keyHash, bool create) {
    const int64_t now = clock_();
    const auto outcome = store_.Login(kind, keyHash, create, now);
    if (!outcome)
        throw ApiError(ApiErrorKind::AccountNotFound,
                       "no account is linked to this sign-in and CreateAccount is false");
    CheckNotBanned(outcome->account, now);
    const int64_t expires = now + config_.sessionTtlSeconds * 1000;
    const std::string ticket = crypto::Base64Url(crypto::RandomBytes(32));
    store_.AddSession(crypto::Hex(crypto::Sha256(ticket)), outcome->account.id, expires);
    // The entity token is a credential of its own with the session's lifetime; this server
    // accepts it wherever it accepts the session ticket.
    const std::string entityToken = crypto::Base64Url(crypto::RandomBytes(32));
    store_.AddSession(crypto::Hex(crypto::Sha256(entityToken)), outcome->account.id, expires);
    const std::string entityId = EntityId(outcome->account.playFabId);
    return {
        {"PlayFabId", outcome->account.playFabId},
        {"SessionTicket", ticket},
        {"NewlyCreated", outcome->newlyCreated},
        {"LastLoginTime", FormatUtcTime(now)},
        {"SettingsForUser",
         {{"NeedsAttribution", false}, {"GatherDeviceInfo", true}, {"GatherFocusInfo", true}}},
        {"EntityToken",
         {{"EntityToken", entityToken},
          {"TokenExpiration", FormatUtcTime(expires)},
          {"Entity",
           {{"Id", entityId}, {"Type", "title_player_account"}, {"TypeString", "title_player_account"}}}}}};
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
    // The account is keyed by the subject the verifier returns, not by the token, so a fresh token
    // for the same subject reaches the same account. The request's own fields are checked first,
    // so a malformed one never reaches the verifier.
    const auto subject = verifier_->Verify(token, clock_());
    if (!subject)
        throw ApiError(ApiErrorKind::InvalidFacebookToken, "the social sign-in token was not accepted");
    return LoginWith("facebook", crypto::Hex(crypto::Sha256(*subject)), create);
}

Json ClientApi::UpdateUserTitleDisplayName(const Json& in, const AccountRef& me) {
    const std::string name = RequiredString(in, "DisplayName", 256);
    if (auto why = rules_.CheckDisplayName(name)) Invalid("DisplayName", *why);
    if (store_.SetDisplayName(me.id, name, InputRules::NameKey(name)) == NameOutcome::Taken)
        throw ApiError(ApiErrorKind::NameNotAvailable, "the display name is already taken");
    return {{"DisplayName", name}};
}

const StatisticRule& ClientApi::KnownStatistic(const std::string& name) const {
    const StatisticRule* rule = config_.FindStatistic(name);
    if (!rule)
        throw ApiError(ApiErrorKind::StatisticNotFound, "the server keeps no statistic named '" + name + "'",
                       "StatisticName");
    return *rule;
}

Json ClientApi::UpdatePlayerStatistics(const Json& in, const AccountRef& me) {
    const Json* list = Field(in, "Statistics");
    if (!list || !list->is_array() || list->empty())
        Invalid("Statistics", "Statistics must be a non-empty list");
    if (list->size() > 25) Invalid("Statistics", "Statistics may hold at most 25 entries");
    const int64_t now = clock_();
    std::vector<StatisticChange> changes;
    std::set<std::string> seen;
    for (const Json& item : *list) {
        if (!item.is_object()) Invalid("Statistics", "each entry of Statistics must be an object");
        const std::string name = RequiredString(item, "StatisticName", 64);
        const auto value = OptionalInt(item, "Value");
        if (!value) Invalid("Value", "statistic '" + name + "' has no Value");
        if (!seen.insert(name).second) Invalid("StatisticName", "statistic '" + name + "' appears twice");
        const StatisticRule& rule = KnownStatistic(name);
        if (auto why = rules_.CheckStatistic(rule, name, *value, me.createdMs, now)) Invalid("Value", *why);
        if (rule.name == "@country") CheckOwnCountry(name, me);
        changes.push_back({name, *value, rule.kind});
        OpenSeasonIfDue(store_, name, rule, now);
    }
    store_.UpdateStatistics(me.id, changes, now);
    return Json::object();
}

void ClientApi::CheckOwnCountry(const std::string& country, const AccountRef& me) {
    // The display name ("Ann|US") is read afresh: it may have changed since the session began.
    const auto account = store_.FindAccount(me.playFabId);
    const std::string name = account ? account->displayName : "";
    const size_t bar = name.rfind('|');
    const std::string own = bar == std::string::npos ? "" : name.substr(bar + 1);
    if (own != country)
        throw ApiError(ApiErrorKind::NotAuthorized,
                       "a player posts only to the board of the country in their display name (" +
                           (own.empty() ? std::string("none") : own) + "), not to '" + country + "'");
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
    if (*count < 0 || *count > 100) Invalid("MaxResultsCount", "MaxResultsCount must be between 0 and 100");
    return static_cast<int>(*count);
}
}  // namespace

void ClientApi::AddNextReset(Json& board, const StatisticRule& rule, bool current) const {
    if (rule.reset == ResetSchedule::Never || !current) return;
    board["NextReset"] = FormatUtcTime(NextPeriodStartMs(rule.reset, clock_()));
}

Json ClientApi::GetLeaderboard(const Json& in) {
    const std::string name = RequiredString(in, "StatisticName", 64);
    const StatisticRule& rule = KnownStatistic(name);
    OpenSeasonIfDue(store_, name, rule, clock_());
    const auto start = OptionalInt(in, "StartPosition");
    if (!start) Invalid("StartPosition", "StartPosition is required");
    if (*start < 0) Invalid("StartPosition", "StartPosition may not be negative");
    const int count = ResultCount(in);
    std::optional<int> version;
    if (auto v = OptionalInt(in, "Version")) {
        if (*v < 0 || *v > INT32_MAX) Invalid("Version", "Version is out of range");
        version = static_cast<int>(*v);
    }
    const int current = store_.CurrentVersion(name);
    if (version && *version > current)
        Invalid("Version", "statistic '" + name + "' has no version " + std::to_string(*version));
    Json board = {{"Leaderboard", Rows(store_.Leaderboard(name, version, *start, count))},
                  {"Version", version ? *version : current}};
    AddNextReset(board, rule, !version || *version == current);
    return board;
}

Json ClientApi::GetLeaderboardAroundPlayer(const Json& in, const AccountRef& me) {
    const std::string name = RequiredString(in, "StatisticName", 64);
    const StatisticRule& rule = KnownStatistic(name);
    OpenSeasonIfDue(store_, name, rule, clock_());
    const int count = ResultCount(in);
    AccountRef who = me;
    if (const std::string id = OptionalPlayFabId(in); !id.empty() && id != me.playFabId) {
        auto other = store_.FindAccount(id);
        if (!other) throw ApiError(ApiErrorKind::AccountNotFound, "no player has that PlayFabId");
        who = *other;
    }
    const int current = store_.CurrentVersion(name);
    const auto rank = store_.Rank(name, who.id);
    Json board = {{"Leaderboard", Json::array()}, {"Version", current}};
    AddNextReset(board, rule, true);
    if (!rank || count == 0) return board;
    const int64_t start = std::max<int64_t>(0, *rank - (count - 1) / 2);
    board["Leaderboard"] = Rows(store_.Leaderboard(name, current, start, count));
    return board;
}

Json ClientApi::GetPlayerProfile(const Json& in, const AccountRef& me) {
    const std::string id = OptionalPlayFabId(in);
    // Even the caller's own profile is read afresh, because me may come from the in-memory
    // sessions and predate a change of display name.
    auto other = store_.FindAccount(id.empty() ? me.playFabId : id);
    if (!other) throw ApiError(ApiErrorKind::AccountNotFound, "no player has that PlayFabId");
    return {{"PlayerProfile", Profile(*other, config_.titleId)}};
}

Json ClientApi::GetUserData(const Json& in, const AccountRef& me) {
    const std::string id = OptionalPlayFabId(in);
    // Naming oneself is allowed; any other id is refused without looking it up, so the answer does
    // not reveal whether that player exists.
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
        Invalid("Permission", "player data is kept Private; no other Permission is offered");
    std::map<std::string, std::optional<std::string>> changes;
    if (const Json* data = Field(in, "Data")) {
        if (!data->is_object()) Invalid("Data", "Data must be an object of key to text");
        for (const auto& [key, value] : data->items()) {
            if (!value.is_null() && !value.is_string())
                Invalid("Data", "the value of '" + key + "' must be a string");
            const std::string text = value.is_string() ? value.get<std::string>() : std::string();
            if (auto why = rules_.CheckDataRecord(key, value.is_string() ? &text : nullptr))
                throw ApiError(ApiErrorKind::InvalidDataKey, *why, "Data");
            changes[key] = value.is_string() ? std::optional<std::string>(text) : std::nullopt;
        }
    }
    for (const std::string& key : OptionalStringList(in, "KeysToRemove", 100)) {
        if (auto why = rules_.CheckDataRecord(key, nullptr))
            throw ApiError(ApiErrorKind::InvalidDataKey, *why, "KeysToRemove");
        if (changes.count(key)) Invalid("KeysToRemove", "'" + key + "' is both written and removed");
        changes[key] = std::nullopt;
    }
    if (changes.empty()) Invalid("Data", "Data or KeysToRemove must name at least one record");
    return {{"DataVersion", store_.UpdateUserData(me.id, changes, clock_())}};
}

}  // namespace vd::server
