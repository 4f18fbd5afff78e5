// How a simulated ad network behaves for one kind of ad: how often and how fast
// loads succeed, how often a loaded ad fails to display, whether a watched
// rewarded video grants its reward, and how long the placeholder ad stays on
// screen. Testers set these from the ads settings file or the command line so
// that every path of the game's ad handling can be played.
#pragma once

#include <string>

namespace vd {

enum class AdKind { Rewarded, Interstitial, Banner };

// "rewarded", "interstitial" or "banner".
const char* AdKindName(AdKind kind);

struct AdFill {
    double fill = 1.0;           // chance (0 to 1) that a load succeeds
    double latency = 0.5;        // seconds from a load request to its answer
    int loadFailures = 0;        // the first this many loads fail, whatever the fill
    double displayFailRate = 0;  // chance (0 to 1) that showing a loaded ad fails
    int displayFailures = 0;     // the first this many shows fail, whatever the rate
    bool reward = true;          // a rewarded video watched to its end grants the reward
    double duration = 3.0;       // seconds the placeholder ad runs before it can be closed
    bool autoClose = true;       // the ad closes itself when it has run (headless); else it waits for Close
};

}  // namespace vd
