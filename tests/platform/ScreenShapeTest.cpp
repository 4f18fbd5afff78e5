// Screens of every shape: a screen canvas matches the screen's width or its
// height by the screen's width over height (strictly greater than the
// canvas's threshold matches height), its elements keep to the edges their
// anchors name, stretch or cover as asked, and a press lands on what is drawn
// where it is pressed, through the same mapping.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/UiRaycaster.h"
#include "platform/ViewCover.h"

using namespace vd;

namespace {

// Restores the screen size the other tests expect.
struct ScreenSize {
    explicit ScreenSize(Vec2 size) { Camera::SetScreenSize(size); }
    ~ScreenSize() { Camera::SetScreenSize({540, 960}); }
};

GameObject* Rect(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    o->transform().SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<RectTransform>()->sizeDelta = size;
    o->AddComponent<Image>();
    return o;
}

}  // namespace

TEST(ScreenShape, TheCanvasMatchesWidthOrHeightByTheScreensShape) {
    const struct {
        Vec2 screen;
        float threshold;
        float match;
        Vec2 units;  // the canvas's size in units
    } cases[] = {
        {{540, 960}, 0.7f, 0, {540, 960}},
        {{720, 1280}, 0.7f, 0, {540, 960}},
        {{1280, 720}, 0.7f, 1, {1706.67f, 960}},
        {{1170, 2532}, 0.7f, 0, {540, 1168.62f}},  // a tall phone: taller than the layout
        {{1536, 2048}, 0.7f, 1, {720, 960}},       // a tablet: wider than the layout
        {{700, 1000}, 0.7f, 0, {540, 771.43f}},    // exactly 0.7 matches width
        {{701, 1000}, 0.7f, 1, {673.0f, 960}},
        {{600, 1000}, 0.6f, 0, {540, 900}},  // the popups' threshold: exactly 0.6 matches width
        {{650, 1000}, 0.6f, 1, {624, 960}},
        {{650, 1000}, 0.7f, 0, {540, 830.77f}},
    };
    GameHost host;
    GameObject* o = GameObject::Create("Canvas");
    Canvas* canvas = o->AddComponent<Canvas>();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " over " +
                     std::to_string(c.threshold));
        ScreenSize screen(c.screen);
        canvas->SetMatchThreshold(c.threshold);
        EXPECT_EQ(canvas->MatchWidthOrHeight(), c.match);
        EXPECT_NEAR(canvas->Size().x, c.units.x, 0.05f);
        EXPECT_NEAR(canvas->Size().y, c.units.y, 0.05f);
        // The canvas's corners are the screen's corners.
        const Vec2 corner = canvas->ToScreen(canvas->Size() * 0.5f);
        EXPECT_NEAR(corner.x, c.screen.x, 0.01f);
        EXPECT_NEAR(corner.y, c.screen.y, 0.01f);
    }
}

