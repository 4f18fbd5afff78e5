#include "platform/AdSettings.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/Paths.h"

namespace vd {
namespace {
using Values = std::map<std::string, std::string>;

struct SettingsState {
    bool loaded = false;
    std::string explicitFile;  // from the command line
    std::string filePath;      // the file actually read
    Values fromFile;
    Values fromCommandLine;
};
SettingsState& S() {
    static SettingsState s;
    return s;
}

const std::set<std::string, std::less<>>& IdKeys() {
    static const std::set<std::string, std::less<>> keys = {"max.sdk_key",
                                                            "max.open_unit",
                                                            "max.interstitial_unit",
                                                            "max.banner_unit",
                                                            "max.rewarded_unit",
                                                            "topon.app_id",
                                                            "topon.app_key",
                                                            "topon.banner_placement",
                                                            "topon.interstitial_placement",
                                                            "topon.reward_placement",
                                                            "analytics.game_key",
                                                            "analytics.secret_key"};
    return keys;
}

std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(sep, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? text.size() - start : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

bool ParseDouble(std::string_view s, double& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}
bool ParseInt(std::string_view s, int& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}
bool ParseBool(std::string_view s, bool& out) {
    if (s == "1" || s == "true" || s == "yes" || s == "on") return out = true, true;
    if (s == "0" || s == "false" || s == "no" || s == "off") return out = false, true;
    return false;
}

// Checks a fill field's value.
Status CheckFillValue(const std::string& field, const std::string& value) {
    double d;
    int i;
    bool b;
    if (field == "fill" || field == "display_fail_rate") {
        if (!ParseDouble(value, d) || d < 0 || d > 1) return Fail("'" + value + "' is not a chance between 0 and 1");
    } else if (field == "latency" || field == "duration") {
        if (!ParseDouble(value, d) || d < 0 || d > 3600)
            return Fail("'" + value + "' is not a number of seconds (0 to 3600)");
    } else if (field == "load_failures" || field == "display_failures") {
        if (!ParseInt(value, i) || i < 0) return Fail("'" + value + "' is not a count (0 or more)");
    } else if (field == "reward") {
        if (!ParseBool(value, b)) return Fail("'" + value + "' is not 0 or 1");
    } else if (field == "close") {
        if (value != "auto" && value != "manual") return Fail("'" + value + "' is not 'auto' or 'manual'");
    } else {
        return Fail(std::string("unknown field '") + field + "'");
    }
    return Ok();
}

// Checks a key and its value; a failure names both.
Status Check(const std::string& key, const std::string& value) {
    if (IdKeys().count(key)) {
        if (value.find_first_of("\r\n") != std::string::npos) return Fail("setting '" + key + "' holds a line break");
        return Ok();
    }
    std::vector<std::string> parts = Split(key, '.');
    size_t at = 0;
    if (at < parts.size() - 1 && (parts[at] == "max" || parts[at] == "topon")) ++at;
    if (at < parts.size() - 1 && (parts[at] == "rewarded" || parts[at] == "interstitial" || parts[at] == "banner"))
        ++at;
    static const std::set<std::string, std::less<>> fields = {
        "fill", "latency", "load_failures", "display_fail_rate", "display_failures", "reward", "duration", "close"};
    if (at != parts.size() - 1 || !fields.count(parts[at])) return Fail("unknown ads setting '" + key + "'");
    if (Status s = CheckFillValue(parts[at], value); !s) return Fail("ads setting '" + key + "': " + s.error());
    return Ok();
}

// Nested objects become dotted keys ({"max": {"fill": 1}} is "max.fill"); walked with a
// list of its own, not by recursion, so no input depth reaches the call stack.
Result<Values> Flatten(const nlohmann::json& root) {
    Values out;
    std::vector<std::pair<const nlohmann::json*, std::string>> todo = {{&root, ""}};
    while (!todo.empty()) {
        auto [j, prefix] = todo.back();
        todo.pop_back();
        for (auto it = j->begin(); it != j->end(); ++it) {
            const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
            const auto& v = it.value();
            if (v.is_object()) {
                todo.emplace_back(&v, key);
            } else if (v.is_string()) {
                out[key] = v.get<std::string>();
            } else if (v.is_boolean()) {
                out[key] = v.get<bool>() ? "1" : "0";
            } else if (v.is_number_unsigned()) {
                out[key] = std::to_string(v.get<unsigned long long>());
            } else if (v.is_number_integer()) {
                out[key] = std::to_string(v.get<long long>());
            } else if (v.is_number()) {
                out[key] = v.dump();
            } else {
                return Fail("'" + key + "' must be a text, a number or an object");
            }
        }
    }
    return out;
}

const std::string* Lookup(std::string_view key) {
    SettingsState& s = S();
    if (auto it = s.fromCommandLine.find(std::string(key)); it != s.fromCommandLine.end()) return &it->second;
    if (auto it = s.fromFile.find(std::string(key)); it != s.fromFile.end()) return &it->second;
    return nullptr;
}
}  // namespace

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded: return "rewarded";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Banner: return "banner";
    }
    return "";
}

