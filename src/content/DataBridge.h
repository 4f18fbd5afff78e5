// Maps the player's level index to a level template and loads it by address
// ("Level{0}" with the template index + 1). Beyond the authored templates each
// level is served by a random template from index 50 up. It keeps the
// template being played (a replay repeats exactly it) and the one fetched
// ahead for the following level. A template that cannot be loaded or does not
// validate is logged with its address and the reason, and counts as missing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelTemplate.h"
#include "platform/Component.h"
#include "platform/Signal.h"
#include "platform/Singleton.h"

class DataBridge : public vd::Component, public vd::Singleton<DataBridge> {
public:
    std::shared_ptr<LevelTemplate> PreviousLevelLoaded;
    std::shared_ptr<LevelTemplate> NextLevelLoaded;

    using Loaded = std::function<void(std::shared_ptr<LevelTemplate> level, int realIndex, int realIndex2)>;
    // Loads the template for `levelIndex` on a later frame: a copy of its own for each request.
    void GetLevel(int levelIndex, Loaded done);
    // Chooses the template for fake index `f` (replay slot, fetched-ahead slot, one retry) and fetches the next.
    void SelectTemplate(int f, bool isReplay, std::function<void(std::shared_ptr<LevelTemplate>)> done);
    void MakeCacheLevel();
    const std::vector<int>& CacheLevels() const { return _cacheLevels; }
    // The address of a template index ("Level1" for 0).
    static std::string Address(int realIndex);

protected:
    void Awake() override;
    void Start() override;

private:
    void FetchAhead(int f);
    // After a restored backup, the level to play is the restored one.
    void LoadRestoredLevel();
    vd::Connection restoredLink_;
    std::vector<int> _cacheLevels;
    std::map<std::string, std::shared_ptr<LevelTemplate>> loaded_;
};
