// Makes the leaderboard controllers on first use: one surviving object holding
// the world, Rescue Party and Thanksgiving controllers.
#pragma once

class OnlineControllers {
public:
    // Creates the surviving object with the three controllers when they do not exist yet.
    static void Ensure();
};
