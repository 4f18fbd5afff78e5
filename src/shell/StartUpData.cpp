#include "shell/StartUpData.h"

#include "daily/LuckySpinResources.h"
#include "data/ResourcesController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

std::optional<std::string> StartUpData::Open() {
    if (auto refused = vd::PreferenceStore::OpenInDataDir()) return refused;
    vd::Status loaded = ResourcesController::LoadCatalogues();
    if (loaded) loaded = LuckySpinResources::LoadCatalogue();
    if (!loaded) {
        vd::Log::Warn("Bad catalogue: " + loaded.error());
        return "bad catalogue: " + loaded.error();
    }
    return std::nullopt;
}

ResourcesController* StartUpData::CreateRegistry() {
    vd::GameObject* object = vd::GameObject::Create("ResourcesController");
    return object->AddComponent<ResourcesController>();
}
