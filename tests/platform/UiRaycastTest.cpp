// The interface raycast keeps the screen canvases' pictures and their maps from one look to
// the next while nothing changes: every change made between looks (placements, sizes, flags,
// orders, objects made, moved, switched off or destroyed) must show on the next one, exactly
// as a plain walk of the whole tree finds it. The object that handles a hit is kept the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/PointerInput.h"
#include "platform/UiRaycaster.h"

using namespace vd;

namespace {

// The answer worked out from scratch: every object of every screen canvas, depth first, the
// last picture under the point with the highest canvas order winning.
struct PlainWalk {
    // An affine map taking (x, y) to (a*x + c*y + tx, b*x + d*y + ty). The default is the
    // identity, which is what each root canvas starts from.
    struct M {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    };
    Vec2 point;
    UiHit best;
    int bestOrder = 0;
    bool any = false;

    // Scales first, then turns, then moves. Spin, turned by 30 degrees and scaled by (2, 1.5),
    // gives roughly a = 1.73, b = 1, c = -0.75, d = 1.30, with its position in tx and ty.
    static M Local(const Transform& t) {
        const float r = t.localRotationZ() * 3.14159265f / 180.0f;
        const Vec3 s = t.localScale();
        const Vec3 p = t.localPosition();
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
    }
    // Composes two maps so that l is applied first and m after it. The parent's map therefore has
    // to be the first argument; swapping them gives wrong places as soon as a parent is turned or
    // scaled.
    static M Then(const M& m, const M& l) {
        return {m.a * l.a + m.c * l.b, m.b * l.a + m.d * l.b,          m.a * l.c + m.c * l.d,
                m.b * l.c + m.d * l.d, m.a * l.tx + m.c * l.ty + m.tx, m.b * l.tx + m.d * l.ty + m.ty};
    }
    // Carries the state inherited from the ancestors down by value, so what one child changes
    // cannot leak into its siblings. Returning early drops the object together with everything
    // below it.
    void Visit(GameObject& o, const M& m, int order, float alpha, bool interactable, bool root) {
        if (!o.activeSelf()) return;
        // The root's own transform is left out on purpose, because a root canvas defines the
        // canvas space. Moving it must not shift its pictures.
        const M here = root ? m : Then(m, Local(o.transform()));
        const auto* canvas = o.GetComponent<Canvas>();
        const auto* group = o.GetComponent<CanvasGroup>();
        const auto* image = o.GetComponent<Image>();
        const auto* rect = o.GetComponent<RectTransform>();
        // A nested canvas replaces the inherited order for its whole subtree rather than adding to
        // it. The root's order has already been passed in by At.
        if (!root && canvas && canvas->enabled()) order = canvas->sortingOrder;
        if (group && group->enabled()) {
            // A group that lets rays through hides its whole subtree from them, while one that is
            // merely not interactable still takes the hit and only reports it as such. Once an
            // ancestor group has cleared interactable, no group further down can set it again.
            if (!group->blocksRaycasts) return;
            alpha *= group->alpha;
            interactable = interactable && group->interactable;
        }
        if (alpha <= 0.002f) return;
        // The picture's own alpha counts for itself only and is not handed on, so the children of
        // a see-through image can still be hit. With Panel's group at 0.5 and an opaque image the
        // product is 0.5, well above the limit.
        if (image && image->enabled() && image->raycastTarget && rect && image->color.a * alpha > 0.002f) {
            const float det = here.a * here.d - here.b * here.c;
            // A map scaled to nothing has no inverse, so the picture cannot be hit and the
            // division below is skipped. The children are still visited.
            if (std::fabs(det) >= 1e-9f) {
                const float x = point.x - here.tx, y = point.y - here.ty;
                const Vec2 local{(here.d * x - here.c * y) / det, (-here.b * x + here.a * y) / det};
                // Equal orders go to the later picture, since it is drawn over the earlier one.
                // The any flag lets the first hit win whatever its order is; without it a picture
                // on a canvas of order -5 would lose to the initial bestOrder of 0.
                if (rect->ContainsLocal(local) && (!any || order >= bestOrder)) {
                    best = {&o, interactable};
                    bestOrder = order;
                    any = true;
                }
            }
        }
        // Children come after their parent, so at the same order a child beats the picture it lies
        // on.
        for (Transform* child : o.transform().children())
            Visit(child->gameObject(), here, order, alpha, interactable, false);
    }
    static UiHit At(Vec2 screen) {
        // Filled by position, so the order of the fields point, best, bestOrder and any matters
        // here.
        PlainWalk w{Canvas::ScreenToCanvas(screen), {}, 0, false};
        for (GameObject* root : GameHost::Current().ActiveRoots()) {
            const Canvas* canvas = root->GetComponent<Canvas>();
            // Only an enabled overlay canvas on the root itself opens a tree to the walk. A canvas
            // further down under a root without one is never reached.
            if (!canvas || !canvas->enabled() || canvas->renderMode != RenderMode::ScreenSpaceOverlay) continue;
            w.Visit(*root, M{}, canvas->sortingOrder, 1, true, true);
        }
        return w.best;
    }
};

// Without a parent the picture becomes a root of the current host, so a GameHost must exist before
// this is called.
GameObject* Picture(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    o->transform().SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<Image>();
    o->AddComponent<RectTransform>()->sizeDelta = size;
    return o;
}

// Two screen canvases with overlapping pictures, a nested canvas drawn above its siblings,
// a faded group, a turned and scaled panel, a picture deep under plain objects, and a world
// canvas that takes no rays.
struct Screen {
    // The initializers run in the order of declaration, so each parent has to stand above its
    // children. The pointers own nothing: they are good only while the host lives and until a step
    // destroys the object.
    GameObject* ui = GameObject::Create("Ui");
    GameObject* panel = Picture("Panel", ui, {0, 100}, {400, 300});
    // This group also covers C, because alpha and interactable pass through the nested canvas on
    // Top, which changes only the order.
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    GameObject* a = Picture("A", panel, {-80, 0}, {120, 120});
    GameObject* b = Picture("B", panel, {0, 20}, {120, 120});
    GameObject* top = GameObject::Create("Top", &panel->transform());
    Canvas* topCanvas = top->AddComponent<Canvas>();
    GameObject* c = Picture("C", top, {60, -20}, {100, 100});
    GameObject* spin = GameObject::Create("Spin", &ui->transform());
    GameObject* d = Picture("D", spin, {0, 0}, {80, 40});
    GameObject* holder = GameObject::Create("Holder", &ui->transform());
    GameObject* inner = GameObject::Create("Inner", &holder->transform());
    GameObject* e = Picture("E", inner, {100, -300}, {140, 90});
    GameObject* loose = GameObject::Create("Loose", &ui->transform());  // an image without a rectangle
    GameObject* overlay = GameObject::Create("Overlay");
    Canvas* overlayCanvas = overlay->AddComponent<Canvas>();
    GameObject* f = Picture("F", overlay, {-150, -250}, {160, 160});
    GameObject* bare = GameObject::Create("Bare");  // a picture under a root without a canvas
    GameObject* aside = Picture("Aside", bare, {0, 300}, {200, 100});
    GameObject* world = GameObject::Create("WorldUi");
    GameObject* g = Picture("G", world, {0, -100}, {500, 100});

