// Paying an event reward with a flight of coins or turkeys so that quitting
// during the flight loses nothing: the new total is stored at once (without
// notices), the counter the flight lands in counts up by one per landed piece,
// and when the last lands the total is set again, with its notice, so every
// screen shows it. Without a flight the total is simply set.
#pragma once

#include <functional>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/CoinGeneration.h"

namespace EventPayout {

// Adds `amount` coins. `counter` is the coin label the flight counts on (null: the coin counter
// found above the flight's target, if any).
void Coins(CoinGeneration* flight, vd::GameObject* from, int amount, std::function<void()> done = {},
           vd::Text* counter = nullptr);
// Adds `amount` turkeys to the committed total, or with `fromShown` to the shown one (which then
// commits the shown turkeys too); both totals end at the new total. `shown` runs after each landed
// turkey with the number the counter should show.
void Turkeys(CoinGeneration* flight, vd::GameObject* from, int amount, std::function<void(int shown)> shown,
             std::function<void()> done = {}, bool fromShown = false);

}  // namespace EventPayout
