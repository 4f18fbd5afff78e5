#include "actors/EffectSpawn.h"

#include "actors/Effects.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Prefab.h"

vd::GameObject* SpawnEffect(const std::string& name, vd::Transform* parent, vd::Vec3 worldPosition) {
    vd::Prefab p;
    p.name = name;
    p.With<vd::ParticleSystem>([name](vd::ParticleSystem& ps) { ps.sprite = name; });
    vd::GameObject* fx = vd::GameHost::Current().Instantiate(p, parent);
    fx->transform().SetPosition(worldPosition);
    PlayEffect(fx);
    return fx;
}
