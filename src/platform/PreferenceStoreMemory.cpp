/*
 * Answers the store interface from one map of variants, so writing a key as the other kind
 * replaces its value. Writes have no file to wait for and report success, and batches keep the
 * base class's empty steps.
 */
#include "platform/PreferenceStoreMemory.h"

namespace vd {

int32_t PreferenceStoreMemory::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null when the key holds a string, which falls through to the default.
    if (const auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return defaultValue;
}

std::string PreferenceStoreMemory::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

bool PreferenceStoreMemory::SetInt(const std::string& key, int32_t value) {
    values_[key] = value;
    return true;
}

bool PreferenceStoreMemory::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    return true;
}

bool PreferenceStoreMemory::HasKey(const std::string& key) const { return values_.count(key) > 0; }

bool PreferenceStoreMemory::DeleteKey(const std::string& key) {
    values_.erase(key);
    return true;
}

}  // namespace vd
