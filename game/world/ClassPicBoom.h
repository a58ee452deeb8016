#pragma once
// The picture that greets a level: it fades in a second after the start and fades away, gone
// for good, as soon as the player selects a disaster.
#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"

class ClassPicBoom : public ClassBaseGameObject {
public:
    static inline engine::Ref<ClassPicBoom> PicBoom; // the current level's, or none

    static constexpr float kShowAfter = 1; // seconds
    static constexpr float kFadeInStep = 0.05f;
    static constexpr float kFadeOutStep = 0.1f;

    void awake() override;
    void start() override;
    void destroy() override;
    void endActionAlphaFrom0To() override { isShown = true; }
    // An icon was selected: the picture leaves.
    void iconSelected();

    bool isShown = false; // faded in completely
    bool isLeaving = false;
};
