#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "support/Presentation.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::OffscreenScene;

namespace {

// Alpha is not compared. The default tolerance of 0.03 is about 8 steps of an 8-bit channel.
void expectColor(Color got, Color want, float tol = 0.03f) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
}

TEST(Draw, SpriteColourAtItsPixelAndBackgroundAround) {
    OffscreenScene s; // 200x100, 10 px per unit
    s.square({2, 1, 0}, {1, 0, 0, 1});
    expectColor(s.at({2, 1}), {1, 0, 0});
    // The square reaches from 1.5 to 2.5 in x, so 2.4 is one pixel inside its edge and 2.7 below
    // is two pixels outside.
    expectColor(s.at({2.4f, 1.4f}), {1, 0, 0});
    expectColor(s.at({2.7f, 1}), {0, 0, 0}); // just outside its half-unit edge
    expectColor(s.at({0, 0}), {0, 0, 0});
}

TEST(Draw, SortingLayerThenOrderThenCreationDecideWhatShows) {
    // The place in this list decides the layer's rank: lineRock, listed last, is drawn over
    // Default.
    Renderer::setSortingLayers({"Default", "rock", "lineRock"});
    {
        // The inner block ends the scene before the layer list is put back, so no renderer is
        // still using lineRock by then.
        OffscreenScene s;
        auto* a = s.square({0, 0, 0}, {1, 0, 0, 1}, 1, 5);
        s.square({0, 0, 0}, {0, 1, 0, 1}, 1, 2);
        expectColor(s.at({0, 0}), {1, 0, 0}); // higher order on top although made first
        // Now 1 against the green square's 2, so green comes out on top without either being made
        // again.
        a->sortingOrder = 1;
        expectColor(s.at({0, 0}), {0, 1, 0});
        auto* b = s.square({0, 0, 0}, {0, 0, 1, 1}, 1, 2);
        expectColor(s.at({0, 0}), {0, 0, 1}); // same order: the later one
        a->sortingLayer = "lineRock";
        expectColor(s.at({0, 0}), {1, 0, 0}); // a later layer beats any order
        a->setEnabled(false);
        expectColor(s.at({0, 0}), {0, 0, 1});
        // Red is still disabled from the step before, so with blue's object inactive only green is
        // left to show.
        b->gameObject()->setActive(false);
        expectColor(s.at({0, 0}), {0, 1, 0});
    }
    // The list is shared by the whole process, so later tests need the default one back.
    Renderer::setSortingLayers({"Default"});
}

TEST(Draw, HalfAlphaBlendsWithWhatIsBelow) {
    OffscreenScene s;
    s.square({0, 0, 0}, {0, 0, 1, 1}, 2);
    s.square({0, 0, 0}, {1, 0, 0, 0.5f}, 2, 1);
    // Half of the red above plus half of the blue below: 0.5 x 1 in each channel. The tolerance is
    // a little wider because 0.5 has no exact 8-bit value.
    expectColor(s.at({0, 0}), {0.5f, 0, 0.5f}, 0.04f);
}

TEST(Draw, RotatedSpriteCoversTheRotatedPixel) {
    OffscreenScene s;
    // A 4x0.4 bar: turned 90 degrees it stands upright.
    auto* r = s.square({0, 0, 0}, {1, 1, 1, 1}, 1);
    // The bar reaches 2 units either way along its length but only 0.2 across it, so a point 1.5
    // out tells the two directions apart.
    r->gameObject()->setLocalScale({4, 0.4f, 1});
    expectColor(s.at({1.5f, 0}), {1, 1, 1});
    expectColor(s.at({0, 1.5f}), {0, 0, 0});
    r->gameObject()->setRotation(90);
    expectColor(s.at({1.5f, 0}), {0, 0, 0});
    expectColor(s.at({0, 1.5f}), {1, 1, 1});
    r->gameObject()->setRotation(45);
    // (1.05, 1.05) is about 1.48 from the centre along the bar, inside its 2 units. The mirrored
    // point is as far off across the bar, which also pins the turn as counter-clockwise.
    expectColor(s.at({1.05f, 1.05f}), {1, 1, 1});
    expectColor(s.at({1.05f, -1.05f}), {0, 0, 0});
}

TEST(Draw, FlipMirrorsTheTexture) {
    OffscreenScene s;
    auto* o = s.eng.createObject("svg");
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite.path = "square"; // 100x50 px at 100 px/unit: blue left half, green right half
    // The 1 x 0.5 unit image becomes 4 x 2, so its halves cover x from -2 to 0 and from 0 to 2,
    // and the reads at -1 and 1 fall in the middle of them.
    o->setLocalScale({4, 4, 1});
    expectColor(s.at({-1, 0}), {0, 0, 1});
    expectColor(s.at({1, 0}), {0, 1, 0});
    r->flipX = true;
    expectColor(s.at({-1, 0}), {0, 1, 0});
}

