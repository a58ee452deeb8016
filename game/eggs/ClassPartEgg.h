#pragma once
// The parts an egg's costume dresses: body, eyes, mouth, glasses and hat, each a child of the
// egg with a strip of pictures whose frames are the variants. The stored costume picks a block
// of five frames and the egg's costume number (1..5) the frame within it, so the eggs of a
// level differ within one costume. Each part maps the frame into the pictures its strip holds.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/menus/ClassBaseAnimation.h"
#include "game/progress/StoreKeys.h"

class ClassPartEgg : public ClassBaseAnimation, public ClassIconSliderWardrobeKeys {
public:
    static constexpr int kVariants = 5;
    static inline std::vector<engine::Ref<ClassPartEgg>> ArrPartEgg;

    // The first frame number before a costume's block (any unknown name: the fashion block).
    static int CostumeOffset(const std::string& costume);
    // The costume eggs wear now: the menu's own, else the stored choice.
    static std::string WornCostume();

    void start() override;
    void onDestroy() override;
    virtual void gotoAndStopNumFrame(int numFrame);
    void setNeedFrame();

    std::string nameAnim;
    int lastFrame = 0; // the frame number last asked for, before mapping

protected:
    // The strip frame a part shows for frame number n (1..40).
    virtual int mapFrame(int n) const { return n; }

private:
    engine::Routine waitAndSet();
};

class ClassTeloEgg : public ClassPartEgg {
public:
    void start() override;
};

class ClassEggGlaza : public ClassPartEgg {
public:
    void start() override;
    // Only the fashion, Christmas and winter blocks have eyes of their own.
    static int MapFrame(int n);

protected:
    int mapFrame(int n) const override { return MapFrame(n); }
};

class ClassEggRot : public ClassPartEgg {
public:
    void start() override;
    static int MapFrame(int n) { return ClassEggGlaza::MapFrame(n); }

protected:
    int mapFrame(int n) const override { return MapFrame(n); }
};

class ClassEggOchki : public ClassPartEgg {
public:
    void start() override;
    // 1-5 fashion glasses, 11-15 the pirates' patches, 6-10 none.
    static int MapFrame(int n);

protected:
    int mapFrame(int n) const override { return MapFrame(n); }
};

class ClassEggShapka : public ClassPartEgg {
public:
    void start() override;
    // The default costume wears no hat.
    void gotoAndStopNumFrame(int numFrame) override;
};
