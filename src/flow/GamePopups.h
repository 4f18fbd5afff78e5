// Every window of the game in the popup catalogue, registered once: each part's
// registration function (daily, online, events, meta, settings) and the plain
// notices every screen may open. The level flow's popup controller, installed
// for the whole run, builds one hidden instance of each; the flow is the
// lowest folder that sees every part with windows.
#pragma once

// Registers every part's windows; later calls do nothing.
void RegisterGamePopups();
