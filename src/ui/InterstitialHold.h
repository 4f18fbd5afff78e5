// The screens that wait for the player (an open popup, a tutorial step): while
// any of them holds, no interstitial ad may cover the screen. Each owner holds
// once and releases its own hold; the ads manager asks whether any holds. It
// lives with the popups, below the ads, so that a popup can hold without
// knowing the ads.
#pragma once

class InterstitialHold {
public:
    static void Hold(const void* owner);
    static void Release(const void* owner);
    static bool Any();
};
