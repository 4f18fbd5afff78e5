/*
 * Puts one template per ad manager into the prefab library. Each path is tested by itself, so a
 * template already present is kept while the other is still added.
 */
#include "ads/AdsPrefabs.h"

#include "ads/MAXAdsManager.h"
#include "ads/ToponAdsManager.h"
#include "platform/Prefab.h"

namespace AdsPrefabs {

void Register() {
    if (!vd::PrefabLibrary::Load(kMaxPath)) {
        vd::Prefab max;
        max.name = "MAXAdsManager";
        max.With<MAXAdsManager>();
        vd::PrefabLibrary::Register(kMaxPath, std::move(max));
    }
    if (!vd::PrefabLibrary::Load(kToponPath)) {
        vd::Prefab topon;
        topon.name = "ToponAdsManager";
        topon.With<ToponAdsManager>();
        vd::PrefabLibrary::Register(kToponPath, std::move(topon));
    }
}

}  // namespace AdsPrefabs
