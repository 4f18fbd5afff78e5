/*
 * Reads the sound bindings in file order and finds a clip by linear search, so when two entries
 * share a SoundType the first one wins.
 */
#include "data/SoundResources.h"

#include "data/CatalogueReader.h"

SoundResources SoundResources::Load(const CatalogueReader& in) {
    SoundResources r;
    in.Each("SoundDatas", [&](const CatalogueReader& s, int) {
        SoundData d;
        d.SoundType = s.Enum("SoundType", SoundTypeNames());
        d.Clip = s.String("Clip", "");
        r.SoundDatas.push_back(std::move(d));
    });
    return r;
}

std::string SoundResources::ClipOf(::SoundType type) const {
    for (const SoundData& d : SoundDatas)
        if (d.SoundType == type) return d.Clip;
    return "";
}
