// Reading outside JSON safely: files, levels, catalogues, settings and answers
// all come through here. A file must be a regular file of bounded size (a
// folder, a FIFO or /dev/zero is named as such instead of blocking or reading
// without end); a text is checked for nesting depth before it is parsed (so no
// reader, printer or destructor recurses as deep as the input); every parser
// failure, a number too large for a double among them, comes back as a message
// instead of an exception; and whole numbers are read only within their range.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/Result.h"

namespace vd {

class JsonText {
public:
    static constexpr size_t kMaxFileBytes = 16u << 20;  // far above any file of the game
    static constexpr int kMaxDepth = 64;

    // The text of a regular file of at most `maxBytes`; a failure names the path.
    static Result<std::string> ReadFile(const std::string& path, size_t maxBytes = kMaxFileBytes);
    // The value of `text` (nesting at most `maxDepth` arrays and objects), or why it is not one.
    static Result<nlohmann::json> Parse(const std::string& text, int maxDepth = kMaxDepth);
    // The same for the insertion-ordered form.
    static Result<nlohmann::ordered_json> ParseOrdered(const std::string& text, int maxDepth = kMaxDepth);
    // The field at byte `offset` of `text`, as "enemyTowers[0].rooms[1].power" (empty at the top).
    static std::string PathAt(const std::string& text, size_t offset);
    // How deeply `text` nests arrays and objects, stopping early once past `limit`.
    static int Depth(const std::string& text, int limit);
    // A whole number of the JSON value within [lo, hi]; nothing when it is not one or out of range.
    static std::optional<int64_t> Integer(const nlohmann::json& v, int64_t lo, int64_t hi);
    static std::optional<int64_t> Integer(const nlohmann::ordered_json& v, int64_t lo, int64_t hi);
    // A finite number of the JSON value within [lo, hi].
    static std::optional<double> Number(const nlohmann::json& v, double lo, double hi);
};

}  // namespace vd
