// The cloud backup and restore flow. The settings window's backup and restore
// buttons hand over here with Start(isBackup): the simulated social sign-in
// gives an access token, the social log-in identifies the account whose
// records are read, and then
//   - backing up: an account with no copy yet is written at once; otherwise
//     the comparison window shows both sides and OK writes the device's copy;
//   - restoring: an account with no copy says so and changes nothing (it never
//     uploads the device's data instead); a copy that cannot be read is
//     reported with the record and field at fault and nothing is stored;
//     otherwise the comparison window shows what would be restored and OK
//     stores all of it, refreshes the coin counters and level labels, and
//     reloads the level template of the restored level.
// A "Connecting..." window stays up while the back-end works; every failure
// takes it down and says what happened. One flow at a time.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/BackendService.h"

class CloudBackup {
public:
    using Action = std::function<void()>;

    // Backs up (true) or restores (false), from signing in to the last write.
    static void Start(bool isBackup, Action funcLogin = {});
    // The flow from a social access token on: log-in, then the comparison.
    static void LoginWithFacebook(const std::string& tokenId, Action actionCompleted, bool isBackup, Action funcLogin);
    // Writes the three records of the device's data.
    static void SaveUserData(Action done = {});
    static bool Running();

    // What happened last (tests and the command line): "saved", "restored", "no copy", "unreadable: ...",
    // "failed: ...", "cancelled".
    static const std::string& LastOutcome();

private:
    static void LoadUserData(const std::string& playFabId);
    static void Compare(const std::map<std::string, std::string>& records);
    static void Finish(const std::string& outcome, const std::string& messageTerm, const std::string& detail = {});
};
