// The plain home scene: its coin counter follows the coins and its start button opens the game scene.
#include <gtest/gtest.h>

#include <memory>

#include "data/Data.h"
#include "data/ResourcesController.h"
#include "flow/GameController.h"
#include "flow/GameScene.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/Text.h"
#include "shell/HomeScene.h"

namespace {

// Loads the home scene on a real host, changes the coin total, and presses the start button to
// reach the game scene. Widgets are looked up by object name through Named, which gives the first
// match in the current host, or null when there is none. The test relies on that null to see that
// the home scene has gone.
vd::GameObject* Named(const char* name) {
    vd::GameObject* found = nullptr;
    vd::GameHost::Current().ForEachObject([&](vd::GameObject& o) {
        if (!found && o.name == name) found = &o;
    });
    return found;
}

TEST(HomeScene, ShowsTheCoinsAndStartsTheGameScene) {
    auto previous = vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
    ASSERT_EQ(ResourcesController::UseCatalogueFolder("").error(), "");
    {
        // The inner scope destroys the pointer, input, physics and host before the earlier
        // preference store is put back below.
        vd::GameHost host;
        auto physics = vd::Physics2D::Create(host);
        vd::PointerInput input(host);
        vd::ScriptedPointer pointer(host, input);
        vd::Camera::SetScreenSize({540, 960});
        HomeScene::Register(host);
        GameScene::Register(host);
        Data::Set(keys::CoinTotal, 321);
        host.LoadScene(HomeScene::kName);
        host.RunFor(0.1, 1.0 / 60);
        vd::GameObject* counter = Named("CoinTotal");
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->transform().children()[1]->gameObject().GetComponent<vd::Text>()->text, "321");
        Data::Set(keys::CoinTotal, 400);
        // No frame is run after the change, so the counter has to update within Data::Set itself.
        EXPECT_EQ(counter->transform().children()[1]->gameObject().GetComponent<vd::Text>()->text, "400");
        // No game controller may exist on the home screen; its appearance after the click shows
        // that the game scene has loaded.
        EXPECT_EQ(GameController::Instance(), nullptr);

        vd::GameObject* start = Named("BtnStart");
        ASSERT_NE(start, nullptr);
        pointer.Press(vd::Canvas::CanvasToScreen(start->transform().position().xy()));
        pointer.Release();
        host.RunFor(0.5, 1.0 / 60);
        EXPECT_NE(GameController::Instance(), nullptr);
        EXPECT_EQ(Named("BtnStart"), nullptr);
    }
    vd::PreferenceStore::Install(std::move(previous));
}

}  // namespace
