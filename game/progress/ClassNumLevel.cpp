#include "game/progress/ClassNumLevel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/UI.h"
#include "game/core/ClassLevelController.h"
#include "game/disasters/ClassBaseIconDisaster.h"

TD_COMPONENT(ClassNumLevel, ClassBaseGameObject) {}
TD_COMPONENT(ClassShowNumLevel, Component) {
    f.field("textLevel", &ClassShowNumLevel::textLevel);
    f.field("textLevelBlack", &ClassShowNumLevel::textLevelBlack);
}

void ClassNumLevel::awake() {
    onMessage("stopedInCenter", [this] { stopedInCenter(); });
}

void ClassNumLevel::start() {
    ClassBaseGameObject::start();
    if (ClassLevelController::NumLevel == 1) {
        // Level 1 returns before the callback is added, so listening_ stays false and destroy has
        // no callback to remove.
        gameObject()->setActive(false);
        return;
    }
    NotificationCenter::getI().addCallback(ClassBaseIconDisaster::DISASTER_SELECTED,
                                           {this, &ClassNumLevel::startAlpha0});
    listening_ = true;
    wait_ = startRoutine(waitLeave());
}

engine::Routine ClassNumLevel::waitLeave() {
    for (int i = 0; i < kStepsBeforeLeave; ++i)
        co_await engine::wait::fixedStep();
    // Cleared before startAlpha0, because its unlisten would otherwise stop the very routine that
    // is calling it.
    wait_ = {};
    startAlpha0(nullptr);
}

void ClassNumLevel::unlisten() {
    if (listening_)
        NotificationCenter::getI().removeCallback(ClassBaseIconDisaster::DISASTER_SELECTED,
                                                  {this, &ClassNumLevel::startAlpha0});
    listening_ = false;
    if (wait_) stopRoutine(wait_);
}

void ClassNumLevel::startAlpha0(NotificationCenter::Arg) {
    unlisten();
    if (leaving_) return;
    leaving_ = true;
    engine::GameObject* o = gameObject();
    const engine::Vec3 p = o->localPosition();
    engine::TweenOptions opts;
    opts.time = kLeaveSeconds;
    opts.realTime = true;
    opts.completeMessage = "stopedInCenter";
    engine::tween::moveLocalTo(o, {p.x, kRise * p.y, p.z}, opts);
    startRoutine(fadeOut());
}

engine::Routine ClassNumLevel::fadeOut() {
    std::vector<std::pair<engine::Ref<engine::UILabel>, float>> labels;
    for (auto* l : gameObject()->getComponentsInChildren<engine::UILabel>())
        labels.emplace_back(l, l->color.a);
    for (float t = 0; t < kFadeSeconds;) {
        co_await engine::wait::frame();
        t += engine().time().unscaledDeltaTime;
        const float left = std::max(0.0f, 1 - t / kFadeSeconds);
        for (auto& [l, own] : labels)
            if (auto* label = l.get()) label->color.a = own * left;
    }
}

void ClassNumLevel::stopedInCenter() {
    engine().destroy(gameObject());
}

void ClassNumLevel::destroy() {
    unlisten();
    ClassBaseGameObject::destroy();
}

void ClassShowNumLevel::start() {
    const std::string s = "L-" + std::to_string(ClassLevelController::NumLevel);
    if (auto* t = textLevel.get()) t->text = s;
    if (auto* t = textLevelBlack.get()) t->text = s;
}
