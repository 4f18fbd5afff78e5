#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <tuple>
#include <unordered_map>

#include "platform/ActorLook.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/Graphics.h"
#include "platform/ParticleSystem.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Text.h"

namespace vd::sdl {
namespace {
constexpr float kWorldUnitsPerArtPixel = 0.01f;
constexpr uint64_t kIdleFrameMs = 66;  // a still screen's breathing figures: 15 frames a second
// A frame is drawn in parts when they are at most this many and cover at most this share of the view.
constexpr size_t kMostParts = 12;
constexpr double kMostShare = 0.35;

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
float Smooth(float s) { return s * s * (3 - 2 * s); }
}  // namespace

SceneRenderer::Pose SceneRenderer::PoseOf(const ActorLook& look, Vec2 size, bool facesLeft, const std::string& death) {
    return PoseOf(look.animation, look.time, look.Progress(), size, facesLeft, look.flipX, death);
}

bool SceneRenderer::KnowsDeath(const std::string& death) {
    return death == "fall" || death == "roll" || death == "vanish" || death == "melt";
}

SceneRenderer::Pose SceneRenderer::PoseOf(const std::string& animation, float t, float p, Vec2 size, bool facesLeft,
                                          bool flipX, const std::string& death) {
    std::string name = animation;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    const float w = size.x, h = size.y;
    const float dir = (facesLeft != flipX) ? -1.0f : 1.0f;  // the way the figure looks, in its parent's x
    Pose pose;
    if (Has(name, "fadeout")) {
        // Vanishes: thins to a sliver and fades out.
        const float s = Smooth(p);
        pose.scale = {1 - 0.8f * s, 1 + 0.15f * s};
        pose.tint.a = 1 - s;
    } else if (Has(name, "teleport")) {
        // Steps into a teleport: thins and lifts, then settles (its colour fades it out of sight).
        const float s = std::sin(mathf::kPi * p);
        pose.scale = {1 - 0.5f * s, 1 + 0.1f * s};
        pose.offset.y = 0.15f * h * s;
    } else if (Has(name, "fadein")) {
        // Appears: the same in reverse.
        const float s = Smooth(p);
        pose.scale = {0.2f + 0.8f * s, 1.15f - 0.15f * s};
        pose.tint.a = s;
    } else if ((Has(name, "die") || Has(name, "dead")) && death == "roll") {
        // A beast rolls over backwards with a little hop and lands on its back, legs in the
        // air: it turns about its middle (not its feet), so it ends lying over the floor it
        // stood on, and greys out like a fallen figure.
        const float k = Smooth(std::min(1.0f, p * 3.0f));
        const float turn = dir * 180 * k, rad = turn * mathf::kPi / 180;
        const float c = 0.5f * h;  // the middle of the figure, over its feet
        pose.rotation = turn;
        pose.offset = {c * std::sin(rad), c * (1 - std::cos(rad)) + 0.3f * h * std::sin(mathf::kPi * k)};
        pose.tint = Color::White() + (Color{0.55f, 0.55f, 0.6f} - Color::White()) * k;
        pose.tint.a = 1;
    } else if ((Has(name, "die") || Has(name, "dead")) && death == "vanish") {
        // A spirit drifts up, stretching thin, and fades into thin air.
        const float s = Smooth(p);
        pose.offset = {std::sin(t * 14) * 0.04f * w * (1 - s), 0.5f * h * s};
        pose.scale = {1 - 0.45f * s, 1 + 0.25f * s};
        pose.tint.a = 1 - s;
    } else if ((Has(name, "die") || Has(name, "dead")) && death == "melt") {
        // A flame dies down, a sea creature sinks: it squashes into the floor and fades.
        const float s = Smooth(p);
        pose.scale = {1 + 0.3f * s, 1 - 0.88f * s};
        pose.tint.a = 1 - s * s;
    } else if (Has(name, "die") || Has(name, "dead")) {
        // Falls on its back, greys out; fire chars it, ice freezes it blue. The figure turns
        // about its feet, so it slides forward as it falls to lie over the floor it stood on
        // (a figure knocked down by its wall would otherwise lie through the wall), and rises
        // by half its width so that it lies on the floor rather than half through it.
        const float k = Smooth(std::min(1.0f, p * 2.5f));
        pose.rotation = dir * 82 * k;
        pose.offset = {dir * 0.45f * h * k, 0.45f * w * k};
        Color to = Has(name, "fire")  ? Color{0.35f, 0.25f, 0.2f}
                   : Has(name, "ice") ? Color{0.6f, 0.85f, 1.0f}
                                      : Color{0.55f, 0.55f, 0.6f};
        pose.tint = Color::White() + (to - Color::White()) * k;
        pose.tint.a = 1;
    } else if (Has(name, "attack") || Has(name, "shuriken") || Has(name, "hitwall")) {
        // Wind-up leaning back, a quick lunge forward, then back to the stance.
        if (p < 0.3f) {
            const float s = Smooth(p / 0.3f);
            pose.offset.x = -dir * 0.08f * w * s;
            pose.rotation = dir * 10 * s;
        } else if (p < 0.45f) {
            const float s = Smooth((p - 0.3f) / 0.15f);
            pose.offset.x = dir * (-0.08f + 0.46f * s) * w;
            pose.rotation = dir * (10 - 32 * s);
            pose.scale = {1 + 0.1f * s, 1 - 0.05f * s};
        } else {
            const float s = Smooth((p - 0.45f) / 0.55f);
            pose.offset.x = dir * 0.38f * w * (1 - s);
            pose.rotation = -dir * 22 * (1 - s);
            pose.scale = {1 + 0.1f * (1 - s), 1 - 0.05f * (1 - s)};
        }
    } else if (Has(name, "run") || Has(name, "move")) {
        pose.offset.y = std::fabs(std::sin(mathf::kPi * t * 4)) * 0.07f * h;
        pose.rotation = -dir * 7 + std::sin(2 * mathf::kPi * t * 4) * 3;
    } else if (Has(name, "win") || Has(name, "yeah") || Has(name, "candy") || Has(name, "medal") || Has(name, "jump")) {
        const float hop = std::fabs(std::sin(mathf::kPi * t * 2.2f));
        pose.offset.y = hop * 0.2f * h;
        pose.scale = {1 + 0.06f * (1 - hop), 1 - 0.06f * (1 - hop)};
    } else if (Has(name, "pick")) {
        const float s = std::sin(mathf::kPi * p);
        pose.scale = {1 + 0.08f * s, 1 - 0.2f * s};
        pose.offset.x = dir * 0.1f * w * s;
    } else if (Has(name, "open")) {
        const float s = std::sin(mathf::kPi * p);
        pose.rotation = -dir * 14 * s;
        pose.offset.x = dir * 0.08f * w * s;
        pose.scale = {1 + 0.05f * s, 1 + 0.05f * s};
    } else if (Has(name, "hit") || Has(name, "hurt")) {
        pose.offset.x = std::sin(t * 45) * 0.05f * w * (1 - p);
    } else if (Has(name, "sit")) {
        pose.scale = {1.05f, 0.82f};
        pose.rotation = std::sin(2 * mathf::kPi * t * 0.7f) * 2;
    } else if (Has(name, "lose") || Has(name, "scare")) {
        pose.offset.x = std::sin(t * 30) * 0.03f * w;
        pose.scale = {1, 0.94f};
    } else if (Has(name, "love")) {
        // Smitten: a dreamy sway with a little heartbeat.
        const float beat = std::fabs(std::sin(mathf::kPi * t * 2.5f));
        pose.rotation = std::sin(t * 3) * 6;
        pose.scale = {1 + 0.05f * beat, 1 + 0.05f * beat};
    } else if (Has(name, "fly")) {
        // Wings beating: bobbing up and down.
        pose.offset.y = std::sin(2 * mathf::kPi * t * 1.6f) * 0.06f * h;
        pose.rotation = std::sin(2 * mathf::kPi * t * 0.8f) * 4;
    } else if (Has(name, "talk")) {
        pose.scale = {1, 1 + 0.03f * std::fabs(std::sin(mathf::kPi * t * 4))};
        pose.rotation = std::sin(2 * mathf::kPi * t * 0.6f) * 3;
    } else if (Has(name, "fall")) {
        pose.rotation = std::sin(t * 9) * 12;
    } else {
        // Idle: breathing.
        const float s = std::sin(2 * mathf::kPi * t * 0.8f);
        pose.scale = {1 - 0.015f * s, 1 + 0.03f * s};
    }
    return pose;
}

bool SceneRenderer::Draw(const SDL_Rect& viewport, bool always) {
    viewport_ = viewport;
    items_.clear();
    sequence_ = 0;
    const float w = static_cast<float>(viewport.w), h = static_cast<float>(viewport.h);

    Camera* camera = GameHost::HasCurrent() ? Camera::main() : nullptr;
    const Color background = camera ? camera->backgroundColor : Color{0.08f, 0.08f, 0.12f, 1};

    if (camera) {
        const float ppu = h / (2 * std::max(0.001f, camera->orthographicSize));
        const Vec3 c = camera->transform().position();
        world_ = {ppu, 0, 0, -ppu, viewport.x + w / 2 - c.x * ppu, viewport.y + h / 2 + c.y * ppu};
    }

    if (GameHost::HasCurrent()) {
        for (GameObject* root : GameHost::Current().ActiveRoots()) {
            // World objects need a camera; a screen canvas at the root does not.
            const Canvas* canvas = root->GetComponent<Canvas>();
            const bool screenCanvas =
                canvas && canvas->enabled() && canvas->renderMode == RenderMode::ScreenSpaceOverlay;
            if (!camera && !screenCanvas) continue;
            Visit(*root, world_, 1, 0, 0, kWorldUnitsPerArtPixel);
        }
    }
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    // A still screen (a menu, a level waiting without a moving figure) costs nothing to keep.
    // A screen where nothing moves is not drawn again; one where only figures breathe (a level
    // waiting for the player) is drawn at 15 frames a second, which the slow breathing does not show.
    const Digests digests = Fingerprint(background);
    const uint64_t now = SDL_GetTicks64();
    if (!always && drawnOnce_) {
        if (digests.all == last_.all) return false;
        if (digests.lively == last_.lively && now - lastDrawnAt_ < kIdleFrameMs) return false;
    }
    last_ = digests;
    lastDrawnAt_ = now;
    drawnOnce_ = true;

    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const bool kept = !drawnWhole_ && EnsureCanvas(outW, outH);
    // What lies under an opaque plate over the whole view (a fade at full black) cannot be seen:
    // it is neither drawn nor has its art rasterised.
    size_t first = items_.size();
    while (first > 0 && !CoversView(items_[first - 1])) --first;
    if (first > 0) --first;
    // A frame drawn whole on purpose is not measured: the next one is drawn whole as well.
    if (always) {
        drawn_.clear();
        previous_.clear();
    }
    const bool small = !always && FindChanges(first);
    const bool parts = canvas_ && kept && canvasValid_ && !always && small && background == lastBackground_;
    lastBackground_ = background;
    // A frame that mostly changed (a fight, a fade) or that is drawn whole on purpose (a
    // screenshot) is drawn straight to the window, where a copy of the canvas would only add to
    // it; the canvas is filled again once the view calms down.
    const bool direct = drawnWhole_ || !canvas_ || always || !small;
    if (!direct) SDL_SetRenderTarget(renderer_, canvas_);
    canvasValid_ = !direct;

    const SDL_Color bg = ToSdl(background);
    if (parts && dirty_.empty()) {
        // Only something out of sight changed: the window keeps showing the last frame.
        SDL_SetRenderTarget(renderer_, nullptr);
        previous_.swap(drawn_);
        lastItems_ = static_cast<int>(items_.size());
        lastShare_ = 0;
        text_.EndFrame();
        art_.EndFrame();
        return false;
    }
    if (!parts) {
        dirty_.assign(1, viewport);
        // A clear costs far less than a filled rectangle; bars around the view need the rectangle.
        if (viewport.x == 0 && viewport.y == 0 && viewport.w == outW && viewport.h == outH) {
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
            SDL_RenderClear(renderer_);
        } else {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the bars
            SDL_RenderClear(renderer_);
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
            SDL_RenderFillRect(renderer_, &viewport);
        }
    }
    // Each changed part is cleared and drawn again with every item that reaches into it,
    // in order; the parts do not overlap, so nothing is blended twice.
    double area = 0;
    for (const SDL_Rect& r : dirty_) {
        if (parts) {
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
            SDL_RenderFillRect(renderer_, &r);
        }
        SDL_RenderSetClipRect(renderer_, &r);
        // Cut to the view, not to the part: a part drawn again must match the frame around it.
        visible_ = viewport;
        visibleSet_ = true;
        for (size_t i = first; i < items_.size(); ++i)
            if (!parts || SDL_HasIntersection(&drawn_[i - first].bounds, &r)) DrawItem(items_[i]);
        area += static_cast<double>(r.w) * r.h;
    }
    visibleSet_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!direct) {
        SDL_SetRenderTarget(renderer_, nullptr);
        if (parts && backKept_ && backValid_) {
            for (const SDL_Rect& r : dirty_) SDL_RenderCopy(renderer_, canvas_, &r, &r);
            for (const SDL_Rect& r : lastDirty_) SDL_RenderCopy(renderer_, canvas_, &r, &r);
        } else {
            SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
        }
    }
    backValid_ = true;
    lastDirty_ = dirty_;
    lastShare_ = static_cast<float>(area / std::max(1.0, static_cast<double>(viewport.w) * viewport.h));
    previous_.swap(drawn_);
    previousCovered_ = first > 0;
    lastItems_ = static_cast<int>(items_.size());
    text_.EndFrame();
    art_.EndFrame();
    return true;
}

