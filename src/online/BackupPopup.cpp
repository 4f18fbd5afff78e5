#include "online/BackupPopup.h"

#include <any>
#include <vector>

#include "data/Data.h"
#include "data/ResourcesController.h"
#include "platform/Localization.h"

namespace {
template <typename T>
T Element(const std::vector<std::any>& data, size_t i, T fallback = {}) {
    if (i >= data.size()) return fallback;
    if (const T* v = std::any_cast<T>(&data[i])) return *v;
    return fallback;
}
void Put(vd::Text* t, const std::string& s) {
    if (t) t->text = s;
}
std::string LevelText(int zeroBased) {
    return vd::Localization::GetTerm("Backup_txtLevel",
                                     {{"VALUE", std::to_string(static_cast<long long>(zeroBased) + 1)}});
}
}  // namespace

int BackupPopup::ArrowFor(int server, int device, bool isBackup) {
    // Example: server 5 and device 8 give +1 when backing up, as the server rises to 8, and -1
    // when restoring, as the device drops to 5.
    if (server == device) return 0;
    // Backing up, the server (right) becomes the device's value; restoring, the device (right) becomes the server's.
    if (isBackup) return server < device ? 1 : -1;
    return server > device ? 1 : -1;
}

void BackupPopup::SetArrow(vd::Text* arrow, int direction, const std::string& becomes) {
    if (!arrow) return;
    arrow->gameObject().SetActive(direction != 0);
    arrow->text = std::string(direction > 0 ? "\u25B2" : "\u25BC") + " " + becomes;
    arrow->color = direction > 0 ? vd::Color{0.25f, 0.85f, 0.3f, 1} : vd::Color{0.95f, 0.25f, 0.2f, 1};
}

void BackupPopup::BeforeShow() {
    const auto* array = std::any_cast<std::vector<std::any>>(&data);
    // With data of another type the window keeps the texts and actions it already had.
    if (!array) return;
    const std::vector<std::any>& d = *array;
    const bool isBackup = Element<bool>(d, 9);
    const Action restore = Element<Action>(d, 0);
    const Action save = Element<Action>(d, 1);
    const Action follow = Element<Action>(d, 10);
    // Captures copies of the actions, so the closure does not depend on the array staying alive.
    // The follow-up runs last, whichever way the data goes, even if the main action is empty.
    Action ok = [isBackup, restore, save, follow] {
        if (isBackup) {
            if (save) save();
        } else if (restore) {
            restore();
        }
        if (follow) follow();
    };
    Initialized(ok, {}, Element<std::string>(d, 2), Element<std::string>(d, 3), Element<int>(d, 4), Element<int>(d, 5),
                Element<int>(d, 6), Element<std::string>(d, 7), Element<std::string>(d, 8), isBackup);
}

void BackupPopup::Initialized(Action actionOk, Action actionClose, const std::string& message, const std::string& title,
                              int serverLevel, int serverCoin, int serverTotalSkin, const std::string& titleRight,
                              const std::string& titleLeft, bool isBackup) {
    _actionOk = std::move(actionOk);
    _actionClose = std::move(actionClose);
    Put(txtMessage, message);
    Put(txtTitle, title);
    Put(txtTitleLeft, titleLeft);
    Put(txtTitleRight, titleRight);
    const int deviceLevel = Data::Get(keys::CurrentLevel);
    const int deviceCoin = Data::Get(keys::CoinTotal);
    const int deviceSkin = ResourcesController::Hero ? ResourcesController::TotalSkinUnlocked() : 0;
    // The side that will change is on the right.
    const int leftLevel = isBackup ? deviceLevel : serverLevel, rightLevel = isBackup ? serverLevel : deviceLevel;
    const int leftCoin = isBackup ? deviceCoin : serverCoin, rightCoin = isBackup ? serverCoin : deviceCoin;
    const int leftSkin = isBackup ? deviceSkin : serverTotalSkin, rightSkin = isBackup ? serverTotalSkin : deviceSkin;
    Put(txtLevelLeft, LevelText(leftLevel));
    Put(txtLevelRight, LevelText(rightLevel));
    Put(txtCoinLeft, std::to_string(leftCoin));
    Put(txtCoinRight, std::to_string(rightCoin));
    Put(txtTotalSkinLeft, std::to_string(leftSkin));
    Put(txtTotalSkinRight, std::to_string(rightSkin));
    // The right-hand side takes the left-hand values.
    SetArrow(arrowLevelRigth, ArrowFor(serverLevel, deviceLevel, isBackup), LevelText(leftLevel));
    SetArrow(arrowCoinRigth, ArrowFor(serverCoin, deviceCoin, isBackup), std::to_string(leftCoin));
    SetArrow(arrowSkinRigth, ArrowFor(serverTotalSkin, deviceSkin, isBackup), std::to_string(leftSkin));
}

void BackupPopup::OnOkButtonPressed() {
    // Moved to a local so that it survives the clearing and Close. Both members are emptied first,
    // so a second press finds nothing to run, and the action starts only after the window has been
    // told to close.
    Action ok = std::move(_actionOk);
    _actionOk = {};
    _actionClose = {};
    Close();
    if (ok) ok();
}

void BackupPopup::OnCloseButtonPressed() {
    Action close = std::move(_actionClose);
    _actionOk = {};
    _actionClose = {};
    Close();
    if (close) close();
}
