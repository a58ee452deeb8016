#pragma once
// Text rasterised through SDL2_ttf with fonts found by family name through fontconfig.
// Japanese, Chinese and Korean text falls back to Noto Sans CJK when the family lacks it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// 0 left, 1 centre, 2 right; 0 top, 1 middle, 2 bottom.
inline int horizontalOf(TextAlign a) {
    return static_cast<int>(a) % 3;
}
inline int verticalOf(TextAlign a) {
    return static_cast<int>(a) / 3;
}
// "MiddleCenter", "UpperLeft"... (also "center", "left", "right"); MiddleCenter when unknown.
TextAlign parseTextAlign(const std::string& s);

namespace text {

constexpr const char* kDefaultFamily = "DejaVu Sans";

// The font file (and face index) fontconfig picks for a family and this text.
struct FontFace {
    std::string file;
    int index = 0;
};
FontFace findFont(const std::string& family, const std::string& sample);
// Whether the text holds CJK characters (kana, hangul, ideographs).
bool hasCJK(const std::string& utf8);

// White text on transparent, lines split at "\n" (and at `wrapWidth` pixels when > 0).
struct Image {
    std::shared_ptr<Texture> texture;
    int width = 0, height = 0;
};
Image render(const std::string& utf8, const std::string& family, int pixelSize, int wrapWidth,
             int horizontalAlign);
// Size in pixels the text would take.
Vec2 measure(const std::string& utf8, const std::string& family, int pixelSize, int wrapWidth);

// The text broken into lines at "\n" and, when `wrapWidth` > 0, between words (at spaces,
// and between CJK characters, which need none): never inside a word. A word wider than
// `wrapWidth` stands alone on its line and sets `wordTooWide`.
struct Layout {
    std::vector<std::string> lines;
    float width = 0, height = 0; // pixels: the widest line, the lines' total height
    bool wordTooWide = false;
};
Layout layout(const std::string& utf8, const std::string& family, int pixelSize, int wrapWidth);

} // namespace text

// Caches the rasterised text of one label: redrawn only when text, font, size or wrap change.
class TextCache {
public:
    const text::Image& get(const std::string& utf8, const std::string& family, int pixelSize,
                           int wrapWidth, int horizontalAlign);

private:
    std::string key_;
    text::Image img_;
};

} // namespace engine
