// The epidemic icon on a row of eggs (tests/fixtures/levels/EpidemicRow): the preview on a press,
// the infection on the release, the icon used up at once, the spread through every egg an area
// touches, the burst, and the presses that must infect nothing.
#include "tests/scenarios/FireRig.h"

#include "engine/services/GameService.h"
#include "game/disasters/ClassEpidemArea.h"
#include "game/disasters/ClassIconEpidemDisaster.h"
#include "game/eggs/EggEpidem.h"
#include "game/services/ClassAchievements.h"
#include "game/services/ServicesSetup.h"
#include <map>

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kLevelEpidemic = 20;

struct EpidemicIcon : scenario::FireRig {
    ClassIconEpidemDisaster* icon = nullptr;
    engine::Ref<GameObject> iconObj;

    void SetUp() override {
        loadMap(kLevelEpidemic, "EpidemicRow");
        frames(60);
        iconObj = iconAt(0);
        ASSERT_TRUE(iconObj);
        icon = iconObj->getComponent<ClassIconEpidemDisaster>();
        ASSERT_TRUE(icon);
        tapWorld(iconObj->position());
        frames(6);
        ASSERT_TRUE(icon->isActivate);
    }
    EggEpidem* egg(const char* name) {
        GameObject* o = eng.find(name);
        return o ? o->getComponent<EggEpidem>() : nullptr;
    }
    Vec3 at(const char* name) { return eng.find(name)->position(); }
};

} // namespace

TEST_F(EpidemicIcon, PressShowsThePreviewAndTheReleaseInfectsAndUsesTheIconUp) {
    // Signed in to the local game service, so the epidemic's achievement is made and kept.
    ClassAchievements::ResetForTests();
    engine::LocalGameService::Options go;
    go.profile = "tester";
    go.signInDelay = 0.01f;
    ServicesSetup::InstallLocal(eng, go, {});
    bool signedIn = false;
    engine::gameService()->signIn([&](bool ok) { signedIn = ok; });
    ASSERT_TRUE(until([&] { return signedIn; }, 60));
    EggEpidem* a = egg("eggA");
    const engine::Vec2 p = screenOf(at("eggA"));
    input->press(frame() + 1, p);
    frames(3);
    EXPECT_TRUE(a->isExistsDistanceArea) << "the preview while pressed";
    EXPECT_FALSE(a->isEpidemAction);
    input->release(frame() + 1, p);
    frames(3);
    EXPECT_TRUE(a->isEpidemAction);
    EXPECT_FALSE(a->isExistsDistanceArea) << "the preview goes with the infection";
    ASSERT_TRUE(a->cloneAreaEpidem);
    EXPECT_EQ(a->cloneAreaEpidem->eggParentObjectClass.get(), a);
    // Started and over at once: the used icon leaves the bar.
    EXPECT_EQ(iconAt(0), nullptr) << "the icon is used up";
    frames(2);
    EXPECT_FALSE(iconObj) << "and is removed";
    EXPECT_EQ(key(ClassAchievements::USE_EPIDEMIC, 0), 1);
}

TEST_F(EpidemicIcon, ReleaseAwayFromTheEggCancelsThePreviewAndKeepsTheIcon) {
    EggEpidem* a = egg("eggA");
    input->press(frame() + 1, screenOf(at("eggA")));
    input->release(frame() + 4, screenOf({at("eggA").x, 2.5f, 0}));
    frames(8);
    EXPECT_FALSE(a->isExistsDistanceArea);
    EXPECT_FALSE(a->isEpidemAction);
    EXPECT_TRUE(icon->isActivate) << "still selected";
    EXPECT_TRUE(icon->isOpen);
    tapWorld(at("eggB"));
    frames(6);
    EXPECT_TRUE(egg("eggB")->isEpidemAction) << "the next release on an egg infects it";
}

TEST_F(EpidemicIcon, ADyingEggInfectsNothingAndTheIconStaysSelected) {
    EggEpidem* a = egg("eggA");
    a->isStartDie = true; // already dying of something else
    tapWorld(at("eggA"));
    frames(6);
    EXPECT_FALSE(a->isEpidemAction);
    EXPECT_FALSE(a->cloneAreaEpidem);
    EXPECT_TRUE(icon->isActivate);
}

TEST_F(EpidemicIcon, UnselectedBeforeAnyInfectionItHearsNoEgg) {
    tapWorld(iconObj->position());
    frames(6);
    EXPECT_FALSE(icon->isActivate);
    tapWorld(at("eggA"));
    frames(6);
    EXPECT_FALSE(egg("eggA")->isEpidemAction);
}

TEST_F(EpidemicIcon, InfectionSpreadsThroughTheRowAndEveryEggBursts) {
    // eggB touches the areas of A and C; D only that of C.
    tapWorld(at("eggB"));
    frames(6);
    const uint64_t s0 = eng.time().fixedStepCount;
    std::map<std::string, uint64_t> ill;
    auto look = [&] {
        for (const char* n : {"eggA", "eggC", "eggD"})
            if (EggEpidem* e = egg(n); e && e->isEpidemAction && !ill.count(n))
                ill[n] = eng.time().fixedStepCount - s0;
        return ill.size() == 3;
    };
    ASSERT_TRUE(until(look, 60 * 20));
    // Each neighbour falls ill 117 steps after its first touch; D waits for C's own area.
    EXPECT_NEAR(static_cast<double>(ill["eggA"]), 118, 4);
    EXPECT_NEAR(static_cast<double>(ill["eggC"]), 118, 4);
    EXPECT_GT(ill["eggD"], ill["eggC"] + 100);
    EXPECT_TRUE(egg("eggC")->cloneAreaEpidem) << "each infected egg spreads with its own area";
    ASSERT_TRUE(until([&] { return outcome.has_value(); }, 60 * 30));
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(eggsAtEnd, 0u);
}

TEST_F(EpidemicIcon, AnAreaWhoseEggIsGoneFadesAndLeaves) {
    tapWorld(at("eggA"));
    frames(6);
    engine::Ref<ClassEpidemArea> area = egg("eggA")->cloneAreaEpidem;
    ASSERT_TRUE(area);
    eng.destroy(eng.find("eggA"));
    frames(2);
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->isStartHide);
    ASSERT_TRUE(until([&] { return !area; }, 120));
}
