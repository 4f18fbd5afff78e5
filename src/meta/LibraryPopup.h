// The monster library: every monster of the campaign with the level from which
// the player meets it, lowest first. A monster the player has reached can be
// selected and is shown large, animated, with its name and description; a
// locked one opens a small window that tells at which level it unlocks.
// Levels are numbered as on the level screen (from 1).
#pragma once

#include <functional>
#include <vector>

#include "data/LibraryResources.h"
#include "platform/ActorLook.h"
#include "platform/Graphics.h"
#include "platform/LocalizationLabel.h"
#include "platform/Text.h"
#include "ui/Popup.h"

class LibraryPopup;

// The level a monster unlocks at, as the level screen numbers levels.
std::string LibraryLevelText(const LibraryData& monster);
// `text` broken into lines of at most `width` characters at spaces (a longer word keeps its own line).
std::string WrapWords(const std::string& text, size_t width);

// One entry of the list.
class LibraryItem : public vd::Component {
public:
    vd::Image* avatar = nullptr;
    vd::GameObject* active = nullptr;  // selection highlight
    vd::GameObject* locked = nullptr;  // lock cover
    vd::Text* text = nullptr;
    const LibraryData* libraryData = nullptr;
    LibraryPopup* libraryPopup = nullptr;
    int index = 0;

    void Init(const LibraryData* data, int index, LibraryPopup* popup);
    void Reset();
    void SetNormal();
    void SetActive();
    void SetLocked();
    // Pressing the entry: selects it when unlocked, else opens the info window.
    void OnClick();
    void OnClickUnlock();
    void OnClickLocked();
};

// Shows one monster on a figure: its picture, or its animated figure posed as the catalogue says.
void ShowMonster(const LibraryData& monster, vd::ActorLook* figure, vd::Image* image, vd::Vec3 offset, vd::Vec3 scale,
                 vd::Vec3 rotation, bool flipX);

// Where entry `index` sits in the grid: its page and its place on that page.
struct LibraryGridSpot {
    static constexpr int kColumns = 6, kRows = 4;
    int page = 0;
    vd::Vec2 at{};
    static LibraryGridSpot Of(int index);
};

class SlideShow;

class LibraryPopup : public Popup {
public:
    // One page's width: wider than the window, so the pages beside it lie off screen.
    static constexpr float kPageWidth = 720;
    vd::Transform* content = nullptr;
    vd::RectTransform* contentRect = nullptr;  // sized to the pages once the grid is built
    SlideShow* pages = nullptr;
    std::function<LibraryItem*(vd::Transform& content, int index)> libraryItem;
    std::function<void(vd::Transform& content)> libraryItemComingSoon;
    vd::ActorLook* skeletonGraphic = nullptr;
    vd::Text* name = nullptr;
    vd::Text* description = nullptr;  // the localised description, wrapped to its box
    size_t descriptionWidth = 20;     // characters a line
    vd::Image* image = nullptr;
    std::vector<LibraryItem*> libraryItems;
    const LibraryData* libraryDataCurrent = nullptr;

    void AfterInstantiate() override;
    void BeforeShow() override;
    void Reset(int indexActive);

protected:
    // Shows only the pages inside the grid's window (the others would be drawn beside it).
    void Update() override;
};

// The card of a monster not yet met: its look and the level it first appears at
// (the popup's data, a const LibraryData*).
class LibraryItemInfoPopup : public Popup {
public:
    vd::ActorLook* skeletonGraphic = nullptr;
    vd::Text* name = nullptr;
    vd::Image* image = nullptr;
    vd::LocalizationLabel* levelUnlock = nullptr;

    void BeforeShow() override;
};
