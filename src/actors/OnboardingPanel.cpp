#include "actors/OnboardingPanel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "level/LevelMap.h"
#include "level/Tower.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/LocalizationLabel.h"
#include "platform/Text.h"

namespace {
std::vector<OnboardingPanel*> gShown;

constexpr float kUnit = 0.01f;           // world units per canvas unit at the usual zoom
constexpr float kUsualZoom = 10.4f;      // the level camera's orthographic size before a tall level widens it
constexpr float kQuestLine = 0.13f;      // the level number, coins and quest line cover this top part of the view
constexpr float kFlagAboveRoof = 1.15f;  // a tower's flag stands this far above its roof
constexpr float kMargin = 0.2f;          // kept clear around a panel, world units at the usual zoom
constexpr float kPadX = 34, kPadY = 22;  // the text's distance from the panel's edge, canvas units
constexpr float kCharWidth = 0.6f;       // a bold character's mean advance, in font sizes

// The lines of `text` and the width of the longest (canvas units) at `fontSize`.
float LinesWidth(const std::string& text, float fontSize, int& lines) {
    lines = 1;
    size_t longest = 0, run = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            longest = std::max(longest, run);
            run = 0;
            if (i < text.size()) ++lines;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++run;  // one character, however many bytes it takes
        }
    }
    return static_cast<float>(longest) * kCharWidth * fontSize;
}

// `text` on two lines, broken at the space nearest its middle (as it is when it has a line break or no space).
std::string OnTwoLines(const std::string& text) {
    if (text.find('\n') != std::string::npos) return text;
    size_t best = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == ' ' &&
            (best == std::string::npos || std::abs(static_cast<long>(i) - static_cast<long>(text.size() / 2)) <
                                              std::abs(static_cast<long>(best) - static_cast<long>(text.size() / 2))))
            best = i;
    if (best == std::string::npos) return text;
    std::string out = text;
    out[best] = '\n';
    return out;
}

vd::Transform* Sibling(vd::Transform& self, const std::string& name) {
    vd::Transform* parent = self.parent();
    return parent && !name.empty() ? parent->Find(name) : nullptr;
}
}  // namespace

const std::vector<OnboardingPanel*>& OnboardingPanel::Shown() { return gShown; }

void OnboardingPanel::Awake() {
    if (vd::Transform* t = transform().Find("Label")) {
        label_ = t->gameObject().GetComponent<vd::Text>();
        labelRect_ = t->gameObject().GetComponent<vd::RectTransform>();
    }
    if (vd::Transform* t = transform().Find("Back")) back_ = t->gameObject().GetComponent<vd::RectTransform>();
    pointer_ = transform().Find("Pointer");
    if (!target) target = Sibling(transform(), targetName);
}

void OnboardingPanel::OnEnable() {
    placed_.reset();
    searched_.reset();
    if (std::find(gShown.begin(), gShown.end(), this) == gShown.end()) gShown.push_back(this);
}

void OnboardingPanel::OnDisable() {
    placed_.reset();
    aimed_.reset();
    gShown.erase(std::remove(gShown.begin(), gShown.end(), this), gShown.end());
}

std::optional<OnboardingPanel::Box> OnboardingPanel::FreeView() {
    vd::Camera* cam = vd::Camera::main();
    if (!cam) return std::nullopt;
    const vd::Vec3 c = cam->transform().position();
    const float half = cam->orthographicSize;
    // The view is as wide as the screen's shape makes it: a tall phone shows less on each side.
    const vd::Vec2 screen = vd::Camera::ScreenSize();
    const float aspect = screen.x > 0 && screen.y > 0
                             ? screen.x / screen.y
                             : vd::Canvas::referenceResolution.x / vd::Canvas::referenceResolution.y;
    const float halfWidth = half * aspect;
    const float margin = kMargin * half / kUsualZoom;
    return Box{c.x - halfWidth + margin, c.y - half + margin, c.x + halfWidth - margin,
               c.y + half - 2 * half * kQuestLine - margin};
}

