/*
 * Builds a throwaway prefab holding one particle system, instantiates it under the given parent,
 * moves it and starts it. The effect's name becomes the prefab's name and also chooses the sprite
 * through the table in EffectArt. Nothing here keeps the object, so the returned pointer is the
 * caller's handle for ending it.
 */
#include "actors/EffectSpawn.h"

#include <map>

#include "actors/Effects.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Prefab.h"

std::string EffectArt(const std::string& name) {
    static const std::map<std::string, std::string> art = {{"fire", "Fire"},
                                                           {"particle", "Web"},
                                                           {"fxDie", "Smoke"},
                                                           {"Fx", "Sparkle"},
                                                           {"Fx2", "Poison"},
                                                           {"FxWater", "Splash"},
                                                           {"particleSystems0", "Ice"},
                                                           {"particleSystems1", "Ice"},
                                                           {"effectIce", "Ice"},
                                                           {"effectFire", "Fire"},
                                                           {"effectElectric", "Electric"},
                                                           {"effectPoison", "Poison"},
                                                           {"effectThunder1", "Thunder"},
                                                           {"effectThunder2", "Thunder"},
                                                           {"effectTornado", "Tornado"},
                                                           {"shuriken", "Shuriken"},
                                                           {"bow", "Bow2"},
                                                           {"effectHitWall", "HitWall"},
                                                           {"WaterShot", "WaterShot"}};
    auto it = art.find(name);
    // Names outside the table are taken as art names themselves: "bow" gives Bow2, while "Smoke"
    // comes back as Smoke.
    return it == art.end() ? name : it->second;
}

vd::GameObject* SpawnEffect(const std::string& name, vd::Transform* parent, vd::Vec3 worldPosition) {
    vd::Prefab p;
    p.name = name;
    const std::string sprite = EffectArt(name);
    // The sprite is captured by value, so the prefab's set-up step does not depend on this
    // function's locals.
    p.With<vd::ParticleSystem>([sprite](vd::ParticleSystem& ps) { ps.sprite = sprite; });
    vd::GameObject* fx = vd::GameHost::Current().Instantiate(p, parent);
    // Set in world space after parenting, so the parent's own offset does not shift it, and before
    // playing, so the effect starts at the right place.
    fx->transform().SetPosition(worldPosition);
    PlayEffect(fx);
    return fx;
}
