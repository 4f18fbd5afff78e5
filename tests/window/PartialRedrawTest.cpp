// A frame drawn again in parts (only where something changed) must look exactly
// like the same frame drawn whole: nothing left behind where an item was, nothing
// missing where it is now, and overlapping see-through items blended once.
#include <algorithm>
#include <vector>

#include "WindowFixture.h"

namespace vd::testing {
namespace {

class PartialRedraw : public WindowTest {
protected:
    std::vector<Uint32> Frame() {
        const SDL_Rect view = window->View();
        std::vector<Uint32> pixels(static_cast<size_t>(view.w) * view.h);
        SDL_RenderReadPixels(window->sdlRenderer(), &view, SDL_PIXELFORMAT_RGBA8888, pixels.data(), view.w * 4);
        return pixels;
    }
    // A frame drawn whole goes straight to the window: small changes after it fill the
    // renderer's kept frame again, so that the next change can be drawn in parts.
    void Prime() {
        for (int i = 0; i < 2; ++i) {
            ticker->color.r = ticker->color.r > 0.5f ? 0.0f : 1.0f;
            ASSERT_TRUE(window->Draw(false));
        }
    }
    // Draws what changed, then checks the picture against the same scene drawn whole.
    void ExpectPartialEqualsWhole(const char* step, bool expectDrawn = true) {
        SCOPED_TRACE(step);
        EXPECT_EQ(window->Draw(false), expectDrawn);
        const std::vector<Uint32> parts = Frame();
        const float share = window->renderer().lastDrawnShare();
        ASSERT_TRUE(window->Draw(true));
        const std::vector<Uint32> whole = Frame();
        size_t differing = 0;
        for (size_t i = 0; i < whole.size(); ++i) differing += parts[i] != whole[i];
        EXPECT_EQ(differing, 0u);
        if (expectDrawn) {
            EXPECT_LT(share, 0.25f) << "a small change should not redraw the whole view";
        }
        Prime();
    }
    Image* ticker = nullptr;  // a small square in a corner, changed to refill the kept frame
};

TEST_F(PartialRedraw, ChangedPartsAloneAreDrawnAndTheFrameMatchesAWholeOne) {
    AddCamera({0.2f, 0.3f, 0.4f, 1});
    GameObject* canvas = AddCanvas();
    AddRect(canvas, {0, 0}, {300, 300}, {0.8f, 0.1f, 0.1f, 1});
    Image* a = AddRect(canvas, {-60, 40}, {80, 80}, {0.1f, 0.9f, 0.2f, 0.6f});
    Image* b = AddRect(canvas, {-20, 60}, {80, 80}, {1, 1, 1, 0.5f});  // over a: blended once
    ticker = AddRect(canvas, {250, 460}, {10, 10}, {0, 0, 0, 1});
    ASSERT_TRUE(window->Draw(true));
    Prime();

    a->transform().SetLocalPosition({90, -120, 0});
    ExpectPartialEqualsWhole("a moved away from under b");
    b->color = {0.2f, 0.2f, 1, 0.7f};
    ExpectPartialEqualsWhole("b changed colour");
    b->gameObject().SetActive(false);
    ExpectPartialEqualsWhole("b hidden");
    AddRect(canvas, {-300, 500}, {60, 60}, {1, 1, 0, 1});
    ExpectPartialEqualsWhole("a new item, half outside the background");
    a->transform().SetLocalScale({1.3f, 1.3f, 1});
    a->transform().SetLocalRotationZ(20);
    ExpectPartialEqualsWhole("a turned and grown");
    ExpectPartialEqualsWhole("nothing changed", false);
}

TEST_F(PartialRedraw, AStretchedPictureReachingOutOfTheViewMatchesAroundAChangedPart) {
    AddCamera();
    GameObject* canvas = AddCanvas();
    // A backdrop three views wide and stretched, as a scrolling scene's meadow is.
    Image* meadow = AddRect(canvas, {130, -40}, {Canvas::referenceResolution.x * 3, 700}, {1, 1, 1, 1});
    meadow->sprite = "Background_Sea";
    Image* mover = AddRect(canvas, {-60, 40}, {50, 50}, {0.1f, 0.9f, 0.2f, 0.6f});
    ticker = AddRect(canvas, {250, 460}, {10, 10}, {0, 0, 0, 1});
    ASSERT_TRUE(window->Draw(true));
    Prime();
    mover->transform().SetLocalPosition({-20, -90, 0});
    ExpectPartialEqualsWhole("a square moved over the backdrop");
}

TEST_F(PartialRedraw, ItemsChangingPlacesInTheDrawingOrderAreDrawnRight) {
    AddCamera();
    GameObject* canvas = AddCanvas();
    Image* under = AddRect(canvas, {0, 0}, {120, 120}, {1, 0, 0, 1});
    AddRect(canvas, {30, 30}, {120, 120}, {0, 1, 0, 1});
    ticker = AddRect(canvas, {250, 460}, {10, 10}, {0, 0, 0, 1});
    ASSERT_TRUE(window->Draw(true));
    Prime();
    under->transform().SetAsLastSibling();  // the red square now lies over the green one
    EXPECT_TRUE(window->Draw(false));
    // The middle of the overlap, (15, 15) in canvas units from the view's centre.
    const float k = std::min(540 / Canvas::referenceResolution.x, 960 / Canvas::referenceResolution.y);
    const int x = 270 + static_cast<int>(15 * k), y = 480 - static_cast<int>(15 * k);
    EXPECT_TRUE(Near(Pixel(x, y), 255, 0, 0)) << "the overlap shows the square drawn last";
}

}  // namespace
}  // namespace vd::testing
