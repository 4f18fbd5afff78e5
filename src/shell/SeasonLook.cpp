/*
 * Passes the event buttons' live-season answers on to the shell.
 */
#include "shell/SeasonLook.h"

#include "events/EventButtons.h"

bool SeasonLook::RescueParty() { return EventButtons::IsRescuePartyLive(); }

bool SeasonLook::Thanksgiving() { return EventButtons::IsThanksgivingLive(); }
