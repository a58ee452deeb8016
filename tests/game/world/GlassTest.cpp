#include <string>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/ClassGlass.h"
#include "support/RecordingBackend.h"
#include "tests/game/world/WorldFixture.h"

using engine::GameObject;
using engine::Vec2;

namespace {

struct GlassTest : WorldFixture {
    engine::audio::AudioSystem* audio = nullptr;
    void SetUp() override {
        audio = &engine::audio::AudioSystem::install(eng, true);
        engine::resources().setRoot(std::string(TD_SOURCE_DIR) + "/tests/fixtures/world");
    }
    void TearDown() override {
        engine::resources().resetRoot();
        WorldFixture::TearDown();
    }
    ClassGlass* pane() {
        auto* g = body<ClassGlass>("glass");
        g->gameObject()->addComponent<engine::SpriteRenderer>();
        g->picCrak.path = "cracked";
        // With no waiting time the pane breaks inside the collision call, so isLive can be checked
        // right after it.
        g->timeWaitDestroy = 0;
        g->arrTresk = {{"burst"}, {"burst"}, {"burst"}};
        // The settling steps belong to the helper, so a pane it returns already reacts to hits. A
        // test that makes several panes runs 20 steps for each.
        steps(20);
        return g;
    }
    GameObject* by(const char* tag) {
        GameObject* o = eng.createObject(std::string("by_") + tag);
        o->setTag(tag);
        return o;
    }
};

} // namespace

TEST_F(GlassTest, StartsWithItsOwnThresholds) {
    auto* g = pane();
    EXPECT_EQ(g->impactToDestroy, 15);
    EXPECT_EQ(g->impactToCrack, 10);
    EXPECT_TRUE(g->audioSource);
}

TEST_F(GlassTest, HitsAreWeighedByWhatStruckIt) {
    struct Row {
        const char* tag;
        Vec2 speed;              // force = 10 x squared length x the tag's weight
        bool shattered, cracked; // a shatter that breaks at once shows no crack
    };
    // The forces imply the weights: stone at {0.5, 0.25} gives 10 x 0.3125 = 3.125, and times 5
    // that is 15.625. Hail and ships weigh 10, eggs, ground and untagged objects 1. A force of 15
    // or more shatters, 10 or more cracks.
    const Row rows[] = {
        {"grad", {0.4f, 0}, true, false},      // 16: hail shatters it
        {"Untagged", {0.4f, 0}, false, false}, // 1.6
        {"ship", {0.4f, 0}, true, false},      // 16
        {"stone", {0.5f, 0.25f}, true, false}, // 15.625
        {"stone", {0.5f, 0}, false, true},     // 12.5: cracks only
        {"egg", {1.25f, 0}, true, false},      // 15.625
        {"egg", {1, 0.5f}, false, true},       // 12.5
        {"egg", {0.75f, 0.5f}, false, false},  // 8.125: below the crack
        {"ground", {1.25f, 0}, true, false},   // 15.625
        {"bee", {100, 0}, false, false},       // bees never harm glass
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.tag) + " " + std::to_string(r.speed.x));
        auto* g = pane();
        g->onCollisionEnter(contactWith(by(r.tag), r.speed));
        EXPECT_EQ(!g->isLive, r.shattered);
        EXPECT_EQ(g->isCrakStart, r.cracked);
        if (r.cracked) {
            EXPECT_EQ(g->render->sprite.path, "cracked");
        }
        // The next pane is made at the same place, so this one has to go first.
        eng.destroy(g->gameObject());
        steps(1);
    }
}

TEST_F(GlassTest, AtItsLimitItShattersJustBelowItCracks) {
    auto* g = pane();
    g->impactToDestroy = 12.5f; // as a level's data sets it
    // 10 x (1 + 0.25) is exactly 12.5, so reaching the limit already shatters. The second pane
    // gets 10 x 1.2401 = 12.401, which is under the limit but over the crack threshold of 10.
    g->onCollisionEnter(contactWith(by("Untagged"), {1, 0.5f}));
    EXPECT_FALSE(g->isLive);

    auto* h = pane();
    h->impactToDestroy = 12.5f;
    h->onCollisionEnter(contactWith(by("Untagged"), {1, 0.49f}));
    EXPECT_TRUE(h->isLive);
    EXPECT_TRUE(h->isCrakStart);
}

TEST_F(GlassTest, ItsIgnoredObjectNeverDestroysIt) {
    auto* g = pane();
    GameObject* frame = by("stone");
    g->ignorForDestroy = frame;
    // A stone at this speed has force 10 x 100 x 5 = 5000, so only the ignore rule can save the
    // pane.
    g->onCollisionEnter(contactWith(frame, {10, 0}));
    EXPECT_TRUE(g->isLive);
    g->onCollisionEnter(contactWith(by("stone"), {10, 0}));
    EXPECT_FALSE(g->isLive);
}

TEST_F(GlassTest, CracksSoundOnlyTheFirstTime) {
    auto* g = pane();
    const auto& log = testing_support::recorded(audio)->log;
    g->onCollisionEnter(contactWith(by("Untagged"), {1.1f, 0})); // 12.1: cracks
    ASSERT_TRUE(g->isCrakStart);
    const size_t first = log.size();
    EXPECT_GE(first, 1u);
    EXPECT_LE(first, 2u);
    for (const auto& e : log)
        EXPECT_FLOAT_EQ(e.volume, 1);
    steps(60); // past the crack's second of immunity
    g->onCollisionEnter(contactWith(by("Untagged"), {1.1f, 0})); // now above half of 15
    EXPECT_FALSE(g->isLive);
    EXPECT_EQ(log.size(), first) << "no second crack sound";
}

TEST_F(GlassTest, ShattersCycleThroughFiveSoundsOverTheWholeRun) {
    ClassGlass::NumSound = 0;
    // The counter is static and runs on from pane to pane; after 5 it wraps to 1, not to 0.
    for (int expected : {1, 2, 3, 4, 5, 1, 2}) {
        auto* g = pane();
        g->createOskoloks();
        EXPECT_EQ(ClassGlass::NumSound, expected);
    }
    ClassGlass::NumSound = 0;
}
