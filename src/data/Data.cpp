#include "data/Data.h"

#include "data/EventCalendarResources.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

#include <algorithm>
#include <set>

namespace {
vd::PreferenceStore& Store() { return vd::PreferenceStore::Current(); }
}  // namespace

int Data::Get(const keys::IntKey& key) {
    const int v = Store().GetInt(key.name, key.fallback);
    if (v >= key.lo && v <= key.hi) return v;
    // A stored number outside the range the game works in (an edited or foreign save) is
    // read as the nearest number in range, and the log says so once per key; the stored
    // value itself stays until the game writes the key again.
    static std::set<std::string> reported;
    // For CurrentLevel, held to 0 to 100000, a stored -5 reads as 0 and 250000 reads as 100000.
    const int used = std::clamp(v, key.lo, key.hi);
    // The insert succeeds only for a name not yet in the set, which limits the warning to the
    // first bad read of a key in this run.
    if (reported.insert(key.name).second)
        vd::Log::Warn("Data: the stored " + key.name + " (" + std::to_string(v) + ") is out of range (" +
                      std::to_string(key.lo) + " to " + std::to_string(key.hi) + "); using " + std::to_string(used));
    return used;
}
void Data::Set(const keys::IntKey& key, int value) {
    // Runs while the store still holds the old value, so the hook can read what is about to be
    // replaced.
    if (key.beforeWrite) key.beforeWrite();
    // Without clampWrites the number is stored as given: 120 written to PercentProgressGift is
    // kept as 120 and reads back as 100.
    Store().SetInt(key.name, key.clampWrites ? std::clamp(value, key.lo, key.hi) : value);
    // Runs even when the value did not change; a handler that reads the key gets the new one.
    if (key.afterWrite) key.afterWrite();
}

bool Data::Get(const keys::FlagKey& key) { return GetBool(key.name, key.fallback); }
void Data::Set(const keys::FlagKey& key, bool value) { SetBool(key.name, value); }

std::string Data::Get(const keys::TextKey& key) {
    // fallbackOf takes precedence over fallback, and it is called on each read, even when the key
    // is stored.
    return Store().GetString(key.name, key.fallbackOf ? key.fallbackOf() : std::string(key.fallback));
}
void Data::Set(const keys::TextKey& key, const std::string& value) {
    Store().SetString(key.name, value);
    if (key.afterWrite) key.afterWrite();
}

WorldType Data::Get(const keys::WorldKey& key) {
    const WorldType fallback = key.fallbackOf ? key.fallbackOf() : WorldType::Desert;
    return static_cast<WorldType>(Store().GetInt(key.name, static_cast<int>(fallback)));
}
void Data::Set(const keys::WorldKey& key, WorldType value) { Store().SetInt(key.name, static_cast<int>(value)); }

bool Data::IsUnlocked(const std::string& id) { return Get(keys::Unlocked(id)); }
void Data::SetIsUnlocked(const std::string& id, bool value) { Set(keys::Unlocked(id), value); }

// A stored number above 0 reads as true; zero and negative numbers read as false.
bool Data::GetBool(const std::string& key, bool defaultValue) { return Store().GetInt(key, defaultValue ? 1 : 0) > 0; }
void Data::SetBool(const std::string& id, bool value) { Store().SetInt(id, value ? 1 : 0); }
int Data::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void Data::SetInt(const std::string& id, int value) { Store().SetInt(id, value); }
std::string Data::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Data::SetString(const std::string& id, const std::string& value) { Store().SetString(id, value); }
bool Data::HasKey(const std::string& key) { return Store().HasKey(key); }
void Data::DeleteKey(const std::string& key) { Store().DeleteKey(key); }

std::string Data::FormatDateTime(vd::DateTime at) { return at.ToInvariantString(); }
std::optional<vd::DateTime> Data::ParseDateTime(const std::string& text) { return vd::DateTime::ParseInvariant(text); }

int Data::TotalDays() {
    const auto start = ParseDateTime(Get(keys::DateTimeStart));
    if (!start) return 0;
    // Held to the stored day range, so that a clock or a stamp centuries off is still a count of days.
    const double days = (vd::Clock::Now() - *start).TotalDays();
    const double limit = keys::kMaxDayNumber;
    return static_cast<int>(std::clamp(days, -limit, limit));
}

vd::TimeSpan Data::TimeToRescueParty() {
    return EventCalendarResources::Current().RescuePartyTimeLeft(vd::Clock::Now());
}
