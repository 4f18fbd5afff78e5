#include "data/TowerLookResources.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "data/CatalogueReader.h"
#include "platform/Log.h"
#include "platform/Paths.h"

namespace {
constexpr const char* kKnown[] = {"Japan", "Sea", "Halloween", "Inferno", "Olympus"};

std::string NonEmpty(const CatalogueReader& r, const char* name) {
    std::string s = r.String(name);
    if (s.empty()) r.Fail(name, "must not be empty");
    return s;
}
}  // namespace

TowerLookResources TowerLookResources::Load(const CatalogueReader& in) {
    TowerLookResources r;
    std::set<std::string> names, backdrops;
    in.Each("TowerLooks", [&](const CatalogueReader& row, int) {
        TowerLook l;
        l.Name = row.String("Name");
        if (!std::count(std::begin(kKnown), std::end(kKnown), l.Name))
            row.Fail("Name",
                     "unknown look \"" + l.Name + "\" (the towers know Japan, Sea, Halloween, Inferno and Olympus)");
        if (!names.insert(l.Name).second) row.Fail("Name", "\"" + l.Name + "\" is used twice");
        l.Backdrop = row.String("Backdrop", "");
        if (!l.Backdrop.empty() && !backdrops.insert(l.Backdrop).second)
            row.Fail("Backdrop", "\"" + l.Backdrop + "\" already brings another look");
        l.Tower = NonEmpty(row, "Tower");
        l.Flag = NonEmpty(row, "Flag");
        l.PaddingLeft = row.Float("PaddingLeft", 0, -1000, 1000);
        l.PaddingLeftHome = row.Float("PaddingLeftHome", l.PaddingLeft, -1000, 1000);
        l.PaddingTop = row.Float("PaddingTop", 0, -1000, 1000);
        r.Looks.push_back(l);
    });
    for (const char* known : kKnown)
        if (!names.count(known)) in.Fail("TowerLooks", std::string("lacks the look \"") + known + "\"");
    return r;
}

namespace {
const TowerLookResources*& Published() {
    static const TowerLookResources* published = nullptr;
    return published;
}
}  // namespace

const TowerLookResources& TowerLookResources::Current() {
    if (const TowerLookResources* p = Published()) return *p;
    // Runs on the first call that finds nothing published. The result is kept for the rest of the
    // run, even the empty set after a failed read, so the file is not tried again.
    static const TowerLookResources shipped = [] {
        const std::string path = vd::Paths::Asset("catalogues") + "/tower_looks.json";
        auto read = CatalogueReader::ReadFile<TowerLookResources>(path);
        if (read) return std::move(*read);
        vd::Log::Warn("Towers keep their plain look: " + read.error());
        return TowerLookResources{};
    }();
    return shipped;
}

void TowerLookResources::Publish(const TowerLookResources* looks) { Published() = looks; }

const TowerLook* TowerLookResources::Find(const std::string& name) const {
    for (const TowerLook& l : Looks)
        if (l.Name == name) return &l;
    return nullptr;
}

const TowerLook* TowerLookResources::ForBackdrop(const std::string& backdrop) const {
    // Without this test an empty name would match the first look that has no backdrop.
    if (backdrop.empty()) return nullptr;
    for (const TowerLook& l : Looks)
        if (l.Backdrop == backdrop) return &l;
    return nullptr;
}
