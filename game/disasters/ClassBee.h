#pragma once
// One bee of the swarm. So far only what an egg asks of a bee that stings it: its aim.
// TODO(disasters): flight, stinging runs, water and fire come with the bee swarm.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/world/ClassDestroyObjects.h"

class ClassBee : public ClassDestroyObjects {
public:
    // The egg the bee flies at; none when it flies home.
    engine::Ref<engine::GameObject> curAim;
};
