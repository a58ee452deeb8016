#pragma once
// A piece of ground the level stands on, built up in four steps: `ClassGroundBase` draws the
// outline of its box collider; `ClassGroundSeisma` shakes it up and down (the earthquake);
// `ClassGroundRazlom` splits it in two across a cut (the landslide); `ClassGround` reports the
// pointer's presses, releases and hovering over it on the bus.
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/EventNames.h"
#include "game/world/ClassStaticObjects.h"

namespace engine {
class BoxCollider2D;
class LineRenderer;
class SpriteRenderer;
} // namespace engine

class ClassGroundBase : public ClassStaticObjects {
public:
    void start() override;
    void onDestroy() override;
    void createLine();
    void updateLine();

    engine::SpriteRef matLine;
    engine::Ref<engine::GameObject> myLine;
    engine::Ref<engine::LineRenderer> lr;
    engine::Ref<engine::BoxCollider2D> boxCollider;

    static constexpr float kLineWidth = 0.08f;
};

class ClassGroundSeisma : public ClassGroundBase, public ClassGroundSeismaEvents {
public:
    void fixedUpdate() override;
    void createSeisma();
    void makeSwing();
    virtual void cancelSeismaDisaster();
    bool isShaking() const { return isStartSeisma; }

private:
    bool isStartSeisma = false;
    float maxPik = 1, curPic = 0, stepPos = 0.5f;
    int coursSwing = 1, coursScale = -6, startScale = 130, minScale = 30, curScale = 130;
    engine::Vec3 startPos;
    int bodyTypeBefore = 2;
};

class ClassGroundRazlom : public ClassGroundSeisma, public ClassGroundRazlomEvents {
public:
    void start() override;
    void fixedUpdate() override;
    void createRazlom(float nozhX, float nozhHalfWidth);
    void makeNew2Grounds();
    // Makes the part from leftX to rightX; returns the width it used up with the gap after it.
    float createNewPartGround_ByScale(float leftX, float rightX, engine::Color c, float deltaX);
    void cancelRazlom() { isStartRazlom = false; }
    float halfWidth() const { return groundHalfWidth; }
    float halfHeight() const;

    engine::TemplateRef ground;
    float deltaRectTextureX = 0;
    engine::Ref<engine::SpriteRenderer> spriteRender;
    float groundHalfWidth = 0;
    float scaleKoord = 100;
    bool isStartRazlom = false;
    int timeAction = 0;
    float refForNewGround2 = 0, refForNewGround1 = 0;
    float cutHalfGap = 0;
    static inline int IDD = 0;
    int idd = 0;

    // A part this narrow or narrower is not made.
    static constexpr float kMinHalf = 0.07f;
    static constexpr int kStepMakeParts = 5;
    static constexpr int kStepDone = 6;
};

class ClassGround : public ClassGroundRazlom, public ClassGroundEvents {
public:
    static constexpr std::string_view MOUSE_MOVE = "MOUSE_MOVE"; // never posted

    void onMouseDown() override;
    void onMouseUp() override;
    void onMouseEnter() override;
    void onMouseExit() override;
    void onMouseOver() override;

    float intensity = 0.5f; // read by nothing
};
