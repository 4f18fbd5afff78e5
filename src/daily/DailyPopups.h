// The windows of the daily features (daily reward, quests and achievements,
// the lucky spin, the progress gift and the gift code), added to the game's
// popup catalogue.
#pragma once

void RegisterDailyPopups();
