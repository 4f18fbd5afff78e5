// Draws the object tree of the current GameHost into a rectangle of the window:
// world objects (SpriteRenderer, animated figures, particle bursts, world-space
// canvases) through the
// main camera, then the screen-space canvases above them, each group in
// sorting order and, within one order, sprites first (they are the backdrop)
// and then everything else in tree order. CanvasGroup alpha fades
// whole subtrees; Image fill amounts cut or sweep their picture; Text labels
// are rendered with SDL_ttf; figures (ActorLook, SkeletonAnimation) move
// according to the animation they play and wear their skin and attachments
// (an interface figure with a RectTransform is fitted and centred in it).
// It knows nothing of the game: it only reads the platform's components.
//
// The frame is kept in a canvas texture and only what changed since the last
// drawn frame is drawn again (the places of items that moved, changed, came or
// went), then the canvas is copied to the window: a waiting level whose food
// wobbles costs a few small rectangles, not the whole view. A frame that mostly
// changed is drawn straight to the window instead.
//
// Units: one world unit is 100 art pixels; inside a canvas one unit is one art
// pixel (so a world-space canvas scaled by 0.01 matches the world).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/Affine.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"

namespace vd {
class GameObject;
class Component;
class ActorLook;
}  // namespace vd

namespace vd::sdl {

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, TextureCache& art, TextRenderer& text)
        : renderer_(renderer), art_(art), text_(text) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the rectangle with the main camera's background and draws every active object.
    // Unless `always`, a frame that would look exactly like the last one drawn is not drawn
    // again; returns whether it drew.
    bool Draw(const SDL_Rect& viewport, bool always = true);
    // Items drawn by the last Draw.
    int lastItemCount() const { return lastItems_; }
    // Share of the view's pixels the last Draw drew again (1 for a whole frame).
    float lastDrawnShare() const { return lastShare_; }
    // The window's back buffer still holds the frame shown last once it is shown (a software
    // renderer that copies its frame to the screen): a frame drawn in parts is then copied to
    // it in parts too, with the parts of the frame before for a screen of two buffers in turn.
    void SetBackBufferKept(bool kept) { backKept_ = kept; }
    // Every frame drawn whole, straight to the window, never in parts through a canvas of
    // its own: for a graphics processor, where drawing everything costs less than switching
    // to a texture target and back (which WebGL makes wait for the processor every time).
    void SetDrawnWhole(bool whole) { drawnWhole_ = whole; }

    // Where an interface picture or text of the last Draw landed, in window pixels, unclipped
    // (a layout check reads these to find what lies off screen, under the banner or on top of
    // another element). A text also says the em height it was drawn at, after any shrinking
    // to fit its rectangle. Only what was visible (not fully faded) is listed, in drawing order.
    struct Placement {
        const Component* component = nullptr;
        SDL_FRect bounds{};
        float textPixels = 0;  // texts only
        bool screenSpace = true;
        bool turned = false;  // drawn rotated: its bounds are wider than what it covers
    };
    std::vector<Placement> Placements();

    // The pose an actor shows at this moment of its animation (offset in local
    // units, rotation in degrees, scale, tint); public so that tests can check motion.
    struct Pose {
        Vec2 offset;
        float rotation = 0;
        Vec2 scale{1, 1};
        Color tint = Color::White();
    };
    // `death` is how the art says its figure dies (its data-death): "fall" on its back (the
    // default), "roll" over onto its back with its legs in the air (beasts), "vanish" upwards
    // into thin air (spirits) or "melt" down into the floor (flames, creatures of the sea).
    static Pose PoseOf(const ActorLook& look, Vec2 size, bool facesLeft, const std::string& death = {});
    // The same from an animation's name, its time and its progress (0 to 1).
    static Pose PoseOf(const std::string& animation, float time, float progress, Vec2 size, bool facesLeft, bool flipX,
                       const std::string& death = {});
    // The ways of dying PoseOf knows, for the art's data-death.
    static bool KnowsDeath(const std::string& death);

    // What a figure shows now: the picture of its look (skin, animation), what it wears over
    // it, and the animation it plays. Read from its SkeletonAnimation when it has one, else
    // from its ActorLook.
    struct Figure {
        std::string picture;
        std::vector<std::string> worn;
        std::string animation;
        float time = 0, progress = 0;
        Color color = Color::White();
    };
    std::optional<Figure> FigureOf(const GameObject& object);