SceneRenderer::~SceneRenderer() {
    if (canvas_) SDL_DestroyTexture(canvas_);
}

bool SceneRenderer::EnsureCanvas(int width, int height) {
    if (canvas_ && canvasW_ == width && canvasH_ == height) return true;
    if (canvas_) SDL_DestroyTexture(canvas_);
    // Without render targets (a renderer that has none) every frame is drawn whole, straight to the window.
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(1, width),
                                std::max(1, height));
    canvasW_ = width;
    canvasH_ = height;
    if (canvas_) {
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
    }
    previous_.clear();
    canvasValid_ = false;
    backValid_ = false;
    return false;
}

namespace {
// Adds a rectangle to a set of rectangles that do not overlap: it swallows each one it
// overlaps (growing to their union) until it overlaps none.
void AddDirty(std::vector<SDL_Rect>& set, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < set.size(); ++i)
            if (SDL_HasIntersection(&set[i], &r)) {
                SDL_UnionRect(&set[i], &r, &r);
                set.erase(set.begin() + static_cast<long>(i));
                joined = true;
                break;
            }
    }
    set.push_back(r);
}
}  // namespace

std::vector<SceneRenderer::Placement> SceneRenderer::Placements() {
    std::vector<Placement> out;
    for (const Item& item : items_) {
        if ((item.kind != Kind::Image && item.kind != Kind::Text) || item.alpha <= 0.01f) continue;
        Box box;
        measuring_ = &box;
        measuredTextPixels_ = 0;
        DrawItem(item);
        measuring_ = nullptr;
        if (box.x1 < box.x0 || box.y1 < box.y0) continue;
        out.push_back({item.component,
                       {box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0},
                       item.kind == Kind::Text ? measuredTextPixels_ : 0,
                       (item.order >> 40) != 0,
                       std::fabs(item.m.b) > 1e-4f || std::fabs(item.m.c) > 1e-4f});
    }
    return out;
}

