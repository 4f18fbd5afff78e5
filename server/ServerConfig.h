// The operator's settings of valdrune-server: the title it serves, the key of
// its simulated social network (which alone signs social sign-in tokens), the request limits, the
// display-name rules, the registry of statistics (which names exist, how they aggregate, their limits, event
// windows and reset schedules) and the user-data keys the game writes. Every setting has a default; a JSON
// file (server.json in the server's data directory, or --config FILE) overrides any of them, key by key:
//
//   {
//     "title_id": "VLDRN",
//     "social_provider_key": "...",            // else social-provider.key, generated
//     "social_provider": true,                 // the simulated social network at /Social/
//     "admin_token": "...",                    // the operator's console at /admin; off when absent
//     "session_ttl_seconds": 86400,
//     "limits": { "max_body_bytes": 65536, "read_timeout_seconds": 5,
//                 "write_timeout_seconds": 5, "keep_alive_seconds": 5, "threads": 64,
//                 "requests_per_minute_per_account": 600,
//                 "requests_per_minute_per_address": 6000 },
//     "display_name": { "min_length": 3, "max_length": 25,
//                       "allowed_punctuation": " -.'", "allow_non_ascii_letters": true },
//     "country_codes": ["AF", "AL", ...],     // default: the game's country catalogue
//     "statistics": [ { "name": "VALDRUNE", "kind": "set", "min": 0, "max": 100000,
//                       "rise_per_minute": 4, "rise_allowance": 20 },
//                     { "name": "@country", ... },   // one statistic per country code
//                     { "name": "HALLOWEEN", "kind": "max", "min": 0, "max": 100000,
//                       "calendar": "RescueParty" },   // open in that event's seasons
//                     { "name": "SPRING", "window_start": "2027-03-01T00:00:00Z",
//                       "window_end": "2027-04-01T00:00:00Z",
//                       "reset": "never" } ],          // never, daily, weekly, monthly
//     "event_calendar": "path/to/event_calendar.json",  // default: the game's own catalogue
//     "user_data": { "keys": ["data_part1", "data_part3", "data_part4"],
//                    "max_value_bytes": 10240 }
//   }
//
// A bad file is refused as a whole with a message naming the file and the key.
//
// Event statistics follow the game's event calendar (the same file the game
// reads, its times taken as UTC): a statistic with "calendar" accepts values
// from a season's opening instant (included) to its closing one (excluded),
// and each season starts a new version of the board, the last one kept
// readable by its version number. Shipped: "HALLOWEEN" follows the Rescue
// Party, "Valentine2022" Thanksgiving.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vd::server {

// How a posted value combines with the stored one.
enum class StatisticKind { Set, Max };
enum class ResetSchedule { Never, Daily, Weekly, Monthly };

// One season of a dated event: values are accepted in [startMs, endMs).
struct StatisticSeason {
    std::string id;  // the calendar's name for it ("2026")
    int64_t startMs = 0;
    int64_t endMs = 0;
};

struct StatisticRule {
    std::string name;  // "@country" stands for every country code
    StatisticKind kind = StatisticKind::Set;
    int64_t min = 0;
    int64_t max = 2147483647;
    // When set: a value may not exceed allowance + rate x minutes of account age.
    std::optional<double> risePerMinute;
    int64_t riseAllowance = 0;
    // Accepted only inside [windowStartMs, windowEndMs) of server time, when set.
    std::optional<int64_t> windowStartMs;
    std::optional<int64_t> windowEndMs;
    ResetSchedule reset = ResetSchedule::Never;
    // The calendar event whose seasons open the statistic ("RescueParty", "Thanksgiving"), when set.
    std::string calendarEvent;
    std::vector<StatisticSeason> seasons;  // from the calendar, in date order

    // The season running at `nowMs`, or null.
    const StatisticSeason* SeasonAt(int64_t nowMs) const;
    // The start of the last season opened by `nowMs`, or nullopt before the first.
    std::optional<int64_t> LatestSeasonStart(int64_t nowMs) const;
};

struct ServerConfig {
    std::string titleId = "VLDRN";
    // The simulated social network's key. Empty until loaded: then from the file, or the
    // generated key file. The old shared "social_token_secret" is never used again: every game
    // client held it, so anyone could have signed tokens with it.
    std::string socialProviderKey;
    // Whether the simulated social network answers at /Social/ (off where a real one is used).
    bool socialProvider = true;
    // The operator's console token (--admin-token overrides it); the console is off when empty.
    std::string adminToken;
    int64_t sessionTtlSeconds = 24 * 3600;

    size_t maxBodyBytes = 64 * 1024;
    int readTimeoutSeconds = 5;
    int writeTimeoutSeconds = 5;
    int keepAliveSeconds = 5;
    int threads = 64;
    int requestsPerMinutePerAccount = 600;
    int requestsPerMinutePerAddress = 6000;

    int nameMinLength = 3;
    int nameMaxLength = 25;
    std::string namePunctuation = " -.'";
    bool nameAllowNonAscii = true;

    std::vector<std::string> countryCodes;
    std::vector<StatisticRule> statistics;

    std::string eventCalendarPath;  // empty: the game's catalogue

    std::vector<std::string> dataKeys = {"data_part1", "data_part3", "data_part4"};
    size_t maxDataValueBytes = 10 * 1024;

    // The shipped settings: the game's statistics and country catalogue.
    static ServerConfig Defaults();
    // Defaults overridden by the JSON text; throws std::runtime_error naming `origin` and the key.
    static ServerConfig FromJson(const std::string& text, const std::string& origin);
    // Reads `path` when it exists (else the defaults), then makes sure the social provider's
    // key exists: from the file, or `keyFile`, generated there (0600) on first run.
    static ServerConfig Load(const std::string& path, const std::string& keyFile);

    // Reads the event calendar at `path` (the game's catalogue when empty) into the seasons of
    // every statistic with a calendar event; throws std::runtime_error naming the file and entry.
    void LoadEventCalendar(const std::string& path);

    // The rule for a statistic name, or nullptr when the server does not keep it.
    const StatisticRule* FindStatistic(const std::string& name) const;
    bool IsCountryCode(const std::string& code) const;
    bool IsDataKey(const std::string& key) const;
};

// "2021-11-15T00:00:00Z" (or without the Z; always UTC) to Unix milliseconds.
std::optional<int64_t> ParseUtcTime(const std::string& text);
// The event calendar's "2026-10-15 00:00" (seconds allowed), taken as UTC.
std::optional<int64_t> ParseCalendarTime(const std::string& text);
std::string FormatUtcTime(int64_t unixMs);

}  // namespace vd::server
