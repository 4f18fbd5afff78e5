/*
 * Reads files of bounded size, parses JSON text and takes numbers out of parsed values within a
 * range. ParseAny serves both the sorted and the insertion-ordered form: Depth scans the raw text
 * first, then the parser runs, and a number out of range leads to a second pass through
 * FindFailure, whose offset PathAt turns into a field path. Depth and PathAt are plain character
 * scans that track strings themselves, so brackets inside quotes do not count.
 */
#include "platform/JsonText.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace vd {
namespace {
// A reader that keeps nothing and notes where parsing failed: what finds the place of a
// number too large for a double (the parser's own message does not say where it was).
struct FindFailure {
    size_t at = 0;
    std::string token;
    // Returning true from a callback tells the parser to go on.
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(int64_t) { return true; }
    bool number_unsigned(uint64_t) { return true; }
    bool number_float(double, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(nlohmann::json::binary_t&) { return true; }
    bool start_object(size_t) { return true; }
    bool key(std::string&) { return true; }
    bool end_object() { return true; }
    bool start_array(size_t) { return true; }
    bool end_array() { return true; }
    // The position counts the characters read so far, so the text before it includes the key of
    // the failing value; returning false ends the pass.
    bool parse_error(size_t position, const std::string& last, const nlohmann::json::exception&) {
        at = position;
        token = last;
        return false;
    }
};

template <typename Json>
Result<Json> ParseAny(const std::string& text, int maxDepth) {
    // Depth stops one level past the limit, so a very deep text is refused without scanning the
    // rest.
    if (JsonText::Depth(text, maxDepth) > maxDepth)
        return Fail("nested deeper than " + std::to_string(maxDepth) + " levels");
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::out_of_range&) {
        FindFailure where;
        nlohmann::json::sax_parse(text, &where);
        const std::string path = JsonText::PathAt(text, where.at);
        const std::string number = where.token.size() > 40 ? where.token.substr(0, 40) + "..." : where.token;
        // Reads like "rooms[1].power: the number 1e999 is out of range"; a number that is the
        // whole text has no path and so no prefix.
        return Fail((path.empty() ? std::string() : path + ": ") + "the number " + number + " is out of range");
    } catch (const nlohmann::json::exception& e) {
        return Fail(std::string("not valid JSON: ") + e.what());
    }
}

template <typename Json>
std::optional<int64_t> IntegerOf(const Json& v, int64_t lo, int64_t hi) {
    if (v.is_number_unsigned()) {
        const uint64_t u = v.template get<uint64_t>();
        // Compared as unsigned before the cast, since 18446744073709551615 would turn into -1 as
        // int64_t. A negative hi is refused first, because as unsigned it would become a huge
        // bound.
        if (hi < 0 || u > static_cast<uint64_t>(hi)) return std::nullopt;
        const auto n = static_cast<int64_t>(u);
        if (n < lo) return std::nullopt;
        return n;
    }
    // A number stored as floating point is refused even when it is whole, so 3.0 gives nothing.
    if (!v.is_number_integer()) return std::nullopt;
    const int64_t n = v.template get<int64_t>();
    if (n < lo || n > hi) return std::nullopt;
    return n;
}
}  // namespace

Result<std::string> JsonText::ReadFile(const std::string& path, size_t maxBytes) {
    // The kind of file is checked before opening, because opening a FIFO for reading waits for a
    // writer.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return Fail("cannot read '" + path + "': " + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return Fail("'" + path + "' is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return Fail("'" + path + "' is not a regular file");
    if (static_cast<uint64_t>(st.st_size) > maxBytes)
        return Fail("'" + path + "' is larger than " + std::to_string(maxBytes >> 20) + " MB");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot read '" + path + "'");
    std::string text;
    text.assign(static_cast<size_t>(st.st_size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cut to what was really read, so a file that shrank meanwhile does not leave zero bytes at
    // the end.
    text.resize(static_cast<size_t>(in.gcount()));
    // A file that grew while it was read is read up to its size at the start.
    if (in.bad()) return Fail("cannot read '" + path + "'");
    return text;
}

// For {"a":[1,"]"]} the brace makes 1 and the bracket 2; the "]" inside the string is skipped, so
// the result is 2.
int JsonText::Depth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Replays the text up to the offset with one frame for each object or array still open. In
// {"rooms":[{"power":5},{"power":1e999}]}, at the second number, the frames are key "rooms", index
// 1 and key "power", which gives "rooms[1].power".
std::string JsonText::PathAt(const std::string& text, size_t offset) {
    struct Frame {
        bool object;
        std::string key;
        size_t index = 0;
        bool expectKey = true;
    };
    std::vector<Frame> stack;
    const size_t end = std::min(offset, text.size());
    for (size_t i = 0; i < end; ++i) {
        const char c = text[i];
        if (c == '"') {
            std::string s;
            // Bounded by the whole text and not by end, so a string that crosses the offset is
            // read in full. Escapes are not decoded: the backslash is dropped and the next
            // character kept.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                s += text[i];
            }
            // A string is a key only where the object expects one; a string value leaves the key
            // as it is.
            if (!stack.empty() && stack.back().object && stack.back().expectKey) {
                stack.back().key = std::move(s);
                stack.back().expectKey = false;
            }
        } else if (c == '{' || c == '[') {
            stack.push_back({c == '{', "", 0, true});
        } else if ((c == '}' || c == ']') && !stack.empty()) {
            stack.pop_back();
        } else if (c == ',' && !stack.empty()) {
            if (stack.back().object) stack.back().expectKey = true;
            else ++stack.back().index;
        }
    }
    std::string path;
    for (const Frame& f : stack) {
        if (f.object) {
            // After a comma and before the next key the object has no current field, so it adds
            // nothing.
            if (!f.expectKey) path += (path.empty() ? "" : ".") + f.key;
        } else {
            path += "[" + std::to_string(f.index) + "]";
        }
    }
    return path;
}

Result<nlohmann::json> JsonText::Parse(const std::string& text, int maxDepth) {
    return ParseAny<nlohmann::json>(text, maxDepth);
}
Result<nlohmann::ordered_json> JsonText::ParseOrdered(const std::string& text, int maxDepth) {
    return ParseAny<nlohmann::ordered_json>(text, maxDepth);
}

std::optional<int64_t> JsonText::Integer(const nlohmann::json& v, int64_t lo, int64_t hi) {
    return IntegerOf(v, lo, hi);
}
std::optional<int64_t> JsonText::Integer(const nlohmann::ordered_json& v, int64_t lo, int64_t hi) {
    return IntegerOf(v, lo, hi);
}

std::optional<double> JsonText::Number(const nlohmann::json& v, double lo, double hi) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // NaN is neither below lo nor above hi, so the range test alone would let it through.
    if (!std::isfinite(d) || d < lo || d > hi) return std::nullopt;
    return d;
}

}  // namespace vd