bool SceneRenderer::FindChanges(size_t first) {
    // Where each item lands: its quads are measured instead of drawn.
    drawn_.clear();
    for (size_t i = first; i < items_.size(); ++i) {
        Box box;
        measuring_ = &box;
        measuredTextures_ = 0;
        DrawItem(items_[i]);
        measuring_ = nullptr;
        SDL_Rect bounds{0, 0, 0, 0};
        if (box.x1 >= box.x0 && box.y1 >= box.y0) {
            // A pixel of margin for the smoothing at the edges.
            const int x0 = static_cast<int>(std::floor(std::max(box.x0, -1e6f))) - 1;
            const int y0 = static_cast<int>(std::floor(std::max(box.y0, -1e6f))) - 1;
            const int x1 = static_cast<int>(std::ceil(std::min(box.x1, 1e6f))) + 1;
            const int y1 = static_cast<int>(std::ceil(std::min(box.y1, 1e6f))) + 1;
            const SDL_Rect raw{x0, y0, x1 - x0, y1 - y0};
            if (!SDL_IntersectRect(&raw, &viewport_, &bounds)) bounds = {0, 0, 0, 0};
        }
        drawn_.push_back({items_[i].component, itemDigests_[i] ^ (measuredTextures_ * 0x9E3779B97F4A7C15ull), bounds});
    }
    // A plate over the view, now or in the last frame, and a first frame are drawn whole.
    if (previous_.empty() || first > 0 || previousCovered_) return false;
    dirty_.clear();
    std::unordered_map<const Component*, size_t> before;
    before.reserve(previous_.size());
    for (size_t i = 0; i < previous_.size(); ++i) before.emplace(previous_[i].component, i);
    std::vector<char> kept(previous_.size(), 0);
    size_t lastAt = 0;
    bool any = false;
    for (const Drawn& d : drawn_) {
        const auto it = before.find(d.component);
        if (it == before.end()) {
            AddDirty(dirty_, d.bounds);  // came
            continue;
        }
        // Items that changed places in the drawing order: the whole view.
        if (any && it->second < lastAt) return false;
        lastAt = it->second;
        any = true;
        kept[it->second] = 1;
        const Drawn& p = previous_[it->second];
        if (p.digest != d.digest || !SDL_RectEquals(&p.bounds, &d.bounds)) {
            AddDirty(dirty_, p.bounds);
            AddDirty(dirty_, d.bounds);
        }
    }
    for (size_t i = 0; i < previous_.size(); ++i)
        if (!kept[i]) AddDirty(dirty_, previous_[i].bounds);  // went
    // When much of the view changed, or in many places (each part is drawn with every item
    // that reaches into it), one whole frame is cheaper than the parts.
    double area = 0;
    for (const SDL_Rect& r : dirty_) area += static_cast<double>(r.w) * r.h;
    return dirty_.size() <= kMostParts && area < kMostShare * static_cast<double>(viewport_.w) * viewport_.h;
}

namespace {
bool IsIdle(const std::string& animation) {
    std::string name = animation;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("idle") != std::string::npos;
}

// FNV-1a over the bytes of the values fed to it.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
};
}  // namespace

