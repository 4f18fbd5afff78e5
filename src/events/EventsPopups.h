// The event windows' registration with the popup catalogue: the Thanksgiving
// window, the event calendar, the Rescue Party window and the two skin
// hand-over windows.
#pragma once

void RegisterEventsPopups();
