/*
 * Turns a JSON object on disk into a map of strings and lets a poller know when to read it again.
 * Load records the file's existence, time and size before reading, then fills a local map that
 * replaces the held values only if the whole file is good. Changed compares a fresh stamp with the
 * recorded one.
 */
#include "platform/RemoteConfigFile.h"

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"

namespace vd {

RemoteConfigFile::Stamp RemoteConfigFile::Current() const {
    Stamp s;
    std::error_code ec;
    s.exists = std::filesystem::is_regular_file(path_, ec);
    if (!s.exists) return s;
    s.time = std::filesystem::last_write_time(path_, ec);
    s.size = std::filesystem::file_size(path_, ec);
    return s;
}

bool RemoteConfigFile::Changed() const { return !(Current() == stamp_); }

Status RemoteConfigFile::Load() {
    const Stamp now = Current();
    stamp_ = now;  // a bad file is reported once, not on every poll
    if (!now.exists) {
        values_.clear();
        return Ok();
    }
    const Result<std::string> text = JsonText::ReadFile(path_);
    if (!text) return Fail("remote configuration: " + text.error());
    const Result<nlohmann::json> parsed = JsonText::Parse(*text);
    if (!parsed) return Fail("remote configuration '" + path_ + "': " + parsed.error());
    const nlohmann::json& j = *parsed;
    if (!j.is_object())
        return Fail("remote configuration '" + path_ + "' must hold one JSON object of key/value strings");
    std::map<std::string, std::string> values;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        // Unsigned is tested before integer because is_number_integer also holds for unsigned
        // values: 18446744073709551615 read as long long would come out as -1.
        if (v.is_string()) values[it.key()] = v.get<std::string>();
        else if (v.is_number_unsigned()) values[it.key()] = std::to_string(v.get<unsigned long long>());
        else if (v.is_number_integer()) values[it.key()] = std::to_string(v.get<long long>());
        else if (v.is_number() || v.is_boolean()) values[it.key()] = v.dump();
        else return Fail("remote configuration '" + path_ + "': the value of \"" + it.key() + "\" must be a text");
    }
    // Reached only when no entry failed, so the map is never a mix of old and new values.
    values_ = std::move(values);
    return Ok();
}

}  // namespace vd