SceneRenderer::Digests SceneRenderer::Fingerprint(Color background) {
    Digest frame, frameIdle;
    frame.Add(background);
    frame.Add(viewport_.x), frame.Add(viewport_.y), frame.Add(viewport_.w), frame.Add(viewport_.h);
    itemDigests_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        Digest d, idle;
        d.Add(item.kind), d.Add(item.component), d.Add(item.alpha), d.Add(item.unit);
        d.Add(item.m.a), d.Add(item.m.b), d.Add(item.m.c), d.Add(item.m.d), d.Add(item.m.tx), d.Add(item.m.ty);
        const Component* c = item.component;
        const GameObject& o = c->gameObject();
        if (const auto* rt = o.GetComponent<RectTransform>())
            d.Add(rt->size().x), d.Add(rt->size().y), d.Add(rt->pivot.x), d.Add(rt->pivot.y);
        switch (item.kind) {
            case Kind::Sprite: {
                const auto& sr = static_cast<const SpriteRenderer&>(*c);
                d.Add(sr.sprite), d.Add(sr.color), d.Add(sr.flipX);
                break;
            }
            case Kind::Image: {
                const auto& image = static_cast<const Image&>(*c);
                d.Add(image.sprite), d.Add(image.color), d.Add(image.fillAmount), d.Add(image.fillMethod),
                    d.Add(image.preserveAspect);
                break;
            }
            case Kind::Text: {
                const auto& t = static_cast<const Text&>(*c);
                d.Add(t.text), d.Add(t.fontSize), d.Add(t.color), d.Add(t.bold), d.Add(t.outlineWidth),
                    d.Add(t.outlineColor), d.Add(t.alignment);
                break;
            }
            case Kind::Actor: {
                // A figure moves with its animation's clock; what it wears may change too.
                if (const auto* look = o.GetComponent<ActorLook>()) {
                    d.Add(look->sprite), d.Add(look->animation), d.Add(look->color), d.Add(look->flipX),
                        d.Add(look->skin);
                    (IsIdle(look->animation) ? idle : d).Add(look->time);
                    for (const std::string& a : look->attachments) d.Add(a);
                    for (const std::string& a : look->ornaments) d.Add(a);
                }
                if (const auto* skeleton = o.GetComponent<SkeletonAnimation>()) {
                    if (const AnimationState* state = skeleton->AnimationStateOrNull())
                        if (TrackEntryPtr entry = state->GetCurrent(0)) {
                            d.Add(entry->animationName);
                            (IsIdle(entry->animationName) ? idle : d).Add(entry->trackTime);
                        }
                    d.Add(skeleton->skeleton.color);
                    for (const std::string& part : skeleton->skeleton.skin().parts) d.Add(part);
                }
                break;
            }
            case Kind::Particle:
                d.Add(SDL_GetTicks64());  // a live burst changes every frame
                break;
        }
        frame.Add(d.h);
        frameIdle.Add(idle.h);
        d.Add(idle.h);
        itemDigests_[i] = d.h;
    }
    Digests out;
    out.lively = frame.h;
    frame.Add(frameIdle.h);
    out.all = frame.h;
    return out;
}

void SceneRenderer::Visit(GameObject& object, const Affine& parent, float alpha, int space, int order, float unit) {
    if (!object.activeSelf()) return;
    const Transform& tr = object.transform();
    Affine m = parent * Affine::Local(tr.layoutPosition(), tr.localRotationZ(), tr.localScale());
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
        // Only a root canvas chooses screen or world; a nested one sets the order of its subtree.
        const bool nested = unit == 1;
        if (!nested && canvas->renderMode == RenderMode::ScreenSpaceOverlay && space == 0) {
            // Each screen canvas scales by its own match of the view's shape.
            const float s = Canvas::ScaleFor({static_cast<float>(viewport_.w), static_cast<float>(viewport_.h)},
                                             canvas->matchThreshold());
            m = {s, 0, 0, -s, viewport_.x + viewport_.w / 2.0f, viewport_.y + viewport_.h / 2.0f};
            space = 1;
        }
        order = canvas->sortingOrder;
        unit = 1;
    }
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) alpha *= group->alpha;
    if (alpha <= 0.002f) return;

    const bool inCanvas = unit == 1;
    for (const auto& owned : object.components()) {
        const Component* c = owned.get();
        if (!c->enabled() || c->IsDestroyed()) continue;
        Kind kind;
        int itemOrder = order;
        if (auto* sr = ComponentCast<SpriteRenderer>(c)) {
            kind = Kind::Sprite;
            if (!inCanvas) itemOrder = sr->sortingOrder;
        } else if (ComponentCast<ActorLook>(c)) {
            kind = Kind::Actor;
        } else if (ComponentCast<SkeletonAnimation>(c)) {
            // A figure with both draws once, through its ActorLook.
            if (object.GetComponent<ActorLook>()) continue;
            kind = Kind::Actor;
        } else if (auto* ps = ComponentCast<ParticleSystem>(c)) {
            if (!ps->isPlaying() || ps->sprite.empty()) continue;
            kind = Kind::Particle;
        } else if (ComponentCast<Image>(c)) {
            kind = Kind::Image;
        } else if (ComponentCast<Text>(c)) {
            kind = Kind::Text;
        } else {
            continue;
        }
        // Within one sorting order, world sprites (backdrops) come before canvas elements and figures.
        const int64_t key = (static_cast<int64_t>(space) << 40) +
                            ((static_cast<int64_t>(itemOrder) + (1LL << 31)) << 1) + (kind == Kind::Sprite ? 0 : 1);
        items_.push_back({key, sequence_++, kind, c, m, alpha, unit});
    }
    for (Transform* child : tr.children()) Visit(child->gameObject(), m, alpha, space, order, unit);
}

bool SceneRenderer::CoversView(const Item& item) const {
    if (item.kind != Kind::Image) return false;
    const auto& image = static_cast<const Image&>(*item.component);
    if (!image.sprite.empty() || image.fillAmount < 1 || ToSdl(WithAlpha(image.color, item.alpha)).a < 255)
        return false;
    const auto* rt = image.gameObject().GetComponent<RectTransform>();
    const Affine& m = item.m;
    if (!rt || std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f) return false;
    const Vec2 size = rt->size();
    const Vec2 p0{-rt->pivot.x * size.x, -rt->pivot.y * size.y};
    const Vec2 a = m.Apply(p0), b = m.Apply(p0 + size);
    return std::min(a.x, b.x) <= viewport_.x && std::max(a.x, b.x) >= viewport_.x + viewport_.w &&
           std::min(a.y, b.y) <= viewport_.y && std::max(a.y, b.y) >= viewport_.y + viewport_.h;
}

void SceneRenderer::Measure(const SDL_Vertex* v, size_t count, const SDL_Texture* texture) {
    for (size_t i = 0; i < count; ++i) {
        measuring_->x0 = std::min(measuring_->x0, v[i].position.x);
        measuring_->y0 = std::min(measuring_->y0, v[i].position.y);
        measuring_->x1 = std::max(measuring_->x1, v[i].position.x);
        measuring_->y1 = std::max(measuring_->y1, v[i].position.y);
    }
    // A picture drawn again larger shows finer: the texture is part of the item's look.
    measuredTextures_ = (measuredTextures_ ^ reinterpret_cast<uintptr_t>(texture)) * 1099511628211ull;
}

