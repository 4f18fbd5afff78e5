#include "platform/web/BrowserStorage.h"

#include <cstdlib>

#include "platform/Log.h"
#include "platform/PreferenceStoreSqlite.h"

// BrowserLibrary.js
extern "C" char* valdrune_store_error();
extern "C" void valdrune_store_flush();
extern "C" void valdrune_store_report();
extern "C" void valdrune_flush_on_page_hide();

namespace vd::web {

std::string BrowserStorage::RefusedReason() {
    char* text = valdrune_store_error();
    std::string reason = text ? text : "";
    std::free(text);
    return reason;
}

void BrowserStorage::Flush() { valdrune_store_flush(); }

std::string BrowserStorage::Attach() {
    const std::string refused = RefusedReason();
    if (!refused.empty()) {
        Log::Warn("Preferences: the browser does not keep the player's data (" + refused +
                  "); progress of this run will not be saved");
        valdrune_store_report();
        return refused;
    }
    PreferenceStoreSqlite::SetCommitListener([] { Flush(); });
    valdrune_flush_on_page_hide();
    return "";
}

}  // namespace vd::web
