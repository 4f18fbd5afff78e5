// The text form of lists of flags in backup payloads: "True"/"False" joined by a
// separator, read back case-insensitively.
#pragma once

#include <optional>
#include <string>
#include <vector>

class TextFlags {
public:
    static std::string Join(const std::vector<bool>& flags, char separator);
    // Splits at `separator` (an empty text is one empty part, as a split gives).
    static std::vector<std::string> Split(const std::string& text, char separator);
    // "true" or "false" in any case; nothing for any other text.
    static std::optional<bool> ParseBool(const std::string& text);
    // Every part parsed; nothing when one part is not a boolean.
    static std::optional<std::vector<bool>> Parse(const std::string& text, char separator);
};
