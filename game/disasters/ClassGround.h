#pragma once
// A piece of ground the level stands on, built up in four steps: `ClassGroundBase` draws the
// outline of its collider (a box, or a polygon that may be concave); `ClassGroundSeisma`
// shakes it up and down (the earthquake); `ClassGroundRazlom` splits it across a cut (the
// landslide): a box into a left and a right part, a polygon into whatever lies on either side
// of the gap; `ClassGround` reports the pointer's presses, releases and hovering over it on
// the bus. Parts of a cut piece draw the picture of the piece they came from, continued.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PolygonCut.h"
#include "game/core/EventNames.h"
#include "game/world/ClassStaticObjects.h"

namespace engine {
class BoxCollider2D;
class LineRenderer;
class MeshRenderer;
class PolygonCollider2D;
class SpriteRenderer;
} // namespace engine

class ClassGroundBase : public ClassStaticObjects {
public:
    void start() override;
    void onDestroy() override;
    void createLine();
    void updateLine();
    // The collider's outline in the object's local space (before its scale), counter-clockwise.
    std::vector<engine::Vec2> outlineLocal() const;

    engine::SpriteRef matLine;
    engine::Ref<engine::GameObject> myLine;
    engine::Ref<engine::LineRenderer> lr;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    engine::Ref<engine::PolygonCollider2D> polyCollider; // when the piece is not a box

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
    float curPic = 0;
    int coursSwing = 1, coursScale = -6, curScale = 130;
    engine::Vec3 startPos;
    int bodyTypeBefore = 2;
};

class ClassGroundRazlom : public ClassGroundSeisma, public ClassGroundRazlomEvents {
public:
    void start() override;
    void fixedUpdate() override;
    // Starts the cut with the knife at world x. A polygon piece the gap would not go through,
    // or would leave a sliver of, stays whole: false, and nothing starts.
    bool createRazlom(float nozhX, float nozhHalfWidth);
    void makeNew2Grounds();
    // Makes the part from leftX to rightX; returns the width it used up with the gap after it.
    float createNewPartGround_ByScale(float leftX, float rightX, engine::Color c, float deltaX);
    void cancelRazlom() { isStartRazlom = false; }
    float halfWidth() const { return groundHalfWidth; }
    float halfHeight() const { return 0.5f * (frameHi.y - frameLo.y); }
    // The middle of the piece's outline, in the world.
    engine::Vec3 centre() const;
    // The piece's outline in its frame: local space with the object's scale, not its turn.
    std::vector<engine::Vec2> outlineFrame() const;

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

    // The picture the piece shows a window of: its texture, its size in world units, and how
    // far below its top the piece's top lies (the x offset is `deltaRectTextureX`). A piece
    // that was never cut takes its own sprite; a part is given its parent's.
    engine::SpriteRef pictureTexture;
    engine::Vec2 pictureSize;
    float deltaRectTextureY = 0;
    // The piece is drawn mirrored (a negative scale, as Tiled's flip gives): its parts, of
    // positive scale, read the picture the other way round.
    bool pictureMirrorX = false, pictureMirrorY = false;
    engine::Ref<engine::MeshRenderer> pictureMesh; // a part's window on the picture
    bool isCutPart = false; // made by a cut: draws its window on the picture, not its sprite

    // A part this narrow or narrower is not made.
    static constexpr float kMinHalf = 0.07f;
    // How high above a cut piece bodies are woken so they fall.
    static constexpr float kWakeHeight = 4.0f;
    static constexpr int kStepMakeParts = 5;
    static constexpr int kStepDone = 6;

private:
    void takePicture();
    void showPicture();
    void makePolygonParts();
    void wakeAbove();
    engine::Vec2 toFrame(engine::Vec2 world) const;
    engine::Vec2 frameLo, frameHi; // the outline's bounds in the piece's frame
    engine::polygon::CutResult planned;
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
