// Arrays as JSON in the wrapper form {"items":[...]}: what stored arrays (the
// claimed Thanksgiving items) and backup payloads use. Writing is compact, with
// no whitespace and record fields in declaration order: the strings a and b
// become {"items":["a","b"]}. Record types provide to_json/from_json for
// nlohmann::ordered_json beside their definition (see DataModel.h).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/Result.h"

class JsonHelper {
public:
    template <typename T>
    struct Wrapper {
        std::vector<T> items;
    };

    // The items of a wrapper text; the error says why the text is not a wrapper of T.
    template <typename T>
    static vd::Result<std::vector<T>> TryFromJson(const std::string& json) {
        try {
            vd::Result<nlohmann::ordered_json> parsed = vd::JsonText::ParseOrdered(json);
            if (!parsed) return vd::Fail(parsed.error());
            nlohmann::ordered_json& j = *parsed;
            if (!j.is_object() || !j.contains("items")) return vd::Fail("no \"items\" member");
            const auto& items = j.at("items");
            if (items.is_null()) return std::vector<T>{};
            if (!items.is_array()) return vd::Fail("\"items\" is not an array");
            return items.get<std::vector<T>>();
        } catch (const std::exception& e) {
            return vd::Fail(e.what());
        }
    }
    // The items of a wrapper text; a text that is not one yields an empty array and a log line.
    template <typename T>
    static std::vector<T> FromJson(const std::string& json) {
        vd::Result<std::vector<T>> items = TryFromJson<T>(json);
        if (items) return std::move(*items);
        vd::Log::Warn("JsonHelper: cannot read the array '" + json.substr(0, 80) + "': " + items.error());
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
