// The home screen ("HomeScene"): the castle backdrop, the counters of coins
// (with the shop's entry) and medals, the settings button, the game's name and
// the player's level, the hero and the princess in the skins the player wears,
// the big start button, and the feature buttons around them, each with its
// badge. HomeController runs it.
#pragma once

#include <functional>
#include <string>

#include "shell/NotiType.h"

namespace vd {
class GameHost;
class GameObject;
class Transform;
}  // namespace vd

class HomeScene {
public:
    static constexpr const char* kName = "HomeScene";
    // Creates the scene's objects in the active scene of the current host.
    static void Build();
    static void Register(vd::GameHost& host, int buildIndex = 2);
    // A round feature button with its icon (an emoji), its caption and, unless `badge` is
    // null, the badge of that kind at its corner.
    static vd::GameObject* FeatureButton(vd::Transform& parent, const std::string& name, float x, float y,
                                         const std::string& icon, const std::string& captionTerm,
                                         std::function<void()> onClick, const NotiType* badge, float size = 92);
};
