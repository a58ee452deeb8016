#pragma once
// A sprite drawn at its object's transform.
#include <memory>

#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Drawable {
public:
    SpriteRef sprite; // path under content/sprites, no extension
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // The loaded sprite, or null.
    Sprite* currentSprite() const { return resolveSprite(sprite); }
    void setSprite(std::shared_ptr<Sprite> s) { assignSprite(sprite, std::move(s)); }
    void setSprite(const std::string& path) {
        sprite.path = path;
        sprite.cache.reset();
    }
    // The drawn box in world units (scale applied, rotation ignored) and its world size.
    Rect bounds() const;
    Vec2 worldSize() const { return bounds().size(); }

    void draw(DrawContext& ctx) override;
};

} // namespace engine

// The other world renderers, for callers that include only this header.
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextRenderer.h"
