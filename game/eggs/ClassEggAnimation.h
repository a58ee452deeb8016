#pragma once
// An egg's moods and animations. So far only what the level controller calls: the shared
// animation state reset at each level start and the laugh; moods and sounds come with the
// eggs' own work.
#include <string>

#include "game/world/ClassDestroyObjects.h"

class ClassEggAnimation : public ClassDestroyObjects {
public:
    static int NumID_ForWardRobe;
    static void ClearStaticVar();

    // Plays an animation state of the egg's animator, if it has one.
    virtual void playAnim(const std::string& name);

    bool isStartDie = false; // dying: most reactions stop
    std::string lastAnim;    // the state last asked for
};
