// The simulated network's ad drawn over the game, and closed with its close control.
#include <gtest/gtest.h>

#include "ads/AdPlaceholder.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/SimulatedAdNetwork.h"

TEST(AdPlaceholder, ShowsTheAdOnScreenUntilItsCloseControlIsPressed) {
    vd::GameHost host;
    auto physics = vd::Physics2D::Create(host);
    vd::PointerInput input(host);
    vd::ScriptedPointer pointer(host, input);
    vd::Camera::SetScreenSize({540, 960});
    AdPlaceholder* ad = AdPlaceholder::Install();
    vd::SimulatedAdNetwork network("max", "Test network");
    network.Load(vd::AdKind::Interstitial, "unit");
    host.RunUntil([&] { return network.IsReady(vd::AdKind::Interstitial, "unit"); }, 10, 1.0 / 60);
    ASSERT_TRUE(network.IsReady(vd::AdKind::Interstitial, "unit"));
    host.Step(1.0 / 60);
    EXPECT_FALSE(ad->screen->activeSelf());
    ASSERT_TRUE(network.Show(vd::AdKind::Interstitial, "unit"));
    host.Step(1.0 / 60);
    ASSERT_TRUE(ad->screen->activeSelf());
    EXPECT_NE(ad->txtScreen->text.find(" s"), std::string::npos);
    vd::GameObject* close = nullptr;
    for (vd::Transform* c : ad->screen->transform().children())
        if (c->gameObject().name == "Close") close = &c->gameObject();
    ASSERT_NE(close, nullptr);
    // An interstitial takes no tap in its first second.
    host.RunFor(AdPlaceholder::kDeafSeconds + 0.1, 1.0 / 60);
    pointer.Press(vd::Canvas::CanvasToScreen(close->transform().position().xy()));
    pointer.Release();
    host.Step(1.0 / 60);
    EXPECT_EQ(vd::SimulatedAdNetwork::OnScreen().network, nullptr);
    EXPECT_FALSE(ad->screen->activeSelf());
}
