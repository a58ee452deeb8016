// The example map of docs/CONTENT.md, read out of the document: it must load with the real
// templates, and the numbers the text gives for it must be what the loader makes.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/BuildList.h"
#include "engine/content/Loader.h"
#include "engine/content/Resources.h"
#include "engine/content/TiledScene.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/world/ClassDestroyObjects.h"

namespace {

// The first ```json block of the document that holds a Tiled map.
std::string exampleMap() {
    // If the document can't be opened, the stream stays empty, the search finds nothing and the
    // caller gets an empty string.
    std::ifstream in(TD_SOURCE_DIR "/docs/CONTENT.md");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string doc = ss.str();
    // The match is literal, so the map must begin with its type key, spaced exactly like this;
    // other json blocks are passed over.
    const std::string open = "```json\n{\"type\": \"map\"";
    size_t start = doc.find(open);
    if (start == std::string::npos) return {};
    // Skips the fence itself, three backticks, "json" and the newline, so the text starts at the
    // brace. The search for the closing fence then can't hit the opening one.
    start += 8;
    size_t end = doc.find("```", start);
    return end == std::string::npos ? std::string() : doc.substr(start, end - start);
}

// The map is built but no frame is run, so the positions below are the loader's own, before
// physics can move anything.
TEST(DocsExample, TheMapInContentMdLoadsAsTheTextSays) {
    const std::string text = exampleMap();
    ASSERT_FALSE(text.empty()) << "no example map in docs/CONTENT.md";
    // The root must be chosen before the build list is loaded.
    if (const char* dir = std::getenv("TD_CONTENT_DIR")) engine::resources().setRoot(dir);
    engine::Engine eng;
    engine::ErrorList errors;
    engine::BuildList bl = engine::loadBuildList(errors);
    // The builder reports into this same list, so it has to be empty here for a later failure to
    // show the map's errors alone.
    ASSERT_TRUE(errors.empty()) << errors.text();
    auto doc = engine::parseJsonDoc(text, "docs/CONTENT.md");
    engine::content::Builder b(eng, errors, &bl);
    engine::content::StagedScene staged;
    ASSERT_TRUE(engine::content::buildTiledScene(*doc, b, staged)) << errors.text();
    // Stops before the indexing below; the plank is expected first and the egg second.
    ASSERT_EQ(staged.roots.size(), 2u);
    engine::GameObject* plank = staged.roots[0];
    engine::GameObject* egg = staged.roots[1];

    EXPECT_NEAR(plank->position().x, 0, 1e-4);
    EXPECT_NEAR(plank->position().y, 0.875, 1e-4);
    auto* box = plank->getComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->size.x, 2, 1e-4);
    EXPECT_NEAR(box->size.y, 0.25, 1e-4);
    auto* d = plank->getComponent<ClassDestroyObjects>();
    ASSERT_NE(d, nullptr);
    // The reference written in the map must have become a pointer to the egg built from that same
    // map.
    EXPECT_EQ(d->destroyWithObject.get(), egg);

    EXPECT_NEAR(egg->position().y, 1.442, 1e-4);
    EXPECT_FLOAT_EQ(egg->getComponent<engine::Rigidbody2D>()->mass, 1.5f);
    EXPECT_FLOAT_EQ(egg->localScale().x, -1);
    // A missing property yields the empty default and fails the comparison.
    EXPECT_EQ(staged.properties.value("music", ""), "Sounds/Level/Фон/musGame");
    for (auto* r : staged.roots)
        eng.destroy(r);
    engine::resources().resetRoot();
}

} // namespace
