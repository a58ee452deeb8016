#pragma once
// Triangles in the object's local space: vertices, indices, UVs, a texture and a colour.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Drawable {
public:
    std::vector<Vec2> vertices;
    std::vector<int> triangles;
    std::vector<Vec2> uvs; // 0..1, v upwards; missing ones map the bounding box
    SpriteRef texture;
    Color color = Color::white();

    void draw(DrawContext& ctx) override;
};

} // namespace engine
