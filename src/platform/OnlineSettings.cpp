#include "platform/OnlineSettings.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/HttpLimits.h"
#include "platform/Log.h"
#include "platform/Paths.h"

namespace vd {
namespace {

struct Values {
    bool loaded = false;
    std::map<std::string, std::string> file;      // defaults and the data directory's file
    std::map<std::string, std::string> override;  // the command line
};

Values& V() {
    static Values v;
    return v;
}

Status Check(const std::string& key, const std::string& value) {
    if (key == "title_id") {
        if (value.empty() || value.size() > 32)
            return Fail("title_id: '" + value + "' must be 1 to 32 letters or digits");
        for (char c : value)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                return Fail("title_id: '" + value + "' must be letters and digits only");
        return Ok();
    }
    if (key == "backend") {
        if (value == "embedded" || value == "offline") return Ok();
        if (const std::string why = HttpLimits::Parse(value).error; !why.empty())
            return Fail("backend: '" + value + "' is not \"embedded\", \"offline\" or a usable address: " + why);
        return Ok();
    }
    if (key == "social_provider") {
        if (const std::string why = HttpLimits::Parse(value).error; !why.empty())
            return Fail("social_provider: '" + value + "' is not a usable address: " + why);
        return Ok();
    }
    if (key == "social_secret" || key == "embedded_store" || key == "ca_file" || key == "social_account") return Ok();
    return Fail("unknown online setting '" + key +
                "' (title_id, backend, embedded_store, ca_file, social_account, social_provider)");
}

// Adds the settings of the file at `path` to `into` (a missing file adds none); a bad file adds nothing.
Status ReadFile(const std::string& path, std::map<std::string, std::string>& into) {
    if (!std::filesystem::exists(path)) return Ok();
    std::ifstream in(path);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Fail(path + ": not a JSON object");
    std::map<std::string, std::string> read;
    for (auto& [key, value] : j.items()) {
        if (!value.is_string()) return Fail(path + ": \"" + key + "\" must be a text");
        if (Status s = Check(key, value.get<std::string>()); !s) return Fail(path + ": " + s.error());
        if (key == "social_secret") {
            // Every game used to hold the back-end's token secret, so anyone could sign in as
            // anyone: the social network now signs tokens itself, and the old value is ignored.
            Log::Warn(path +
                      ": \"social_secret\" is no longer used and is ignored (the social network signs "
                      "its own tokens now); it can be removed");
            continue;
        }
        read[key] = value.get<std::string>();
    }
    for (auto& [k, v] : read) into[k] = v;
    return Ok();
}

std::string Get(const std::string& key, const std::string& fallback) {
    if (!V().loaded)
        if (Status loaded = OnlineSettings::Load(); !loaded)
            Log::Info("online settings: " + loaded.error() + "; the defaults stay");
    if (auto it = V().override.find(key); it != V().override.end()) return it->second;
    if (auto it = V().file.find(key); it != V().file.end()) return it->second;
    return fallback;
}

}  // namespace

Status OnlineSettings::Load() {
    // Set before the reading, so a failed load is logged once and later getters don't try the
    // files again.
    V().loaded = true;
    std::map<std::string, std::string> values;
    if (Status s = ReadFile(Paths::Asset("online.json"), values); !s) return s;
    // Read second into the same map, so its keys replace the shipped ones. `file` is assigned
    // after both reads succeed.
    if (Status s = ReadFile(Paths::DataFile("online.json"), values); !s) return s;
    V().file = values;
    return Ok();
}

std::string OnlineSettings::TitleId() { return Get("title_id", ""); }
std::string OnlineSettings::Backend() { return Get("backend", "embedded"); }
std::string OnlineSettings::CaFile() { return Get("ca_file", ""); }
std::string OnlineSettings::SocialAccount() { return Get("social_account", ""); }
std::string OnlineSettings::SocialProvider() { return Get("social_provider", ""); }
std::string OnlineSettings::EmbeddedStore() { return Get("embedded_store", ""); }

Status OnlineSettings::Set(const std::string& key, const std::string& value) {
    if (Status s = Check(key, value); !s) return s;
    if (key == "social_secret") {
        Log::Warn("online setting social_secret is no longer used and is ignored");
        return Ok();
    }
    V().override[key] = value;
    return Ok();
}

void OnlineSettings::Reset() { V() = Values{}; }

}  // namespace vd
