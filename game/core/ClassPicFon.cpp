#include "game/core/ClassPicFon.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ClassGameManager.h"
#include "game/core/ClassLevelController.h"

TD_COMPONENT(ClassPicFon, ClassBaseGameObject) {
    f.field("obl", &ClassPicFon::obl);
}

engine::Ref<ClassPicFon> ClassPicFon::PicFon;

namespace {
constexpr const char* kSpritePrefix = "FonsLevel/levelFon";

struct Range {
    int from, to, background;
};
constexpr int kOpenEnd = std::numeric_limits<int>::max();
// In level order; a number outside every range (0, or less) shows background 3.
constexpr Range kBackgrounds[] = {
    {1, 28, 1},    {29, 49, 2},   {50, 93, 3},        {94, 118, 4},
    {119, 136, 1}, {137, 152, 2}, {153, kOpenEnd, 3},
};
} // namespace

int ClassPicFon::BackgroundForLevel(int numLevel) {
    // Level 120 falls in 119 to 136 and gives 1; level 60 is in no range and gives 3.
    for (const auto& r : kBackgrounds)
        if (numLevel >= r.from && numLevel <= r.to) return r.background;
    return 3;
}

std::string ClassPicFon::LevelsOfBackground(int background) {
    std::string out;
    for (const auto& r : kBackgrounds) {
        if (r.background != background) continue;
        if (!out.empty()) out += ", ";
        out += std::to_string(r.from) + (r.to == kOpenEnd ? " on"
                                         : r.to == r.from ? ""
                                                          : "-" + std::to_string(r.to));
    }
    return out;
}

int ClassPicFon::BackgroundOfSprite(const std::string& path) {
    const std::string prefix = kSpritePrefix;
    if (path.size() <= prefix.size() || path.rfind(prefix, 0) != 0) return 0;
    const std::string rest = path.substr(prefix.size());
    if (rest.empty() || rest[0] < '1' || rest[0] > '4') return 0;
    return rest.size() == 1 || rest.substr(1) == "_low" ? rest[0] - '0' : 0;
}

std::string ClassPicFon::SpriteForLevel(int numLevel, bool isLowDevice) {
    std::string path = kSpritePrefix + std::to_string(BackgroundForLevel(numLevel));
    return isLowDevice ? path + "_low" : path;
}

void ClassPicFon::start() {
    ClassBaseGameObject::start();
    PicFon = this;
    setBrightness(1);
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (h > 0 && w / h > kWideScreen) {
        engine::GameObject* o = gameObject();
        o->setLocalScale(o->localScale() * kWideScale);
    }
    startRoutine(loadAfterStep());
}

engine::Routine ClassPicFon::loadAfterStep() {
    // The level number and the device flag are read after this wait, so values set during it still
    // count.
    co_await engine::wait::fixedStep();
    const int n = ClassLevelController::NumLevel;
    const bool low = ClassGameManager::Instance().isLowDevice;
    if (auto* r = render.get()) r->setSprite(SpriteForLevel(n, low));
    if (BackgroundForLevel(n) != 1)
        if (engine::GameObject* o = obl.get()) o->setActive(false);
}

void ClassPicFon::setBrightness(float k) {
    if (auto* r = render.get()) r->color = {k, k, k, r->color.a};
}

void ClassPicFon::startFlash() {
    // Two flashes at once would both advance n and cut each other short.
    if (flash_) stopRoutine(flash_);
    n = 0;
    flash_ = startRoutine(flash());
}

void ClassPicFon::StartFlash() {
    if (auto* p = PicFon.get()) p->startFlash();
}

engine::Routine ClassPicFon::flash() {
    co_await engine::wait::seconds(kFlashFirstDelay);
    for (;;) {
        // Odd values of previous are bright: 0 to 18 give 19 waits, 9 of them bright, before n
        // reaches 20 and the loop ends.
        const int previous = n++;
        if (n >= kFlashSteps) break;
        setBrightness(previous % 2 == 1 ? kFlashBright : 1);
        co_await engine::wait::seconds(engine().random().range(kFlashDelayMin, kFlashDelayMax));
    }
    setBrightness(1);
    flash_ = {};
}

void ClassPicFon::destroy() {
    setBrightness(1);
    // A newer background may already have taken PicFon, and its entry must stay.
    if (PicFon.get() == this) PicFon.reset();
    ClassBaseGameObject::destroy();
}
