// The monster library: every monster with the campaign level from which the
// player meets it, and how the library screen and the info popup show it.
// Loaded from assets/catalogues/library.json.
#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"

class CatalogueReader;

struct LibrarySkeletonData {
    std::string Idle;      // animation played on the library screen
    std::string SkinName;  // skin shown
};

struct LibraryData {
    std::string Image;         // a static picture; empty: shown by its animation
    std::string SkeDataAsset;  // the monster's animation set
    std::string Name;          // display name; part of the description's localisation term
    int LevelUnlock = 0;
    std::string Sprite;       // small avatar in the list
    std::string Description;  // not shown (the text comes from localisation)
    LibrarySkeletonData LibraryAnimation;
    bool IsFlipX = false;
    vd::Vec3 Scale{1.5f, 1.5f, 1.5f};
    vd::Vec3 Offset{-175.f, 200.f, 0.f};
    vd::Vec3 Rotation{0.f, 0.f, 0.f};
    bool IsFlipX2 = false;
    vd::Vec3 Scale2{1.5f, 1.5f, 1.5f};
    vd::Vec3 Offset2{0.f, 0.f, 0.f};

    const std::string& AnimationData() const { return SkeDataAsset; }
    // The player has reached the monster's level.
    bool IsUnlocked() const;
};

class LibraryResources {
public:
    std::vector<LibraryData> LibraryDatas;

    static LibraryResources Load(const CatalogueReader& in);
    // Sorts the monsters by LevelUnlock, lowest first (equal levels keep their file order).
    void Reset();
};
