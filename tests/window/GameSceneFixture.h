// The real game scene in the offscreen window, for tests that play it as a
// player would: fresh in-memory player data, the shipped catalogues, physics,
// the pointer fed by real SDL mouse events, the level's popups; frames stepped
// at 60 Hz, drags and clicks pushed through SDL's event queue, and frames saved
// under test-output/window/.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "WindowFixture.h"
#include "actors/Player.h"
#include "data/ResourcesController.h"
#include "flow/GameController.h"
#include "flow/GameScene.h"
#include "flow/LevelPopupSet.h"
#include "level/LevelMap.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "level/Unit.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/Singleton.h"
#include "platform/sdl/MouseInput.h"

namespace vd::testing {

class GameSceneTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        previous = PreferenceStore::Install(std::make_unique<PreferenceStoreMemory>());
        ASSERT_EQ(ResourcesController::UseCatalogueFolder("").error(), "");
        physics = Physics2D::Create(*host);
        input = std::make_unique<PointerInput>(*host);
        sdl::MouseInput::Drive(*input);
        GameScene::Register(*host);
        popups = LevelPopupSet::Install();
    }
    void TearDown() override {
        sdl::MouseInput::SetHandlers({});
        window.reset();
        vd::Singletons::ResetAll();
        input.reset();
        physics.reset();
        host.reset();
        if (previous) PreferenceStore::Install(std::move(previous));
    }
    // Runs the window's frames (the game's clock at 60 Hz) until `done` or `seconds` pass.
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            window->Frame(*host, 1.0 / 60);
        }
        return done();
    }
    void Play(double seconds) {
        PlayUntil([] { return false; }, seconds);
    }
    static bool HeroHasControl() {
        GameController* gc = GameController::Instance();
        Player* p = gc ? gc->GetPlayer() : nullptr;
        return gc && p && gc->IsTouchInputEnabled() && p->Turn() == ETurn::Drag;
    }
    SDL_Point OnScreen(Vec3 world) { return window->ViewToWindow(Camera::main()->WorldToScreenPoint(world).xy()); }
    // A press on the hero (`grab` away from its feet, in world units), a drag in small steps and
    // a release over the room, through SDL's event queue; `midShot` names a frame saved just
    // before the release.
    void DragHeroInto(RoomTower* room, const std::string& midShot = "", Vec3 grab = {}) {
        const SDL_Point from = OnScreen(GameController::Instance()->GetPlayer()->transform().position() + grab);
        const SDL_Point to = OnScreen(room->transform().position());
        PushButton(SDL_MOUSEBUTTONDOWN, from);
        window->Frame(*host, 1.0 / 60);
        for (int i = 1; i <= 12; ++i) {
            PushMotion({from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12});
            window->Frame(*host, 1.0 / 60);
            if (i == 11 && !midShot.empty()) Shot(midShot);
        }
        PushButton(SDL_MOUSEBUTTONUP, to);
        window->Frame(*host, 1.0 / 60);
    }
    // The active object of that name, or nullptr.
    static GameObject* Named(GameHost& host, const std::string& name) {
        GameObject* found = nullptr;
        host.ForEachObject([&](GameObject& o) {
            if (o.name == name && o.activeInHierarchy()) found = &o;
        });
        return found;
    }
    GameObject* Named(const std::string& name) { return Named(*host, name); }
    // The room of the current enemy tower with the weakest live enemy.
    RoomTower* WeakestRoom() {
        VisitTower* vt = GameController::Instance()->CurrentLevelMap()->visitTower();
        RoomTower* best = nullptr;
        int weakest = 0;
        for (RoomTower* room : vt->slots)
            for (Unit* u : room->units)
                if (u->State() == EUnitState::Normal && u->Type() == EUnitType::Enemy &&
                    (!best || u->Damage() < weakest)) {
                    best = room;
                    weakest = u->Damage();
                }
        return best;
    }
    // A left click on an interface element, at its centre.
    void ClickUi(const GameObject& element) {
        const Canvas* canvas = Canvas::ScreenCanvasOf(element);
        const Vec2 at = element.transform().position().xy();
        const SDL_Point p = window->ViewToWindow(canvas ? canvas->ToScreen(at) : Canvas::CanvasToScreen(at));
        PushMotion(p);
        window->Frame(*host, 1.0 / 60);
        PushButton(SDL_MOUSEBUTTONDOWN, p);
        window->Frame(*host, 1.0 / 60);
        PushButton(SDL_MOUSEBUTTONUP, p);
        window->Frame(*host, 1.0 / 60);
    }
    static void PushButton(Uint32 type, SDL_Point p) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = p.x;
        e.button.y = p.y;
        SDL_PushEvent(&e);
    }
    static void PushMotion(SDL_Point p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = p.x;
        e.motion.y = p.y;
        SDL_PushEvent(&e);
    }
    void Shot(const std::string& name) {
        window->Draw();
        EXPECT_TRUE(window->SaveScreenshot(OutputDir() + "/" + name + ".png").ok());
    }

    LevelPopupSet* popups = nullptr;
    std::unique_ptr<PreferenceStore> previous;
    std::unique_ptr<Physics2DWorld> physics;
    std::unique_ptr<PointerInput> input;
};

}  // namespace vd::testing
