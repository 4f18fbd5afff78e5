// Raised once the player's data has been replaced by a restored backup. What
// shows or keeps a stored value listens and refreshes itself: the level labels
// show the restored level and the level bridge fetches that level's template.
#pragma once

#include "platform/Signal.h"

class DataRestore {
public:
    static vd::Signal<>& Restored();
};
