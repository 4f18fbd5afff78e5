/*
 * Copies a segment's prize out of the catalogue, draws it, and can add it straight to the stored
 * total.
 */
#include "daily/LuckySpinItem.h"

#include <functional>

#include "data/Data.h"

void LuckySpinItem::Use(const LuckySpinSegment& segment) {
    LuckySpinType = segment.LuckySpinType;
    Value = segment.Value;
    Range = segment.Range;
    Setup();
}

void LuckySpinItem::Setup() {
    const bool candy = LuckySpinType == ::LuckySpinType::Candy;
    if (Image) Image->sprite = candy ? Candy : Coin;
    if (Text) Text->text = candy ? "+" + std::to_string(Value) : std::to_string(Value);
}

// The new total is stored before `action` runs, so the callback already reads it. An empty
// `action` is allowed.
void LuckySpinItem::Receive(const std::function<void()>& action) {
    if (LuckySpinType == ::LuckySpinType::Candy)
        Data::Set(keys::TotalGoldMedal, Data::Get(keys::TotalGoldMedal) + Value);
    else Data::Set(keys::CoinTotal, Data::Get(keys::CoinTotal) + Value);
    if (action) action();
}
