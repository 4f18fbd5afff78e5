// The event windows' registration with the popup catalogue: the Thanksgiving
// window, the event calendar, the Rescue Party window, the Thanksgiving wheel
// and the skin hand-over windows.
#pragma once

void RegisterEventsPopups();
