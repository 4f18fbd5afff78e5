/*
 * Keeps progress and the claimed flag in the player's data, while held-back progress lives only in
 * this object until Commit writes it.
 */
#include "data/ProgressCounter.h"

#include <algorithm>

#include "data/Data.h"

int ProgressCounter::NumberCurrent() const { return Data::Get(progressKey_(Id)); }

void ProgressCounter::SetNumberCurrent(int value) { Data::Set(progressKey_(Id), value); }

bool ProgressCounter::IsClaimed() const { return Data::IsUnlocked(Id + "Claimed"); }

void ProgressCounter::SetIsClaimed(bool value) { Data::SetIsUnlocked(Id + "Claimed", value); }

std::string ProgressCounter::Number() const {
    return std::to_string(std::min(NumberCurrent(), NumberTarget)) + "/" + std::to_string(NumberTarget);
}

std::string ProgressCounter::WithTarget(std::string text) const {
    const std::string t = std::to_string(NumberTarget);
    // The search resumes behind the inserted digits, so replaced text is not scanned again.
    for (size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + t.size()))
        text.replace(at, 2, t);
    return text;
}

void ProgressCounter::Count(ProgressCounting how, int value) {
    switch (how) {
        case ProgressCounting::Add: SetNumberCurrent(NumberCurrent() + value); break;
        case ProgressCounting::SetTo: SetNumberCurrent(value); break;
        // The first held report starts from the stored progress: with 5 stored, reports of 2 and 1
        // make 7, then 8. Commit therefore stores 8 as the new total instead of adding it.
        case ProgressCounting::Held: NumberTemp = (NumberTemp != 0 ? NumberTemp : NumberCurrent()) + value; break;
    }
}

bool ProgressCounter::Commit() {
    if (NumberTemp <= 0) return false;
    SetNumberCurrent(NumberTemp);
    NumberTemp = 0;
    return true;
}
