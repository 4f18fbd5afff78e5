#include "server/ServerConfig.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/Paths.h"
#include "platform/PrivateFile.h"
#include "server/Crypto.h"

namespace vd::server {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// An absent catalogue gives an empty list, with which no name counts as a country code. A
// catalogue that opens but has the wrong shape throws instead. FromJson goes through here too,
// even when its text supplies its own country_codes.
std::vector<std::string> CataloguedCountryCodes() {
    const std::string path = Paths::Asset("catalogues/countries.json");
    std::ifstream in(path);
    if (!in) return {};
    std::vector<std::string> codes;
    try {
        const json doc = json::parse(in);
        for (const json& entry : doc.at("CountryDatas")) codes.push_back(entry.at("Code").get<std::string>());
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": cannot read the country codes: " + e.what());
    }
    return codes;
}

// Being noreturn, it lets callers use it as a guard and carry on below without an else. A message
// reads like "server.json: limits.threads: must be at least 1".
[[noreturn]] void Bad(const std::string& origin, const std::string& key, const std::string& what) {
    throw std::runtime_error(origin + ": " + key + ": " + what);
}

// An absent key leaves `into` untouched, which is how defaults survive, so the target must hold
// its default before the call. A JSON null is present and fails as a wrong type for the strings
// and numbers read here. The prefix serves only the message: "limits." with "threads" reports
// limits.threads.
template <typename T>
void Read(const json& obj, const char* key, T& into, const std::string& origin, const std::string& prefix) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    try {
        into = it->get<T>();
    } catch (const json::exception&) {
        Bad(origin, prefix + key, "has the wrong type");
    }
}

StatisticRule ReadRule(const json& j, const std::string& origin, const std::string& where) {
    if (!j.is_object()) Bad(origin, where, "expected an object");
    StatisticRule rule;
    Read(j, "name", rule.name, origin, where + ".");
    if (rule.name.empty()) Bad(origin, where + ".name", "missing");
    std::string kind = "set";
    Read(j, "kind", kind, origin, where + ".");
    if (kind == "set") rule.kind = StatisticKind::Set;
    else if (kind == "max") rule.kind = StatisticKind::Max;
    else Bad(origin, where + ".kind", "expected \"set\" or \"max\", not \"" + kind + "\"");
    Read(j, "min", rule.min, origin, where + ".");
    Read(j, "max", rule.max, origin, where + ".");
    if (rule.min > rule.max) Bad(origin, where, "min is above max");
    if (j.contains("rise_per_minute")) {
        double rate = 0;
        Read(j, "rise_per_minute", rate, origin, where + ".");
        if (rate < 0) Bad(origin, where + ".rise_per_minute", "may not be negative");
        rule.risePerMinute = rate;
    }
    Read(j, "rise_allowance", rule.riseAllowance, origin, where + ".");
    for (auto [key, slot] :
         {std::pair{"window_start", &rule.windowStartMs}, std::pair{"window_end", &rule.windowEndMs}}) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) continue;
        if (!it->is_string()) Bad(origin, where + "." + key, "expected a UTC time text");
        *slot = ParseUtcTime(it->get<std::string>());
        if (!*slot) Bad(origin, where + "." + key, "not a time like 2021-11-15T00:00:00Z");
    }
    Read(j, "calendar", rule.calendarEvent, origin, where + ".");
    if (!rule.calendarEvent.empty() && (rule.windowStartMs || rule.windowEndMs))
        Bad(origin, where + ".calendar", "a statistic follows either the calendar or one window, not both");
    std::string reset = "never";
    Read(j, "reset", reset, origin, where + ".");
    if (reset == "never") rule.reset = ResetSchedule::Never;
    else if (reset == "daily") rule.reset = ResetSchedule::Daily;
    else if (reset == "weekly") rule.reset = ResetSchedule::Weekly;
    else if (reset == "monthly") rule.reset = ResetSchedule::Monthly;
    else Bad(origin, where + ".reset", "expected never, daily, weekly or monthly");
    return rule;
}

