#include "content/DataBridge.h"

#include "data/Data.h"
#include "data/DataRestore.h"
#include "level/LevelData.h"
#include "platform/Addressables.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {
// Shuffles so that every element leaves its place (one cycle through the list).
void Shuffle(std::vector<int>& list) {
    const int n = static_cast<int>(list.size());
    // The upper bound of Range is excluded, so i is never swapped with itself; a list of two comes
    // out reversed, and an empty or single list skips the loop.
    for (int i = n - 1; i >= 1; --i) std::swap(list[vd::Random::Range(0, i)], list[i]);
}
}  // namespace

void DataBridge::Awake() {
    restoredLink_ = DataRestore::Restored().Connect([this] {
        if (IsInstance()) LoadRestoredLevel();
    });
    vd::Addressables::AddFolder("levels");
}

void DataBridge::Start() { vd::GameHost::Current().DontDestroyOnLoad(&gameObject()); }

void DataBridge::LoadRestoredLevel() {
    const int level = Data::Get(keys::CurrentLevel);
    GetLevel(level, [this, level](std::shared_ptr<LevelTemplate> loaded, int real, int) {
        if (!loaded) return;
        loaded->SetLevelLoaded(real, level + 1);
        NextLevelLoaded = loaded;
        PreviousLevelLoaded = loaded;
    });
}

std::string DataBridge::Address(int realIndex) { return "Level" + std::to_string(realIndex + 1); }

void DataBridge::GetLevel(int levelIndex, Loaded done) {
    const int max = LevelData::MaxLevelCanReach();
    if (levelIndex > max - 1) levelIndex = vd::Random::Range(50, max);
    const std::string address = Address(levelIndex);
    if (auto it = loaded_.find(address); it != loaded_.end()) {
        // Loaded templates are kept: the same address gives the same level, on a later frame. Each
        // request gets its own copy, since the caller stamps it with the level it is played for: past
        // the authored range the level being played and the one fetched ahead may share an address.
        auto level = std::make_shared<LevelTemplate>(*it->second);
        vd::Addressables::LoadTextAsync(address, [done, level, levelIndex](const vd::Result<std::string>&) {
            done(level, levelIndex, levelIndex);
        });
        return;
    }
    vd::Addressables::LoadTextAsync(address, [this, address, levelIndex, done](const vd::Result<std::string>& text) {
        std::shared_ptr<LevelTemplate> level;
        if (!text) {
            vd::Log::Warn("Level template " + address + " could not be loaded: " + text.error());
        } else {
            auto parsed = LevelTemplate::Parse(*text, address);
            if (!parsed) {
                vd::Log::Warn("Level template " + address + " is not valid: " + parsed.error());
            } else {
                loaded_[address] = *parsed;
                level = std::make_shared<LevelTemplate>(**parsed);
            }
        }
        done(level, levelIndex, levelIndex);
    });
}

void DataBridge::FetchAhead(int f) {
    GetLevel(f + 1, [this, f](std::shared_ptr<LevelTemplate> next, int real, int) {
        // On failure the slot keeps its former template, whose index does not match the next
        // level, so SelectTemplate then loads for itself.
        if (!next) return;
        next->SetLevelLoaded(real, f + 1);
        NextLevelLoaded = next;
    });
}

void DataBridge::SelectTemplate(int f, bool isReplay, std::function<void(std::shared_ptr<LevelTemplate>)> done) {
    auto& slot = isReplay ? PreviousLevelLoaded : NextLevelLoaded;
    if (slot && slot->CurrentFakeLevelIndex == f) {
        // slot is a reference to a member that FetchAhead may replace, so the chosen template is
        // held by its own pointer. On this path done runs before SelectTemplate returns; on the
        // others it runs from a load callback.
        auto chosen = slot;
        FetchAhead(f);
        done(chosen);
        return;
    }
    NextLevelLoaded = nullptr;
    GetLevel(f, [this, f, done](std::shared_ptr<LevelTemplate> level, int real, int) {
        if (level) {
            level->SetLevelLoaded(real, f);
            FetchAhead(f);
            done(level);
            return;
        }
        MakeCacheLevel();
        NextLevelLoaded = nullptr;
        // The second and last try. An index beyond the templates is drawn afresh here, so it may
        // reach another address. If this fails too, done receives null.
        GetLevel(f, [this, f, done](std::shared_ptr<LevelTemplate> retry, int real2, int) {
            if (retry) retry->SetLevelLoaded(real2, f);
            FetchAhead(f);
            done(retry);
        });
    });
}

void DataBridge::MakeCacheLevel() {
    const int max = LevelData::MaxLevelCanReach();
    const std::vector<int> skips = LevelData::LevelSkips();
    std::vector<int> list;
    for (int i = 0; i < max; ++i)
        if (std::find(skips.begin(), skips.end(), i) == skips.end()) list.push_back(i);
    Shuffle(list);
    _cacheLevels.assign(std::max(0, LevelData::MaxLevelWithOutTutorial()), 0);
    // Stops at the shorter of the two lists; entries without a shuffled index stay 0 and are not
    // stored.
    for (size_t k = 0; k < list.size() && k < _cacheLevels.size(); ++k) {
        Data::Set(keys::CacheLevelIndex(static_cast<int>(k)), list[k]);
        _cacheLevels[k] = list[k];
    }
}
