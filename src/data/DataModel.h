// A one-string record: arrays of it, wrapped by JsonHelper, carry per-entry
// state strings in backup payloads (castle flags of a world, claimed flags of
// the achievement ladder).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

struct DataModel {
    std::string data;
    bool operator==(const DataModel&) const = default;
};

inline void to_json(nlohmann::ordered_json& j, const DataModel& m) { j = nlohmann::ordered_json{{"data", m.data}}; }
inline void from_json(const nlohmann::ordered_json& j, DataModel& m) { m.data = j.at("data").get<std::string>(); }
