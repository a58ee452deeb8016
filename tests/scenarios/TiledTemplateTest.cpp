// Objects placed from our Tiled templates (content/tiled/templates/*.tx): where they land,
// what a resize or a flip in Tiled does, component properties of a component's class, and
// the errors for a template that cannot be read.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/BuildList.h"
#include "engine/content/Loader.h"
#include "engine/content/Resources.h"
#include "engine/content/TiledScene.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"

using nlohmann::json;

namespace {

// What is left of a build once its engine is gone. When ok is false only errors tells anything, as
// the other members keep their defaults; mass also stays 0 for an object without a Rigidbody2D.
struct Built {
    bool ok;
    std::string errors;
    engine::Vec3 position, scale;
    std::string name;
    float mass = 0;
};

// One object on a 14 x 8 map of 100 px tiles, as if in scenes/.
Built build(json object) {
    if (const char* dir = std::getenv("TD_CONTENT_DIR")) engine::resources().setRoot(dir);
    // This id comes back in the error texts as "object 1", which the tests below search for.
    object["id"] = 1;
    json map = {
        {"type", "map"},
        {"width", 14},
        {"height", 8},
        {"tilewidth", 100},
        {"tileheight", 100},
        {"infinite", false},
        {"layers",
         json::array({{{"id", 1}, {"type", "objectgroup"}, {"objects", json::array({object})}}})}};
    // The name stands in for a file in scenes/: the "../tiled/..." template paths start from
    // there, and error texts begin with it.
    auto doc = engine::parseJsonDoc(map.dump(), "scenes/test.tmj");
    engine::Engine eng;
    engine::ErrorList errors;
    engine::BuildList bl = engine::loadBuildList(errors);
    engine::content::Builder b(eng, errors, &bl);
    engine::content::StagedScene staged;
    // A braced list is evaluated from left to right, so errors.text() is read after
    // buildTiledScene has had its chance to add to the list. Swapping the first two members of
    // Built would lose the messages.
    Built out{engine::content::buildTiledScene(*doc, b, staged), errors.text(), {}, {}, {}};
    if (out.ok) {
        // The map holds a single object, so the first root is the piece under test.
        auto* o = staged.roots.at(0);
        out.position = o->position();
        out.scale = o->localScale();
        out.name = o->name();
        if (auto* rb = o->getComponent<engine::Rigidbody2D>()) out.mass = rb->mass;
        eng.destroy(o);
    }
    // Goes with setRoot above, so that one test's content folder is not carried into the next.
    engine::resources().resetRoot();
    return out;
}

const char* kStone = "../tiled/templates/objects/stone.tx"; // a 100 x 100 px picture

TEST(TiledTemplate, PlacedAtThePictureCentreResizedAndFlipped) {
    // Tiled hangs the picture from its bottom-left corner: (650, 450) puts its centre at
    // (700, 400), the map's centre.
    Built plain = build({{"template", kStone}, {"x", 650}, {"y", 450}});
    ASSERT_TRUE(plain.ok) << plain.errors;
    // Without a name in the map the object is called after its template; "slab" below shows that a
    // name given in the map wins.
    EXPECT_EQ(plain.name, "stone");
    EXPECT_NEAR(plain.position.x, 0, 1e-4);
    EXPECT_NEAR(plain.position.y, 0, 1e-4);
    EXPECT_FLOAT_EQ(plain.scale.x, 1);

    Built wide = build({{"template", kStone},
                        {"x", 600},
                        {"y", 450},
                        {"width", 200},
                        {"height", 100},
                        {"name", "slab"}});
    ASSERT_TRUE(wide.ok) << wide.errors;
    EXPECT_EQ(wide.name, "slab");
    // The width of 200 on a 100 px picture gives scale 2, and the height of 100 gives 1. The left
    // edge was moved to 600 so that the centre stays at 600 + 200 / 2 = 700, which is world x 0
    // again.
    EXPECT_NEAR(wide.position.x, 0, 1e-4);
    EXPECT_FLOAT_EQ(wide.scale.x, 2);
    EXPECT_FLOAT_EQ(wide.scale.y, 1);

    // Tiled's flip flags live in the top bits of the gid.
    Built flipped =
        build({{"template", kStone}, {"x", 650}, {"y", 450}, {"gid", 0x80000000u + 24}});
    ASSERT_TRUE(flipped.ok) << flipped.errors;
    // The top bit is Tiled's horizontal flip, so only x turns negative. The u suffix matters: the
    // sum, 2147483672, does not fit a signed 32-bit int.
    EXPECT_FLOAT_EQ(flipped.scale.x, -1);
    EXPECT_FLOAT_EQ(flipped.scale.y, 1);
}

TEST(TiledTemplate, AComponentClassPropertySetsItsMembers) {
    Built b = build({{"template", kStone},
                     {"x", 650},
                     {"y", 450},
                     {"properties", json::array({{{"name", "Rigidbody2D"},
                                                  {"type", "class"},
                                                  {"propertytype", "Rigidbody2D"},
                                                  {"value", {{"mass", 7}}}}})}});
    ASSERT_TRUE(b.ok) << b.errors;
    // build() reports 0 when it finds no body, so 7 shows both that the component is there and
    // that the member reached it.
    EXPECT_FLOAT_EQ(b.mass, 7);

    // The member is misspelt on purpose, "mas" for "mass": an unknown member has to fail the
    // build, not be passed over in silence.
    Built wrong = build(
        {{"template", kStone},
         {"x", 650},
         {"y", 450},
         {"properties",
          json::array({{{"name", "Rigidbody2D"}, {"type", "class"}, {"value", {{"mas", 7}}}}})}});
    EXPECT_FALSE(wrong.ok);
    EXPECT_NE(wrong.errors.find("object 1 \"stone\": property \"Rigidbody2D.mas\""),
              std::string::npos)
        << wrong.errors;
}

TEST(TiledTemplate, UnreadableTemplatesNameTheFileAndObject) {
    // The errors are searched for as parts of the text. The first case pins the whole message with
    // map, object and path, the other two only the reason. From scenes/, "../../../etc/passwd"
    // climbs out of the content folder, while "../build.json" stays inside it but is no template.
    const struct {
        const char* file;
        const char* error;
    } cases[] = {
        {"../tiled/templates/objects/nothing.tx",
         "scenes/test.tmj: object 1 \"nothing\": template "
         "\"../tiled/templates/objects/nothing.tx\": no such "
         "file"},
        {"../../../etc/passwd", "lies outside the content folder"},
        {"../build.json", "not a Tiled template"},
    };
    for (auto& c : cases) {
        Built b = build({{"template", c.file}, {"x", 0}, {"y", 0}});
        EXPECT_FALSE(b.ok) << c.file;
        EXPECT_NE(b.errors.find(c.error), std::string::npos) << c.file << ":\n" << b.errors;
    }
}

} // namespace
