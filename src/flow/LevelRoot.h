// The game scene's parent of the installed level: it keeps the level index
// and the template chosen for it, installs a fresh instance of the template
// and clears it again.
#pragma once

#include <memory>

#include "content/LevelTemplate.h"
#include "platform/Component.h"

class LevelMap;

class LevelRoot : public vd::Component {
public:
    int LevelIndex() const { return levelIndex; }
    const std::shared_ptr<LevelTemplate>& LevelMapPrefab() const { return levelMapPrefab; }
    LevelMap* GetLevelMap() const { return levelMap; }

    virtual void Initialized(int level, std::shared_ptr<LevelTemplate> prefab);
    // Clears, then creates an instance of the template under the root at local zero.
    void Install();
    virtual void DarknessRise();
    virtual void LightReturn();
    virtual void Clear();

protected:
    void OnDestroy() override;

private:
    int levelIndex = 0;
    std::shared_ptr<LevelTemplate> levelMapPrefab;
    LevelMap* levelMap = nullptr;
    vd::GameObject* instance = nullptr;
};
