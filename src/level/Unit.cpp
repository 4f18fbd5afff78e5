#include "level/Unit.h"

#include <algorithm>

#include <cstdlib>

#include "events/TGDatas.h"
#include "events/TGTurkey.h"
#include "level/LevelMap.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"

std::string Unit::FormatNumber(int value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

LevelContext* Unit::Context() const { return level_ ? &level_->Context() : nullptr; }

void Unit::Awake() {
    // Level templates may carry turkeys all year; they exist only while Thanksgiving runs.
    if (!TGDatas::IsInTG())
        for (TGTurkey* turkey : gameObject().GetComponentsInChildren<TGTurkey>(true))
            vd::GameObject::Destroy(&turkey->gameObject());
    if (txtDamage && damage > 0) {
        // A zero-length counter: the label shows the number from the next frame on.
        vd::Text* label = txtDamage;
        const int shown = ShowsNegativeNumber() ? -damage : damage;
        vd::Tweens::DOCounter(shown, shown, 0, [label](int v) { label->text = FormatNumber(v); })
            ->SetTarget(label)
            ->SetLink(&label->gameObject());
    }
}

void Unit::CheckTurkey() {
    if (TGTurkey* turkey = gameObject().GetComponentInChildren<TGTurkey>(true))
        if (!turkey->IsDestroyed() && !turkey->IsMoving()) turkey->Move();
}

int Unit::SaturatePower(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, -kMaxPower, kMaxPower)); }