namespace {
// One side of a stretched picture cut to what is visible of it: the picture runs from texel
// coordinate `ua` at screen position `pa` (the lesser) to `ub` at `pb`, over a texture `texels`
// wide, and [v0, v1] is visible. Each end lying out of sight is moved in to the texel boundary
// just outside the visible part (so that every texel keeps the screen position it had), its
// coordinate nudged a quarter texel so that SDL, which truncates it, reads back that boundary
// exactly. False when nothing of it is visible.
// SDL's software triangle filler multiplies the texel position of each triangle's last corner
// by the triangle's doubled area (counted in half pixels) in 32 bits: for a big picture drawn
// large that overflows, and it reads far outside the picture (a 1536x2731 picture shown
// 600 px tall crashed the game on a tall phone-sized window). So each triangle takes the
// corner nearest the picture's top-left last (for a whole picture, (0, 0), whose product is
// nought), and a triangle whose product would still come near the limit is halved along its
// longest side until it does not. Turning a triangle keeps its winding and what it covers.
float TexelKey(const SDL_Vertex& v) { return v.tex_coord.x + v.tex_coord.y; }

double OverflowProduct(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int tw, int th) {
    const double doubled = std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                     static_cast<double>(c.position.x - a.position.x) * (b.position.y - a.position.y));
    const double texel = std::max(std::fabs(c.tex_coord.x * tw), std::fabs(c.tex_coord.y * th));
    return doubled * 4 * texel;  // half-pixel corners: four times the doubled area
}

constexpr double kOverflowMargin = 1 << 30;  // half of what overflows, for SDL's rounding of corners

// Adds triangle (a, b, c) of `v` to `out`, turned and halved as above.
void AddSafeTriangle(std::vector<SDL_Vertex>& v, std::vector<int>& out, int a, int b, int c, int tw, int th,
                     int depth = 0) {
    if (TexelKey(v[a]) < TexelKey(v[c]) && TexelKey(v[a]) <= TexelKey(v[b])) std::tie(a, b, c) = std::tuple(b, c, a);
    else if (TexelKey(v[b]) < TexelKey(v[c])) std::tie(a, b, c) = std::tuple(c, a, b);
    if (depth >= 12 || OverflowProduct(v[a], v[b], v[c], tw, th) < kOverflowMargin) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    auto length = [&](int p, int q) {
        const float dx = v[q].position.x - v[p].position.x, dy = v[q].position.y - v[p].position.y;
        return dx * dx + dy * dy;
    };
    // Turn the longest side to a-b, then halve it.
    if (length(b, c) >= length(a, b) && length(b, c) >= length(c, a)) std::tie(a, b, c) = std::tuple(b, c, a);
    else if (length(c, a) >= length(a, b)) std::tie(a, b, c) = std::tuple(c, a, b);
    SDL_Vertex m = v[a];
    const SDL_Vertex& vb = v[b];
    m.position = {(m.position.x + vb.position.x) / 2, (m.position.y + vb.position.y) / 2};
    m.tex_coord = {(m.tex_coord.x + vb.tex_coord.x) / 2, (m.tex_coord.y + vb.tex_coord.y) / 2};
    m.color = {static_cast<Uint8>((m.color.r + vb.color.r) / 2), static_cast<Uint8>((m.color.g + vb.color.g) / 2),
               static_cast<Uint8>((m.color.b + vb.color.b) / 2), static_cast<Uint8>((m.color.a + vb.color.a) / 2)};
    v.push_back(m);
    const int mi = static_cast<int>(v.size()) - 1;
    AddSafeTriangle(v, out, a, mi, c, tw, th, depth + 1);
    AddSafeTriangle(v, out, mi, b, c, tw, th, depth + 1);
}

void TextureSize(SDL_Texture* texture, int& tw, int& th) {
    tw = th = 0;
    if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) tw = th = 0;
}

bool ClipSide(float& pa, float& ua, float& pb, float& ub, int texels, float v0, float v1) {
    if (pb <= v0 || pa >= v1 || pb <= pa || ua == ub) return pb > v0 && pa < v1;
    const float n = static_cast<float>(texels);
    const float perTexel = (ub - ua) * n / (pb - pa);  // texels per screen pixel, negative when flipped
    const float ta = ua * n, tb = ub * n;
    auto at = [&](float p) { return ta + (p - pa) * perTexel; };
    auto place = [&](float t) { return pa + (t - ta) / perTexel; };
    // The texel boundary at or just beyond the visible edge, on the picture's side of it.
    auto outward = [&](float p, bool low) {
        const float t = at(p);
        return (low == (perTexel > 0)) ? std::floor(t) : std::ceil(t);
    };
    float ka = ta, kb = tb;
    if (pa < v0) ka = outward(v0, true);
    if (pb > v1) kb = outward(v1, false);
    if (ka == ta && kb == tb) return true;
    // SDL reads the near end as its whole texel and the far end's distance from it as a whole
    // number of texels, both truncated: an end that stays keeps its coordinate.
    const float near = ka == ta ? std::floor(ta) : ka;
    const float newPa = place(ka), newPb = place(kb);
    if (ka != ta) {
        pa = newPa;
        ua = (ka + 0.25f) / n;
    }
    if (kb != tb) {
        pb = newPb;
        ub = (kb + (kb > near ? 0.25f : -0.25f)) / n;
    }
    return true;
}
}  // namespace

bool SceneRenderer::ClipStretchedQuad(SDL_Vertex* v, SDL_Texture* texture) const {
    // Only what SDL draws as a stretched rectangle: corners 0 1 2 3 clockwise from the top left
    // with straight sides (its own test is exact equality too).
    if (!visibleSet_ || v[0].position.y != v[1].position.y || v[1].position.x != v[2].position.x ||
        v[2].position.y != v[3].position.y || v[3].position.x != v[0].position.x ||
        v[0].position.x >= v[1].position.x || v[0].position.y >= v[3].position.y)
        return true;
    const SDL_Rect& r = visible_;
    float x0 = v[0].position.x, x1 = v[1].position.x, y0 = v[0].position.y, y1 = v[3].position.y;
    if (x0 >= r.x && y0 >= r.y && x1 <= r.x + r.w && y1 <= r.y + r.h) return true;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return true;
    float u0 = v[0].tex_coord.x, u1 = v[1].tex_coord.x, t0 = v[0].tex_coord.y, t1 = v[3].tex_coord.y;
    // A picture copied pixel for pixel is cut by SDL itself at no cost.
    if (std::fabs((x1 - x0) - std::fabs(u1 - u0) * tw) < 0.5f && std::fabs((y1 - y0) - std::fabs(t1 - t0) * th) < 0.5f)
        return true;
    if (!ClipSide(x0, u0, x1, u1, tw, static_cast<float>(r.x), static_cast<float>(r.x + r.w))) return false;
    if (!ClipSide(y0, t0, y1, t1, th, static_cast<float>(r.y), static_cast<float>(r.y + r.h))) return false;
    v[0].position = {x0, y0};
    v[1].position = {x1, y0};
    v[2].position = {x1, y1};
    v[3].position = {x0, y1};
    v[0].tex_coord = {u0, t0};
    v[1].tex_coord = {u1, t0};
    v[2].tex_coord = {u1, t1};
    v[3].tex_coord = {u0, t1};
    return true;
}

