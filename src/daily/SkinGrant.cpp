/*
 * Writes a skin gift into the player data; the event comes last, so its listeners read the
 * finished state.
 */
#include "daily/SkinGrant.h"

#include "data/Data.h"
#include "data/EventController.h"
#include "data/SkinResources.h"

void SkinGrant::Give(const SkinData& skin, bool wear, bool announce) {
    if (wear) Wear(skin);
    skin.SetIsUnlocked(true);
    if (announce) EventController::SkinPopupReseted.Raise();
}

void SkinGrant::Wear(const SkinData& skin) {
    Data::Set(keys::CurrentSkinHeroId, skin.Id);
    Data::Set(keys::CurrentSkinHero, skin.SkinName);
}
