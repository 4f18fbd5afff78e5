#include "actors/FightLabels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "actors/Player.h"
#include "level/RoomTower.h"
#include "level/Unit.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"

namespace {
constexpr float kCharWidth = 0.62f;  // of the font size, for the bold digits of the numbers
// Of the font size, added to the width: two numbers read apart ("11  -10", not "11-10") only
// with more than a digit's space between them.
constexpr float kMargin = 1.1f;
constexpr float kGap = 0.08f;  // world units kept between two stacked numbers

FightLabels::Moved::const_iterator Find(const FightLabels::Moved& moved, const vd::Text* label) {
    return std::find_if(moved.begin(), moved.end(), [label](const auto& l) { return l.first == label; });
}

// Moves a label's world place sideways by dx.
void Shift(vd::Text& label, float dx) {
    vd::Vec3 at = label.transform().position();
    at.x += dx;
    label.transform().SetPosition(at);
}

// How far a box centred at x may move by the wanted dx and keep its text (its box less the
// margin) inside [lo, hi]; never backwards.
float Allowed(float x, float halfText, float dx, float lo, float hi) {
    if (dx > 0) return std::clamp(hi - halfText - x, 0.0f, dx);
    return std::clamp(lo + halfText - x, dx, 0.0f);
}
}  // namespace

bool FightLabels::Box::Overlaps(const Box& o) const {
    return std::fabs(centre.x - o.centre.x) * 2 < size.x + o.size.x &&
           std::fabs(centre.y - o.centre.y) * 2 < size.y + o.size.y;
}

FightLabels::Box FightLabels::BoxOf(const vd::Text& label) {
    const vd::Vec3 p = label.transform().position();
    const vd::Vec3 s = label.transform().lossyScale();
    const float chars = static_cast<float>(std::max<size_t>(1, label.text.size()));
    return {{p.x, p.y},
            {(chars * kCharWidth + kMargin) * label.fontSize * std::fabs(s.x), label.fontSize * std::fabs(s.y)}};
}

std::pair<float, float> FightLabels::InnerRange(const RoomTower& room) {
    const auto* rect = room.gameObject().GetComponent<vd::RectTransform>();
    if (!rect) return {-1e9f, 1e9f};
    const float w = rect->sizeDelta.x;
    const float a = room.transform().TransformPoint({-rect->pivot.x * w, 0, 0}).x;
    const float b = room.transform().TransformPoint({(1 - rect->pivot.x) * w, 0, 0}).x;
    return {std::min(a, b), std::max(a, b)};
}

void FightLabels::PutBack(vd::Text* mine) {
    // The other numbers may have gone with their units: only the hero's, still here, is put back.
    rest_.clear();
    if (ownRest_ && ownRest_->first == mine) mine->transform().SetLocalPosition(ownRest_->second);
    ownRest_.reset();
}

void FightLabels::LateUpdate() {
    Player* hero = hero_.Get(gameObject());
    RoomTower* room = hero ? hero->ParentRoom() : nullptr;
    vd::Text* mine = hero ? hero->TxtDamage() : nullptr;
    if (!room || !mine) {
        PutBack(mine);
        return;
    }
    // Every number is measured from its own place: the hero's goes back first (it can only have
    // been moved by us, and only sideways), the others as they are reached.
    if (ownRest_ && ownRest_->first != mine) ownRest_.reset();
    if (ownRest_) mine->transform().SetLocalPosition(ownRest_->second);
    const vd::Vec3 ownPlace = mine->transform().localPosition();
    bool ownMoved = false;
    const bool heroShown = mine->gameObject().activeInHierarchy();
    const auto [lo, hi] = InnerRange(*room);
    // Only labels reached through the room's live units are touched: one whose unit has gone
    // is forgotten unseen.
    kept_.clear();
    for (Unit* unit : room->units) {
        if (!unit || unit == hero) continue;
        vd::Text* label = unit->TxtDamage();
        // A number flying into the hero's is under the hero and left to its flight.
        if (!label || label == mine || label->transform().parent() == &transform()) continue;
        const auto was = Find(rest_, label);
        const vd::Vec3 rest = was != rest_.end() ? was->second : label->transform().localPosition();
        if (was != rest_.end()) label->transform().SetLocalPosition(rest);
        if (!heroShown || !label->gameObject().activeInHierarchy()) continue;
        const Box own = BoxOf(*mine);
        const Box other = BoxOf(*label);
        if (!own.Overlaps(other)) continue;
        if (Find(kept_, label) == kept_.end()) kept_.emplace_back(label, rest);
        // Sideways first: the other number away from the hero's, on the side it stands, and the
        // hero's the other way for what the wall does not let the first go.
        const float side = other.centre.x >= own.centre.x ? 1.0f : -1.0f;
        const float wanted = (own.size.x + other.size.x) / 2 - std::fabs(other.centre.x - own.centre.x) + 0.001f;
        const float margin = kMargin * label->fontSize * std::fabs(label->transform().lossyScale().x);
        const float ownMargin = kMargin * mine->fontSize * std::fabs(mine->transform().lossyScale().x);
        const float otherDx = Allowed(other.centre.x, (other.size.x - margin) / 2, side * wanted, lo, hi);
        const float left = wanted - std::fabs(otherDx);
        const float ownDx = Allowed(own.centre.x, (own.size.x - ownMargin) / 2, -side * left, lo, hi);
        if (std::fabs(otherDx) + std::fabs(ownDx) >= wanted - 0.0005f) {
            Shift(*label, otherDx);
            if (ownDx != 0) {
                Shift(*mine, ownDx);
                ownMoved = true;
            }
            continue;
        }
        // A room too narrow for both side by side: the other number stands above the hero's.
        vd::Vec3 at = label->transform().position();
        at.y = own.centre.y + (own.size.y + other.size.y) / 2 + kGap;
        label->transform().SetPosition(at);
    }
    rest_.swap(kept_);
    if (ownMoved) ownRest_.emplace(mine, ownPlace);
    else ownRest_.reset();
}