private:
    enum class Kind : uint8_t { Sprite, Actor, Image, Text, Particle };
    struct Item {
        int64_t order;  // space (world 0, screen 1) and sorting order
        int sequence;   // tree order
        Kind kind;
        const Component* component;
        Affine m;
        float alpha;
        float unit;  // local units per art pixel
    };
    void Visit(GameObject& object, const Affine& parent, float alpha, int space, int order, float unit);
    // An untextured, fully opaque image over the whole view: nothing drawn before it shows.
    bool CoversView(const Item& item) const;
    // Digests of everything that decides how the items look this frame: `all` of it, and
    // `lively` of all but the figures' idle breathing, which is drawn at a lower rate.
    struct Digests {
        uint64_t all = 0, lively = 0;
    };
    // Also leaves each item's own digest in itemDigests_.
    Digests Fingerprint(Color background);
    // Where each item from `first` on lands on screen, and whether the frame can be drawn
    // again in parts: false when the whole view must be drawn.
    bool FindChanges(size_t first);
    void DrawItem(const Item& item);
    void DrawActor(const Item& item);
    // The picture worn for a skin part: "Attachment_Sword" for "Sword" or "Sword1".
    std::optional<std::string> WornPicture(const std::string& part);
    void DrawParticle(const Item& item);
    // Widens the measured box by the vertices and notes the texture.
    void Measure(const SDL_Vertex* v, size_t count, const SDL_Texture* texture);
    // An untinted stretched picture reaching out of the view is cut to the texels that show in
    // it: SDL's software renderer stretches the whole of a picture that reaches out of the
    // window into a picture of its own before copying the part in sight, which for a wide
    // backdrop is many times the window's pixels. False when none of it shows.
    bool ClipStretchedQuad(SDL_Vertex* v, SDL_Texture* texture) const;
    // Draws a quad reaching far past the view cut to the view and a band around it; false when
    // the quad stays near enough to be drawn whole.
    bool DrawGuardedQuad(SDL_Texture* texture, const SDL_Vertex* quad);
    // Draws triangles of `v` so that SDL's software filler cannot overflow on them.
    void DrawSafeGeometry(SDL_Texture* texture, std::vector<SDL_Vertex> v, const std::vector<int>& triangles);
    void DrawQuad(SDL_Texture* texture, const Affine& m, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color color);
    void DrawRadial(SDL_Texture* texture, const Affine& m, Vec2 p0, Vec2 p1, float fill, Color color);

    // An item as drawn: what it looked like and the screen rectangle it covered.
    struct Drawn {
        const Component* component;
        uint64_t digest;
        SDL_Rect bounds;
    };
    bool EnsureCanvas(int width, int height);

    SDL_Renderer* renderer_;
    TextureCache& art_;
    TextRenderer& text_;
    SDL_Rect viewport_{};
    Affine world_;
    std::vector<Item> items_;
    int sequence_ = 0;
    int lastItems_ = 0;
    Digests last_;
    uint64_t lastDrawnAt_ = 0;  // SDL ticks
    bool drawnOnce_ = false;
    std::vector<uint64_t> itemDigests_;    // of items_, in order
    std::vector<Drawn> drawn_, previous_;  // this frame's items and the last drawn frame's
    std::vector<SDL_Rect> dirty_;          // the parts of the view to draw again, not overlapping
    struct Box {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    };
    Box* measuring_ = nullptr;       // while set, quads widen it instead of being drawn
    float measuredTextPixels_ = 0;   // the em height of the last text measured
    uint64_t measuredTextures_ = 0;  // the textures the measured item uses
    SDL_Rect visible_{};             // the view being drawn, while visibleSet_
    bool visibleSet_ = false;
    SDL_Texture* canvas_ = nullptr;
    int canvasW_ = 0, canvasH_ = 0;
    bool canvasValid_ = false;
    bool backKept_ = false;
    bool drawnWhole_ = false;
    bool backValid_ = false;           // the back buffer has had the last drawn frame
    std::vector<SDL_Rect> lastDirty_;  // the parts the last drawn frame changed  // the canvas holds the last drawn
                                       // frame (not drawn straight to the window)
    Color lastBackground_{};
    bool previousCovered_ = false;  // the last drawn frame had an opaque plate over the view
    float lastShare_ = 1;
};

}  // namespace vd::sdl
