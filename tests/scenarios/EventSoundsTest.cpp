// What a player hears, from the clips the tests' recording backend keeps: each disaster family's
// clips start in the frame their event happens, with the volumes the game gives them.
#include <string>
#include <vector>

#include "support/RecordingBackend.h"
#include "tests/scenarios/FireRig.h"

#include "game/disasters/ClassFlyingFire.h"
#include "game/world/ClassBlowFire.h"
#include "game/world/ClassWoodFire.h"

using scenario::FireRig;
using testing_support::RecordingBackend;

namespace {

// Level 5: a meteor on its first plank sets the cave's planks burning one after the other, so
// one crumbles before the level is won (a won level's panel stops the world).
constexpr int kFireLevel = 5, kWindLevel = 10;

struct EventSounds : FireRig {
    RecordingBackend& backend() {
        return *testing_support::recorded(engine::audio::AudioSystem::get());
    }
    // The plays of `clip` since the log had `from` entries.
    std::vector<RecordingBackend::Play> plays(const std::string& clip, size_t from = 0) {
        std::vector<RecordingBackend::Play> out;
        const auto& log = backend().log;
        for (size_t i = from; i < log.size(); ++i)
            if (log[i].clip == clip) out.push_back(log[i]);
        return out;
    }
    size_t mark() { return backend().log.size(); }
    // Runs frame by frame until `clip` is played; false when it is not within `maxFrames`.
    bool untilPlayed(const std::string& clip, int maxFrames) {
        const size_t from = mark();
        return until([&] { return !plays(clip, from).empty(); }, maxFrames);
    }
    void selectFirstIcon() {
        engine::GameObject* icon = iconAt(0);
        ASSERT_NE(icon, nullptr);
        const size_t from = mark();
        tapWorld(icon->position());
        frames(6);
        EXPECT_EQ(plays("Sounds/UI/clickIcon", from).size(), 1u) << "the icon's select sound";
        EXPECT_EQ(plays("Sounds/UI/click", from).size(), 1u) << "the click through the pool";
    }
};

} // namespace

TEST_F(EventSounds, TheMeteorFallsBurstsAndSetsThePlanksBurningAndCrumbling) {
    load(kFireLevel);
    frames(60);
    selectFirstIcon();

    size_t from = mark();
    tapWorld({-0.5f, 0, 0});
    ASSERT_TRUE(until([&] { return !eng.findObjectsOfType<ClassFlyingFire>().empty(); }, 10));
    // The launch: the common start sound at 0.3, the icon's own, and the meteor's fall at 1,
    // in the frame the meteor appears.
    ASSERT_EQ(plays("Sounds/UI/disasterStart", from).size(), 1u);
    EXPECT_FLOAT_EQ(plays("Sounds/UI/disasterStart", from)[0].volume, 0.3f);
    EXPECT_EQ(plays("Sounds/Disasters/Fire/ignite", from).size(), 1u);
    ASSERT_EQ(plays("Sounds/Disasters/Fire/meteor", from).size(), 1u);
    EXPECT_FLOAT_EQ(plays("Sounds/Disasters/Fire/meteor", from)[0].volume, 1.0f);
    EXPECT_TRUE(plays("Sounds/Fire/fireBlow", from).empty()) << "not before it lands";

    // The impact: the blast's sound in the frame the blast appears, once.
    from = mark();
    ASSERT_TRUE(until([&] { return !eng.findObjectsOfType<ClassBlowFire>().empty(); }, 60 * 5));
    EXPECT_EQ(plays("Sounds/Fire/fireBlow", from).size(), 1u);
    frames(30);
    EXPECT_EQ(plays("Sounds/Fire/fireBlow", from).size(), 1u) << "one burst, one sound";

    // The blast lights the plank: its burning loop at 1; burnt down, it crumbles at 0.3.
    ASSERT_TRUE(until([&] { return !plays("Sounds/Fire/burn", from).empty(); }, 60 * 2));
    const auto burn = plays("Sounds/Fire/burn", from);
    EXPECT_TRUE(burn[0].loop);
    EXPECT_FLOAT_EQ(burn[0].volume, 1.0f);
    size_t burning = 0;
    for (auto* w : eng.findObjectsOfType<ClassWoodFire>())
        burning += w->isFireing ? 1 : 0;
    EXPECT_EQ(burning, burn.size()) << "one loop for each plank alight";
    ASSERT_TRUE(untilPlayed("Sounds/Objects/Wood/crumble", 60 * 20));
    const auto crumble = plays("Sounds/Objects/Wood/crumble", from);
    EXPECT_FALSE(crumble[0].loop);
    EXPECT_FLOAT_EQ(crumble[0].volume, 0.3f);
}

TEST_F(EventSounds, ATimedIconTicksItsLastThreeStepsAndSoundsItsEnd) {
    load(kWindLevel);
    frames(60);
    selectFirstIcon();

    const size_t from = mark();
    tapWorld({-3, 0, 0}); // away from the tower's edge: the egg stays, the wind blows on
    frames(6);
    EXPECT_EQ(plays("Sounds/UI/disasterStart", from).size(), 1u);
    ASSERT_EQ(plays("Sounds/Disasters/Wind/wind", from).size(), 1u);
    EXPECT_TRUE(plays("Sounds/Disasters/Wind/wind", from)[0].loop);
    EXPECT_TRUE(plays("Sounds/UI/timer", from).empty()) << "no tick above 3";

    // The countdown shows 3, 2, 1 and 0 once each with a tick, then the end sound.
    ASSERT_TRUE(untilPlayed("Sounds/UI/timerOver", 60 * 30));
    EXPECT_EQ(plays("Sounds/UI/timer", from).size(), 4u);
    EXPECT_EQ(plays("Sounds/UI/timerOver", from).size(), 1u);
    size_t lastTick = 0, end = 0;
    for (size_t i = from; i < backend().log.size(); ++i) {
        if (backend().log[i].clip == "Sounds/UI/timer") lastTick = i;
        if (backend().log[i].clip == "Sounds/UI/timerOver") end = i;
    }
    EXPECT_LT(lastTick, end) << "the end comes after the last tick";
}
