/*
 * Builds one card per world when the screen is created, then refreshes the cards on each showing,
 * because the player's level and the current world may have changed in between. Visiting stores
 * the chosen world, closes the screen and hands over to Kingdom.
 */
#include "meta/WorldCollectPopup.h"

#include <string>

#include "data/Data.h"
#include "data/ResourcesController.h"
#include "meta/Kingdom.h"
#include "platform/GameObject.h"
#include "platform/LocalizationLabel.h"

void WorldCollect::Init(const WorldResources* world, WorldCollectPopup* popup) {
    worldResources = world;
    worldCollectPopup = popup;
}

void WorldCollect::HideAll() {
    for (vd::GameObject* o : {visitButton, lockButton, noti, currentMark})
        if (o) o->SetActive(false);
    if (level) level->gameObject().SetActive(false);
}

void WorldCollect::Reset() {
    // Everything is hidden first, so each branch below only turns on what it needs and nothing
    // lingers from the previous state.
    HideAll();
    if (!worldResources) return;
    if (background) background->sprite = worldResources->background;
    // Both values count from 0: with LevelUnlock 9, a CurrentLevel of 8 leaves the card locked and
    // labelled 10, and 9 opens it.
    if (Data::Get(keys::CurrentLevel) >= worldResources->LevelUnlock) {
        if (visitButton) visitButton->SetActive(true);
        if (noti && ResourcesController::Universe)
            noti->SetActive(ResourcesController::Universe->IsNoti(*worldResources));
        if (currentMark) currentMark->SetActive(worldResources->WorldType == Data::Get(keys::WorldCurrent));
    } else {
        if (lockButton) lockButton->SetActive(true);
        if (level) {
            level->gameObject().SetActive(true);
            // Levels are shown counted from 1, as on the level screen.
            if (auto* term = level->gameObject().GetComponent<vd::LocalizationLabel>())
                term->SetParameter("VALUE", std::to_string(worldResources->LevelUnlock + 1));
            else level->text = "Level " + std::to_string(worldResources->LevelUnlock + 1);
        }
    }
}

void WorldCollect::OnClickVisitButton() {
    if (!worldResources || !worldResources->IsUnlocked()) return;
    Data::Set(keys::WorldCurrent, worldResources->WorldType);
    if (worldCollectPopup) worldCollectPopup->Close();
    Kingdom::Visit(*worldResources);
}

void WorldCollectPopup::AfterInstantiate() {
    worldCollects.clear();
    if (!ResourcesController::Universe || !content || !worldCollect) return;
    int i = 0;
    for (const WorldResources& w : ResourcesController::Universe->Worlds) {
        // The index advances even when the builder returns null, so later cards keep their world's
        // own position.
        WorldCollect* row = worldCollect(*content, i++);
        if (!row) continue;
        // The card keeps a pointer into Worlds, so that list must stay in place while the cards
        // live.
        row->Init(&w, this);
        worldCollects.push_back(row);
    }
}

void WorldCollectPopup::BeforeShow() {
    for (WorldCollect* row : worldCollects) row->Reset();
}
