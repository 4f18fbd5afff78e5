#include "actors/FightLabels.h"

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

void FightLabels::LateUpdate() {
    auto* hero = gameObject().GetComponent<Player>();
    RoomTower* room = hero ? hero->ParentRoom() : nullptr;
    vd::Text* mine = hero ? hero->TxtDamage() : nullptr;
    // Only labels reached through the room's live units are touched: one whose unit has gone
    // is forgotten unseen.
    std::map<vd::Text*, vd::Vec3> kept;
    const bool heroShown = mine && mine->gameObject().activeInHierarchy();
    const Box own = heroShown ? BoxOf(*mine) : Box{};
    for (Unit* unit : room ? room->units : std::vector<Unit*>{}) {
        if (!unit || unit == hero) continue;
        vd::Text* label = unit->TxtDamage();
        // A number flying into the hero's is under the hero and left to its flight.
        if (!label || label == mine || label->transform().parent() == &transform()) continue;
        auto was = rest_.find(label);
        const vd::Vec3 rest = was != rest_.end() ? was->second : label->transform().localPosition();
        label->transform().SetLocalPosition(rest);
        if (!heroShown || !label->gameObject().activeInHierarchy()) continue;
        const Box other = BoxOf(*label);
        if (!own.Overlaps(other)) continue;
        kept.emplace(label, rest);
        vd::Vec3 at = label->transform().position();
        at.y = own.centre.y + (own.size.y + other.size.y) / 2 + kGap;
        label->transform().SetPosition(at);
    }
    rest_ = std::move(kept);
}
