/*
 * Reports the player's language, region and a stable device identifier. Each getter looks first at
 * a shared set of overrides and turns to the system when its entry is unset: the locale variables
 * for language and region, the machine identifier or a saved random one for the device. The
 * identifier, once found, is stored among the overrides itself, so it is worked out once until
 * ResetToSystem clears them all.
 */
#include "platform/DeviceInfo.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>

#include "platform/Paths.h"

namespace vd {
namespace {
struct Overrides {
    std::optional<std::string> language, region, id;
};
Overrides& Set() {
    static Overrides o;
    return o;
}

// The system locale as "ll_RR.charset@modifier", from the usual variables in their order of precedence.
std::string Locale() {
    // A variable that is set but empty is passed over like one that is unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return "";
}

uint64_t Fnv1a(const std::string& text, uint64_t seed) {
    uint64_t h = 1469598103934665603ull ^ seed;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Hex(uint64_t a, uint64_t b) {
    // Two numbers of 16 digits, zero-padded, plus the terminator: the result has 32 characters
    // whatever the values.
    char out[33];
    std::snprintf(out, sizeof out, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return out;
}

// A file that can't be opened gives an empty string, which callers take as "not there". Trailing
// white space is cut so that it can't alter the digest or the length test.
std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

std::string SystemIdentifier() {
    std::string machine = ReadFirstLine("/etc/machine-id");
    if (machine.empty()) machine = ReadFirstLine("/var/lib/dbus/machine-id");
    if (!machine.empty()) {
        // An app-specific digest: the machine's own identifier is not handed out.
        const std::string salted = "valdrune-device:" + machine;
        // One 64-bit hash under two seeds fills the 128 bits. Changing the salt or either seed
        // would give every such device a new identifier.
        return Hex(Fnv1a(salted, 0x9e3779b97f4a7c15ull), Fnv1a(salted, 0xc2b2ae3d27d4eb4full));
    }
    // No machine identifier: make one and keep it beside the player's data.
    const std::string file = Paths::DataFile("device-id");
    std::string kept = ReadFirstLine(file);
    // 32 is the length Hex writes; an empty or cut-off file fails the test and is replaced.
    if (kept.size() == 32) return kept;
    std::random_device rd;
    // Each rd() call yields 32 bits, so two are joined for each half.
    const uint64_t a = (uint64_t(rd()) << 32) ^ rd(), b = (uint64_t(rd()) << 32) ^ rd();
    kept = Hex(a, b);
    // Kept when the data directory can hold it; otherwise the identifier serves this run only.
    (void)Paths::EnsureDataDir();
    std::ofstream(file) << kept << "\n";
    return kept;
}
}  // namespace

std::string DeviceInfo::Language() {
    if (Set().language) return *Set().language;
    const std::string loc = Locale();
    // "de_DE.UTF-8" gives "de". "C.UTF-8" fails the letter test, but "POSIX" begins with two
    // letters and would pass as "po" without its own check.
    if (loc.size() >= 2 && std::isalpha(static_cast<unsigned char>(loc[0])) &&
        std::isalpha(static_cast<unsigned char>(loc[1])) && loc != "C" && loc.rfind("POSIX", 0) != 0) {
        std::string code;
        for (char c : loc.substr(0, 2)) code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return code;
    }
    return "en";
}

std::string DeviceInfo::Region() {
    if (Set().region) return *Set().region;
    const std::string loc = Locale();
    const auto us = loc.find('_');
    // Both letters must be present after the underscore: "pt_BR" has length 5 and the underscore
    // at 2, which just suffices.
    if (us == std::string::npos || loc.size() < us + 3) return "";
    std::string code;
    for (char c : loc.substr(us + 1, 2)) {
        // Numeric areas, as in "es_419", count as no region.
        if (!std::isalpha(static_cast<unsigned char>(c))) return "";
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return code;
}

std::string DeviceInfo::UniqueIdentifier() {
    if (!Set().id) Set().id = SystemIdentifier();
    return *Set().id;
}

bool DeviceInfo::IsChineseLanguage() { return Language() == "zh"; }

// An empty string is still an override: the getter then returns it and doesn't consult the locale.
void DeviceInfo::SetLanguage(const std::string& code) { Set().language = code; }
void DeviceInfo::SetRegion(const std::string& code) { Set().region = code; }
void DeviceInfo::SetUniqueIdentifier(const std::string& id) { Set().id = id; }
// This also forgets the remembered identifier, so the next request derives or reads it again.
void DeviceInfo::ResetToSystem() { Set() = Overrides{}; }

}  // namespace vd
