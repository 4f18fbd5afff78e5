// The world-choice screen: one card per world of the universe. An open world
// has its visit button (with a badge when something there is affordable); a
// locked one shows the level at which it opens, numbered as the level screen
// numbers levels.
#pragma once

#include <vector>

#include "data/UniverseResources.h"
#include "platform/Graphics.h"
#include "platform/Text.h"
#include "ui/Popup.h"

class WorldCollectPopup;

class WorldCollect : public vd::Component {
public:
    vd::GameObject* visitButton = nullptr;
    vd::GameObject* lockButton = nullptr;
    vd::Text* level = nullptr;
    vd::Image* background = nullptr;
    vd::GameObject* noti = nullptr;
    vd::GameObject* currentMark = nullptr;  // "you are here" on the world on display
    const WorldResources* worldResources = nullptr;
    WorldCollectPopup* worldCollectPopup = nullptr;

    void Init(const WorldResources* world, WorldCollectPopup* popup);
    void Reset();
    void HideAll();
    void OnClickVisitButton();
};

class WorldCollectPopup : public Popup {
public:
    vd::Transform* content = nullptr;
    std::vector<WorldCollect*> worldCollects;
    // Builds one row under `content` (set by the screen's builder).
    std::function<WorldCollect*(vd::Transform& content, int index)> worldCollect;

    void AfterInstantiate() override;
    void BeforeShow() override;
};
