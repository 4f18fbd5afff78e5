// The windows of the game's front door that every screen may open: the
// coming-soon notice and the plain message notice.
#pragma once

void RegisterShellPopups();
