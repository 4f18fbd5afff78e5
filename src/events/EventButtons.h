// The buttons through which screens open the event windows, and the notice
// rules of their badges. The level screen gets its event controls from
// BuildLevel: the Rescue Party button and medal counter (while the Rescue
// Party runs) and the turkey counter (while Thanksgiving runs). Other screens
// (home, skins) call the Open functions and ask the Is/Has tests, so that
// every date test stays in the event calendar.
#pragma once

#include "platform/GameObject.h"

namespace EventButtons {

// The Rescue Party season is running (home and level buttons, lucky-spin button, skin entries).
bool IsRescuePartyLive();
// A Thanksgiving season is running (home background, wheel and event buttons, skin entries).
bool IsThanksgivingLive();

// Opens the Rescue Party window; from the home screen it also clears the home's first-open badge.
void OpenRescueParty(bool fromHome);
// Opens the event calendar window (home event button, Thanksgiving skin entries, turkey counter).
void OpenCalendar();
// Opens the Thanksgiving window (TGButton).
void OpenThanksgiving();

// The Rescue Party badge: the first opening on this screen is still to come, or a skin is
// claimable by medals.
bool HasNotiRescueParty(bool onHomeScreen);
// The Thanksgiving badge: a Thanksgiving skin is claimable by turkeys, or today's calendar gift
// is waiting.
bool HasNotiThanksgiving();

// The season's look of the loading screen: the Halloween look while the Rescue Party runs
// (it comes first), else the Thanksgiving look while Thanksgiving runs, else the normal one.
// Asking it (or a badge rule) first starts a newly begun season from zero (EventSeasons::Sync).
enum class SeasonLook { Normal, Halloween, Thanksgiving };
SeasonLook LoadingLook();
// The home screen's Thanksgiving decoration ("BackgroundTG") is shown exactly while it runs.
bool HomeShowsThanksgiving();
// The home screen's check of the calendar's collect rewards: every claimed reward whose skin is
// not owned (a restore from an older backup, say) is owned again. Returns how many were.
int RestoreClaimedSkins();

// Builds the level screen's event controls under `canvas`; returns the Rescue Party button
// (with its medal counter), which the level flow shows and hides.
vd::GameObject* BuildLevel(vd::Transform& canvas);

}  // namespace EventButtons
