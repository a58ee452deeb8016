// A plank dropped onto a plank lying on the ground, in the real physics world: the lower one
// cracks or breaks by the force the contact really had.
#include <optional>

#include <gtest/gtest.h>

#include "engine/content/Instantiate.h"
#include "engine/content/TiledScene.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/ClassDestroyObjects.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

namespace {

// Keeps the first contact its object has with `with`.
class FirstContact : public engine::Component {
public:
    GameObject* with = nullptr;
    // Empty until the contact happens, which is what the test's runUntil waits for.
    std::optional<Vec2> relativeVelocity;
    void onCollisionEnter(const engine::Collision& c) override {
        // The ground and later touches of the same plank are passed over: a bounce would otherwise
        // replace the speed of the real impact.
        if (c.gameObject == with && !relativeVelocity) relativeVelocity = c.relativeVelocity;
    }
};

// The values index the name tables in PrintTo and dropName, so a new or moved one must be changed
// in both.
enum class Outcome { Whole, Cracked, Broken };

struct Drop {
    float gap;     // free fall before the planks meet
    Outcome meant; // what this height is chosen to show
};
// gtest finds this through the namespace of Drop, so it has to stay in the same one.
[[maybe_unused]] void PrintTo(const Drop& d, std::ostream* os) {
    static const char* const names[] = {"whole", "cracked", "broken"};
    *os << "gap " << d.gap << ", " << names[static_cast<int>(d.meant)];
}

class PlankDrop : public ::testing::TestWithParam<Drop> {};

} // namespace

TEST_P(PlankDrop, TheLowerPlankTakesTheForceOfTheContact) {
    engine::Engine eng;
    engine::Physics2D::of(eng);
    // Each frame is given the length of one fixed step, so n frames stand for n physics steps.
    auto steps = [&](int n) { eng.runFrames(n, eng.time().fixedDeltaTime); };

    GameObject* ground = eng.createObject("ground");
    ground->setTag("ground");
    // The box is 1 high, so its top lies at y 0 and the lower plank, placed at 0.125, rests on it
    // with half its thickness.
    ground->setPosition({0, -0.5f, 0});
    ground->addComponent<engine::BoxCollider2D>()->size = {20, 1};

    GameObject* lower = engine::instantiate("world/plank", {0, 0.125f, 0});
    ASSERT_NE(lower, nullptr);
    // A Ref and not a plain pointer: the broken plank is destroyed during the test, and the Ref
    // then tests false instead of dangling.
    Ref<ClassDestroyObjects> target = lower->getComponent<ClassDestroyObjects>();
    ASSERT_TRUE(target);
    steps(30); // settled and past its grace steps
    ASSERT_TRUE(target->isAlowFirstDetectDamage);
    ASSERT_FALSE(target->isCrakStart) << "lying on the ground does not damage it";
    // Kept from before the hit, because a crack halves impactToDestroy on the plank itself.
    const float destroyAt = target->impactToDestroy, crackAt = target->impactToCrack;

    // Resting planks would have their centres 0.25 apart, at 0.125 and 0.375, so what is added to
    // 0.375 is the free gap between them.
    GameObject* upper = engine::instantiate("world/plank", {0, 0.375f + GetParam().gap, 0});
    ASSERT_NE(upper, nullptr);
    auto* seen = lower->addComponent<FirstContact>();
    seen->with = upper;
    ASSERT_TRUE(eng.runUntil([&] { return seen->relativeVelocity.has_value(); }, 200,
                             eng.time().fixedDeltaTime));
    // The test works out the force from the speed it saw. A fall of h gives a squared speed of 2 g
    // h, so gaps of 0.05, 0.1 and 0.6 come to about 10, 20 and 118.
    const float force = 10 * seen->relativeVelocity->sqrLength();
    // The destroy limit is asked first, so a force that reaches both limits counts as Broken.
    const Outcome met = force >= destroyAt ? Outcome::Broken
                        : force >= crackAt ? Outcome::Cracked
                                           : Outcome::Whole;
    // Guards the chosen heights: if the plank's limits are tuned, a height that no longer shows
    // its outcome fails here, with the force in the message.
    ASSERT_EQ(met, GetParam().meant) << "force " << force << " for a fall of " << GetParam().gap;
    // A free fall's 10 * 2 g h at most; contacts begin a few hundredths before the planks touch.
    const float h = GetParam().gap, g = 9.81f;
    // For a gap of 0.6 the force must lie between 20 * 9.81 * 0.54 = 106 and 1.1 * 117.7 = 129.
    EXPECT_LE(force, 1.1f * 20 * g * h);
    EXPECT_GE(force, 20 * g * (h - 0.06f));

    switch (met) {
    case Outcome::Whole:
        steps(60);
        ASSERT_TRUE(target);
        EXPECT_FALSE(target->isCrakStart);
        EXPECT_EQ(target->impactToDestroy, destroyAt);
        break;
    case Outcome::Cracked:
        ASSERT_TRUE(target);
        EXPECT_TRUE(target->isCrakStart);
        EXPECT_EQ(target->render->sprite.path, "wood/plankCracked");
        // The halved limit lets a weaker second hit break a cracked plank.
        EXPECT_EQ(target->impactToDestroy, destroyAt / 2);
        steps(60);
        ASSERT_TRUE(target);
        EXPECT_FALSE(target->isWaitAfterCrack) << "immune for one second only";
        break;
    case Outcome::Broken:
        ASSERT_TRUE(target);
        // Breaking is delayed: right after the contact the plank still exists, marked and drawn
        // cracked, and the ten steps below see it go.
        EXPECT_TRUE(target->isStartDestroyFromCollision);
        EXPECT_EQ(target->render->sprite.path, "wood/plankCracked") << "cracked while it waits";
        steps(10);
        EXPECT_FALSE(target) << "broken after timeWaitDestroy";
        GameObject* set = eng.find("oskolkiPlank");
        ASSERT_NE(set, nullptr) << "its fragments were placed";
        EXPECT_EQ(set->childCount(), 3u);
        break;
    }
}

