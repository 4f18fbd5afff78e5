/*
 * Shows the hero or princess on a canvas in the player's current skin. The skin is put on each
 * time the figure is enabled and again when the matching skin event fires.
 */
#include "shell/UiFigure.h"

#include "data/Data.h"
#include "data/EventController.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"

void CurrentSkinFigure::Awake() {
    if (!skeleton) skeleton = gameObject().GetComponent<vd::SkeletonAnimation>();
    // The event is chosen once, here, so `princess` must be set before the object first wakes;
    // UiFigure keeps it inactive until then.
    Listen(princess ? EventController::CurrentSkinPrincessChanged : EventController::CurrentSkinHeroChanged,
           [this] { Refresh(); });
}

void CurrentSkinFigure::Refresh() {
    if (!skeleton) return;
    const std::string skin = princess ? Data::Get(keys::CurrentSkinPrincess) : Data::Get(keys::CurrentSkinHero);
    // With no skin stored, the figure keeps the one it has.
    if (!skin.empty()) skeleton->skeleton.SetSkin(skin);
}

CurrentSkinFigure* UiFigure(vd::Transform& parent, const std::string& who, vd::Vec2 at, vd::Vec2 size) {
    vd::GameObject* o = vd::GameObject::Create(who, &parent);
    o->SetActive(false);
    o->transform().SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<vd::RectTransform>()->sizeDelta = size;
    auto* s = o->AddComponent<vd::SkeletonGraphic>();
    s->kind = who;
    // The idle animation's name is case-sensitive and differs between the two skeletons.
    s->startingAnimation = who == "Hero" ? "Idle" : "idle";
    auto* figure = o->AddComponent<CurrentSkinFigure>();
    figure->skeleton = s;
    figure->princess = who == "Princess";
    o->SetActive(true);
    return figure;
}
