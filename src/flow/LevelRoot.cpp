/*
 * Keeps one level instance in the scene at a time. Initialized only records the index and
 * template; Install builds the instance and passes the template's real and fake indices to its
 * LevelMap. The darkness and light calls go on to that map and do nothing while no level is
 * installed.
 */
#include "flow/LevelRoot.h"

#include "level/LevelMap.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"

void LevelRoot::Initialized(int level, std::shared_ptr<LevelTemplate> prefab) {
    levelIndex = level;
    levelMapPrefab = std::move(prefab);
}

void LevelRoot::Install() {
    // Runs before the template check, so without a template the old level still goes and the root
    // stays empty.
    Clear();
    if (!levelMapPrefab) return;
    instance = vd::GameHost::Current().Instantiate(levelMapPrefab->prefab, &transform());
    instance->transform().SetLocalPosition({0, 0, 0});
    levelMap = instance->GetComponent<LevelMap>();
    if (levelMap)
        levelMap->SetLevelLoaded(levelMapPrefab->CurrentRealLevelIndex, levelMapPrefab->CurrentFakeLevelIndex);
}

void LevelRoot::DarknessRise() {
    if (levelMap) levelMap->DarknessRise();
}

void LevelRoot::LightReturn() {
    if (levelMap) levelMap->LightReturn();
}

void LevelRoot::Clear() {
    if (instance) {
        // Taken out of the tree at once, so that look-ups of the next level never find it.
        instance->SetActive(false);
        instance->transform().SetParent(nullptr, false);
        vd::GameObject::Destroy(instance);
    }
    instance = nullptr;
    levelMap = nullptr;
}

// Only forgets the pointers; unlike Clear, it neither detaches nor destroys the instance.
void LevelRoot::OnDestroy() {
    instance = nullptr;
    levelMap = nullptr;
}
