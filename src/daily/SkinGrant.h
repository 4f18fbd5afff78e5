// Handing a hero skin to the player, as every daily reward that gives one
// does: mark it owned and, when asked, make it the worn skin (its id first,
// then its name, which tells the figures to change), then tell the skins
// screen to redraw. Owning is never taken back here. A gift the player puts
// on with a press is confirmed with a notice naming it.
#pragma once

struct SkinData;

class SkinGrant {
public:
    // Marks the skin owned, wears it when `wear`, and raises SkinPopupReseted when `announce`.
    static void Give(const SkinData& skin, bool wear, bool announce = true);
    // Makes an owned skin the worn one.
    static void Wear(const SkinData& skin);
    // Gives and wears the skin, then tells the player so in a notice over the current window.
    static void GiveWornWithNotice(const SkinData& skin);
};
