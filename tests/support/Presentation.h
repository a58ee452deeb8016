#pragma once
// A small offscreen scene for the presentation tests: an engine, a renderer of w x h pixels,
// a main camera, and the presentation fixtures as the content folder.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace testing_support {

inline void useFixtureContent() {
    const char* f = std::getenv("TD_FIXTURES_DIR");
    std::string dir = std::string(f ? f : TD_SOURCE_DIR "/tests/fixtures") + "/presentation";
    engine::Resources::instance().setRoot(dir);
}

struct OffscreenScene {
    explicit OffscreenScene(int w = 200, int h = 100, float orthoSize = 5) {
        useFixtureContent();
        renderer = &engine::Renderer::installOffscreen(eng, w, h, true);
        auto* camObj = eng.createObject("Main Camera");
        camObj->setTag("MainCamera");
        camera = camObj->addComponent<engine::Camera>();
        camera->orthographicSize = orthoSize;
        camera->backgroundColor = engine::Color::black();
    }
    // A sprite of one colour, `units` world units square.
    engine::SpriteRenderer* square(engine::Vec3 pos, engine::Color c, float units = 1,
                                   int order = 0) {
        auto* o = eng.createObject("square");
        o->setPosition(pos);
        auto* r = o->addComponent<engine::SpriteRenderer>();
        auto tex = engine::Texture::solid(10, 10, engine::Color::white());
        r->setSprite(engine::Sprite::create(tex, {0, 0, 10, 10}, {0.5f, 0.5f}, 10 / units));
        r->color = c;
        r->sortingOrder = order;
        return r;
    }
    // The pixel under a world point after drawing.
    engine::Color at(engine::Vec2 world) {
        renderer->drawFrame();
        engine::Vec3 s = camera->worldToScreenPoint(engine::Vec3(world, 0));
        return renderer->pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    engine::Engine eng;
    engine::Renderer* renderer = nullptr;
    engine::Camera* camera = nullptr;
};

} // namespace testing_support
