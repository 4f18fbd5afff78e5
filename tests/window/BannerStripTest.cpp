// The banner's strip at the bottom of the screen stays free of controls: on the
// level, the win screen, the lose screen and home, at a phone's size, a larger
// phone's and a wide window's, no button's rectangle meets the banner's, so no
// tap meant for a button is taken as a banner click.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "ads/AdPlaceholder.h"
#include "data/Data.h"
#include "flow/EndScreens.h"
#include "shell/HomeScene.h"
#include "ui/ButtonCustom.h"

using namespace vd;

namespace {

class BannerStripTest : public vd::testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        Data::Set(keys::FirstOpenLanguage, false);  // a returning player: home opens without the language choice
        HomeScene::Register(*host);
        ads = AdPlaceholder::Install();
    }
    // An interface element's rectangle in window pixels, through its corners.
    SDL_Rect OnWindow(const GameObject& o) {
        const auto* rt = o.GetComponent<RectTransform>();
        const Vec2 size = rt ? rt->sizeDelta : Vec2{0, 0};
        const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
        for (float fx : {0.0f, 1.0f})
            for (float fy : {0.0f, 1.0f}) {
                const Vec3 corner = o.transform().TransformPoint({(fx - pivot.x) * size.x, (fy - pivot.y) * size.y, 0});
                const SDL_Point p = window->ViewToWindow(Canvas::CanvasToScreen(corner.xy()));
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The names of the buttons on screen whose rectangles meet the banner's strip.
    std::vector<std::string> ButtonsUnderTheBanner(int* buttonsSeen) {
        const SDL_Rect strip = OnWindow(*ads->banner);
        std::vector<std::string> under;
        *buttonsSeen = 0;
        host->ForEachObject([&](GameObject& o) {
            auto* b = o.GetComponent<ButtonCustom>();
            if (!b || !b->isActiveAndEnabled() || Under(o, *ads->banner)) return;
            ++*buttonsSeen;
            const SDL_Rect r = OnWindow(o);
            if (SDL_HasIntersection(&r, &strip)) under.push_back(o.name);
        });
        return under;
    }
    static bool Under(const GameObject& o, const GameObject& ancestor) {
        for (const Transform* t = &o.transform(); t; t = t->parent())
            if (&t->gameObject() == &ancestor) return true;
        return false;
    }
    AdPlaceholder* ads = nullptr;
};

TEST_F(BannerStripTest, NoButtonLiesUnderTheBannerAtThreeWindowSizes) {
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{540, 960}, Size{720, 1280}, Size{1280, 720}}) {
        const std::string at = std::to_string(size.w) + "x" + std::to_string(size.h);
        SCOPED_TRACE(at);
        Open(size.w, size.h);
        auto check = [&](const std::string& screen) {
            SCOPED_TRACE(screen);
            window->Draw();
            int seen = 0;
            const std::vector<std::string> under = ButtonsUnderTheBanner(&seen);
            EXPECT_GT(seen, 0) << "no button on screen to check";
            for (const std::string& name : under) ADD_FAILURE() << name << " lies under the banner";
            Shot("banner-" + screen + "-" + at);
        };
        // The level as it starts, its buttons all shown.
        host->LoadScene(GameScene::kName);
        ASSERT_TRUE(PlayUntil([&] { return HeroHasControl(); }, 20));
        check("level");
        // The win screen, once all its buttons have come.
        popups->ShowWin();
        WinPopup* win = popups->popups->Get<WinPopup>();
        ASSERT_TRUE(PlayUntil([&] { return win->tapToContinueButton->activeInHierarchy(); }, 15));
        Play(1.0);
        check("win");
        popups->popups->DismissAll();
        popups->ShowLose();
        Play(1.5);
        check("lose");
        popups->popups->DismissAll();
        // Home.
        host->LoadScene(HomeScene::kName);
        Play(1.5);
        check("home");
    }
}

}  // namespace