    Screen() {
        ui->AddComponent<Canvas>();
        // With Ui at its default order, C wins over the overlay's F at 2 where they overlap, and F
        // wins over the rest of Ui. The cases that change one of these numbers therefore change
        // real answers.
        topCanvas->sortingOrder = 3;
        overlayCanvas->sortingOrder = 2;
        group->alpha = 0.5f;
        spin->transform().SetLocalPosition({-120, -200, 0});
        spin->transform().SetLocalRotationZ(30);
        spin->transform().SetLocalScale({2, 1.5f, 1});
        loose->AddComponent<Image>();
        world->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    }
};

// Every 12th pixel of the screen, where the kept answer must equal the plain walk's.
void ExpectSameEverywhere(const std::string& when) {
    // Counts the points where the plain walk finds a picture. Two empty answers are equal too, so
    // without the final check a case that lost the whole interface would pass unnoticed.
    int hits = 0;
    for (float y = 0; y < 960; y += 12)
        for (float x = 0; x < 540; x += 12) {
            // A grid of 80 rows by 45 columns, 3600 looks, all after the first with nothing
            // changed in between. A failed ASSERT leaves only this function, and the calling test
            // goes on with its next step.
            const UiHit kept = UiRaycaster::Raycast({x, y});
            const UiHit fresh = PlainWalk::At({x, y});
            ASSERT_EQ(kept.object, fresh.object)
                << when << " at " << x << "," << y << ": " << (kept.object ? kept.object->name : "nothing")
                << " instead of " << (fresh.object ? fresh.object->name : "nothing");
            ASSERT_EQ(kept.interactable, fresh.interactable) << when << " at " << x << "," << y;
            hits += fresh.object != nullptr;
        }
    EXPECT_GT(hits, 0) << when;
}

}  // namespace