// A file that cannot be opened yields an empty string rather than an error. Both callers turn that
// into a failure: empty text is not valid JSON, and an empty secret is under the minimum length.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

ServerConfig ServerConfig::Defaults() {
    ServerConfig c;
    c.countryCodes = CataloguedCountryCodes();
    StatisticRule level;
    level.name = "VALDRUNE";
    level.kind = StatisticKind::Set;
    level.min = 0;
    level.max = 100000;
    level.risePerMinute = 4;
    level.riseAllowance = 20;
    StatisticRule country = level;
    country.name = "@country";
    StatisticRule medals;
    medals.name = "HALLOWEEN";
    medals.kind = StatisticKind::Max;
    medals.min = 0;
    medals.max = 100000;
    medals.calendarEvent = "RescueParty";
    StatisticRule turkeys = medals;
    turkeys.name = "Valentine2022";
    turkeys.calendarEvent = "Thanksgiving";
    c.statistics = {level, country, medals, turkeys};
    c.LoadEventCalendar("");
    return c;
}

ServerConfig ServerConfig::FromJson(const std::string& text, const std::string& origin) {
    ServerConfig c = Defaults();
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        throw std::runtime_error(origin + ": not valid JSON: " + e.what());
    }
    if (!j.is_object()) Bad(origin, "(top)", "expected an object");
    Read(j, "title_id", c.titleId, origin, "");
    if (j.contains("social_token_secret"))
        std::cerr << "warning: " << origin
                  << ": \"social_token_secret\" is no longer used (it was shared with every game client); "
                     "social sign-in tokens are signed with \"social_provider_key\" or the generated "
                     "social-provider.key\n";
    Read(j, "social_provider_key", c.socialProviderKey, origin, "");
    if (!c.socialProviderKey.empty() && c.socialProviderKey.size() < 32)
        Bad(origin, "social_provider_key", "must be at least 32 characters (a long random text)");
    Read(j, "social_provider", c.socialProvider, origin, "");
    Read(j, "admin_token", c.adminToken, origin, "");
    if (!c.adminToken.empty() && c.adminToken.size() < 16)
        Bad(origin, "admin_token", "must be at least 16 characters (a long random text)");
    Read(j, "session_ttl_seconds", c.sessionTtlSeconds, origin, "");
    if (c.sessionTtlSeconds <= 0) Bad(origin, "session_ttl_seconds", "must be positive");
    if (auto it = j.find("limits"); it != j.end()) {
        if (!it->is_object()) Bad(origin, "limits", "expected an object");
        Read(*it, "max_body_bytes", c.maxBodyBytes, origin, "limits.");
        Read(*it, "read_timeout_seconds", c.readTimeoutSeconds, origin, "limits.");
        Read(*it, "write_timeout_seconds", c.writeTimeoutSeconds, origin, "limits.");
        Read(*it, "keep_alive_seconds", c.keepAliveSeconds, origin, "limits.");
        Read(*it, "threads", c.threads, origin, "limits.");
        Read(*it, "requests_per_minute_per_account", c.requestsPerMinutePerAccount, origin, "limits.");
        Read(*it, "requests_per_minute_per_address", c.requestsPerMinutePerAddress, origin, "limits.");
        if (c.threads < 1) Bad(origin, "limits.threads", "must be at least 1");
    }
    if (auto it = j.find("display_name"); it != j.end()) {
        if (!it->is_object()) Bad(origin, "display_name", "expected an object");
        Read(*it, "min_length", c.nameMinLength, origin, "display_name.");
        Read(*it, "max_length", c.nameMaxLength, origin, "display_name.");
        Read(*it, "allowed_punctuation", c.namePunctuation, origin, "display_name.");
        Read(*it, "allow_non_ascii_letters", c.nameAllowNonAscii, origin, "display_name.");
        for (char ch : c.namePunctuation)
            if (ch == '|' || ch == '_' || ch == '<' || ch == '>' || ch == '&' || ch == '"' || ch == '@')
                Bad(origin, "display_name.allowed_punctuation",
                    std::string("may not allow '") + ch + "', which breaks the game's records or is markup");
    }
    Read(j, "country_codes", c.countryCodes, origin, "");
    if (auto it = j.find("statistics"); it != j.end()) {
        if (!it->is_array()) Bad(origin, "statistics", "expected a list");
        c.statistics.clear();
        for (size_t i = 0; i < it->size(); ++i)
            c.statistics.push_back(ReadRule((*it)[i], origin, "statistics[" + std::to_string(i) + "]"));
    }
    if (auto it = j.find("user_data"); it != j.end()) {
        if (!it->is_object()) Bad(origin, "user_data", "expected an object");
        Read(*it, "keys", c.dataKeys, origin, "user_data.");
        Read(*it, "max_value_bytes", c.maxDataValueBytes, origin, "user_data.");
    }
    if (c.titleId.empty()) Bad(origin, "title_id", "may not be empty");
    Read(j, "event_calendar", c.eventCalendarPath, origin, "");
    c.LoadEventCalendar(c.eventCalendarPath);
    return c;
}