void SceneRenderer::DrawQuad(SDL_Texture* texture, const Affine& m, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color color) {
    const SDL_Color col = ToSdl(color);
    if (col.a == 0) return;
    const Vec2 corners[4] = {{p0.x, p1.y}, {p1.x, p1.y}, {p1.x, p0.y}, {p0.x, p0.y}};
    const Vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 s = m.Apply(corners[i]);
        v[i] = {{s.x, s.y}, col, {uvs[i].x, uvs[i].y}};
    }
    if (measuring_) {
        Measure(v, 4, texture);
        return;
    }
    // Only untinted pictures: SDL stretches a tinted one that stays inside the window with its
    // tint applied twice, and cutting one would change how it looks.
    const bool untinted = (col.r & col.g & col.b & col.a) == 255;
    if (texture && untinted && !ClipStretchedQuad(v, texture)) {
        // Out of sight. SDL would still have left the quad's tint on the texture, which the
        // triangles drawn with it next take on as well: so do the same.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return;
    }
    if (visibleSet_ && DrawGuardedQuad(texture, v)) return;
    // Two triangles split along the diagonal from the corner nearest the picture's top-left,
    // which each then takes as its last corner (see NearestOriginLast).
    int k = 0;
    for (int i = 1; i < 4; ++i)
        if (TexelKey(v[i]) < TexelKey(v[k])) k = i;
    const int indices[6] = {(k + 1) % 4, (k + 2) % 4, k, (k + 2) % 4, (k + 3) % 4, k};
    int tw = 0, th = 0;
    TextureSize(texture, tw, th);
    if (OverflowProduct(v[indices[0]], v[indices[1]], v[k], tw, th) < kOverflowMargin &&
        OverflowProduct(v[indices[3]], v[indices[4]], v[k], tw, th) < kOverflowMargin) {
        SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
        return;
    }
    DrawSafeGeometry(texture, std::vector<SDL_Vertex>(v, v + 4), std::vector<int>(indices, indices + 6));
}

