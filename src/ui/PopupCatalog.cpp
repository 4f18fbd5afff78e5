#include "ui/PopupCatalog.h"

#include "daily/DailyPopups.h"
#include "events/EventsPopups.h"
#include "online/OnlinePopups.h"
#include "meta/MetaPopups.h"
#include "online/SettingsPopups.h"
#include "shell/ShellPopups.h"

namespace {
std::vector<PopupCatalog::Builder>& List() {
    static std::vector<PopupCatalog::Builder> list;
    return list;
}
bool& Registered() {
    static bool registered = false;
    return registered;
}
}  // namespace

void PopupCatalog::Add(Builder builder) {
    if (builder) List().push_back(std::move(builder));
}

const std::vector<PopupCatalog::Builder>& PopupCatalog::Builders() {
    RegisterAll();
    return List();
}

void PopupCatalog::RegisterAll() {
    if (Registered()) return;
    Registered() = true;
    // One line per part of the game, each adding its own windows:
    //   RegisterMetaPopups();  (declared in meta/MetaPopups.h), and so on.
    RegisterDailyPopups();
    RegisterOnlinePopups();
    RegisterEventsPopups();
    RegisterMetaPopups();
    RegisterShellPopups();
    RegisterSettingsPopups();
}
