// One goal counted toward a target, the common part of an achievement and a
// daily quest: its progress stored under a key of its own id, its claimed flag
// under Id + "Claimed", and the progress reported during a level held back
// (NumberTemp) until the next level number is stored, so that a replay drops it.
#pragma once

#include <string>

#include "data/DataKeys.h"

// How a report of events moves a counter.
enum class ProgressCounting {
    Add,    // stored at once, added to the stored progress
    SetTo,  // stored at once, the reported number becomes the progress
    Held,   // held back until Commit, added to the held-back progress (or the stored one)
};

class ProgressCounter {
public:
    std::string Id;
    int NumberTarget = 1;
    int NumberTemp = 0;  // progress held back during a level; 0 = none

    int NumberCurrent() const;
    void SetNumberCurrent(int value);
    bool IsClaimed() const;
    void SetIsClaimed(bool value);
    // Completed: the stored progress reached the target.
    bool IsUnlocked() const { return NumberCurrent() >= NumberTarget; }
    bool HasNoti() const { return IsUnlocked() && !IsClaimed(); }
    // "min(current, target)/target".
    std::string Number() const;
    // The text with every "{}" replaced by the target.
    std::string WithTarget(std::string text) const;

    // Counts a report of `value` events (or, for SetTo, the new progress).
    void Count(ProgressCounting how, int value);
    // Stores the held-back progress and clears it; false when none was held back.
    bool Commit();

protected:
    // `progressKey` names the stored progress of an id.
    explicit ProgressCounter(keys::IntKey (*progressKey)(const std::string& id)) : progressKey_(progressKey) {}

private:
    keys::IntKey (*progressKey_)(const std::string& id);
};
