/*
 * Turns the members of one JSON object into typed values. Required getters pass through Get, which
 * proves that the node is an object and that the field exists before its type is looked at. A
 * failed check ends in Stops, which throws, so the code after it can use the value without an else
 * branch. Each and Object make child readers whose path extends the parent's. A reader refers to
 * its JSON node without copying it, so the parsed document has to outlive the reader.
 */
#include "data/CatalogueReader.h"

#include <limits>
#include <sstream>

#include "platform/JsonText.h"

vd::Result<nlohmann::json> CatalogueReader::ParseFile(const std::string& path) {
    // Errors are returned here, not thrown: ReadFile calls this outside Read's try block, where
    // nothing would catch a Stop.
    const vd::Result<std::string> text = vd::JsonText::ReadFile(path);
    if (!text) return vd::Fail(Message(path, "", text.error()));
    vd::Result<nlohmann::json> j = vd::JsonText::Parse(*text);
    if (!j) return vd::Fail(Message(path, "", j.error()));
    return j;
}

std::string CatalogueReader::Message(const std::string& file, const std::string& field, const std::string& problem) {
    return file + ": " + (field.empty() ? std::string("(top level)") : field) + ": " + problem;
}

void CatalogueReader::Stops(const std::string& file, const std::string& field, const std::string& problem) {
    throw Stop{Message(file, field, problem)};
}

void CatalogueReader::Fail(const std::string& name, const std::string& problem) const {
    Stops(file_, Field(name), problem);
}

void CatalogueReader::FailHere(const std::string& problem) const { Stops(file_, path_, problem); }

const nlohmann::json& CatalogueReader::Get(const char* name) const {
    // Looking up a name in a list or number finds nothing, so without this check the wrong kind of
    // node would be reported as a missing field.
    if (!node_.is_object()) FailHere("expected an object");
    auto it = node_.find(name);
    if (it == node_.end()) Fail(name, "missing");
    return *it;
}

int CatalogueReader::Int(const char* name) const {
    const auto& v = Get(name);
    // The type is tested before the range so that each gets its own message: 2.5 is "expected an
    // integer", 3000000000 is "out of range".
    if (!v.is_number_integer()) Fail(name, "expected an integer");
    const auto n = vd::JsonText::Integer(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!n) Fail(name, "out of range");
    return static_cast<int>(*n);
}

std::string CatalogueReader::String(const char* name) const {
    const auto& v = Get(name);
    if (!v.is_string()) Fail(name, "expected a string");
    return v.get<std::string>();
}

bool CatalogueReader::Bool(const char* name) const {
    const auto& v = Get(name);
    if (!v.is_boolean()) Fail(name, "expected true or false");
    return v.get<bool>();
}

// The fallback stands in for an absent field, not for a bad one: a field that is present but null
// or of another type still stops the read.
int CatalogueReader::Int(const char* name, int fallback) const { return Has(name) ? Int(name) : fallback; }
std::string CatalogueReader::String(const char* name, const std::string& fallback) const {
    return Has(name) ? String(name) : fallback;
}
bool CatalogueReader::Bool(const char* name, bool fallback) const { return Has(name) ? Bool(name) : fallback; }

float CatalogueReader::Float(const char* name, float fallback, float min, float max) const {
    // The fallback is returned as it is, without a check against min and max.
    if (!Has(name)) return fallback;
    const auto& v = Get(name);
    const auto d = vd::JsonText::Number(v, min, max);
    if (!d) {
        std::ostringstream range;
        range << "a number from " << min << " to " << max << " expected";
        // Number gives no value both for a wrong type and for a number outside the limits;
        // is_number tells which message fits. With limits 0 and 1, the value 2 yields "a number
        // from 0 to 1 expected".
        Fail(name, v.is_number() ? range.str() : "expected a number");
    }
    return static_cast<float>(*d);
}

vd::Vec3 CatalogueReader::Vec3(const char* name, vd::Vec3 fallback) const {
    if (!Has(name)) return fallback;
    const auto& v = Get(name);
    if (!v.is_array() || v.size() < 2 || v.size() > 3) Fail(name, "expected [x, y] or [x, y, z]");
    // Starting from zeros lets the two-element form leave z at 0: [3, 4] becomes (3, 4, 0).
    float parts[3] = {0, 0, 0};
    for (size_t i = 0; i < v.size(); ++i) {
        const auto d = vd::JsonText::Number(v[i], -1e6, 1e6);
        if (!d) Fail(name, v[i].is_number() ? "numbers from -1000000 to 1000000 expected" : "expected numbers");
        parts[i] = static_cast<float>(*d);
    }
    return vd::Vec3{parts[0], parts[1], parts[2]};
}

std::vector<int> CatalogueReader::IntList(const char* name) const {
    const auto& v = Get(name);
    if (!v.is_array()) Fail(name, "expected a list of integers");
    std::vector<int> out;
    for (size_t i = 0; i < v.size(); ++i) {
        // The index goes into the field name so that the error points at the element, such as
        // LevelSkips[2].
        if (!v[i].is_number_integer()) Fail(std::string(name) + "[" + std::to_string(i) + "]", "expected an integer");
        const auto n = vd::JsonText::Integer(v[i], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (!n) Fail(std::string(name) + "[" + std::to_string(i) + "]", "out of range");
        out.push_back(static_cast<int>(*n));
    }
    return out;
}

std::vector<std::string> CatalogueReader::StringList(const char* name, bool required) const {
    // When not required, an absent list reads as empty; a present one must still be a list of
    // strings.
    if (!required && !Has(name)) return {};
    const auto& v = Get(name);
    if (!v.is_array()) Fail(name, "expected a list of strings");
    std::vector<std::string> out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) Fail(std::string(name) + "[" + std::to_string(i) + "]", "expected a string");
        out.push_back(v[i].get<std::string>());
    }
    return out;
}

void CatalogueReader::Each(const char* name, const std::function<void(const CatalogueReader&, int)>& each) const {
    const auto& v = Get(name);
    if (!v.is_array()) Fail(name, "expected a list");
    for (size_t i = 0; i < v.size(); ++i) {
        // Paths nest: item 0 of DailyQuestDayItems inside DailyQuestDays[1] becomes
        // DailyQuestDays[1].DailyQuestDayItems[0]. The reader lives for one turn of the loop, so
        // the callback must not keep a reference to it.
        CatalogueReader item(v[i], file_, Field(name) + "[" + std::to_string(i) + "]");
        if (!v[i].is_object()) item.FailHere("expected an object");
        each(item, static_cast<int>(i));
    }
}

CatalogueReader CatalogueReader::Object(const char* name) const {
    const auto& v = Get(name);
    // The child is made before the check so that FailHere reports the child's path, not the
    // parent's.
    CatalogueReader r(v, file_, Field(name));
    if (!v.is_object()) r.FailHere("expected an object");
    return r;
}
