#include "actors/FightLabels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "actors/Player.h"
#include "level/RoomTower.h"
#include "level/Unit.h"
#include "platform/GameObject.h"

namespace {
constexpr float kCharWidth = 0.62f;  // of the font size, for the bold digits of the numbers
constexpr float kMargin = 0.5f;      // of the font size, added to the width: numbers read apart only with space between
constexpr float kGap = 0.08f;        // world units kept between two stacked numbers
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

namespace {
FightLabels::Lifted::const_iterator Find(const FightLabels::Lifted& lifted, const vd::Text* label) {
    return std::find_if(lifted.begin(), lifted.end(), [label](const auto& l) { return l.first == label; });
}
}  // namespace

void FightLabels::LateUpdate() {
    Player* hero = hero_.Get(gameObject());
    RoomTower* room = hero ? hero->ParentRoom() : nullptr;
    if (!room) {
        rest_.clear();
        return;
    }
    vd::Text* mine = hero->TxtDamage();
    // The hero's number and box are read when the first other number needs them; most frames
    // no other number stands in the hero's room. Putting a lifted number back first changes
    // nothing they depend on, unless that number were one of the hero's own parents: with a
    // number still lifted they are read before any is put back.
    bool ownRead = false;
    bool heroShown = false;
    Box own{};
    const auto readOwn = [&] {
        if (ownRead) return;
        ownRead = true;
        heroShown = mine && mine->gameObject().activeInHierarchy();
        if (heroShown) own = BoxOf(*mine);
    };
    if (!rest_.empty()) readOwn();
    // Only labels reached through the room's live units are touched: one whose unit has gone
    // is forgotten unseen.
    kept_.clear();
    for (Unit* unit : room->units) {
        if (!unit || unit == hero) continue;
        vd::Text* label = unit->TxtDamage();
        // A number flying into the hero's is under the hero and left to its flight.
        if (!label || label == mine || label->transform().parent() == &transform()) continue;
        // A lifted number goes back to its own place before it is measured again; one that was
        // not lifted already stands there.
        const auto was = Find(rest_, label);
        const bool wasLifted = was != rest_.end();
        const vd::Vec3 rest = wasLifted ? was->second : label->transform().localPosition();
        if (wasLifted) label->transform().SetLocalPosition(rest);
        readOwn();
        if (!heroShown || !label->gameObject().activeInHierarchy()) continue;
        const Box other = BoxOf(*label);
        if (!own.Overlaps(other)) continue;
        if (Find(kept_, label) == kept_.end()) kept_.emplace_back(label, rest);
        vd::Vec3 at = label->transform().position();
        at.y = own.centre.y + (own.size.y + other.size.y) / 2 + kGap;
        label->transform().SetPosition(at);
    }
    rest_.swap(kept_);
}
