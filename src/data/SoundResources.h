// Binds every SoundType to an audio clip (a file under assets/sounds, or empty
// for a silent sound). Loaded from assets/catalogues/sounds.json.
#pragma once

#include <string>
#include <vector>

#include "data/SoundType.h"

class CatalogueReader;

struct SoundData {
    ::SoundType SoundType = ::SoundType::BackgroundInGame;
    std::string Clip;  // path of the clip inside assets/; empty makes the sound silent
};

class SoundResources {
public:
    std::vector<SoundData> SoundDatas;  // in any order

    static SoundResources Load(const CatalogueReader& in);
    // The clip of the first entry for `type` (empty when there is none).
    std::string ClipOf(::SoundType type) const;
};
