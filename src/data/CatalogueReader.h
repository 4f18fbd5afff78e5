// Reads one catalogue file and checks it field by field. The first problem stops
// the read with an error that names the file and the field, such as
//     assets/catalogues/hero_skins.json: SkinDatas[3].Coin: expected an integer
// so that a designer sees at once what to fix. Enumerations are written by name.
//
// A catalogue type T reads itself in `static T Load(const CatalogueReader&)`, asking
// the reader for its fields one after another; ReadFile and Read run it and answer
// a vd::Result. A bad field unwinds Load back to them (the reader's own Stop,
// caught there), so that a Load stays a plain list of fields without a check
// after each. Readers are made only inside Read, so the unwinding never leaves it.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Result.h"

class CatalogueReader {
public:
    // Reads and checks the catalogue file at `path`; a missing or malformed file, or a bad
    // field, is the error.
    template <typename T>
    static vd::Result<T> ReadFile(const std::string& path) {
        vd::Result<nlohmann::json> json = ParseFile(path);
        if (!json) return vd::Fail(json.error());
        return Read<T>(*json, path);
    }
    // Reads and checks a catalogue already parsed; `file` names it in the error.
    template <typename T>
    static vd::Result<T> Read(const nlohmann::json& node, const std::string& file) {
        try {
            return T::Load(CatalogueReader(node, file));
        } catch (const Stop& stop) {
            return vd::Fail(stop.message);
        }
    }

    // Required fields.
    int Int(const char* name) const;
    std::string String(const char* name) const;
    bool Bool(const char* name) const;
    // Optional fields with the value used when they are absent.
    int Int(const char* name, int fallback) const;
    std::string String(const char* name, const std::string& fallback) const;
    bool Bool(const char* name, bool fallback) const;
    // A number (integer or not) from `min` to `max`.
    float Float(const char* name, float fallback, float min, float max) const;
    vd::Vec3 Vec3(const char* name, vd::Vec3 fallback) const;
    std::vector<int> IntList(const char* name) const;
    std::vector<std::string> StringList(const char* name, bool required = true) const;
    bool Has(const char* name) const { return node_.is_object() && node_.contains(name); }

    // An enumeration value written as one of `names` (index = value unless values are given).
    template <typename E>
    E Enum(const char* name, const std::vector<std::pair<std::string_view, E>>& names) const {
        const std::string text = String(name);
        for (const auto& [n, v] : names)
            if (n == text) return v;
        std::string known;
        for (const auto& [n, v] : names) known += (known.empty() ? "" : ", ") + std::string(n);
        Fail(name, "unknown value \"" + text + "\" (expected one of " + known + ")");
    }
    // Calls `each` with a reader for every object of the array field `name` (required).
    void Each(const char* name, const std::function<void(const CatalogueReader&, int index)>& each) const;
    // A reader for the object field `name` (required).
    CatalogueReader Object(const char* name) const;

    // Stops the read: the field `name` (below this reader's path) is wrong.
    [[noreturn]] void Fail(const std::string& name, const std::string& problem) const;
    // Stops the read: the object this reader stands for is wrong.
    [[noreturn]] void FailHere(const std::string& problem) const;
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    std::string Field(const std::string& name) const { return path_.empty() ? name : path_ + "." + name; }

private:
    // The first bad field, on its way from a Load back to Read.
    struct Stop {
        std::string message;
    };
    CatalogueReader(const nlohmann::json& node, std::string file, std::string path = {})
        : node_(node), file_(std::move(file)), path_(std::move(path)) {}
    static vd::Result<nlohmann::json> ParseFile(const std::string& path);
    // "<file>: <field>: <problem>", the field "(top level)" when there is none.
    static std::string Message(const std::string& file, const std::string& field, const std::string& problem);
    [[noreturn]] static void Stops(const std::string& file, const std::string& field, const std::string& problem);
    const nlohmann::json& Get(const char* name) const;
    const nlohmann::json& node_;
    std::string file_;
    std::string path_;
};
