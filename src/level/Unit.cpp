/*
 * Holds what units share: formatting and limiting their power numbers, reaching the level's
 * context, and handling the pickups they carry. Awake removes unavailable pickups first and then
 * sets up the label.
 */
#include "level/Unit.h"

#include <algorithm>

#include <cstdlib>

#include "level/LevelMap.h"
#include "level/UnitPickup.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"

std::string Unit::FormatNumber(int value) {
    const bool negative = value < 0;
    // Widened before taking the absolute value, because the magnitude of the smallest int does not
    // fit in an int.
    std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: in 12345 that is at i
        // = 2, giving "12,345".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// Null until the unit has been given its level, so callers must check.
LevelContext* Unit::Context() const { return level_ ? &level_->Context() : nullptr; }

void Unit::Awake() {
    // Level templates may carry seasonal pickups all year; they exist only while their season runs.
    for (UnitPickup* pickup : gameObject().GetComponentsInChildren<UnitPickup>(true))
        if (!pickup->Available()) vd::GameObject::Destroy(&pickup->gameObject());
    if (txtDamage && damage > 0) {
        // A zero-length counter: the label shows the number from the next frame on.
        vd::Text* label = txtDamage;
        const int shown = ShowsNegativeNumber() ? -damage : damage;
        vd::Tweens::DOCounter(shown, shown, 0, [label](int v) { label->text = FormatNumber(v); })
            ->SetTarget(label)
            ->SetLink(&label->gameObject());
    }
}

void Unit::CollectPickup() {
    if (UnitPickup* pickup = gameObject().GetComponentInChildren<UnitPickup>(true))
        if (!pickup->IsDestroyed()) pickup->Collect();
}

// Clamps before narrowing, so a sum too large for int stops at the limit instead of wrapping.
int Unit::SaturatePower(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, -kMaxPower, kMaxPower)); }
