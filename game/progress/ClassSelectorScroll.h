#pragma once
// The selector's list of level icons: dragged up and down with the pointer, gliding after a
// drag with its speed shrinking each frame, kept between `maxY` and 0, moved to the current
// level when it starts and to a newly opened level.
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"

namespace engine {
class AudioSource;
}

class ClassSelectorScroll : public ClassBaseGameObject {
public:
    static constexpr const char* kObjectName = "SelectorScroll";
    static engine::Ref<ClassSelectorScroll> SelectorScroll;

    static constexpr float kTapSlop = 0.1f;       // pointer movement that makes a press a drag
    static constexpr float kGlideFriction = 0.9f; // speed kept each gliding frame
    static constexpr float kGlideStop = 0.001f;
    static constexpr float kMoveTime = 0.3f;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void removeFirstIfOutOfScreen() override {}
    void destroy() override;

    void goNewPosY(float newPosY);
    void clickOnIconLevel();

    float maxY = -10;
    engine::Vec3 startPos, startMousePos, lastMousePos, oldPos, lastPos;
    bool isDrag = false;
    bool isMoveWas = false;
    bool isSlowDown = false;
    float speed = 0;
    bool isClickOnIconLevel = false;
    engine::ClipRef soundClick;
    engine::Ref<engine::AudioSource> audioSours;

private:
    engine::Routine showCurrent();
    void glide();
    void setY(float y);
    engine::Vec3 pointerWorld() const;
};
