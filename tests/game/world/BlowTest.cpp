#include <string>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/core/Fields.h"
#include "game/world/ClassOskolkiMasloAll.h"
#include "support/RecordingBackend.h"
#include "tests/game/world/WorldFixture.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// Takes the blast's hand-over where the real blast component is not built in.
class BlowStandIn : public engine::Component {
public:
    Ref<GameObject> parentObj;
    float kForce = 1;
    float kRadius = 1;
};
// The names must match those the hand-over writes, since the fields are found by string and not by
// type.
void describeStandIn(engine::FieldBuilder<BlowStandIn>& f) {
    f.field("parentObj", &BlowStandIn::parentObj);
    f.field("kForce", &BlowStandIn::kForce);
    f.field("kRadius", &BlowStandIn::kRadius);
}

struct BlowTest : WorldFixture {
    void SetUp() override {
        auto& reg = engine::ComponentRegistry::global();
        // The registry is global and outlives a single test, so the substitute is added only while
        // the name is still free.
        if (!reg.find("ClassBlow"))
            reg.add<BlowStandIn>("ClassBlow", "Component", &describeStandIn);
        engine::resources().setRoot(std::string(TD_SOURCE_DIR) + "/tests/fixtures/world");
    }
    void TearDown() override {
        engine::resources().resetRoot();
        WorldFixture::TearDown();
    }
    static engine::FieldValue get(engine::Component& c, const char* field) {
        // The field name must be a registered one, because the lookup result is dereferenced
        // directly.
        return engine::ComponentRegistry::global().field("ClassBlow", field)->get(c);
    }
};

} // namespace

TEST_F(BlowTest, AnObjectWithABlastBreaksOnlyAtTheMiddleOfItsBlast) {
    GameObject* other = eng.createObject("other");
    auto* d = body<ClassDestroyObjects>("dynamite", {2, 1});
    d->impactToDestroy = 1;
    d->timeWaitDestroy = 0;
    d->blow.path = "blast";
    d->kRadiusBlow = 2.5f;
    steps(20);
    // One flame tick takes the counter from 1 to 0, the value at which fire destroys.
    d->timeInFire2 = 1;
    d->onFire(nullptr);
    ASSERT_TRUE(d->isDestroyStart);
    EXPECT_TRUE(d->isFireing);
    EXPECT_TRUE(d->isLive) << "burning, waiting for its blast";

    GameObject* blast = eng.find("blast");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->position(), Vec3(2, 1, 0));
    engine::Component* hand = blast->getComponentByName("ClassBlow");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(std::get<GameObject*>(get(*hand, "parentObj").v), d->gameObject());
    EXPECT_EQ(std::get<float>(get(*hand, "kForce").v), 1);
    EXPECT_EQ(std::get<float>(get(*hand, "kRadius").v), 2.5f);

    // Until the middle of the blast it ignores contacts, flames and further blasts.
    d->onCollisionEnter(contactWith(other, {10, 0}));
    d->onFire(nullptr);
    d->onBlow(Vec3(0, 1, 0), 1);
    steps(5);
    EXPECT_TRUE(d->isLive);
    // A flame that still counted would have left -1 here.
    EXPECT_EQ(d->timeInFire2, 0);
    // The blast centre was 2 units to the left, so an accepted push would have given a speed of
    // 10.
    EXPECT_EQ(d->body->velocity.x, 0);
    // The three are the other object, the dynamite and its single blast.
    EXPECT_EQ(eng.findAllWithTag("Untagged").size(), 3u) << "no second blast was placed";

    blast->sendMessage("OnMiddleAnimation"); // a blast's own message reaches nobody else
    EXPECT_TRUE(d->isLive);
    d->gameObject()->sendMessage("OnMiddleAnimation");
    EXPECT_FALSE(d->isLive);
}

TEST_F(BlowTest, BreakPlacesTheFragmentSetWithTheObjectsTransformAndItsVelocity) {
    auto* d = body<ClassDestroyObjects>("plank", {1, 2});
    d->oskolki.path = "crumbs";
    // Rotation and scale differ from the defaults, so a fragment set that failed to take them over
    // would show.
    d->gameObject()->setRotation(30);
    d->gameObject()->setLocalScale({2, 1, 1});
    steps(1);
    d->body->velocity = {3, -1};
    d->createOskoloks();
    GameObject* set = eng.find("crumbs");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->position(), Vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(set->rotation(), 30);
    EXPECT_EQ(set->localScale(), Vec3(2, 1, 1));
    auto* all = set->getComponent<ClassOskolkiMasloAll>();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->rangeImp, engine::Vec2(1.6f, 2.1f));
    EXPECT_EQ(all->rangeRot, engine::Vec2(0.1f, 0.3f));
    EXPECT_EQ(all->velocity, engine::Vec2(3, -1));
    EXPECT_EQ(all->matColor, engine::Color::white());
}

TEST_F(BlowTest, AMissingBlastTemplateBreaksAtOnce) {
    auto* d = body<ClassDestroyObjects>("d");
    d->blow.path = "noSuchBlast";
    steps(1);
    // With no blast in the scene, no middle message would ever come, so waiting for one would
    // leave the object stuck with its destruction begun.
    d->onBlow(Vec3(), 1);
    EXPECT_TRUE(d->isDestroyStart);
    EXPECT_FALSE(d->isLive) << "broken rather than left whole and inert";
}

TEST_F(BlowTest, AFragmentSetPlaysItsSoundOnceWhenItBursts) {
    auto& audio = engine::audio::AudioSystem::install(eng, true);
    GameObject* root = eng.createObject("set");
    auto* all = root->addComponent<ClassOskolkiMasloAll>();
    all->soundMaslo.path = "burst";
    eng.createObject("piece", root);
    steps(3);
    ASSERT_NE(audio.silentBackend(), nullptr);
    const auto& log = testing_support::recorded(audio)->log;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].clip, "burst");
    EXPECT_FLOAT_EQ(log[0].volume, 0.5f);
    EXPECT_FALSE(log[0].loop);
    EXPECT_TRUE(all->audioSours);

    GameObject* quiet = eng.createObject("quiet");
    auto* none = quiet->addComponent<ClassOskolkiMasloAll>();
    eng.createObject("piece", quiet);
    steps(2);
    EXPECT_EQ(log.size(), 1u) << "no sound set: nothing plays";
    EXPECT_FALSE(none->audioSours);
}
