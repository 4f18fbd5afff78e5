/*
 * Remembers one owner pointer, so a late Leave from an earlier owner cannot clear a newer one's
 * mark.
 */
#include "ui/GameScreen.h"

namespace {
const void*& Owner() {
    static const void* owner = nullptr;
    return owner;
}
}  // namespace

bool GameScreen::Up() { return Owner() != nullptr; }

void GameScreen::Enter(const void* owner) { Owner() = owner; }

void GameScreen::Leave(const void* owner) {
    if (Owner() == owner) Owner() = nullptr;
}
