// A preference store that keeps its values in memory only: what tests install so
// that each test starts from a fresh install, and the fall-back when the data
// directory cannot hold a store.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/PreferenceStore.h"

namespace vd {

class PreferenceStoreMemory : public PreferenceStore {
public:
    int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    bool SetInt(const std::string& key, int32_t value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    bool DeleteKey(const std::string& key) override;
    int Count() const override { return static_cast<int>(values_.size()); }
    std::string Location() const override { return "memory"; }

private:
    std::map<std::string, std::variant<int32_t, std::string>> values_;
};

}  // namespace vd