// Each case is a list of small changes with a full comparison after each one, so a change has to
// show at the very next look and the steps of a case build on one another. The lambdas capture
// nothing, which lets the list be built before any host exists.
TEST(UiRaycast, KeptAnswersEqualAPlainWalkAfterEveryChange) {
    using Step = std::function<void(Screen&, GameHost&)>;
    struct Case {
        const char* change;
        std::vector<Step> steps;  // each followed by a look over the whole screen
    };
    const std::vector<Case> cases = {
        {"nothing", {[](Screen&, GameHost&) {}}},
        {"a picture moved", {[](Screen& s, GameHost&) {
             s.b->transform().SetLocalPosition({30, -40, 0});
         }}},
        {"its parent moved", {[](Screen& s, GameHost&) {
             s.panel->transform().SetLocalPosition({-60, 200, 0});
         }}},
        {"a panel turned, then scaled",
         {[](Screen& s, GameHost&) { s.spin->transform().SetLocalRotationZ(-75); },
          [](Screen& s, GameHost&) {
              s.spin->transform().SetLocalScale({0.5f, 3, 1});
          }}},
        {"scaled to nothing", {[](Screen& s, GameHost&) {
             // All four factors of the map become 0, so its determinant is 0 and D can no longer
             // be hit.
             s.spin->transform().SetLocalScale({0, 0, 1});
         }}},
        {"the root canvas moved (it stays the canvas space)", {[](Screen& s, GameHost&) {
             s.ui->transform().SetLocalPosition({200, 200, 0});
         }}},
        {"a plain object above a picture moved", {[](Screen& s, GameHost&) {
             // Holder has no picture of its own, and E lies two levels below it. E must go from
             // (100, -300) to (-100, 0), though neither its own transform nor its direct parent's
             // was touched.
             s.holder->transform().SetLocalPosition({-200, 300, 0});
         }}},
        {"moved while switched off, then switched on",
         {[](Screen& s, GameHost&) { s.panel->SetActive(false); },
          [](Screen& s, GameHost&) {
              // Panel's subtree is skipped by the look after this step. The move and the turn must
              // still be there when the panel is switched on again.
              s.panel->transform().SetLocalPosition({100, -100, 0});
              s.a->transform().SetLocalRotationZ(45);
          },
          [](Screen& s, GameHost&) { s.panel->SetActive(true); }}},
        {"moved while its group let rays through, then blocking again",
         {[](Screen& s, GameHost&) { s.group->blocksRaycasts = false; },
          [](Screen& s, GameHost&) {
              s.panel->transform().SetLocalPosition({0, -300, 0});
          },
          [](Screen& s, GameHost&) { s.group->blocksRaycasts = true; }}},
        {"a picture switched off", {[](Screen& s, GameHost&) { s.b->SetActive(false); }}},
        {"the group faded out, then in",
         {[](Screen& s, GameHost&) { s.group->alpha = 0; }, [](Screen& s, GameHost&) { s.group->alpha = 1; }}},
        {"the group not interactable", {[](Screen& s, GameHost&) { s.group->interactable = false; }}},
        {"the group switched off", {[](Screen& s, GameHost&) { s.group->SetEnabled(false); }}},
        {"the nested canvas below, then switched off",
         {[](Screen& s, GameHost&) { s.topCanvas->sortingOrder = -1; },
          [](Screen& s, GameHost&) { s.topCanvas->SetEnabled(false); }}},
        {"the other canvas's order", {[](Screen& s, GameHost&) { s.overlayCanvas->sortingOrder = -5; }}},
        {"a canvas put in the world",
         {[](Screen& s, GameHost&) { s.overlayCanvas->renderMode = RenderMode::WorldSpace; }}},
        {"a world canvas put on the screen", {[](Screen& s, GameHost&) {
             // Screen keeps no pointer to this canvas, so it is reached through its picture's
             // parent.
             s.g->transform().parent()->gameObject().GetComponent<Canvas>()->renderMode =
                 RenderMode::ScreenSpaceOverlay;
         }}},
        {"a root canvas switched off", {[](Screen& s, GameHost&) { s.ui->GetComponent<Canvas>()->SetEnabled(false); }}},
        {"an image no target, see-through, switched off",
         {[](Screen& s, GameHost&) { s.b->GetComponent<Image>()->raycastTarget = false; },
          [](Screen& s, GameHost&) { s.a->GetComponent<Image>()->color.a = 0; },
          [](Screen& s, GameHost&) { s.c->GetComponent<Image>()->SetEnabled(false); }}},
        {"a rectangle resized and its pivot moved", {[](Screen& s, GameHost&) {
             auto* r = s.a->GetComponent<RectTransform>();
             // Size and pivot are written as plain fields with no call to announce the change, so
             // the raycast has to notice the new values by itself.
             r->sizeDelta = {300, 20};
             r->pivot = {0, 1};
         }}},
        {"a rectangle given to an image that had none", {[](Screen& s, GameHost&) {
             // The new rectangle is as large as the screen. At Ui's order it still stays below C
             // at 3 and F at 2.
             s.loose->AddComponent<RectTransform>()->sizeDelta = {540, 960};
         }}},
        {"an image destroyed, then removed",
         {[](Screen& s, GameHost&) { GameObject::Destroy(s.b->GetComponent<Image>()); },
          [](Screen&, GameHost& h) { h.Step(1.0 / 60); }}},
        {"a picture destroyed, then removed",
         {[](Screen& s, GameHost&) { GameObject::Destroy(s.c); }, [](Screen&, GameHost& h) { h.Step(1.0 / 60); }}},
        {"a picture made under a plain object", {[](Screen& s, GameHost&) {
             Picture("New", s.inner, {-100, 250}, {200, 200});
         }}},
        {"a picture moved to another canvas, keeping its place",
         {[](Screen& s, GameHost&) { s.a->transform().SetParent(&s.overlay->transform(), true); }}},
        {"a picture made a root without a canvas", {[](Screen& s, GameHost&) { s.e->transform().SetParent(nullptr); }}},
        {"a picture moved up beside its parent, in the same depth-first place", {[](Screen& s, GameHost&) {
             // D moves from under Spin to the place right after it, so a depth-first list of the
             // objects reads the same as before. Only the parent differs: D keeps its local
             // position but loses Spin's offset, turn and scale. Comparing the list alone would
             // miss this.
             s.d->transform().SetParent(&s.ui->transform(), false);
             s.d->transform().SetSiblingIndex(s.spin->transform().GetSiblingIndex() + 1);
         }}},
        {"siblings re-ordered", {[](Screen& s, GameHost&) { s.a->transform().SetAsLastSibling(); }}},
        {"root canvases re-ordered", {[](Screen& s, GameHost&) { s.ui->transform().SetAsLastSibling(); }}},
        {"objects made, moved and destroyed in the world",
         {[](Screen&, GameHost&) {
              // A root without a canvas, so no answer may change while it comes, moves and goes.
              // The tree of objects does change, which must not upset what is kept.
              Picture("Thing", nullptr, {0, 0}, {50, 50});
          },
          [](Screen&, GameHost&) {
              GameObject::Find("Thing")->transform().SetLocalPosition({10, 10, 0});
          },
          [](Screen&, GameHost&) { GameObject::Destroy(GameObject::Find("Thing")); },
          [](Screen&, GameHost& h) { h.Step(1.0 / 60); }}},
        {"a canvas given to a root that had none", {[](Screen& s, GameHost&) { s.bare->AddComponent<Canvas>(); }}},
        {"an image replaced by a new one within a frame", {[](Screen& s, GameHost& h) {
             // No look happens between the removal and the new image. The object has an image at
             // both looks, but not the same one, so a kept pointer would be stale.
             GameObject::Destroy(s.a->GetComponent<Image>());
             h.Step(1.0 / 60);
             s.a->AddComponent<Image>();
         }}},
        {"a rectangle replaced by a new one, the old one's memory taken by another", {[](Screen& s, GameHost& h) {
             GameObject::Destroy(s.a->GetComponent<RectTransform>());
             h.Step(1.0 / 60);
             // Added before A's new rectangle so that this one can take the memory just freed. A
             // pointer still kept for A would then read 10 by 10 instead of 260 by 260.
             s.aside->AddComponent<RectTransform>()->sizeDelta = {10, 10};  // outside the interface
             s.a->AddComponent<RectTransform>()->sizeDelta = {260, 260};
         }}},
        {"a picture made under an object switched off, then switched on",
         {[](Screen& s, GameHost&) { s.holder->SetActive(false); },
          [](Screen& s, GameHost&) {
              Picture("Late", s.holder, {0, -100}, {300, 300});
          },
          [](Screen& s, GameHost&) { s.holder->SetActive(true); }}},
        {"the screen resized", {[](Screen&, GameHost&) {
             // No object is touched here; only the mapping from screen to canvas points changes.
             Camera::SetScreenSize({1080, 1500});
         }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The screen size is static and outlives the host, so it is set anew for each case, and
        // once more after the loop for the tests that follow.
        Camera::SetScreenSize({540, 960});
        GameHost host;
        Screen screen;
        host.Step(1.0 / 60);
        // This look fills what the raycast keeps. Without it the look after the first step would
        // start from nothing and prove little.
        ExpectSameEverywhere("before");
        for (const Step& step : c.steps) {
            step(screen, host);
            ExpectSameEverywhere(c.change);
        }
    }
    Camera::SetScreenSize({540, 960});
}

// A host made where the last one lived (the tests' and tools' hosts come and go) sees its own
// interface only.
TEST(UiRaycast, ANewHostSeesOnlyItsOwnInterface) {
    Camera::SetScreenSize({540, 960});
    // An optional builds each host in the same storage, so the second one has the first one's
    // address and cannot be told apart by its pointer.
    std::optional<GameHost> host;
    host.emplace();
    Screen screen;
    ExpectSameEverywhere("first host");
    {
        // One made while the first lives, and gone again.
        GameHost inner;
        // The inner host is empty, so any object found here would belong to the outer one.
        EXPECT_EQ(UiRaycaster::Raycast({270, 580}).object, nullptr);
    }
    ExpectSameEverywhere("first host again");
    host.reset();
    host.emplace();
    // Screen's pointers are dead from the reset on and are not used again. A kept answer from the
    // first host would name an object that no longer exists.
    EXPECT_EQ(UiRaycaster::Raycast({270, 580}).object, nullptr);
    GameObject* ui = GameObject::Create("Ui");
    ui->AddComponent<Canvas>();
    GameObject* button = Picture("Button", ui, {0, 0}, {100, 100});
    EXPECT_EQ(UiRaycaster::Raycast({270, 480}).object, button);
}

namespace {
// Collects the labels of the handlers called, in order. The test clears it before each press.
std::vector<std::string> g_presses;
struct Presses : public Component, public IPointerDownHandler {
    std::string label;
    void OnPointerDown(const PointerEventData&) override { g_presses.push_back(label); }
};
Presses* AddPresses(GameObject* o, const char* label) {
    auto* p = o->AddComponent<Presses>();
    p->label = label;
    return p;
}
}  // namespace

// The press goes to the nearest handler that is on at the moment of the press, however the
// handlers were added, switched, destroyed or moved since the last press at the same spot.
TEST(UiRaycast, APressGoesToTheHandlerThatIsOnNow) {
    Camera::SetScreenSize({540, 960});
    GameHost host;
    PointerInput input(host);
    ScriptedPointer pointer(host, input);
    GameObject* ui = GameObject::Create("Ui");
    ui->AddComponent<Canvas>();
    GameObject* panel = Picture("Panel", ui, {0, 0}, {300, 300});
    GameObject* button = Picture("Button", panel, {0, 0}, {100, 100});
    GameObject* other = GameObject::Create("Other", &ui->transform());
    AddPresses(other, "other");
    // Filled in by the steps themselves through their captures by reference, so the steps work
    // only in the order listed.
    Presses* panelPresses = nullptr;
    Presses* buttonPresses = nullptr;
    host.Step(1.0 / 60);
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::vector<std::string> presses;
    };
    // The changes add up. When Button moves under Other its own handler is still off, so the press
    // climbs to "other"; Other has no picture and can get a press only this way.
    const std::vector<Step> steps = {
        {"no handler", [] {}, {}},
        {"a handler added to the parent", [&] { panelPresses = AddPresses(panel, "panel"); }, {"panel"}},
        {"a handler added to the button", [&] { buttonPresses = AddPresses(button, "button"); }, {"button"}},
        {"the button's handler switched off", [&] { buttonPresses->SetEnabled(false); }, {"panel"}},
        {"the parent's handler destroyed", [&] { GameObject::Destroy(panelPresses); }, {}},
        {"the button moved under another handler",
         [&] { button->transform().SetParent(&other->transform(), true); },
         {"other"}},
        {"the button's handler switched on", [&] { buttonPresses->SetEnabled(true); }, {"button"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.change);
        s.apply();
        g_presses.clear();
        // The spot lies on Button, which keeps its place when its parent changes, so the same
        // picture is hit in every step.
        pointer.Press({270, 480});
        pointer.Release();
        EXPECT_EQ(g_presses, s.presses);
        // Stepped only after the check, so the press is judged in the same frame as the change. A
        // handler just destroyed must be passed over before the host has removed it.
        host.Step(1.0 / 60);
    }
}
