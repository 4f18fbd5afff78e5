#include "online/CloudBackup.h"

#include <any>
#include <vector>

#include "data/Data.h"
#include "data/DataRestore.h"
#include "online/BackupPopup.h"
#include "online/BackupRecords.h"
#include "online/LeaderboardData.h"
#include "online/LeaderboardLoginPopup.h"
#include "online/OnlinePopups.h"
#include "online/Playfab.h"
#include "platform/GameHost.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/SocialSignIn.h"
#include "ui/PopupController.h"

namespace {
struct FlowState {
    // Set while a request is under way and cleared by Finish(). It is also down while the
    // comparison window waits for an answer.
    bool running = false;
    // Kept here because LoadUserData() does not pass the direction on, and Compare() needs it.
    bool isBackup = true;
    CloudBackup::Action funcLogin;
    // Written by Finish(), and also directly as "asked" when the comparison is ready and
    // "cancelled" when its window is closed.
    std::string outcome;
};
// A function-local static is created on first use, so it does not depend on the order in which
// other statics are set up.
FlowState& F() {
    static FlowState f;
    return f;
}

// Hiding acts only on a window that exists and is active, so it may be called when nothing is
// showing, as Finish() does when offline.
void ShowConnecting(bool shown) {
    PopupController* popups = PopupController::Instance();
    if (!popups) return;
    if (shown) popups->Show<LeaderboardNetwork>({}, ShowAction::DoNothing);
    else if (LeaderboardNetwork* w = popups->Get<LeaderboardNetwork>(); w && w->gameObject().activeSelf())
        popups->Dismiss(w);
}

// Flattens {"Data": {"data_part1": {"Value": "..."}}} into record name and text. An entry without
// a text value is left out, so Compare() sees it as missing, not as damaged.
std::map<std::string, std::string> Records(const nlohmann::json& data) {
    std::map<std::string, std::string> records;
    if (!data.contains("Data") || !data["Data"].is_object()) return records;
    for (auto& [key, record] : data["Data"].items())
        if (record.is_object() && record.contains("Value") && record["Value"].is_string())
            records[key] = record["Value"].get<std::string>();
    return records;
}

// After a restore: counters and labels show the restored values, and the level to play is the restored one.
void RefreshAfterRestore() {
    // The event is raised only when a game host is running.
    if (vd::GameHost::HasCurrent()) DataRestore::Restored().Raise();
}
}  // namespace

bool CloudBackup::Running() { return F().running; }
const std::string& CloudBackup::LastOutcome() { return F().outcome; }

// The flow is freed before the notice appears, so a new one can start while the notice is up. An
// empty term ends the flow silently; `detail` is added untranslated on a line of its own.
void CloudBackup::Finish(const std::string& outcome, const std::string& messageTerm, const std::string& detail) {
    F().running = false;
    F().outcome = outcome;
    ShowConnecting(false);
    if (messageTerm.empty()) return;
    std::string message = vd::Localization::GetTerm(messageTerm);
    if (!detail.empty()) message += "\n" + detail;
    OnlineNoticePopup::Tell(message);
}

// A call made while a flow is running is dropped along with its callback.
void CloudBackup::Start(bool isBackup, Action funcLogin) {
    if (F().running) return;
    F().running = true;
    // Cleared so that a caller watching LastOutcome() does not take the previous flow's result for
    // this one.
    F().outcome.clear();
    if (vd::BackendService::Offline()) return Finish("failed: offline", "Backup_txtNoConnection");
    ShowConnecting(true);
    // Captured by value, since the answer may come after Start() has returned.
    vd::SocialSignIn::SignIn([isBackup, funcLogin](const vd::Result<std::string>& token) {
        if (!token) {
            vd::Log::Info("Backup: social sign-in: " + token.error());
            return Finish("failed: " + token.error(), "Backup_txtSignInFailed");
        }
        F().running = false;  // LoginWithFacebook takes the flow over
        LoginWithFacebook(*token, {}, isBackup, funcLogin);
    });
}

// Also an entry point of its own for callers that already have a token, so it sets the whole flow
// state itself and does not check whether a flow is running.
void CloudBackup::LoginWithFacebook(const std::string& tokenId, Action actionCompleted, bool isBackup,
                                    Action funcLogin) {
    F().running = true;
    F().isBackup = isBackup;
    F().funcLogin = std::move(funcLogin);
    ShowConnecting(true);
    Playfab::LoginWithFacebook(
        tokenId,
        [actionCompleted](const nlohmann::json& result) {
            // Reports that the log-in succeeded; the records have not been read yet.
            if (actionCompleted) actionCompleted();
            LoadUserData(result.value("PlayFabId", std::string{}));
        },
        [](const vd::BackendError& e) {
            vd::Log::Info("Backup: social log-in: " + e.Report());
            Finish("failed: " + e.Report(), "Backup_txtNoConnection");
        });
}

