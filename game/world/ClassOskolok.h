#pragma once
// One fragment of a broken object: it turns, lives a while, fades and then takes its whole set
// (the placed fragment template) with it. Glass shards and eggshell pieces push themselves
// apart; butter pieces are pushed by their set.
#include "engine/core/Routine.h"
#include "game/world/ClassDynamicObjects.h"

class ClassOskolok : public ClassDynamicObjects {
public:
    void start() override;
    void update() override;
    virtual void addImpuls(float maxZnach, float minZnach, float angular);

    // Turning direction of the next fragment; flips with each one so they turn alternately.
    static int GeneralCoursRotate;
    // Direction of the next self-pushing fragment: 0 left, 1 up, 2 right.
    static int U;

    int timeLive = 70;
    float fadeOut = 0.03f;
    int coursRotate = 1;
    float speedRotate = 0;
    bool isConnected = true;

private:
    engine::Routine fade();
};

class ClassOskolokMaslo : public ClassOskolok {};

class ClassOskolokStekl : public ClassOskolok {
public:
    void start() override;
};

class ClassEggOsk : public ClassOskolok {
public:
    void start() override;
};
