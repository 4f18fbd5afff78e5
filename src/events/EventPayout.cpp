/*
 * Pays coins or turkeys against a target worked out before the flight starts. Both functions store
 * that target through SetInt, let the landing callback move only what the player sees, and leave
 * the final Data::Set and the `done` call to a shared `finish` step. With no flight or an amount
 * of zero or less, `finish` runs at once.
 */
#include "events/EventPayout.h"

#include <memory>

#include "data/Constants.h"
#include "data/Data.h"
#include "events/TGDatas.h"
#include "platform/PreferenceStore.h"
#include "ui/CoinTotal.h"

namespace EventPayout {

void Coins(CoinGeneration* flight, vd::GameObject* from, int amount, std::function<void()> done, vd::Text* counter) {
    const int start = Data::Get(keys::CoinTotal);
    const int target = start + amount;
    // Sets the absolute target instead of adding, so the amount already stored is not counted
    // twice. It holds copies, as it may run after this function has returned.
    auto finish = [target, done] {
        Data::Set(keys::CoinTotal, target);
        if (done) done();
    };
    if (!flight || amount <= 0) return finish();
    Data::SetInt(keys::CoinTotal.name, target);  // stored now; the counters learn of it at the end
    // Climbs from the flight's target through its parents and takes the text of the nearest
    // CoinTotal.
    if (!counter && flight->to)
        for (vd::Transform* t = &flight->to->transform(); t && !counter; t = t->parent())
            if (auto* total = t->gameObject().GetComponent<CoinTotal>()) counter = total->text;
    // The landing count is shared so that it outlives this call: from 100 coins, the first landing
    // shows 101 and the second 102.
    auto landed = std::make_shared<int>(0);
    flight->GenerateCoin(
        [counter, start, landed] {
            if (counter) counter->text = std::to_string(start + ++*landed);
        },
        finish, from);
}

void Turkeys(CoinGeneration* flight, vd::GameObject* from, int amount, std::function<void(int)> shown,
             std::function<void()> done, bool fromShown) {
    // With 10 committed, 7 shown and 5 to add, the target is 15, or 12 with `fromShown`.
    const int target = (fromShown ? Data::Get(keys::TotalTurkeyText) : Data::Get(keys::TotalTurkey)) + amount;
    auto finish = [target, shown, done] {
        Data::Set(keys::TotalTurkeyText, target);
        Data::Set(keys::TotalTurkey, target);
        if (shown) shown(target);
        if (done) done();
    };
    if (!flight || amount <= 0) return finish();
    {
        vd::PreferenceStore::Batch batch;  // the committed total and the shown one stored together
        Data::SetInt(keys::TotalTurkey.name, target);
        Data::SetInt(keys::TotalTurkeyText.name, target);
    }
    const int start = target - amount;
    auto landed = std::make_shared<int>(0);
    flight->SetNumberCoin(amount);
    flight->GenerateCoin(
        [shown, start, landed] {
            if (shown) shown(start + ++*landed);
        },
        finish, from, nullptr, amount);
}

}  // namespace EventPayout
