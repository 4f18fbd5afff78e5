#include "meta/WorldPopup.h"

#include "data/Data.h"
#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "data/SoundType.h"
#include "meta/CastlePopup.h"
#include "meta/WorldCollectPopup.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "ui/GameScreen.h"
#include "ui/PopupController.h"
#include "ui/SoundController.h"

void World::Reset() {
    const WorldResources* world =
        ResourcesController::Universe ? ResourcesController::Universe->WorldCurrent() : nullptr;
    for (size_t i = 0; i < castles.size(); ++i) {
        vd::Image* picture = castles[i];
        if (!picture) continue;
        // Slots beyond the world's catalogue, and castles with no stage built, give null here and
        // are hidden.
        const CastleData* stage = world && i < world->Castles.size() ? world->Castles[i].CastleCurrent() : nullptr;
        picture->gameObject().SetActive(stage != nullptr);
        if (stage) picture->sprite = stage->Sprite;
    }
    if (hammer) hammer->gameObject().SetActive(false);
}

void World::Build(int castleIndex) {
    if (castleIndex < 0 || castleIndex >= static_cast<int>(castles.size()) || !castles[castleIndex]) return;
    SoundController::PlayOnceStatic(SoundType::BuildItem);
    building_ = true;
    const vd::Vec3 at = castles[castleIndex]->transform().localPosition();
    if (hammer) {
        vd::Transform& h = hammer->transform();
        h.SetLocalPosition({at.x + 100, at.y + 100, 0});
        h.SetLocalRotationZ(0);
        // Switched on, its swing starts (two strikes a second); switched off by Reset, it stops.
        hammer->gameObject().SetActive(true);
    }
    After(kHammerSeconds, [this, castleIndex, at] {
        Reset();
        building_ = false;
        if (smoke) {
            // The puff rises from the castle's plot, over the foot of the new castle.
            const bool plotted = castleIndex < static_cast<int>(plots.size()) && plots[castleIndex];
            const vd::Vec3 ground = plotted ? plots[castleIndex]->transform().localPosition() : at;
            smoke->transform().parent()->SetLocalPosition({ground.x, ground.y + 30, 0});
            vd::ParticleSystem::PlayOn(&smoke->gameObject());
        }
        if (castleIndex < static_cast<int>(castles.size()) && castles[castleIndex])
            vd::Tweens::DOPunchScale(castles[castleIndex]->transform(), {0.15f, 0.15f, 0}, 0.5f, 6);
        SoundController::PlayOnceStatic(SoundType::BuildItemDone);
        if (!Data::Get(keys::IsBuildFirstKingdomItem)) Data::Set(keys::IsBuildFirstKingdomItem, true);
    })->SetTarget(this);
}

void WorldPopup::AfterInstantiate() {
    // The world screen follows every castle built and every change of world.
    Listen(EventController::CastleBuilded, [this](int castleIndex) { Build(castleIndex); });
    Listen(EventController::CastleReseted, [this] { Reset(); });
    Reset();
}

void WorldPopup::Reset() {
    // Cleared first, so if no World matches the saved type, Build does nothing instead of
    // animating a hidden one.
    worldCurrent = nullptr;
    const WorldType current = Data::Get(keys::WorldCurrent);
    for (World* w : worlds) {
        if (!w) continue;
        const bool shown = w->WorldType() == current;
        w->gameObject().SetActive(shown);
        if (shown) {
            worldCurrent = w;
            w->Reset();
        }
    }
    if (hint) {
        // Stays true until one castle has a stage, so the hint also shows when no current world is
        // found.
        bool nothing = true;
        if (const WorldResources* world =
                ResourcesController::Universe ? ResourcesController::Universe->WorldCurrent() : nullptr)
            for (const CastleResources& c : world->Castles) nothing = nothing && !c.CastleCurrent();
        hint->SetActive(nothing);
    }
}

void WorldPopup::Build(int castleIndex) {
    if (worldCurrent) worldCurrent->Build(castleIndex);
    // The first castle stands: the hint that asked for it would cover it.
    if (hint) hint->SetActive(false);
}

void WorldPopup::BeforeShow() {
    Reset();
    if (SoundController* s = SoundController::Instance()) s->PlayBackground(SoundType::BackgroundCastle);
}

void WorldPopup::OnClickBuildButton() {
    if (controller) controller->Show<CastlePopup>({}, ShowAction::DoNothing);
}

void WorldPopup::OnClickWorldPopup() {
    if (controller) controller->Show<WorldCollectPopup>({}, ShowAction::DoNothing);
}

void WorldPopup::Close() {
    Popup::Close();
    // The music depends on what lies beneath: the in-game track if the game screen is up, the home
    // track otherwise.
    if (SoundController* s = SoundController::Instance())
        s->PlayBackground(GameScreen::Up() ? SoundType::BackgroundInGame : SoundType::BackgroundHome);
}
