/*
 * Turns flags into text and back; Parse combines Split and ParseBool and stops at the first bad
 * part, so a caller gets the full list or nothing.
 */
#include "data/TextFlags.h"

#include <cctype>

std::string TextFlags::Join(const std::vector<bool>& flags, char separator) {
    std::string out;
    for (size_t i = 0; i < flags.size(); ++i) {
        if (i) out += separator;
        out += flags[i] ? "True" : "False";
    }
    return out;
}

std::vector<std::string> TextFlags::Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

std::optional<bool> TextFlags::ParseBool(const std::string& text) {
    std::string lower;
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// Empty text splits into one empty part, which is no boolean, so it yields nothing rather than an
// empty list.
std::optional<std::vector<bool>> TextFlags::Parse(const std::string& text, char separator) {
    std::vector<bool> out;
    for (const std::string& part : Split(text, separator)) {
        auto b = ParseBool(part);
        if (!b) return std::nullopt;
        out.push_back(*b);
    }
    return out;
}