TEST(Draw, SpritesLoadFromSvgAndPngWithTheirWorldSize) {
    OffscreenScene s;
    auto* o = s.eng.createObject("svg");
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite.path = "square";
    o->setLocalScale({2, 3, 1});
    ASSERT_NE(r->currentSprite(), nullptr);
    EXPECT_FLOAT_EQ(r->currentSprite()->size().x, 1.0f);
    EXPECT_FLOAT_EQ(r->currentSprite()->size().y, 0.5f);
    // worldSize() includes the object's scale while the sprite's own size() does not: 1 x 2 = 2
    // and 0.5 x 3 = 1.5.
    EXPECT_FLOAT_EQ(r->worldSize().x, 2.0f);
    EXPECT_FLOAT_EQ(r->worldSize().y, 1.5f);
    // Drawn at 10 px a unit it is rasterised small; zoomed in, sharper: another size.
    auto* src = r->currentSprite();
    // The argument is the wanted pixels per unit. Only the raster changes with it; the sprite's
    // size in units stays as checked above.
    Texture* small = src->sourceFor(10).texture;
    Texture* big = src->sourceFor(400).texture;
    ASSERT_TRUE(small && big);
    EXPECT_LT(small->width(), big->width());
    EXPECT_EQ(src->sourceFor(400).texture, big); // cached per size

    // A renderer that sits on no object can still resolve its sprite from the path.
    SpriteRenderer png;
    png.sprite.path = "red";
    ASSERT_NE(png.currentSprite(), nullptr);
    // 0.04 units is what a 4 pixel wide image measures at 100 pixels per unit.
    EXPECT_FLOAT_EQ(png.currentSprite()->size().x, 0.04f);
    SpriteRenderer missing;
    // A path that climbs out with .. gives a null sprite, so callers of currentSprite() have to
    // check for null.
    missing.sprite.path = "../outside";
    EXPECT_EQ(missing.currentSprite(), nullptr);
}

TEST(Draw, SpriteCutFromATextureAtRunTime) {
    OffscreenScene s;
    auto* o = s.eng.createObject("svg");
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite.path = "red";
    auto tex = r->currentSprite()->texture();
    // A 2 x 2 pixel piece at 1 pixel per unit is 2 units wide. With the pivot at (0, 0) it extends
    // right and up from the object's position.
    auto cut = Sprite::create(tex, {1, 1, 2, 2}, {0, 0}, 1);
    r->setSprite(cut);
    // The sprite that was set takes precedence, although sprite.path was pointing at "red" before.
    EXPECT_EQ(r->currentSprite(), cut.get());
    EXPECT_FLOAT_EQ(r->worldSize().x, 2);
    expectColor(s.at({1, 1}), {1, 0, 0}); // pivot bottom-left: covers 0..2
    expectColor(s.at({-0.5f, 1}), {0, 0, 0});
    EXPECT_GE(s.renderer->maxTextureSize(), 2048);
}

TEST(Draw, LinesAndMeshesShareThePath) {
    OffscreenScene s;
    auto* l = s.eng.createObject("line")->addComponent<LineRenderer>();
    l->positions = {{-8, 2, 0}, {8, 2, 0}};
    // A width of 1 around y = 2 covers 1.5 to 2.5, so the read at (5, 2) hits the line and the one
    // at (5, 3) misses it.
    l->startWidth = l->endWidth = 1;
    l->startColor = l->endColor = {0, 1, 0, 1};
    auto* m = s.eng.createObject("mesh")->addComponent<MeshRenderer>();
    // The right angle is at (0, -4) and the long side runs along y = -x. (1, -3) lies below that
    // side and is filled; (3.5, -0.5) lies above it, though still within the triangle's bounding
    // box.
    m->vertices = {{0, -4}, {4, -4}, {0, 0}};
    m->triangles = {0, 1, 2};
    m->color = {1, 1, 0, 1};
    expectColor(s.at({5, 2}), {0, 1, 0});
    expectColor(s.at({5, 3}), {0, 0, 0});
    expectColor(s.at({1, -3}), {1, 1, 0});
    expectColor(s.at({3.5f, -0.5f}), {0, 0, 0}); // beyond the hypotenuse
}

TEST(Camera, ScreenWorldRoundTripAndAspect) {
    OffscreenScene s(1280, 720, 5);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_NEAR(Screen::aspect(), 16.0f / 9.0f, 1e-5f);
    s.camera->gameObject()->setPosition({3, -2, -10});
    Vec3 w = s.camera->screenToWorldPoint({0, 0, 0});
    // Pixel (0, 0) is the bottom left corner. The view is 5 units high either way and 5 x 16 / 9
    // wide either way, so from a camera at (3, -2) the corner is at y = -2 - 5 = -7.
    EXPECT_NEAR(w.x, 3 - 5 * 16.0f / 9.0f, 1e-4f);
    EXPECT_NEAR(w.y, -7, 1e-4f);
    // Includes points off the centre and at fractions of a pixel, so a swapped axis or rounding to
    // whole pixels would show.
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{640, 360, 0}, Vec3{1279, 5, 0}, Vec3{17.5f, 700.25f, 0}}) {
        Vec3 back = s.camera->worldToScreenPoint(s.camera->screenToWorldPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    EXPECT_EQ(Camera::main(), s.camera);
}

TEST(Draw, ScreenshotIsAPng) {
    OffscreenScene s;
    s.square({0, 0, 0}, {1, 0, 0, 1});
    s.renderer->drawFrame();
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path);
    std::string file = (dir.path / "shot.png").string();
    ASSERT_TRUE(s.renderer->savePNG(file));
    FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_TRUE(f);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
}

} // namespace