// gtest wants these names unique and made of letters, digits and underscores, so two drops meant
// for the same outcome would clash.
static std::string dropName(const ::testing::TestParamInfo<Drop>& info) {
    static const char* const names[] = {"Whole", "Cracked", "Broken"};
    return names[static_cast<int>(info.param.meant)];
}

INSTANTIATE_TEST_SUITE_P(Heights, PlankDrop,
                         ::testing::Values(Drop{0.05f, Outcome::Whole},
                                           Drop{0.1f, Outcome::Cracked},
                                           Drop{0.6f, Outcome::Broken}),
                         dropName);

// The same pieces placed from a Tiled map: a plank falls onto a plank resting on a rock, and
// the lower one takes the plank it is linked to along when it breaks.
TEST(PlankMap, PlacedFromAMapALinkedPlankIsTakenAlong) {
    engine::Engine eng;
    engine::Physics2D::of(eng);
    // The map is 1000 x 800 px and its y runs downwards. The upper plank at 212.5 is 175 px above
    // the lower one at 387.5, or 1.75 units between centres; less the 0.25 of a plank, 1.5 are
    // left to fall.
    const char* map = R"({"type": "map", "version": "1.8", "orientation": "orthogonal",
 "renderorder": "right-down", "infinite": false, "width": 10, "height": 8,
 "tilewidth": 100, "tileheight": 100, "nextlayerid": 2, "nextobjectid": 7,
 "layers": [{"id": 1, "name": "Objects", "type": "objectgroup", "visible": true, "opacity": 1,
   "x": 0, "y": 0, "draworder": "topdown", "objects": [
   {"id": 1, "name": "rockA", "type": "world/rock", "x": 500, "y": 528, "point": true},
   {"id": 2, "name": "rockB", "type": "world/rock", "x": 900, "y": 528, "point": true},
   {"id": 3, "name": "lower", "type": "world/plank", "x": 500, "y": 387.5, "point": true,
    "properties": [{"name": "ClassDestroyObjects.destroyWithObject", "type": "object", "value": 5},
                   {"name": "impactToDestroy", "type": "float", "value": 40}]},
   {"id": 4, "name": "upper", "type": "world/plank", "x": 500, "y": 212.5, "point": true},
   {"id": 5, "name": "linked", "type": "world/plank", "x": 900, "y": 387.5, "point": true}
 ]}]})";
    auto doc = engine::parseJsonDoc(map, "drop.tmj");
    ASSERT_TRUE(doc->ok());
    engine::ErrorList errors;
    engine::content::Builder builder(eng, errors);
    engine::content::StagedScene staged;
    ASSERT_TRUE(engine::content::buildTiledScene(*doc, builder, staged)) << errors.size();
    // Done by hand once the whole map is built, so that every piece exists before the first one
    // wakes.
    for (GameObject* r : staged.roots)
        eng.awakeTree(r);

    Ref<ClassDestroyObjects> lower = eng.find("lower")->getComponent<ClassDestroyObjects>();
    GameObject* linked = eng.find("linked");
    // The map names this property without its component, unlike
    // ClassDestroyObjects.destroyWithObject, and it must still reach the field.
    EXPECT_EQ(lower->impactToDestroy, 40) << "tuned by the map";
    // The map gives the link as object id 5, which comes after the lower plank in the list, so the
    // builder has to resolve references to later objects.
    EXPECT_EQ(lower->destroyWithObject.get(), linked);
    ASSERT_NE(eng.find("rockA")->getComponent<ClassRock>(), nullptr);

    // 1.5 units of fall: the planks meet after both grace periods, at about 10 * 2 g h = 294.
    ASSERT_TRUE(eng.runUntil([&] { return !lower; }, 120, eng.time().fixedDeltaTime));
    // The linked plank is only switched off, not destroyed, so the plain pointer to it can still
    // be used.
    EXPECT_FALSE(linked->activeSelf()) << "taken along without fragments: hidden";
    EXPECT_NE(eng.find("oskolkiPlank"), nullptr);
}
