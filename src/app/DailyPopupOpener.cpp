#include "app/DailyPopupOpener.h"

#include <utility>

#include "daily/AchievementPopup.h"
#include "daily/DailyQuestPopup.h"
#include "daily/DailyRewardPopup.h"
#include "daily/GiftcodePopup.h"
#include "daily/LuckySpinPopup.h"
#include "events/DailyRewardPopupEvent.h"
#include "events/RescuePartyPopup.h"
#include "events/TGLuckySpinPopup.h"
#include "events/TGPopup.h"
#include "meta/CastlePopup.h"
#include "meta/LibraryPopup.h"
#include "meta/ShopPopup.h"
#include "meta/SkinPopup.h"
#include "meta/WorldCollectPopup.h"
#include "meta/WorldPopup.h"
#include "ui/PopupController.h"
#include "ui/StartUpOpener.h"

namespace {
using Shower = std::function<void(PopupController&)>;
const std::vector<std::pair<std::string, Shower>>& Table() {
    static const std::vector<std::pair<std::string, Shower>> table = {
        {"daily-reward", [](PopupController& pc) { pc.Show<DailyRewardPopup>(); }},
        {"quests", [](PopupController& pc) { pc.Show<DailyQuestPopup>(); }},
        {"achievements", [](PopupController& pc) { pc.Show<AchievementPopup>(); }},
        {"gift-code", [](PopupController& pc) { pc.Show<GiftcodePopup>(); }},
        {"lucky-spin", [](PopupController& pc) { pc.Show<LuckySpinPopup>(); }},
        {"event-calendar", [](PopupController& pc) { pc.Show<DailyRewardPopupEvent>(); }},
        {"thanksgiving", [](PopupController& pc) { pc.Show<TGPopup>(); }},
        {"harvest-wheel", [](PopupController& pc) { pc.Show<TGLuckySpinPopup>(); }},
        {"rescue-party", [](PopupController& pc) { pc.Show<RescuePartyPopup>(); }},
        // The kingdom and the wardrobe.
        {"world", [](PopupController& pc) { pc.Show<WorldPopup>(); }},
        {"castles", [](PopupController& pc) { pc.Show<CastlePopup>(); }},
        {"worlds", [](PopupController& pc) { pc.Show<WorldCollectPopup>(); }},
        {"skins", [](PopupController& pc) { pc.Show<SkinPopup>(); }},
        {"princess-skins", [](PopupController& pc) { pc.Show<SkinPrincessPopup>(); }},
        {"library", [](PopupController& pc) { pc.Show<LibraryPopup>(); }},
        {"shop", [](PopupController& pc) { pc.Show<ShopPopup>(); }},
    };
    return table;
}
}  // namespace

std::string& DailyPopupOpener::Requested() {
    static std::string name;
    return name;
}

std::vector<std::string> DailyPopupOpener::Names() {
    std::vector<std::string> out;
    for (const auto& [name, show] : Table()) out.push_back(name);
    return out;
}

// Names must match exactly. The result does not tell a missing controller from an unknown name,
// and true means only that Show was called.
bool DailyPopupOpener::Open(const std::string& name) {
    PopupController* pc = PopupController::Instance();
    if (!pc) return false;
    for (const auto& [n, show] : Table())
        if (n == name) {
            show(*pc);
            return true;
        }
    return false;
}

void DailyPopupOpener::InstallIfRequested() {
    if (Requested().empty()) return;
    // The message is put together now, while the lambda reads Requested again when it runs, so a
    // name changed in between would be opened but not reported.
    StartUpOpener::Install(
        "DailyPopupOpener", [] { return Open(Requested()); }, "--open: cannot open \"" + Requested() + "\"");
}