// A large textured quad takes each texel where it belongs on both sides of either diagonal.
TEST(Draw, LargeTexturedQuadMapsEveryCorner) {
    OffscreenScene s(400, 200);
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surf, nullptr);
    auto* px = static_cast<uint32_t*>(surf->pixels);
    // SDL gives the pitch in bytes and may pad a row. Dividing by the 4 bytes of a pixel gives the
    // step from one row to the next in px.
    const int pitch = surf->pitch / 4;
    px[0] = SDL_MapRGBA(surf->format, 255, 0, 0, 255);             // top left: red
    px[1] = SDL_MapRGBA(surf->format, 0, 255, 0, 255);             // top right: green
    px[pitch] = SDL_MapRGBA(surf->format, 0, 0, 255, 255);         // bottom left: blue
    px[pitch + 1] = SDL_MapRGBA(surf->format, 255, 255, 255, 255); // bottom right: white
    auto tex = Texture::fromSurface(surf);
    // The surface is released before anything is drawn, so the texture must not depend on its
    // pixels from here on.
    SDL_FreeSurface(surf);
    auto* o = s.eng.createObject("quad");
    // Stretches the 8 x 8 sprite to 16 x 8, covering x from -8 to 8 and y from -4 to 4, so a texel
    // takes up 8 x 4 units.
    o->setLocalScale({2, 1, 1});
    auto* r = o->addComponent<SpriteRenderer>();
    r->setSprite(Sprite::create(tex, {0, 0, 2, 2}, {0.5f, 0.5f}, 2.0f / 8.0f)); // 8 x 8 units
    // The diagonal through the top left corner is y = -x / 2. At x = -7 it is at 3.5, so (-7, 2.5)
    // lies below it; at x = -5 it is at 2.5, so (-5, 3.5) lies above.
    const struct {
        Vec2 at;
        Color want;
    } cases[] = {
        // Each corner's texel, once on each side of the quad's diagonal through it.
        {{-7, 2.5f}, {1, 0, 0}}, {{-5, 3.5f}, {1, 0, 0}},  {{7, 2.5f}, {0, 1, 0}},
        {{5, 3.5f}, {0, 1, 0}},  {{-7, -2.5f}, {0, 0, 1}}, {{-5, -3.5f}, {0, 0, 1}},
        {{7, -2.5f}, {1, 1, 1}}, {{5, -3.5f}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << ", " << c.at.y);
        expectColor(s.at(c.at), c.want, 0.15f);
    }
}

TEST(Draw, BlinkingSpritesKeepTheirPlaceInTheOrder) {
    OffscreenScene s;
    // Same layer and order: the one made last shows; the half-transparent last one shows
    // what is below, and would show darker if it were drawn twice.
    auto* r = s.square({0, 0, 0}, {1, 0, 0, 1}, 1);
    auto* g = s.square({0, 0, 0}, {0, 1, 0, 1}, 1);
    auto* b = s.square({0, 0, 0}, {0, 0, 1, 0.5f}, 1);
    r->setEnabled(false); // the last one takes the first one's place in the list
    g->setEnabled(false);
    // Half of blue over the black background. Drawn twice it would come to 0.75.
    expectColor(s.at({0, 0}), {0, 0, 0.5f}, 0.04f);
    b->setEnabled(false);
    expectColor(s.at({0, 0}), {0, 0, 0});
    // Switched back on in the reverse of the order they were made. Green must still cover red, so
    // creation decides and not the moment of enabling.
    g->setEnabled(true);
    r->setEnabled(true);
    expectColor(s.at({0, 0}), {0, 1, 0});
    b->setEnabled(true);
    // Turning green off and on again must not lift it above blue: the read below still finds half
    // of blue over green.
    g->setEnabled(false);
    g->setEnabled(true);
    expectColor(s.at({0, 0}), {0, 0.5f, 0.5f}, 0.04f);
    b->setEnabled(false);
    expectColor(s.at({0, 0}), {0, 1, 0});
    g->setEnabled(false);
    expectColor(s.at({0, 0}), {1, 0, 0});
    b->setEnabled(true);
    // With green off, blue blends with red, the next one down, which shows that both kept their
    // places through the toggling.
    expectColor(s.at({0, 0}), {0.5f, 0, 0.5f}, 0.04f);
}