void SceneRenderer::DrawSafeGeometry(SDL_Texture* texture, std::vector<SDL_Vertex> v,
                                     const std::vector<int>& triangles) {
    int tw = 0, th = 0;
    TextureSize(texture, tw, th);
    std::vector<int> idx;
    idx.reserve(triangles.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        AddSafeTriangle(v, idx, triangles[t], triangles[t + 1], triangles[t + 2], tw, th);
    SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

bool SceneRenderer::DrawGuardedQuad(SDL_Texture* texture, const SDL_Vertex* quad) {
    // SDL's own triangle filler overflows on triangles reaching thousands of pixels past the
    // window (a backdrop stretched over a tall phone screen crashed it). A quad reaching that
    // far is cut to the view plus a band around it first; texture coordinates are affine on
    // the quad, so the part left is drawn exactly as before. The band keeps a picture that
    // overhangs the view overhanging it, so SDL draws it the same way it did uncut.
    constexpr float kBand = 256;
    const float left = static_cast<float>(visible_.x) - kBand, top = static_cast<float>(visible_.y) - kBand;
    const float right = static_cast<float>(visible_.x + visible_.w) + kBand;
    const float bottom = static_cast<float>(visible_.y + visible_.h) + kBand;
    bool inside = true;
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint& p = quad[i].position;
        inside &= p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    if (inside) return false;
    std::vector<SDL_Vertex> poly(quad, quad + 4), next;
    // One edge of the band at a time: keep the side inside, and put a vertex where an edge crosses.
    auto cut = [&](auto outside, auto crossing) {
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const SDL_Vertex& a = poly[i];
            const SDL_Vertex& b = poly[(i + 1) % poly.size()];
            const bool aOut = outside(a.position), bOut = outside(b.position);
            if (!aOut) next.push_back(a);
            if (aOut != bOut) {
                const float t = crossing(a.position, b.position);
                SDL_Vertex c = a;
                c.position = {a.position.x + (b.position.x - a.position.x) * t,
                              a.position.y + (b.position.y - a.position.y) * t};
                c.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                               a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
                next.push_back(c);
            }
        }
        poly.swap(next);
    };
    cut([&](SDL_FPoint p) { return p.x < left; },
        [&](SDL_FPoint a, SDL_FPoint b) { return (left - a.x) / (b.x - a.x); });
    cut([&](SDL_FPoint p) { return p.x > right; },
        [&](SDL_FPoint a, SDL_FPoint b) { return (right - a.x) / (b.x - a.x); });
    cut([&](SDL_FPoint p) { return p.y < top; }, [&](SDL_FPoint a, SDL_FPoint b) { return (top - a.y) / (b.y - a.y); });
    cut([&](SDL_FPoint p) { return p.y > bottom; },
        [&](SDL_FPoint a, SDL_FPoint b) { return (bottom - a.y) / (b.y - a.y); });
    if (poly.size() < 3) {
        // Wholly out of sight; leave the quad's tint on the texture as drawing it would have.
        if (texture) {
            SDL_SetTextureColorMod(texture, quad[0].color.r, quad[0].color.g, quad[0].color.b);
            SDL_SetTextureAlphaMod(texture, quad[0].color.a);
        }
        return true;
    }
    std::vector<int> idx;
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    DrawSafeGeometry(texture, std::move(poly), idx);
    return true;
}

void SceneRenderer::DrawRadial(SDL_Texture* texture, const Affine& m, Vec2 p0, Vec2 p1, float fill, Color color) {
    // A clockwise sweep from twelve o'clock, as a fan of triangles clipped to the rectangle.
    const SDL_Color col = ToSdl(color);
    const Vec2 centre{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
    const float hw = (p1.x - p0.x) / 2, hh = (p1.y - p0.y) / 2;
    auto vertex = [&](Vec2 local) {
        const Vec2 s = m.Apply(local);
        const float u = (local.x - p0.x) / (p1.x - p0.x), vv = 1 - (local.y - p0.y) / (p1.y - p0.y);
        return SDL_Vertex{{s.x, s.y}, col, {u, vv}};
    };
    std::vector<SDL_Vertex> v{vertex(centre)};
    const int steps = std::max(2, static_cast<int>(std::ceil(fill * 72)));
    for (int i = 0; i <= steps; ++i) {
        const float a = 2 * mathf::kPi * fill * static_cast<float>(i) / static_cast<float>(steps);
        const float dx = std::sin(a), dy = std::cos(a);
        const float k = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        v.push_back(vertex({centre.x + dx * k, centre.y + dy * k}));
    }
    if (measuring_) {
        Measure(v.data(), v.size(), texture);
        return;
    }
    std::vector<int> idx;
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    DrawSafeGeometry(texture, std::move(v), idx);
}

void SceneRenderer::DrawItem(const Item& item) {
    const Affine& m = item.m;
    switch (item.kind) {
        case Kind::Sprite: {
            const auto& sr = static_cast<const SpriteRenderer&>(*item.component);
            const TextureCache::Art* info = art_.Find(sr.sprite);
            if (!info) return;
            const Vec2 size = info->size * item.unit;
            const TextureCache::Art* art = art_.Get(sr.sprite, m.ScaleX() * size.x, m.ScaleY() * size.y);
            if (!art || !art->shown) return;
            const bool flip = sr.flipX;
            // Opaque art at full opacity (backgrounds) needs no blending, which saves the most fill.
            SDL_SetTextureBlendMode(art->shown, art->shownOpaque && sr.color.a * item.alpha >= 1 ? SDL_BLENDMODE_NONE
                                                                                                 : SDL_BLENDMODE_BLEND);
            DrawQuad(art->shown, m, size * -0.5f, size * 0.5f, {flip ? 1.0f : 0.0f, 0}, {flip ? 0.0f : 1.0f, 1},
                     WithAlpha(sr.color, item.alpha));
            return;
        }
        case Kind::Actor: DrawActor(item); return;
        case Kind::Particle: DrawParticle(item); return;
        case Kind::Image: {
            const auto& image = static_cast<const Image&>(*item.component);
            const auto* rt = image.gameObject().GetComponent<RectTransform>();
            const TextureCache::Art* info = image.sprite.empty() ? nullptr : art_.Find(image.sprite);
            if (!image.sprite.empty() && !info) return;
            // A plain image without a rectangle has no size: nothing to fill.
            if (!info && !rt) return;
            Vec2 size = rt ? rt->size() : info->size * item.unit;
            Vec2 p0 = rt ? Vec2{-rt->pivot.x * size.x, -rt->pivot.y * size.y} : size * -0.5f;
            if (image.preserveAspect && info) {
                const float k = std::min(size.x / info->size.x, size.y / info->size.y);
                const Vec2 fitted = info->size * k;
                p0 = p0 + (size - fitted) * 0.5f;
                size = fitted;
            }
            Vec2 p1 = p0 + size;
            SDL_Texture* texture = nullptr;
            if (info)
                if (const auto* art = art_.Get(image.sprite, m.ScaleX() * size.x, m.ScaleY() * size.y)) {
                    texture = art->shown;
                    if (texture)
                        SDL_SetTextureBlendMode(texture, art->shownOpaque && image.color.a * item.alpha >= 1
                                                             ? SDL_BLENDMODE_NONE
                                                             : SDL_BLENDMODE_BLEND);
                }
            if (info && !texture) return;
            const float fill = mathf::Clamp01(image.fillAmount);
            if (fill <= 0) return;
            const Color color = WithAlpha(image.color, item.alpha);
            Vec2 uv0{0, 0}, uv1{1, 1};
            if (fill < 1) {
                if (image.fillMethod == FillMethod::Radial360) {
                    DrawRadial(texture, m, p0, p1, fill, color);
                    return;
                }
                if (image.fillMethod == FillMethod::Horizontal) {
                    p1.x = p0.x + size.x * fill;
                    uv1.x = fill;
                } else {
                    p1.y = p0.y + size.y * fill;
                    uv0.y = 1 - fill;
                }
            }
            DrawQuad(texture, m, p0, p1, uv0, uv1, color);
            return;
        }
        case Kind::Text: {
            const auto& label = static_cast<const Text&>(*item.component);
            if (label.text.empty()) return;
            const float pxPerUnit = m.ScaleY();
            if (pxPerUnit <= 1e-4f) return;
            const int pixelSize = static_cast<int>(std::lround(label.fontSize * pxPerUnit));
            const int outline =
                label.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(label.outlineWidth * pxPerUnit))) : 0;
            const auto* r =
                text_.Get(label.text, pixelSize, label.bold, label.color, outline, label.outlineColor, label.alignment);
            if (!r) return;
            // Rendered at a step of the size ladder: shown at the exact size asked for.
            float k = static_cast<float>(pixelSize) / static_cast<float>(r->pixelSize) / pxPerUnit;
            Vec2 size{r->width * k, r->height * k};
            const auto* rt = label.gameObject().GetComponent<RectTransform>();
            Vec2 r0{0, 0}, r1{0, 0};
            if (rt) {
                const Vec2 box = rt->size();
                r0 = {-rt->pivot.x * box.x, -rt->pivot.y * box.y};
                r1 = r0 + box;
                // A line longer than its rectangle (a long word in another language) is shrunk to
                // fit the width rather than run over its neighbours.
                if (box.x > 0 && size.x > box.x) {
                    const float fit = box.x / size.x;
                    k *= fit;
                    size = size * fit;
                }
            }
            // The em height on screen, after any shrinking to fit.
            if (measuring_) measuredTextPixels_ = k * static_cast<float>(r->pixelSize) * pxPerUnit;
            const float x = label.alignment == TextAlign::Left    ? r0.x
                            : label.alignment == TextAlign::Right ? r1.x - size.x
                                                                  : (r0.x + r1.x) / 2 - size.x / 2;
            const float y = (r0.y + r1.y) / 2 - size.y / 2;
            Affine place = m;
            if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && r->pixelSize == pixelSize) {
                // Unrotated text lands on whole pixels, which keeps it crisp.
                const Vec2 corner = m.Apply({x, y + size.y});
                place.tx += std::round(corner.x) - corner.x;
                place.ty += std::round(corner.y) - corner.y;
            }
            DrawQuad(r->texture, place, {x, y}, {x + size.x, y + size.y}, {0, 0}, {1, 1}, Color{1, 1, 1, item.alpha});
            return;
        }
    }
}

