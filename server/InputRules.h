// What the server accepts from players, checked before anything is stored:
// display names (length, characters, the one "name|CC" separator with a
// catalogued country code, no markup), statistic values (known names, range,
// event windows by server time, how fast a level may rise with the account's
// age) and user-data records (known keys, value size). Each check returns the
// refusal's message, or nothing when the input is fine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/ServerConfig.h"

namespace vd::server {

class InputRules {
public:
    explicit InputRules(const ServerConfig& config) : config_(config) {}

    std::optional<std::string> CheckDisplayName(const std::string& name) const;
    // The case-folded form two names must not share.
    static std::string NameKey(const std::string& name);
    std::optional<std::string> CheckStatistic(const StatisticRule& rule, const std::string& name,
                                              int64_t value, int64_t accountCreatedMs, int64_t nowMs) const;
    std::optional<std::string> CheckDataRecord(const std::string& key, const std::string* value) const;

private:
    const ServerConfig& config_;
};

}  // namespace vd::server
