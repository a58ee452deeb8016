/*
 * Turns the worn costume and the egg's number into the picture each part shows. A part names its
 * strip, registers itself in ArrPartEgg and waits one fixed step; then setNeedFrame adds the
 * number to the costume's block offset. gotoAndStopNumFrame passes the sum through the part's own
 * mapFrame, because not every strip holds all forty frames.
 */
#include "game/eggs/ClassPartEgg.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/eggs/ClassEggAnimation.h"
#include "game/menus/ClassCanvasMainMenu.h"

TD_COMPONENT(ClassPartEgg, ClassBaseAnimation) {}
TD_COMPONENT(ClassTeloEgg, ClassPartEgg) {}
TD_COMPONENT(ClassEggGlaza, ClassPartEgg) {}
TD_COMPONENT(ClassEggRot, ClassPartEgg) {}
TD_COMPONENT(ClassEggOchki, ClassPartEgg) {}
TD_COMPONENT(ClassEggShapka, ClassPartEgg) {}

namespace {
// The frame blocks in their order on every strip.
constexpr std::array<std::pair<const char*, int>, 8> kOffsets = {{
    {ClassIconSliderWardrobeKeys::FASHION, 0},
    {ClassIconSliderWardrobeKeys::KING, 5},
    {ClassIconSliderWardrobeKeys::NINJAS, 10},
    {ClassIconSliderWardrobeKeys::PIRATES, 15},
    {ClassIconSliderWardrobeKeys::VIKINGS, 20},
    {ClassIconSliderWardrobeKeys::DEFAULT, 25},
    {ClassIconSliderWardrobeKeys::CHRISMAS, 30},
    {ClassIconSliderWardrobeKeys::WINTER, 35},
}};
constexpr int kBlock = ClassPartEgg::kVariants;

// Frame n's place in its block, 1..5.
int inBlock(int n) {
    // Frame 8 gives 3 and frame 10 gives 5; without the shift by one, the last of a block would
    // give 0.
    return (n - 1) % kBlock + 1;
}

// The search begins at the parent, and the nearest ancestor with an egg wins.
ClassEggAnimation* eggOf(engine::GameObject* o) {
    for (engine::GameObject* p = o ? o->parent() : nullptr; p; p = p->parent())
        if (auto* a = p->getComponent<ClassEggAnimation>()) return a;
    return nullptr;
}
} // namespace

int ClassPartEgg::CostumeOffset(const std::string& costume) {
    for (const auto& [name, offset] : kOffsets)
        if (costume == name) return offset;
    return 0;
}

std::string ClassPartEgg::WornCostume() {
    if (auto* menu = ClassCanvasMainMenu::MainMenu.get())
        if (!menu->NAME_WARDROBE_IN_MENU.empty()) return menu->NAME_WARDROBE_IN_MENU;
    return engine::prefs().getString(NAME_WARDROBE, DEFAULT);
}

void ClassPartEgg::start() {
    ClassBaseAnimation::start();
    stopAnimate();
    ArrPartEgg.emplace_back(this);
    startRoutine(waitAndSet());
}

void ClassPartEgg::onDestroy() {
    auto& a = ArrPartEgg;
    // Also sweeps out references whose part is already gone.
    a.erase(std::remove_if(a.begin(), a.end(), [this](auto& r) { return !r || r.get() == this; }),
            a.end());
}

engine::Routine ClassPartEgg::waitAndSet() {
    // The egg hands out its costume number when it starts; wait for it.
    co_await engine::wait::fixedStep();
    setNeedFrame();
}

void ClassPartEgg::setNeedFrame() {
    const ClassEggAnimation* egg = eggOf(gameObject());
    // Without an egg above, or before it has a number, the first variant is used. Number 3 in the
    // pirates' costume gives 3 + 15 = 18.
    const int num = egg && egg->numID_ForWardRobe > 0 ? egg->numID_ForWardRobe : 1;
    gotoAndStopNumFrame(num + CostumeOffset(WornCostume()));
}

void ClassPartEgg::gotoAndStopNumFrame(int numFrame) {
    lastFrame = numFrame;
    gotoAndStop(nameAnim, mapFrame(numFrame));
}

void ClassTeloEgg::start() {
    // Named before the base start, so that everything begun there already finds the strip.
    nameAnim = "telo";
    ClassPartEgg::start();
}

void ClassEggGlaza::start() {
    nameAnim = "glaza";
    ClassPartEgg::start();
}

// Frames 1 to 5 and those above 30 stay as they are; the rest fall back to the first block, so 18
// shows 3.
int ClassEggGlaza::MapFrame(int n) {
    const bool own = n <= kBlock || n > CostumeOffset(CHRISMAS);
    return own ? n : inBlock(n);
}

void ClassEggRot::start() {
    nameAnim = "rot";
    ClassPartEgg::start();
}

void ClassEggOchki::start() {
    nameAnim = "ochki";
    ClassPartEgg::start();
}

// Pirate frame 18 becomes 10 + 3 = 13, while frame 37 of the winter block becomes 5 + 2 = 7, one
// of the empty pictures.
int ClassEggOchki::MapFrame(int n) {
    if (n <= kBlock) return n;
    const int pirates = CostumeOffset(PIRATES);
    if (n > pirates && n <= pirates + kBlock) return 2 * kBlock + inBlock(n);
    return kBlock + inBlock(n);
}

void ClassEggShapka::start() {
    nameAnim = "shapka";
    ClassPartEgg::start();
}

void ClassEggShapka::gotoAndStopNumFrame(int numFrame) {
    const int def = CostumeOffset(DEFAULT);
    // Frames 26 to 30 are the default costume. The frame is still set afterwards, so lastFrame
    // stays true for a hidden hat.
    if (numFrame > def && numFrame <= def + kBlock) gameObject()->setActive(false);
    ClassPartEgg::gotoAndStopNumFrame(numFrame);
}
