#include "shell/SeasonLook.h"

#include "data/Data.h"

bool SeasonLook::RescueParty() { return Data::TimeToRescueParty().TotalMilliseconds() > 0; }

// The event calendar is the one source of the Thanksgiving window; until the
// calendar is part of the game no Thanksgiving look is worn.
bool SeasonLook::Thanksgiving() { return false; }