namespace {

// The key is written whole or not at all (a full disk leaves no empty key behind).
void WriteSecretFile(const std::string& path, const std::string& text) {
    if (Status written = PrivateFile::Write(path, text); !written)
        throw std::runtime_error("the social provider's key: " + written.error());
}

}  // namespace

ServerConfig ServerConfig::Load(const std::string& path, const std::string& keyFile) {
    std::error_code ec;
    ServerConfig c = (!path.empty() && fs::exists(path, ec)) ? FromJson(ReadFile(path), path) : Defaults();
    if (!c.socialProviderKey.empty()) return c;
    if (fs::exists(keyFile, ec)) {
        std::string key = ReadFile(keyFile);
        while (!key.empty() && (key.back() == '\n' || key.back() == '\r' || key.back() == ' '))
            key.pop_back();
        if (key.size() >= 32) {
            c.socialProviderKey = key;
            return c;
        }
        // An empty or cut file (a first start on a full disk, for instance) would keep social
        // sign-in off on every start: a new key replaces it. The identities and tokens given out
        // with the old one are refused from now on (their games sign up again).
        std::cerr << "warning: " << keyFile
                  << ": the social provider's key is too short; a new one replaces it\n";
    }
    fs::create_directories(fs::path(keyFile).parent_path(), ec);
    const std::string key = crypto::Hex(crypto::RandomBytes(32));
    WriteSecretFile(keyFile, key + "\n");
    c.socialProviderKey = key;
    return c;
}

void ServerConfig::LoadEventCalendar(const std::string& path) {
    bool wanted = false;
    for (const StatisticRule& rule : statistics) wanted |= !rule.calendarEvent.empty();
    if (!wanted) return;
    eventCalendarPath = path;
    const std::string file = path.empty() ? Paths::Asset("catalogues/event_calendar.json") : path;
    std::error_code ec;
    if (path.empty() && !fs::exists(file, ec)) {
        // No calendar shipped beside the server: the event statistics stay closed.
        for (StatisticRule& rule : statistics)
            if (!rule.calendarEvent.empty()) rule.seasons.clear();
        return;
    }
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot read the event calendar");
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::parse_error& e) {
        throw std::runtime_error(file + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object()) Bad(file, "(top)", "expected an object of events");
    for (StatisticRule& rule : statistics) {
        if (rule.calendarEvent.empty()) continue;
        const std::string& event = rule.calendarEvent;
        auto it = doc.find(event);
        if (it == doc.end() || !it->is_array())
            Bad(file, event, "missing: statistic '" + rule.name + "' follows this event's seasons");
        rule.seasons.clear();
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string where = event + "[" + std::to_string(i) + "]";
            const json& entry = (*it)[i];
            if (!entry.is_object()) Bad(file, where, "expected an object");
            StatisticSeason season;
            Read(entry, "Season", season.id, file, where + ".");
            if (season.id.empty()) Bad(file, where + ".Season", "missing");
            for (const StatisticSeason& other : rule.seasons)
                if (other.id == season.id)
                    Bad(file, where + ".Season", "\"" + season.id + "\" is used twice");
            for (auto [key, slot] : {std::pair{"Start", &season.startMs}, std::pair{"End", &season.endMs}}) {
                std::string text;
                Read(entry, key, text, file, where + ".");
                const auto at = ParseCalendarTime(text);
                if (!at)
                    Bad(file, where + "." + key, "\"" + text + "\" is not a date-time like 2026-10-15 00:00");
                *slot = *at;
            }
            if (season.endMs <= season.startMs) Bad(file, where + ".End", "must come after Start");
            if (!rule.seasons.empty() && season.startMs < rule.seasons.back().endMs)
                Bad(file, where + ".Start", "must not come before the end of the season listed before it");
            rule.seasons.push_back(season);
        }
    }
}

