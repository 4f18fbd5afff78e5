#include "server/InputRules.h"

#include <cmath>

namespace vd::server {

namespace {
// Decodes one UTF-8 character at `i`; returns false on a malformed sequence.
bool NextCodePoint(const std::string& s, size_t& i, uint32_t& cp) {
    // The lead byte tells how many continuation bytes follow, and each of those adds six bits. For
    // C3 A9, cp starts as 3 and becomes (3 << 6) | 0x29 = 0xE9, and i moves on by 2. On failure i
    // stays where it was.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (c < 0x80) {
        cp = c;
    } else if ((c & 0xE0) == 0xC0) {
        cp = c & 0x1F;
        extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
        cp = c & 0x0F;
        extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
        cp = c & 0x07;
        extra = 3;
    } else {
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size()) return false;
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Over-long forms and surrogates are not characters.
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    i += extra + 1;
    return true;
}

bool IsAsciiLetterOrDigit(uint32_t cp) {
    return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9');
}

// Non-ASCII characters that are not text: controls, invisible format marks,
// bidirectional overrides, private use, and the replacement character.
bool IsNonTextCodePoint(uint32_t cp) {
    // ASCII would match cp < 0xA0 too, so the caller must settle ASCII first. Combining marks
    // (0300 to 036F) and the CJK punctuation block (3000 to 303F) are refused as well.
    return cp < 0xA0 || (cp >= 0x2000 && cp <= 0x206F) || (cp >= 0xE000 && cp <= 0xF8FF) ||
           (cp >= 0xFFF0 && cp <= 0xFFFF) || cp == 0xFEFF || cp == 0x00AD || (cp >= 0x0300 && cp <= 0x036F) ||
           (cp >= 0x3000 && cp <= 0x303F) || cp >= 0xF0000;
}
}  // namespace

std::optional<std::string> InputRules::CheckDisplayName(const std::string& name) const {
    size_t i = 0;
    int length = 0;
    int bars = 0;
    size_t barAt = 0;
    while (i < name.size()) {
        uint32_t cp = 0;
        const size_t at = i;
        if (!NextCodePoint(name, i, cp)) return "the display name is not valid UTF-8 text";
        ++length;
        // Taken before the punctuation test, so the bar passes whether or not namePunctuation
        // lists it. Its byte offset is kept because substr below works in bytes.
        if (cp == '|') {
            ++bars;
            barAt = at;
            continue;
        }
        if (cp < 0x80) {
            if (IsAsciiLetterOrDigit(cp)) continue;
            if (config_.namePunctuation.find(static_cast<char>(cp)) != std::string::npos) continue;
            if (cp < 0x20 || cp == 0x7F) return "the display name contains a control character";
            return std::string("the display name may not contain '") + static_cast<char>(cp) + "'";
        }
        if (!config_.nameAllowNonAscii || IsNonTextCodePoint(cp))
            return "the display name contains a character that is not allowed";
    }
    // Counts characters, not bytes, with the bar and country code included: "Zoé|FR" is 6 long
    // though it takes 7 bytes.
    if (length < config_.nameMinLength || length > config_.nameMaxLength)
        return "the display name must be " + std::to_string(config_.nameMinLength) + " to " +
               std::to_string(config_.nameMaxLength) + " characters long";
    if (bars > 1) return "the display name may contain '|' only once, between the name and the country code";
    if (bars == 1) {
        const std::string player = name.substr(0, barAt);
        const std::string country = name.substr(barAt + 1);
        if (player.empty()) return "the display name has no name before '|'";
        if (!config_.IsCountryCode(country))
            return "the display name ends in '" + country + "', not a known country code";
    }
    // front() and back() need a non-empty name, which holds while nameMinLength is at least 1. The
    // " |" search catches a space at the end of the player's part, as in "Ann |DE".
    if (name.front() == ' ' || name.back() == ' ' || name.find(" |") != std::string::npos)
        return "the display name may not start or end with a space";
    return std::nullopt;
}

std::string InputRules::NameKey(const std::string& name) {
    std::string key = name;
    // Folds ASCII letters alone: "Ann|DE" becomes "ann|de", while É and é stay distinct. Bytes of
    // longer UTF-8 characters lie outside A to Z, so they are left whole.
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

std::optional<std::string> InputRules::CheckStatistic(const StatisticRule& rule, const std::string& name,
                                                      int64_t value, int64_t accountCreatedMs,
                                                      int64_t nowMs) const {
    if (value < rule.min || value > rule.max)
        return "the value " + std::to_string(value) + " of statistic '" + name + "' is outside " +
               std::to_string(rule.min) + " to " + std::to_string(rule.max);
    if (rule.windowStartMs && nowMs < *rule.windowStartMs)
        return "statistic '" + name + "' opens at " + FormatUtcTime(*rule.windowStartMs);
    if (rule.windowEndMs && nowMs >= *rule.windowEndMs)
        return "statistic '" + name + "' closed at " + FormatUtcTime(*rule.windowEndMs);
    if (!rule.calendarEvent.empty() && !rule.SeasonAt(nowMs)) {
        for (const StatisticSeason& s : rule.seasons)
            if (nowMs < s.startMs)
                return "statistic '" + name + "' is closed between seasons; the next opens at " +
                       FormatUtcTime(s.startMs);
        return "statistic '" + name + "' is closed: the event calendar lists no season of " +
               rule.calendarEvent + " now or later";
    }
    if (rule.risePerMinute) {
        const double minutes = std::max<int64_t>(0, nowMs - accountCreatedMs) / 60000.0;
        const double allowed = static_cast<double>(rule.riseAllowance) + *rule.risePerMinute * minutes;
        if (static_cast<double>(value) > std::floor(allowed))
            return "statistic '" + name + "' may not reach " + std::to_string(value) + " yet (at most " +
                   std::to_string(static_cast<int64_t>(std::floor(allowed))) + " for an account of this age)";
    }
    return std::nullopt;
}

std::optional<std::string> InputRules::CheckDataRecord(const std::string& key,
                                                       const std::string* value) const {
    if (!config_.IsDataKey(key)) return "'" + key + "' is not a player data key this game writes";
    if (value && value->size() > config_.maxDataValueBytes)
        return "the value of '" + key + "' is " + std::to_string(value->size()) + " bytes, more than " +
               std::to_string(config_.maxDataValueBytes);
    // PostgreSQL's text cannot hold a NUL: refused on every store alike, so that no store cuts a
    // value short where another keeps it whole.
    if (value && value->find('\0') != std::string::npos)
        return "the value of '" + key + "' holds a NUL character";
    return std::nullopt;
}

}  // namespace vd::server
