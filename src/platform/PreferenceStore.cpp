/*
 * Holds the current store in a function-local static and chooses at start-up what goes into it.
 * The data directory has to exist before the lock is taken, and the lock has to be held before the
 * database is opened. A lock held by another game is the one case that ends in a failure; the
 * other problems install a memory store and return Ok, so the game still starts.
 */
#include "platform/PreferenceStore.h"

#include "platform/InstanceLock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/PreferenceStoreSqlite.h"

namespace vd {
namespace {
std::unique_ptr<PreferenceStore>& Slot() {
    static std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStoreMemory>();
    return store;
}
}  // namespace

PreferenceStore& PreferenceStore::Current() { return *Slot(); }

// A null `store` becomes an empty memory store, so Current() has something to refer to. The caller
// owns the returned store; dropping it ends the references taken from Current() before the swap.
std::unique_ptr<PreferenceStore> PreferenceStore::Install(std::unique_ptr<PreferenceStore> store) {
    if (!store) store = std::make_unique<PreferenceStoreMemory>();
    std::swap(Slot(), store);
    return store;
}

Status PreferenceStore::OpenInDataDir() {
    if (Status made = Paths::EnsureDataDir(); !made) {
        Log::Warn("Preferences: " + made.error() + "; progress of this run will not be saved");
        Install(std::make_unique<PreferenceStoreMemory>());
        return Ok();
    }
    if (auto refused = InstanceLock::Acquire(Paths::DataDir())) {
        if (refused->heldByAnother) return Fail(refused->message);
        // A directory where no lock file can be made cannot hold the store either.
        Log::Warn("Preferences: " + refused->message + "; progress of this run will not be saved");
        Install(std::make_unique<PreferenceStoreMemory>());
        return Ok();
    }
    const std::string path = Paths::DataFile("prefs.db");
    if (auto store = PreferenceStoreSqlite::OpenOrRecover(path)) {
        Install(std::move(store));
        return Ok();
    }
    Log::Warn("Preferences: no store could be opened at " + path + "; progress of this run will not be saved");
    Install(std::make_unique<PreferenceStoreMemory>());
    return Ok();
}

}  // namespace vd
