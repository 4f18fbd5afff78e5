// Reads one catalogue file and checks it field by field. Every problem stops
// the load with a CatalogueError that names the file and the field, such as
//     assets/catalogues/hero_skins.json: SkinDatas[3].Coin: expected an integer
// so that a designer sees at once what to fix. Enumerations are written by name.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Math.h"

class CatalogueError : public std::runtime_error {
public:
    CatalogueError(std::string file, std::string field, const std::string& problem)
        : std::runtime_error(file + ": " + (field.empty() ? std::string("(top level)") : field) + ": " + problem),
          file_(std::move(file)),
          field_(std::move(field)) {}
    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }

private:
    std::string file_, field_;
};

class CatalogueReader {
public:
    // Parses the file; a missing or malformed file is a CatalogueError.
    static nlohmann::json ParseFile(const std::string& path);

    CatalogueReader(const nlohmann::json& node, std::string file, std::string path = {})
        : node_(node), file_(std::move(file)), path_(std::move(path)) {}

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

    [[noreturn]] void Fail(const char* name, const std::string& problem) const;
    [[noreturn]] void FailHere(const std::string& problem) const;
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    std::string Field(const char* name) const { return path_.empty() ? name : path_ + "." + name; }

private:
    const nlohmann::json& Get(const char* name) const;
    const nlohmann::json& node_;
    std::string file_;
    std::string path_;
};
