#pragma once
// Text in the world, at its object's transform.
#include <string>

#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

namespace engine {

class TextRenderer : public Drawable {
public:
    std::string text;
    std::string font = text::kDefaultFamily; // family name
    int fontSize = 48;                       // rasterised pixel size
    float characterSize = 0.01f;             // world units per font pixel
    Color color = Color::white();
    std::string alignment = "MiddleCenter";

    void draw(DrawContext& ctx) override;

private:
    TextCache cache_;
};

} // namespace engine
