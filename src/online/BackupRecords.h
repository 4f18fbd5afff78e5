// The cloud backup of the player's progress: three user-data records of the
// account, each one text of fields joined by "_".
//   "data_part1": version, level, coins, gold medals, highest level, sound,
//                 music, vibration, two reserved flags, the update notice,
//                 current world, leaderboard name, country, custom id,
//                 player id, progress-gift percent (17 fields)
//   "data_part3": hero skins, princess skins, worlds and castles,
//                 achievements, achievement targets (5 sections)
//   "data_part4": worn hero skin, worn princess skin, achievements counter,
//                 daily quests counter, daily reward day, levels played
// Numbers are decimal, flags "True"/"False" (read in any case).
//
// The custom id is the account's only secret, so it is never written: its
// field stays empty. A record written by an older version may still hold one;
// it is read past and never adopted, as is the player id: a restore moves
// progress, not identity, and the device keeps logging in to its own account.
//
// Reading checks the whole copy before anything is stored: Read() turns the
// records into a RestorePlan or says what is wrong and where (every number is
// held to the range of the stored key it goes into), and only Apply() writes,
// all of it in one transaction. Entries beyond the catalogue sizes are ignored; missing
// ones leave the device's values as they were.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"

struct RestorePlan {
    struct Part1 {
        int dataVersion = 0, level = 0, coins = 0, goldMedals = 0, maxLevel = 0;
        bool sound = true, music = true, vibrate = true, dontShowUpdateAgain = false;
        int worldCurrent = 0;
        std::string leaderboardName, countryCode;
        int percentProgressGift = 0;
    };
    struct Part3 {
        std::vector<bool> heroSkins, princessSkins;
        std::string worlds;  // the worlds section as stored (checked)
        std::string achievements, achievementTargets;
    };
    struct Part4 {
        std::string skinHero, skinPrincess;  // "" when the name is not in the catalogue (kept as it is)
        int achievementNumber = 0, dailyQuestNumber = 0, dailyReward = 0, countPlayLevel = 0;
    };
    std::optional<Part1> part1;
    std::optional<Part3> part3;
    std::optional<Part4> part4;
    // What the comparison window shows of the copy.
    int Level() const { return part1 ? part1->level : 0; }
    int Coins() const { return part1 ? part1->coins : 0; }
    int TotalSkins() const;
};

class BackupRecords {
public:
    static constexpr const char* Part1Key = "data_part1";
    static constexpr const char* Part3Key = "data_part3";
    static constexpr const char* Part4Key = "data_part4";

    // The three records of the device's data, keyed by record name.
    static std::map<std::string, std::string> Build();
    // The server's version of the copy, from "data_part1" field 0; -1 when there is no such record
    // or its version is not a number.
    static int ServerVersion(const std::map<std::string, std::string>& records);
    // Checks every record present; the plan, or a message naming the record and field at fault.
    static vd::Result<RestorePlan> Read(const std::map<std::string, std::string>& records);
    // Stores the plan (every record it holds) and sets the data version to `serverVersion` + 2,
    // all in one transaction of the preference store.
    static void Apply(const RestorePlan& plan, int serverVersion);
    // `version` + `step`, held to the stored version's range (it stops at the 32-bit limit).
    static int NextVersion(int version, int step);
    // The skins owned on the server's side: "true" flags of the stored skin sections, as far as the
    // catalogues go (0 when data_part3 is missing or unreadable).
    static int ServerTotalSkin(const std::map<std::string, std::string>& records);
};
