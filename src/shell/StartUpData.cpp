#include "shell/StartUpData.h"

#include "daily/LuckySpinResources.h"
#include "data/CatalogueReader.h"
#include "data/ResourcesController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

std::optional<std::string> StartUpData::Open() {
    if (auto refused = vd::PreferenceStore::OpenInDataDir()) return refused;
    try {
        ResourcesController::LoadCatalogues();
        LuckySpinResources::LoadCatalogue();
    } catch (const CatalogueError& e) {
        vd::Log::Warn(std::string("Bad catalogue: ") + e.what());
        return std::string("bad catalogue: ") + e.what();
    }
    return std::nullopt;
}

ResourcesController* StartUpData::CreateRegistry() {
    vd::GameObject* object = vd::GameObject::Create("ResourcesController");
    return object->AddComponent<ResourcesController>();
}
