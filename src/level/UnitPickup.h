// Something a unit carries for the hero to collect by striking the unit (the
// seasonal turkey is one). The level knows pickups only through this base: a
// unit drops, when it wakes, every pickup not available now (a seasonal one
// outside its season), and passes the hero's strike on to the pickup it still
// carries. The features that own a pickup derive from it.
#pragma once

#include "platform/Component.h"

class UnitPickup : public vd::Component {
public:
    // Whether the pickup belongs in a level played now.
    virtual bool Available() const = 0;
    // The hero struck the unit carrying it. Collecting counts once, however often the unit is struck.
    virtual void Collect() = 0;
};
