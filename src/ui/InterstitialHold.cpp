/*
 * Keeps the holders in a set: holding twice counts once, and one Release ends it. Null is not
 * stored.
 */
#include "ui/InterstitialHold.h"

#include <set>

namespace {
std::set<const void*>& Holders() {
    static std::set<const void*> holders;
    return holders;
}
}  // namespace

void InterstitialHold::Hold(const void* owner) {
    if (owner) Holders().insert(owner);
}

void InterstitialHold::Release(const void* owner) { Holders().erase(owner); }

bool InterstitialHold::Any() { return !Holders().empty(); }
