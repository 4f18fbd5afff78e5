// The rules of owning and wearing skins, shared by the skins screens and by
// every feature that hands out a skin: which skin each character wears, how to
// put one on, and which way of obtaining an unowned skin the skins screen
// offers right now (buy, video, or a button to the feature that grants it).
#pragma once

#include <functional>

#include "data/SkinResources.h"
#include "level/LevelTypes.h"

// The one control a skin entry shows while the skin is not owned.
enum class SkinOffer {
    None,         // nothing to press (owned, or a skin only a reward hands out)
    Buy,          // coins suffice
    DisabledBuy,  // coin price shown, too few coins
    Ads,          // one rewarded video
    DailyReward,  // opens the daily reward
    Achievement,  // opens the achievements tab
    RescueParty,  // opens the Rescue Party event
    TGLuckySpin,  // opens the Thanksgiving lucky spin
    TG,           // opens the Thanksgiving event's daily reward
};

class Wardrobe {
public:
    Wardrobe() = delete;

    // Whether Thanksgiving is live; the seasonal events set it (false until they do).
    static inline std::function<bool()> IsInTG;

    // The catalogue of a character (hero or princess).
    static const SkinResources* Catalogue(EUnitType character);
    // Puts the skin on: the hero's id first, then its name (which notifies the displays).
    static void Wear(const SkinData& skin, EUnitType character);
    // The entry counts as worn: same skin name and, for the hero, the stored id empty or its own.
    static bool IsWorn(const SkinData& skin, EUnitType character);
    // Marks the skin owned and wears it.
    static void GrantAndWear(const SkinData& skin, EUnitType character);
    // What the skins screen offers for the skin now.
    static SkinOffer OfferFor(const SkinData& skin);
};
