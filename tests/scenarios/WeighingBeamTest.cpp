// The weighing beam of level 75: a metal beam on a hinge whose left half turns ten times
// heavier while a stone lies in its pan. The fire burns the shelf that holds a stone over the
// pan; the stone lands, the pan outweighs the right arm and the beam tips, and the egg on it
// rolls off. With the pan's factor at 1 the same stone only rests there: the beam stays level
// and the egg stays on it.
#include <cmath>
#include <string>

#include "tests/scenarios/FireRig.h"

#include "engine/core/Ref.h"
#include "game/eggs/Egg.h"
#include "game/world/ClassAreas.h"

using scenario::FireRig;

namespace {

constexpr int kLevel = 75;
constexpr float kShelfX = -2.6f; // the wooden walk beside the shelf

struct WeighingBeam : FireRig, ::testing::WithParamInterface<bool> {};

std::string panName(const ::testing::TestParamInfo<bool>& i) {
    return i.param ? "weighingPan" : "plainPan";
}

} // namespace

TEST_P(WeighingBeam, OnlyTheWeighingPanTipsTheBeam) {
    const bool weighs = GetParam();
    load(kLevel);
    engine::GameObject* beam = eng.find("scale");
    engine::GameObject* egg = eng.find("eggHigh");
    ASSERT_NE(beam, nullptr);
    ASSERT_NE(egg, nullptr);
    auto* pan = beam->getComponent<ClassAreaMass>();
    ASSERT_NE(pan, nullptr);
    if (!weighs) pan->k_ToDetsity = 1;
    frames(60);
    const float level = beam->rotation();
    engine::Ref<engine::GameObject> eggRef(egg);
    dropFireAt(0, kShelfX);
    frames(60 * 12);
    ASSERT_EQ(eng.find("shelf"), nullptr) << "the shelf burnt away";
    if (weighs) {
        EXPECT_TRUE(pan->isChangeMass) << "the stone in the pan made it heavy";
        EXPECT_GT(beam->rotation() - level, 15.0f) << "the pan side went down";
        EXPECT_TRUE(!eggRef || eggRef->getComponent<Egg>()->isDied) << "the egg rolled off";
    } else {
        EXPECT_LT(std::fabs(beam->rotation() - level), 5.0f) << "the stone alone does not tip it";
        ASSERT_TRUE(eggRef);
        EXPECT_FALSE(eggRef->getComponent<Egg>()->isDied);
    }
}

INSTANTIATE_TEST_SUITE_P(Level75, WeighingBeam, ::testing::Values(true, false), panName);
