// The object templates of the two ad managers, loaded by path at start-up:
// "Prefabs/MAXAdsManager" and "Prefabs/ToponAdsManager". Each is one object
// holding its adapter, configured from the ads settings when it is created.
#pragma once

namespace AdsPrefabs {

inline constexpr const char* kMaxPath = "Prefabs/MAXAdsManager";
inline constexpr const char* kToponPath = "Prefabs/ToponAdsManager";

// Registers both templates unless templates with those paths exist already.
void Register();

}  // namespace AdsPrefabs