std::vector<OnboardingPanel::Box> OnboardingPanel::Towers() {
    std::vector<Box> out;
    // The level the panels on screen stand in: they are built as part of it.
    LevelMap* map = nullptr;
    for (OnboardingPanel* p : gShown)
        if ((map = LevelMap::Of(*p))) break;
    if (!map) return out;
    std::vector<Tower*> towers(map->visitTowers.begin(), map->visitTowers.end());
    towers.push_back(map->homeTower);
    for (Tower* t : towers) {
        if (!t || !t->gameObject().activeInHierarchy()) continue;
        const auto* rect = t->gameObject().GetComponent<vd::RectTransform>();
        const float width = (rect ? rect->sizeDelta.x : 4.4f) * t->transform().lossyScale().x;
        const vd::Vec3 p = t->transform().position();
        out.push_back({p.x - width / 2, p.y - 3, p.x + width / 2, t->RoofTop() + kFlagAboveRoof});
    }
    return out;
}

bool OnboardingPanel::Crosses(const Box& box, vd::Vec2 a, vd::Vec2 b) {
    // Clips the segment a + t (b - a), t in [0, 1], to the box's four sides in turn.
    float t0 = 0, t1 = 1;
    const float d[2] = {b.x - a.x, b.y - a.y};
    const float lo[2] = {box.left - a.x, box.bottom - a.y}, hi[2] = {box.right - a.x, box.top - a.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) < 1e-6f) {
            if (lo[axis] > 0 || hi[axis] < 0) return false;
            continue;
        }
        float ta = lo[axis] / d[axis], tb = hi[axis] / d[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

std::optional<std::pair<OnboardingPanel::Box, size_t>> OnboardingPanel::Place(
    const std::vector<vd::Vec2>& sizes, std::optional<vd::Vec2> target, const Box& free,
    const std::vector<Box>& obstacles, const std::vector<Box>& panels, const std::vector<Line>& arrows) {
    std::optional<std::pair<Box, size_t>> best;
    float bestScore = 0;
    const float step = std::max(0.05f, free.Height() / 120);
    for (size_t s = 0; s < sizes.size(); ++s) {
        const vd::Vec2 size = sizes[s];
        if (size.x > free.Width() || size.y > free.Height()) continue;
        for (float top = free.top; top - size.y >= free.bottom - 1e-4f; top -= step) {
            // Across the row: centred on the target (or the view) first, then further out.
            const float centre = target ? target->x : (free.left + free.right) / 2;
            for (float dx = 0; dx <= free.Width(); dx += step) {
                for (float sign : {1.0f, -1.0f}) {
                    if (dx == 0 && sign < 0) continue;
                    float left = centre + sign * dx - size.x / 2;
                    left = std::clamp(left, free.left, free.right - size.x);
                    const Box box{left, top - size.y, left + size.x, top};
                    bool blocked = false;
                    for (const Box& o : obstacles) blocked = blocked || box.Overlaps(o);
                    for (const Line& l : arrows) blocked = blocked || Crosses(box, l.from, l.to);
                    if (target) {
                        const vd::Vec2 mid{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
                        for (const Box& p : panels) blocked = blocked || Crosses(p, mid, *target);
                    }
                    if (blocked) continue;
                    float score;
                    if (target) {
                        // The gap between the panel and the target, with a small cost for standing
                        // below it or beside it rather than over it; a second size costs a little.
                        const float gx = std::max({box.left - target->x, target->x - box.right, 0.0f});
                        const float gy = std::max({box.bottom - target->y, target->y - box.top, 0.0f});
                        score = std::sqrt(gx * gx + gy * gy) + (box.bottom < target->y ? 1.5f : 0) + 0.3f * gx;
                    } else {
                        score = (free.top - box.top) + 0.5f * std::fabs((box.left + box.right) / 2 - centre);
                    }
                    // Each later size is a fallback: the second costs a little, the ones after
                    // it (smaller text) much more, so that they serve only where nothing else fits.
                    score += s < 2 ? 0.8f * static_cast<float>(s) : 4.0f * static_cast<float>(s - 1);
                    if (!best || score < bestScore) {
                        best = std::make_pair(box, s);
                        bestScore = score;
                    }
                }
            }
        }
    }
    return best;
}

void OnboardingPanel::LateUpdate() {
    const std::optional<Box> free = FreeView();
    if (!free || !label_) return;
    const float zoom =
        (free->top - free->bottom) > 0 && vd::Camera::main() ? vd::Camera::main()->orthographicSize / kUsualZoom : 1.0f;
    const float unit = kUnit * zoom;  // world units per canvas unit at this zoom
    transform().SetLocalScale({unit, unit, 1});

    // The text as the translation gives it, on one line, on two, and on two a little smaller
    // (a long translation beside a tall tower).
    std::string text = label_->text;
    if (const auto* l = label_->gameObject().GetComponent<vd::LocalizationLabel>(); l && !l->CurrentText().empty())
        text = l->CurrentText();
    const std::string twoLines = OnTwoLines(text);
    const std::string texts[] = {text, twoLines, twoLines, twoLines};
    const float fonts[] = {fontSize, fontSize, fontSize * 0.85f, fontSize * 0.7f};
    std::vector<vd::Vec2> sizes;  // canvas units
    for (size_t i = 0; i < std::size(texts); ++i) {
        int lines = 1;
        const float w = LinesWidth(texts[i], fonts[i], lines);
        sizes.push_back({std::max(w + 2 * kPadX, 1.6f * fonts[i] + 2 * kPadX),
                         static_cast<float>(lines) * 1.2f * fonts[i] + 2 * kPadY});
    }
    // A panel wider than the view is squeezed to it; the text shrinks to fit.
    for (vd::Vec2& s : sizes) s.x = std::min(s.x, free->Width() / unit);

    std::optional<vd::Vec2> aimAt;
    if (target) aimAt = vd::Vec2{target->position().x + aim.x * zoom, target->position().y + aim.y * zoom};

    Box box;
    size_t chosen = 0;
    const OnboardingPanel* a = nullptr;
    const OnboardingPanel* b = nullptr;
    for (OnboardingPanel* p : gShown) {
        if (p->gameObject().name == betweenA && p->transform().parent() == transform().parent()) a = p;
        if (p->gameObject().name == betweenB && p->transform().parent() == transform().parent()) b = p;
    }
    const bool between = !betweenA.empty() && !betweenB.empty();
    if (between) {
        // Midway between the two panels' centres when they stand side by side; unseen until
        // both stand, and when one stands over the other (a sign between them would read upwards).
        bool both = a && b && a->placed_ && b->placed_;
        if (both) {
            const float ay = (a->placed_->top + a->placed_->bottom) / 2,
                        by = (b->placed_->top + b->placed_->bottom) / 2;
            both = std::fabs(ay - by) < std::min(a->placed_->Height(), b->placed_->Height()) / 2;
        }
        for (int i = 0; i < transform().childCount(); ++i) {
            vd::Transform* child = transform().GetChild(i);
            child->gameObject().SetActive(both && child != pointer_);
        }
        if (!both) {
            placed_.reset();
            return;
        }
        const float x = (a->placed_->left + a->placed_->right + b->placed_->left + b->placed_->right) / 4;
        const float y = (a->placed_->top + a->placed_->bottom + b->placed_->top + b->placed_->bottom) / 4;
        box = {x - sizes[0].x * unit / 2, y - sizes[0].y * unit / 2, x + sizes[0].x * unit / 2,
               y + sizes[0].y * unit / 2};
    } else {
        std::vector<Box> obstacles = Towers();
        const float margin = kMargin * zoom;
        for (Box& o : obstacles) o = {o.left - margin, o.bottom, o.right + margin, o.top + margin};
        std::vector<Box> panels;
        std::vector<Line> arrows;
        for (OnboardingPanel* p : gShown) {
            if (p == this) break;  // the panels shown before this one keep their places
            if (!p->placed_ || !p->betweenA.empty()) continue;
            const Box& b = *p->placed_;
            panels.push_back({b.left - margin, b.bottom - margin, b.right + margin, b.top + margin});
            if (p->aimed_) arrows.push_back({{(b.left + b.right) / 2, (b.bottom + b.top) / 2}, *p->aimed_});
        }
        obstacles.insert(obstacles.end(), panels.begin(), panels.end());
        std::vector<vd::Vec2> world;
        for (vd::Vec2 s : sizes) world.push_back(s * unit);
        // The same question has the same answer: search again only when one of its parts changed.
        Search search{std::move(world), aimAt, *free, std::move(obstacles), std::move(panels), std::move(arrows)};
        if (!searched_ || !(*searched_ == search)) {
            found_ = Place(search.sizes, search.target, search.free, search.obstacles, search.panels, search.arrows);
            searched_ = std::move(search);
        }
        const std::vector<vd::Vec2>& worldSizes = searched_->sizes;
        if (const auto& placed = found_) {
            box = placed->first;
            chosen = placed->second;
        } else {
            // Nowhere clear (a view crowded by towers): along the top, under the quest line.
            const float x = (free->left + free->right) / 2;
            box = {x - worldSizes[0].x / 2, free->top - worldSizes[0].y, x + worldSizes[0].x / 2, free->top};
        }
    }
    placed_ = box;
    aimed_ = aimAt;
    const vd::Vec2 centre{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
    const vd::Vec3 here = transform().position();
    transform().SetPosition({centre.x, centre.y, here.z});
    const vd::Vec2 size = sizes[chosen];
    if (label_->text != texts[chosen]) label_->text = texts[chosen];
    label_->fontSize = fonts[chosen];
    if (back_) back_->sizeDelta = size;
    if (labelRect_) labelRect_->sizeDelta = {size.x - 2 * kPadX * 0.6f, size.y - 2 * kPadY * 0.6f};

    // The arrow leaves the panel's edge on the way to the target, its tip towards it.
    if (!pointer_ || between) return;
    pointer_->gameObject().SetActive(aimAt.has_value());
    if (!aimAt) return;
    const float dx = aimAt->x - centre.x, dy = aimAt->y - centre.y;
    const float hw = size.x / 2, hh = size.y / 2;  // canvas units
    const float ux = dx / unit, uy = dy / unit;
    const float reach =
        std::min(std::fabs(ux) > 1e-4f ? hw / std::fabs(ux) : 1e9f, std::fabs(uy) > 1e-4f ? hh / std::fabs(uy) : 1e9f);
    const float length = std::sqrt(ux * ux + uy * uy);
    if (length < 1e-3f) return;
    // The arrow's base tucks well under the panel's rim, so that an arrow leaving a corner
    // slantwise still shows only its tip.
    const float out = -34;
    // It leaves a straight part of the rim, away from the rounded corners.
    constexpr float kCorner = 44;
    vd::Vec2 rim{ux * reach, uy * reach};
    if (std::fabs(rim.y) >= hh - 1e-3f)
        rim.x = std::clamp(rim.x, -std::max(0.0f, hw - kCorner), std::max(0.0f, hw - kCorner));
    else rim.y = std::clamp(rim.y, -std::max(0.0f, hh - kCorner), std::max(0.0f, hh - kCorner));
    const vd::Vec2 edge{rim.x + ux / length * out, rim.y + uy / length * out};
    pointer_->SetLocalPosition({edge.x, edge.y, 0});
    // A panel kept clear of the towers may stand far from its target (the hero inside a tower):
    // the arrow then reaches out to stop just short of it, so that it points at the target and
    // not at the sky between.
    if (auto* rect = pointer_->gameObject().GetComponent<vd::RectTransform>()) {
        constexpr float kArrow = 84, kShortOfTarget = 12, kLongest = 900;
        const float base = std::sqrt(edge.x * edge.x + edge.y * edge.y);
        rect->sizeDelta = {kArrow, std::clamp(length - kShortOfTarget - base, kArrow, kLongest)};
    }
    // The arrow's art points down: turned so that down faces the target.
    pointer_->SetLocalRotationZ(std::atan2(uy, ux) * 180.0f / 3.14159265f + 90);
}
