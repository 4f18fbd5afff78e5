// Arrays as JSON in the wrapper form {"items":[...]}: what stored arrays (the
// claimed Thanksgiving items) and backup payloads use. Writing is compact, with
// no whitespace and record fields in declaration order: the strings a and b
// become {"items":["a","b"]}. Record types provide to_json/from_json for
// nlohmann::ordered_json beside their definition (see DataModel.h).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/JsonText.h"
#include "platform/Log.h"

class JsonHelper {
public:
    template <typename T>
    struct Wrapper {
        std::vector<T> items;
    };

    // The items of a wrapper text, or nothing when the text is not a wrapper of T
    // (`error` then says why).
    template <typename T>
    static std::optional<std::vector<T>> TryFromJson(const std::string& json, std::string* error = nullptr) {
        try {
            nlohmann::ordered_json j;
            if (auto err = vd::JsonText::Parse(json, j)) {
                if (error) *error = *err;
                return std::nullopt;
            }
            if (!j.is_object() || !j.contains("items")) {
                if (error) *error = "no \"items\" member";
                return std::nullopt;
            }
            const auto& items = j.at("items");
            if (items.is_null()) return std::vector<T>{};
            if (!items.is_array()) {
                if (error) *error = "\"items\" is not an array";
                return std::nullopt;
            }
            return items.get<std::vector<T>>();
        } catch (const std::exception& e) {
            if (error) *error = e.what();
            return std::nullopt;
        }
    }
    // The items of a wrapper text; a text that is not one yields an empty array and a log line.
    template <typename T>
    static std::vector<T> FromJson(const std::string& json) {
        std::string error;
        if (auto items = TryFromJson<T>(json, &error)) return *items;
        vd::Log::Warn("JsonHelper: cannot read the array '" + json.substr(0, 80) + "': " + error);
        return {};
    }
    template <typename T>
    static std::string ToJson(const std::vector<T>& array) {
        nlohmann::ordered_json j;
        j["items"] = nlohmann::ordered_json::array();
        for (const T& item : array) j["items"].push_back(item);
        return j.dump();
    }
};
