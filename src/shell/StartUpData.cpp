/*
 * Opens the preference store and then the catalogues, stopping at the first failure; the registry
 * object is created by a separate call.
 */
#include "shell/StartUpData.h"

#include "daily/LuckySpinResources.h"
#include "data/ResourcesController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

vd::Status StartUpData::Open() {
    if (vd::Status opened = vd::PreferenceStore::OpenInDataDir(); !opened) return opened;
    vd::Status loaded = ResourcesController::LoadCatalogues();
    // Read only if the main catalogues loaded, so the error passed on is the first one met.
    if (loaded) loaded = LuckySpinResources::LoadCatalogue();
    if (!loaded) {
        vd::Log::Warn("Bad catalogue: " + loaded.error());
        return vd::Fail("bad catalogue: " + loaded.error());
    }
    return vd::Ok();
}

ResourcesController* StartUpData::CreateRegistry() {
    vd::GameObject* object = vd::GameObject::Create("ResourcesController");
    return object->AddComponent<ResourcesController>();
}
