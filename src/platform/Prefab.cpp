/*
 * Keeps prefabs in one process-wide map; a pointer from Load stays valid until Clear, and
 * registering the same path again overwrites the object it points at.
 */
#include "platform/Prefab.h"

namespace vd {

std::map<std::string, Prefab>& PrefabLibrary::Entries() {
    static std::map<std::string, Prefab> entries;
    return entries;
}
void PrefabLibrary::Register(const std::string& path, Prefab prefab) { Entries()[path] = std::move(prefab); }
const Prefab* PrefabLibrary::Load(const std::string& path) {
    auto it = Entries().find(path);
    return it == Entries().end() ? nullptr : &it->second;
}
void PrefabLibrary::Clear() { Entries().clear(); }

}  // namespace vd