Result<AdSettings::Values> AdSettings::LoadFile(const std::string& path) {
    const Result<std::string> text = JsonText::ReadFile(path);
    if (!text) return Fail("ads settings file: " + text.error());
    const Result<nlohmann::json> parsed = JsonText::Parse(*text);
    if (!parsed) return Fail("ads settings file '" + path + "': " + parsed.error());
    const nlohmann::json& j = *parsed;
    if (!j.is_object()) return Fail("ads settings file '" + path + "' must hold one JSON object");
    Result<Values> values = Flatten(j);
    if (!values) return Fail("ads settings file '" + path + "': " + values.error());
    for (const auto& [k, v] : *values)
        if (Status s = Check(k, v); !s) return Fail("ads settings file '" + path + "': " + s.error());
    return values;
}

void AdSettings::EnsureLoaded() {
    SettingsState& s = S();
    if (s.loaded) return;
    s.loaded = true;
    const std::string path = s.explicitFile.empty() ? Paths::DataFile("ads.json") : s.explicitFile;
    std::error_code ec;
    if (s.explicitFile.empty() && !std::filesystem::exists(path, ec)) return;
    Result<Values> values = LoadFile(path);
    if (!values) {
        // A bad file is reported and left alone; the game runs on the command line and defaults.
        Log::Warn("Ads settings: " + values.error() + "; using the defaults");
        return;
    }
    s.fromFile = std::move(*values);
    s.filePath = path;
}

std::string AdSettings::Id(std::string_view key) {
    EnsureLoaded();
    const std::string* v = Lookup(key);
    return v ? *v : std::string();
}

std::string AdSettings::Describe(std::string_view key) { return Id(key).empty() ? "(not set)" : "(set)"; }

AdFill AdSettings::FillFor(std::string_view network, AdKind kind) {
    EnsureLoaded();
    AdFill f;
    const std::string net(network), k = AdKindName(kind);
    auto find = [&](const std::string& field) -> const std::string* {
        for (const std::string& key : {net + "." + k + "." + field, net + "." + field, k + "." + field, field})
            if (const std::string* v = Lookup(key)) return v;
        return nullptr;
    };
    if (auto v = find("fill")) ParseDouble(*v, f.fill);
    if (auto v = find("latency")) ParseDouble(*v, f.latency);
    if (auto v = find("load_failures")) ParseInt(*v, f.loadFailures);
    if (auto v = find("display_fail_rate")) ParseDouble(*v, f.displayFailRate);
    if (auto v = find("display_failures")) ParseInt(*v, f.displayFailures);
    if (auto v = find("reward")) ParseBool(*v, f.reward);
    if (auto v = find("duration")) ParseDouble(*v, f.duration);
    if (auto v = find("close")) f.autoClose = *v == "auto";
    return f;
}

Status AdSettings::ApplyText(std::string_view text) {
    Values parsed;
    for (const std::string& item : Split(text, ',')) {
        if (Trim(item).empty()) continue;
        const size_t eq = item.find('=');
        if (eq == std::string::npos) return Fail("'" + Trim(item) + "' is not key=value");
        const std::string key = Trim(std::string_view(item).substr(0, eq));
        const std::string value = Trim(std::string_view(item).substr(eq + 1));
        if (Status s = Check(key, value); !s) return s;
        parsed[key] = value;
    }
    for (auto& [k, v] : parsed) S().fromCommandLine[k] = v;
    return Ok();
}

Status AdSettings::Set(std::string_view key, std::string_view value) {
    if (Status s = Check(std::string(key), std::string(value)); !s) return s;
    S().fromCommandLine[std::string(key)] = std::string(value);
    return Ok();
}

Status AdSettings::UseFile(const std::string& path) {
    Result<Values> values = LoadFile(path);
    if (!values) return Fail(values.error());
    SettingsState& s = S();
    s.explicitFile = path;
    s.filePath = path;
    s.fromFile = std::move(*values);
    s.loaded = true;
    return Ok();
}

void AdSettings::Reset() { S() = SettingsState{}; }

std::string AdSettings::FilePath() {
    EnsureLoaded();
    return S().filePath;
}

}  // namespace vd