std::optional<SceneRenderer::Figure> SceneRenderer::FigureOf(const GameObject& object) {
    const ActorLook* look = object.GetComponent<ActorLook>();
    const SkeletonAnimation* skeleton = object.GetComponent<SkeletonAnimation>();
    const std::string sprite = look && !look->sprite.empty() ? look->sprite : skeleton ? skeleton->kind : std::string();
    if (sprite.empty()) return std::nullopt;
    Figure f;
    f.animation = look ? look->animation : std::string("Idle");
    f.time = look ? look->time : 0;
    f.progress = look ? look->Progress() : 0;
    f.color = look ? look->color : Color::White();
    std::vector<std::string> parts;
    if (look && !look->skin.empty()) parts.push_back(look->skin);
    if (skeleton) {
        if (const AnimationState* state = skeleton->AnimationStateOrNull())
            if (TrackEntryPtr entry = state->GetCurrent(0)) {
                f.animation = entry->animationName;
                f.time = entry->trackTime;
                const float d = entry->Duration() > 0 ? entry->Duration() : 1;
                f.progress = entry->loop ? f.time / d - std::floor(f.time / d) : std::min(1.0f, f.time / d);
            }
        parts = skeleton->skeleton.skin().parts;
        f.color = Mul(f.color, skeleton->skeleton.color);
    }
    // Each skin part is either a look of the figure ("Hero_Hero3") or something it wears
    // ("Attachment_Sword" for a part named "Sword" or "Sword1").
    f.picture = sprite;
    for (const std::string& part : parts) {
        if (part.empty() || part == "default") continue;
        if (art_.Exists(sprite + "_" + part)) {
            f.picture = sprite + "_" + part;
            continue;
        }
        if (auto worn = WornPicture(part)) f.worn.push_back(*worn);
    }
    // What a look wears is named either by its picture or by its skin part ("Sword1").
    if (look) {
        for (const std::string& a : look->attachments) {
            if (art_.Exists(a)) f.worn.push_back(a);
            else if (auto worn = WornPicture(a)) f.worn.push_back(*worn);
            else f.worn.push_back(a);  // missing: the art cache names it once in the log
        }
        for (const std::string& a : look->ornaments) f.worn.push_back(a);
    }
    // An animation may have a picture of its own ("Chest_Open").
    if (art_.Exists(f.picture + "_" + f.animation)) f.picture += "_" + f.animation;
    return f;
}

std::optional<std::string> SceneRenderer::WornPicture(const std::string& part) {
    std::string stem = part;
    while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
    for (const std::string& candidate : {"Attachment_" + part, "Attachment_" + stem})
        if (art_.Exists(candidate)) return candidate;
    return std::nullopt;
}

void SceneRenderer::DrawActor(const Item& item) {
    const GameObject& object = item.component->gameObject();
    const std::optional<Figure> figure = FigureOf(object);
    if (!figure) return;
    const ActorLook* look = object.GetComponent<ActorLook>();
    const std::string& base = figure->picture;
    const std::vector<std::string>& worn = figure->worn;
    const std::string& animation = figure->animation;
    const float time = figure->time, progress = figure->progress;
    const Color color = figure->color;
    const TextureCache::Art* info = art_.Find(base);
    if (!info) return;
    Vec2 size = info->size * item.unit;
    float feet = 0;  // where the figure stands, in local units
    if (look && look->size.x > 0 && look->size.y > 0) {
        // The figure fits the box it was given, keeping its proportions.
        const float k = std::min(look->size.x / info->size.x, look->size.y / info->size.y);
        size = info->size * k;
    } else if (const auto* rt = object.GetComponent<RectTransform>(); rt && item.unit == 1 && !look) {
        // An interface figure fits its rectangle, keeping its proportions, centred in it.
        const Vec2 box = rt->size();
        const float k = std::min(box.x / info->size.x, box.y / info->size.y);
        size = info->size * k;
        feet = -rt->pivot.y * box.y + (box.y - size.y) / 2;
    }
    const bool flipX = look && look->flipX;
    const Pose pose = PoseOf(animation, time, progress, size, info->facesLeft, flipX, info->death);
    const Affine& m = item.m;
    const Vec2 stand = look ? look->feet : Vec2{0, 0};  // the look's own offset to the figure's feet
    const Affine a = m * Affine::Translate(stand.x + pose.offset.x, stand.y + pose.offset.y) *
                     Affine::Rotate(pose.rotation) * Affine::Scale(pose.scale.x * (flipX ? -1.0f : 1.0f), pose.scale.y);
    const Color tint = WithAlpha(Mul(color, pose.tint), item.alpha);
    if (const auto* art = art_.Get(base, a.ScaleX() * size.x, a.ScaleY() * size.y); art && art->shown) {
        SDL_SetTextureBlendMode(art->shown, SDL_BLENDMODE_BLEND);
        DrawQuad(art->shown, a, {-size.x / 2, feet}, {size.x / 2, feet + size.y}, {0, 0}, {1, 1}, tint);
    }
    // Attachments share the figure's frame: their art is drawn to the figure's own scale.
    const float k = size.x / info->size.x;
    for (const std::string& attachment : worn) {
        const TextureCache::Art* ai = art_.Find(attachment);
        if (!ai) continue;
        const Vec2 as = ai->size * k;
        if (const auto* art = art_.Get(attachment, a.ScaleX() * as.x, a.ScaleY() * as.y); art && art->shown) {
            SDL_SetTextureBlendMode(art->shown, SDL_BLENDMODE_BLEND);
            DrawQuad(art->shown, a, {-as.x / 2, feet}, {as.x / 2, feet + as.y}, {0, 0}, {1, 1}, tint);
        }
    }
}

void SceneRenderer::DrawParticle(const Item& item) {
    // A burst: the effect's picture grows and fades at the centre while small copies fly outwards.
    const auto& ps = static_cast<const ParticleSystem&>(*item.component);
    const TextureCache::Art* info = art_.Find(ps.sprite);
    if (!info) return;
    const float t = mathf::Clamp01(ps.time() / std::max(0.01f, ps.duration));
    Vec2 size = info->size * item.unit;
    // Effects are drawn about the size of a figure whatever the space they live in.
    const Affine& m = item.m;
    const auto* art = art_.Get(ps.sprite, m.ScaleX() * size.x * 1.4f, m.ScaleY() * size.y * 1.4f);
    // The burst grows from the size asked for: its main texture, stretched.
    if (!art || !art->texture) return;
    SDL_SetTextureBlendMode(art->texture, SDL_BLENDMODE_BLEND);
    const Color tint = WithAlpha(ps.startColor, item.alpha * (1 - t * t));
    const float grow = 0.6f + 0.8f * t;
    DrawQuad(art->texture, m * Affine::Scale(grow, grow), size * -0.5f, size * 0.5f, {0, 0}, {1, 1}, tint);
    for (int i = 0; i < 6; ++i) {
        const float angle = static_cast<float>(i) * mathf::kPi / 3 + 0.4f;
        const float r = t * 0.9f * std::max(size.x, size.y);
        const Affine piece = m * Affine::Translate(std::cos(angle) * r, std::sin(angle) * r) *
                             Affine::Rotate(t * 180 + static_cast<float>(i) * 60) * Affine::Scale(0.35f, 0.35f);
        DrawQuad(art->texture, piece, size * -0.5f, size * 0.5f, {0, 0}, {1, 1}, tint);
    }
}

}  // namespace vd::sdl
