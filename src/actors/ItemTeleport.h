// One end of a teleport pair. The hero that uses it fades out, reappears at
// the partner teleport in another room, and both ends fade away; the hero
// then belongs to the partner's room and searches there. Partners are linked
// in the level file by a shared pair name.
#pragma once

#include <string>

#include "actors/Item.h"
#include "platform/Graphics.h"
#include "platform/Ref.h"

class ItemTeleport : public Item {
public:
    vd::Ref<ItemTeleport> itemTeleport;  // the partner; null once it is freed
    vd::CanvasGroup* canvasGroup = nullptr;
    std::string pair;  // the level file's pair name; links the partners when they start

    void Collect(IUnit* affectTarget) override;

protected:
    void Awake() override;
    void Start() override;
};
