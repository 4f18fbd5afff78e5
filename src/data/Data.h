// Every value of the player that outlives a run, each a read or a write of the
// preference store, immediately: Data keeps no copy of its own. The values are
// the typed keys of DataKeys.h, read and written through one Get and one Set:
//     int level = Data::Get(keys::CurrentLevel);
//     Data::Set(keys::CurrentLevel, level + 1);
//     bool owned = Data::IsUnlocked(skin.Id);
// A missing key reads as its default and nothing is written back on read; a
// write runs the key's side effects (a count before it, a notification after).
#pragma once

#include <optional>
#include <string>

#include "data/DataKeys.h"
#include "data/WorldType.h"
#include "platform/DateTime.h"

class Data {
public:
    Data() = delete;

    static constexpr int kMaxLevelNumber = keys::kMaxLevelNumber;
    static constexpr int kMaxCount = keys::kMaxCount;

    static int Get(const keys::IntKey& key);
    static void Set(const keys::IntKey& key, int value);
    static bool Get(const keys::FlagKey& key);
    static void Set(const keys::FlagKey& key, bool value);
    static std::string Get(const keys::TextKey& key);
    static void Set(const keys::TextKey& key, const std::string& value);
    static WorldType Get(const keys::WorldKey& key);
    static void Set(const keys::WorldKey& key, WorldType value);

    // The flag stored under an id (owned skins, built castle stages, claims...).
    static bool IsUnlocked(const std::string& id);
    static void SetIsUnlocked(const std::string& id, bool value);

    // Generic accessors for the keys of other classes (same encodings), and for writing a
    // key without its side effects.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& id, bool value);
    static int GetInt(const std::string& key, int defaultValue);
    static void SetInt(const std::string& id, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void SetString(const std::string& id, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    // Date-time text in the one culture used for every stored date-time.
    static std::string FormatDateTime(vd::DateTime at);
    static std::optional<vd::DateTime> ParseDateTime(const std::string& text);

    // Whole 24-hour periods from DateTimeStart to now, truncated toward zero (0 while the
    // first-start date is not set or cannot be read).
    static int TotalDays();
    // Time left in the Rescue Party season (the event calendar's running season's end minus
    // now): positive while a season is on, zero or less between seasons.
    static vd::TimeSpan TimeToRescueParty();
};
