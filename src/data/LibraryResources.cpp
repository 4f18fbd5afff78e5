#include "data/LibraryResources.h"

#include <algorithm>

#include "data/CatalogueReader.h"
#include "data/Data.h"

bool LibraryData::IsUnlocked() const { return Data::Get(keys::CurrentLevel) >= LevelUnlock; }

LibraryResources LibraryResources::Load(const CatalogueReader& in) {
    LibraryResources r;
    in.Each("LibraryDatas", [&](const CatalogueReader& m, int) {
        LibraryData d;
        d.Image = m.String("Image", "");
        d.SkeDataAsset = m.String("SkeDataAsset", "");
        d.Name = m.String("Name");
        if (d.Name.empty()) m.Fail("Name", "must not be empty");
        d.LevelUnlock = m.Int("LevelUnlock");
        if (d.LevelUnlock < 0 || d.LevelUnlock > Data::kMaxLevelNumber)
            m.Fail("LevelUnlock", "must be from 0 to " + std::to_string(Data::kMaxLevelNumber));
        d.Sprite = m.String("Sprite", "");
        d.Description = m.String("Description", "");
        if (d.Image.empty()) {
            if (d.SkeDataAsset.empty()) m.Fail("SkeDataAsset", "needed when there is no Image");
            const CatalogueReader anim = m.Object("LibraryAnimation");
            d.LibraryAnimation.Idle = anim.String("Idle");
            d.LibraryAnimation.SkinName = anim.String("SkinName", "");
        } else if (m.Has("LibraryAnimation")) {
            const CatalogueReader anim = m.Object("LibraryAnimation");
            d.LibraryAnimation.Idle = anim.String("Idle", "");
            d.LibraryAnimation.SkinName = anim.String("SkinName", "");
        }
        d.IsFlipX = m.Bool("IsFlipX", false);
        d.Scale = m.Vec3("Scale", d.Scale);
        d.Offset = m.Vec3("Offset", d.Offset);
        d.Rotation = m.Vec3("Rotation", d.Rotation);
        d.IsFlipX2 = m.Bool("IsFlipX2", false);
        d.Scale2 = m.Vec3("Scale2", d.Scale2);
        d.Offset2 = m.Vec3("Offset2", d.Offset2);
        r.LibraryDatas.push_back(std::move(d));
    });
    return r;
}

void LibraryResources::Reset() {
    std::stable_sort(LibraryDatas.begin(), LibraryDatas.end(),
                     [](const LibraryData& a, const LibraryData& b) { return a.LevelUnlock < b.LevelUnlock; });
}