TEST(ScreenShape, ElementsKeepToTheirAnchoredEdgesStretchAndCover) {
    GameHost host;
    GameObject* ui = GameObject::Create("Ui");
    ui->AddComponent<Canvas>();
    GameObject* top = Rect("Top", ui, {100, 430}, {80, 60});
    top->GetComponent<RectTransform>()->SetAnchor({0.5f, 1});
    GameObject* corner = Rect("Corner", ui, {-230, -440}, {60, 60});
    corner->GetComponent<RectTransform>()->SetAnchor({0, 0});
    GameObject* middle = Rect("Middle", ui, {0, 50}, {200, 100});
    GameObject* dim = Rect("Dim", ui, {0, 0}, {540, 960});
    dim->GetComponent<RectTransform>()->Stretch();
    GameObject* picture = Rect("Picture", ui, {0, 0}, {540, 960});
    picture->GetComponent<RectTransform>()->cover = true;
    // A panel stretched over the screen carries its own anchored pieces along.
    GameObject* panel = Rect("Panel", ui, {0, 0}, {540, 960});
    panel->GetComponent<RectTransform>()->Stretch();
    GameObject* close = Rect("Close", panel, {230, 440}, {60, 60});
    close->GetComponent<RectTransform>()->SetAnchor({1, 1});

    auto y = [](GameObject* o) { return o->transform().position().y; };
    auto x = [](GameObject* o) { return o->transform().position().x; };
    // At the layout's own size everything is where it was made.
    EXPECT_FLOAT_EQ(y(top), 430);
    EXPECT_FLOAT_EQ(x(close), 230);
    {
        ScreenSize tall({1170, 2532});  // 540 x 1168.6 units: 104.3 more above and below
        const float extra = (1168.615f - 960) / 2;
        EXPECT_NEAR(y(top), 430 + extra, 0.05f);
        EXPECT_NEAR(x(corner), -230, 0.05f);
        EXPECT_NEAR(y(corner), -440 - extra, 0.05f);
        EXPECT_FLOAT_EQ(y(middle), 50);
        EXPECT_NEAR(dim->GetComponent<RectTransform>()->size().y, 1168.6f, 0.05f);
        const Vec2 covered = picture->GetComponent<RectTransform>()->size();
        EXPECT_NEAR(covered.y, 1168.6f, 0.05f);
        EXPECT_NEAR(covered.x / covered.y, 540.0f / 960, 1e-4f);  // its proportions kept
        EXPECT_NEAR(y(close), 440 + extra, 0.05f);
        // Moving an anchored element by its world position keeps the local value its layout's.
        top->transform().SetPosition(top->transform().position());
        EXPECT_NEAR(top->transform().localPosition().y, 430, 0.01f);
    }
    {
        ScreenSize wide({1280, 720});  // 1706.7 x 960 units
        EXPECT_FLOAT_EQ(y(top), 430);
        EXPECT_NEAR(x(corner), -230 - (1706.67f - 540) / 2, 0.05f);
        EXPECT_NEAR(x(close), 230 + (1706.67f - 540) / 2, 0.05f);
        const Vec2 covered = picture->GetComponent<RectTransform>()->size();
        EXPECT_NEAR(covered.x, 1706.67f, 0.05f);
        EXPECT_NEAR(covered.y, 1706.67f * 960 / 540, 0.1f);
    }
    // Back at the layout's size, back in place.
    EXPECT_FLOAT_EQ(y(top), 430);
    EXPECT_FLOAT_EQ(x(close), 230);
}

TEST(ScreenShape, APressLandsOnTheElementDrawnThereOnEveryCanvas) {
    GameHost host;
    GameObject* ui = GameObject::Create("Ui");
    ui->AddComponent<Canvas>();
    GameObject* shop = Rect("Shop", ui, {230, 440}, {60, 60});
    shop->GetComponent<RectTransform>()->SetAnchor({1, 1});
    // A window's canvas with a threshold of its own.
    GameObject* windows = GameObject::Create("Windows");
    Canvas* windowCanvas = windows->AddComponent<Canvas>();
    windowCanvas->sortingOrder = 5;
    windowCanvas->SetMatchThreshold(0.6f);
    GameObject* ok = Rect("Ok", windows, {0, -300}, {200, 80});

    for (Vec2 size : {Vec2{540, 960}, Vec2{1280, 720}, Vec2{1170, 2532}, Vec2{650, 1000}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        ScreenSize screen(size);
        const Canvas* canvas = ui->GetComponent<Canvas>();
        const Vec2 at = canvas->ToScreen(shop->transform().position().xy());
        EXPECT_EQ(UiRaycaster::Raycast(at).object, shop);
        // The shop's corner of the screen: 40 units in from the right and top edges, in the screen's pixels.
        EXPECT_NEAR(size.x - at.x, 40 * canvas->Scale(), 0.5f);
        EXPECT_NEAR(size.y - at.y, 40 * canvas->Scale(), 0.5f);
        const Vec2 button = windowCanvas->ToScreen(ok->transform().position().xy());
        EXPECT_EQ(UiRaycaster::Raycast(button).object, ok);
        // 0.65 wide: the window's canvas matches height, the screen's width; each maps by its own.
        if (size.x == 650) {
            EXPECT_NE(windowCanvas->Scale(), canvas->Scale());
        }
    }
}

TEST(ScreenShape, AWorldBackdropGrowsWithAWiderScreenOnly) {
    EXPECT_FLOAT_EQ(ViewCover::ScaleFor({540, 960}), 1);
    EXPECT_FLOAT_EQ(ViewCover::ScaleFor({1170, 2532}), 1);  // the camera shows more upwards instead
    EXPECT_NEAR(ViewCover::ScaleFor({1280, 720}), (1280.0f / 720) / (540.0f / 960), 1e-4f);
    EXPECT_NEAR(ViewCover::ScaleFor({1536, 2048}), 0.75f / 0.5625f, 1e-4f);
}
