#pragma once
// A rock drawn from the outline of its edge collider: when it starts, the outline becomes a
// filled textured shape (sorting layer "rock"), a border line (the object NAME_line, made when
// the level has none; layer "lineRock") and a solid polygon collider in place of the edges.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class EdgeCollider2D;
class GameObject;
class LineRenderer;
class MeshRenderer;
} // namespace engine

class TestMesh : public engine::Component {
public:
    TestMesh();
    void start() override;
    void onDestroy() override;

    engine::SpriteRef mat;
    float width_Line = 0.08f;
    engine::Vec3 lineDelta;
    bool isContinous = false;

    engine::Ref<engine::GameObject> myLine;
    engine::Ref<engine::LineRenderer> lr;
    engine::Ref<engine::MeshRenderer> filter; // the mesh and its drawing are one component here
    engine::Ref<engine::MeshRenderer> msh;
    engine::Ref<engine::EdgeCollider2D> eC;
    std::vector<engine::Vec2> vertices2D;
    std::vector<engine::Vec3> verticesLines;

    // Set a moment after the first rock of the level has its shape.
    static bool isStart;

    void setStart();

private:
    void makeLine();
    void makeShape();
};
