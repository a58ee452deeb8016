#pragma once
// The screen-space canvas: images, labels and buttons laid out against a reference
// resolution with anchors, drawn above the world and served pointer events first.
// Layout: see engine/ui/README.md.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"

namespace engine {

class DrawContext;

// The root of a screen-space tree. Its rect is the whole screen.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    // 0 scales with the width, 1 with the height, between mixes the two.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    Canvas();
    // Screen pixels per reference pixel.
    float scaleFactor() const;
    // Creation order: breaks ties of sortingOrder.
    uint64_t sequence() const { return seq_; }
    void onEnable() override;
    void onDisable() override;

private:
    uint64_t seq_;
};

// Where an element sits: a box of its parent's rect between the anchors (fractions of the
// parent), grown by `size` (reference pixels), its pivot placed at the object's local
// position (reference pixels from the anchors' pivot point). Local scale scales about the pivot.
class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};

    // The element's box in screen pixels (origin bottom-left).
    Rect screenRect() const;
    Canvas* canvas() const;
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
};

// Anything drawn on a canvas. Needs a UIRect on its object (one is added when missing).
class UIGraphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    UIRect* rect() const;
    void awake() override;
    // `tint` is the button's pressed or disabled look (white otherwise).
    virtual void drawUI(DrawContext& ctx, Color tint) = 0;
};

class UIImage : public UIGraphic {
public:
    SpriteRef sprite; // plain colour when empty
    bool preserveAspect = false;
    void setSprite(std::shared_ptr<Sprite> s) { assignSprite(sprite, std::move(s)); }
    void drawUI(DrawContext& ctx, Color tint) override;
};

class UILabel : public UIGraphic {
public:
    UILabel() { raycastTarget = false; }
    std::string text;
    std::string font = text::kDefaultFamily;
    int fontSize = 32; // reference pixels
    std::string alignment = "MiddleCenter";
    bool bestFit = false; // shrink (down to minSize) or grow (up to maxSize) to fill the rect
    int minSize = 10;
    int maxSize = 60;
    // The size best fit chose at the last draw (the font size otherwise).
    int shownSize() const { return shownSize_; }
    void drawUI(DrawContext& ctx, Color tint) override;

    // The size the label is drawn at in a box of `box` screen pixels, `k` screen pixels per
    // reference pixel (fitted: see UI.cpp).
    int fitSize(Vec2 box, float k) const;

private:
    TextCache cache_;
    int shownSize_ = 0;
    mutable std::string fitKey_;
    mutable int fitSize_ = 0;
};

class UIButton : public Component {
public:
    bool interactable = true;
    std::function<void()> onClick;
    // Sent by name on click to `clickTarget` (this object when unset).
    std::string clickMessage;
    Ref<GameObject> clickTarget;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool pressed() const { return pressed_; }
    void click();
    // The tint its graphics take now.
    Color look() const;

private:
    friend class CanvasSystem;
    bool pressed_ = false;
};

// Draws every canvas and routes the pointer to its elements first.
class CanvasSystem {
public:
    explicit CanvasSystem(Engine& e);
    static CanvasSystem& get();
    // The topmost element under a screen point that takes the pointer, or null.
    UIGraphic* hit(Vec2 screen) const;
    void draw(DrawContext& ctx);
    void pointer();
    // Canvases register while enabled, so drawing and hit tests never search the scene.
    void add(Canvas* c) { enabled_.push_back(c); }
    void remove(Canvas* c) { std::erase(enabled_, c); }

private:
    std::vector<Canvas*> canvases() const;
    std::vector<Canvas*> enabled_;
    Ref<UIGraphic> pressed_;
};

} // namespace engine