const StatisticSeason* StatisticRule::SeasonAt(int64_t nowMs) const {
    for (const StatisticSeason& s : seasons)
        if (s.startMs <= nowMs && nowMs < s.endMs) return &s;
    return nullptr;
}

std::optional<int64_t> StatisticRule::LatestSeasonStart(int64_t nowMs) const {
    std::optional<int64_t> latest;
    for (const StatisticSeason& s : seasons)
        if (s.startMs <= nowMs) latest = s.startMs;
    return latest;
}

const StatisticRule* ServerConfig::FindStatistic(const std::string& name) const {
    const StatisticRule* countryRule = nullptr;
    // A placeholder ("@country") stands for the names it covers, never for itself.
    if (name.empty() || name[0] == '@') return nullptr;
    for (const StatisticRule& rule : statistics) {
        if (rule.name == name) return &rule;
        if (rule.name == "@country") countryRule = &rule;
    }
    return countryRule && IsCountryCode(name) ? countryRule : nullptr;
}

bool ServerConfig::IsCountryCode(const std::string& code) const {
    return std::find(countryCodes.begin(), countryCodes.end(), code) != countryCodes.end();
}

bool ServerConfig::IsDataKey(const std::string& key) const {
    return std::find(dataKeys.begin(), dataKeys.end(), key) != dataKeys.end();
}

// Six matched fields mean no suffix; a seventh must be exactly "Z". Fractions are refused:
// "00:00:00.000Z" leaves the tail ".00", so FormatUtcTime's output does not parse here.
std::optional<int64_t> ParseUtcTime(const std::string& text) {
    int y, mo, d, h, mi, s;
    char tail[4] = {0};
    const int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%3s", &y, &mo, &d, &h, &mi, &s, tail);
    if (n < 6 || (n == 7 && std::string(tail) != "Z")) return std::nullopt;
    // A second of 60 is let through for leap seconds; timegm carries it into the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm reads the fields as UTC whatever the machine's time zone, where mktime would apply
    // the local one. 2021-11-15T00:00:00Z becomes 1636934400 seconds, returned as 1636934400000.
    return static_cast<int64_t>(timegm(&tm)) * 1000;
}

std::optional<int64_t> ParseCalendarTime(const std::string& text) {
    int y, mo, d, h, mi, s = 0, used = 0;
    const int n =
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%n:%2d%n", &y, &mo, &d, &h, &mi, &used, &s, &used);
    if (n < 5 || used != static_cast<int>(text.size())) return std::nullopt;
    char iso[32];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02dZ", y, mo, d, h, mi, s);
    return ParseUtcTime(iso);
}

// Splits off the milliseconds and prints them as three digits: 1636934400123 gives
// 2021-11-15T00:00:00.123Z. gmtime_r fills a local struct, so concurrent callers share no buffer.
std::string FormatUtcTime(int64_t unixMs) {
    const time_t t = static_cast<time_t>(unixMs / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(unixMs % 1000));
    return buf;
}

}  // namespace vd::server
