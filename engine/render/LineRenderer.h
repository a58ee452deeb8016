#pragma once
// A polyline of varying width and colour, optionally textured along its length.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Drawable {
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    SpriteRef texture; // stretched along the whole line; plain colour when empty
    bool useWorldSpace = true;
    bool loop = false;

    void setPositions(std::vector<Vec3> p) { positions = std::move(p); }
    void draw(DrawContext& ctx) override;
};

} // namespace engine
