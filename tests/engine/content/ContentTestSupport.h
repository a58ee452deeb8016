/*
 * Supplies probe components for content to fill, a shared log of their waking and destruction, and
 * the fixture folder to load from. LifeProbe appends to the log from its callbacks, so a test
 * clears it before the steps it compares. A FixtureRoot has to stay alive as long as its test
 * loads content.
 */
#pragma once
// Components and helpers shared by the content tests.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Fields.h"

namespace contenttest {

// The static local in an inline function is one vector for the whole program, built on first use.
inline std::vector<std::string>& lifeLog() {
    static std::vector<std::string> log;
    return log;
}

class BodyProbe : public engine::Component {
public:
    engine::Vec2 size;
    std::vector<engine::Vec2> points;
    float mass = 1;
    int count = 0;
    bool flag = false;
    std::string label;
    engine::Color tint;
    engine::Vec2 offset;
    engine::Ref<engine::GameObject> target;
    engine::SpriteRef picture;
    engine::TemplateRef next;
};

class LinkProbe : public engine::Component {
public:
    engine::Ref<BodyProbe> body;
    std::vector<engine::Ref<engine::GameObject>> targets;
};

class AltProbe : public engine::Component {
public:
    float mass = 0;
};

class LifeProbe : public engine::Component {
public:
    void awake() override { lifeLog().push_back("awake " + gameObject()->name()); }
    void onDestroy() override { lifeLog().push_back("destroy " + gameObject()->name()); }
};

// With TD_FIXTURES_DIR=/tmp/fx this gives /tmp/fx/content; when unset, the build-time source
// folder is used.
inline std::string fixtures() {
    const char* f = std::getenv("TD_FIXTURES_DIR");
    return std::string(f ? f : TD_SOURCE_DIR "/tests/fixtures") + "/content";
}

// Points the content root at the fixtures for one test.
struct FixtureRoot {
    FixtureRoot() { engine::resources().setRoot(fixtures()); }
    ~FixtureRoot() { engine::resources().resetRoot(); }
};

} // namespace contenttest