void CloudBackup::LoadUserData(const std::string& playFabId) {
    Playfab::GetUserData(
        playFabId, [](const nlohmann::json& data) { Compare(Records(data)); },
        [](const vd::BackendError& e) {
            vd::Log::Info("Backup: reading the copy: " + e.Report());
            Finish("failed: " + e.Report(), "Backup_txtNoConnection");
        });
}

// Every successful read of the account arrives here, and the direction decides how much damage is
// tolerated: a restore needs a fully readable copy, a backup only has to replace it.
void CloudBackup::Compare(const std::map<std::string, std::string>& records) {
    const bool isBackup = F().isBackup;
    const int serverVersion = BackupRecords::ServerVersion(records);
    // Version -1 also means that there is no record, hence the second test. A backup carries on,
    // because saving overwrites the unreadable copy.
    if (serverVersion == -1 && records.count(BackupRecords::Part1Key)) {
        // A copy is there but its version does not read: nothing of it is trusted.
        if (!isBackup) return Finish("unreadable: data_part1 field 0", "Backup_txtUnreadable", "data_part1 field 0");
    }
    // The first record decides whether a copy exists; the other two without it count as none.
    if (!records.count(BackupRecords::Part1Key)) {
        if (isBackup) return SaveUserData();
        return Finish("no copy", "Backup_txtNoCopy");
    }
    const vd::Result<RestorePlan> plan = BackupRecords::Read(records);
    if (!isBackup && !plan) {
        vd::Log::Info("Backup: the copy cannot be restored: " + plan.error());
        return Finish("unreadable: " + plan.error(), "Backup_txtUnreadable", plan.error());
    }
    // Only a backup gets here without a plan. Level and coins then show as 0, while the skins are
    // still counted from the text.
    const int serverLevel = plan ? plan->Level() : 0;
    const int serverCoin = plan ? plan->Coins() : 0;
    const int serverSkin = BackupRecords::ServerTotalSkin(records);
    std::string message = vd::Localization::GetTerm(isBackup ? "Backup_txtMessageBackup" : "Backup_txtMessageRestore");
    // Warns before a newer copy is overwritten, for example server 9 against device 7.
    if (isBackup && serverVersion > Data::Get(keys::DataVersion))
        message += "\n" + vd::Localization::GetTerm("Backup_txtServerNewer");
    const std::string title = vd::Localization::GetTerm(isBackup ? "Backup_txtTitleBackup" : "Backup_txtTitleRestore");
    const std::string server = vd::Localization::GetTerm("Backup_txtServerData");
    const std::string device = vd::Localization::GetTerm("Backup_txtDeviceData");
    // Stays an empty function when the copy could not be read.
    Action restore;
    if (plan)
        restore = [plan = *plan, serverVersion] {
            BackupRecords::Apply(plan, serverVersion);
            // Name and country are offered only to a device that has no player id yet.
            if (plan.part1 && Data::Get(keys::PlayerId).empty())
                LeaderboardLoginPopup::Suggest(plan.part1->leaderboardName, plan.part1->countryCode);
            RefreshAfterRestore();
            Finish("restored", "Backup_txtRestored");
        };
    Action save = [] { SaveUserData(); };
    // The window receives these by position, and std::any gives a value back only as its exact
    // type, so order and types must match what BackupPopup unpacks.
    std::vector<std::any> data = {restore,
                                  save,
                                  message,
                                  title,
                                  serverLevel,
                                  serverCoin,
                                  serverSkin,
                                  isBackup ? server : device,
                                  isBackup ? device : server,
                                  isBackup,
                                  F().funcLogin};
    // The flow is released while the player decides; SaveUserData() claims it again if saving is
    // chosen.
    F().running = false;
    F().outcome = "asked";
    ShowConnecting(false);
    PopupController* popups = PopupController::Instance();
    if (!popups) return;
    popups->Show<BackupPopup>(std::any(data), ShowAction::DoNothing);
    if (BackupPopup* window = popups->Get<BackupPopup>()) window->_actionClose = [] { F().outcome = "cancelled"; };
}

void CloudBackup::SaveUserData(Action done) {
    F().running = true;
    ShowConnecting(true);
    nlohmann::json data = nlohmann::json::object();
    for (auto& [key, value] : BackupRecords::Build()) data[key] = value;
    Playfab::UpdateUserData(
        data,
        [done](const nlohmann::json&) {
            Data::Set(keys::DataVersion, BackupRecords::NextVersion(Data::Get(keys::DataVersion), 1));
            Finish("saved", "Backup_txtSaved");
            if (done) done();
        },
        [done](const vd::BackendError& e) {
            vd::Log::Info("ERROR:" + e.errorMessage);
            Finish("failed: " + e.Report(), "Backup_txtSaveFailed");
            if (done) done();
        });
}
