/*
 * Holds the current LevelPopups pointer, which is null until SetCurrent gives one.
 */
#include "ui/LevelPopups.h"

namespace {
LevelPopups*& Slot() {
    static LevelPopups* popups = nullptr;
    return popups;
}
}  // namespace

LevelPopups* LevelPopups::Current() { return Slot(); }
void LevelPopups::SetCurrent(LevelPopups* popups) { Slot() = popups; }
