/*
 * Runs the egg's moods frame by frame on the real clips and checks which are chosen, how they end
 * and what they sound like. A test either leaves an egg alone under a fixed random seed or calls
 * playAnim itself, then compares the requests kept in `asked` with the mood that took hold in
 * nameAnimPlaing. Some state is static and shared by all eggs, so it has to be put back between
 * runs. The last test reads the controller's data without any egg, to check the clip events that
 * end the moods.
 */
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "game/disasters/ClassBaseIconDisaster.h"
#include "game/progress/StoreKeys.h"
#include "tests/game/eggs/EggFixture.h"

using engine::Ref;

namespace {

// Frame counts below are seconds times 60: 60 * 60 * 15 = 54,000 frames are fifteen minutes.
constexpr float kFrame = 1.0f / 60;

// frames() advances by kFrame, while the inherited steps() and egg() advance by the fixed physics
// time, so the two counts are not interchangeable.
struct EggAnimation : EggFixture {
    void frames(int n) { eng.runFrames(n, kFrame); }

    // An egg with the real mood clips on its animator, standing still without physics.
    SpyEgg* animatedEgg(float rotation = 0) {
        // The order matters: the controller path is set before awake(), and the egg component
        // comes last, so it meets an animator that is already set up.
        auto* o = eng.createObject("egg");
        o->setTag("egg");
        o->setRotation(rotation);
        auto* a = o->addComponent<engine::Animator>();
        a->controller.path = "egg/egg";
        a->awake();
        auto* e = o->addComponent<SpyEgg>();
        frames(1);
        return e;
    }
    // The moods chosen by an egg left alone for `n` frames with the seed `seed`.
    std::vector<std::string> idleRun(uint64_t seed, int n, float rotation = 0) {
        // Seeded before the egg exists, so that random draws made while it starts belong to the
        // repeatable sequence too.
        eng.random().seed(seed);
        SpyEgg* e = animatedEgg(rotation);
        frames(n);
        // Copied out because the list belongs to the egg, which is destroyed next; the extra frame
        // lets it go before another run creates its own.
        std::vector<std::string> out = e->asked;
        eng.destroy(e->gameObject());
        frames(1);
        return out;
    }
};

const std::set<std::string> kIdleMoods = {"eggAnimStat",      "eggAnimMorg", "eggAnimLookLeft",
                                          "eggAnimLookRight", "eggAnimJump", "eggAnimDyhanie",
                                          "eggAnimZevota2"};

} // namespace

TEST_F(EggAnimation, IdleCycleIsReproducibleAndShowsEveryMood) {
    const int n = 60 * 60 * 15; // a quarter of an hour
    const auto first = idleRun(7, n);
    // The fixture clears this static once per test, not once per run. Without the line, a value
    // left by the first run could give the second a different beginning.
    ClassEggAnimation::IsStartFirstAnim = false;
    const auto second = idleRun(7, n);
    EXPECT_EQ(first, second) << "the same seed gives the same moods";
    std::set<std::string> seen(first.begin(), first.end());
    for (const auto& m : kIdleMoods)
        EXPECT_TRUE(seen.count(m)) << m << " never shown";
    // Each mood ends in the resting pose, which then stops the clip: about 2 requests per mood,
    // one every few seconds.
    EXPECT_GT(first.size(), 200u);
    // At about 2 requests per mood, 200 to 1000 requests are 100 to 500 moods in 900 seconds, or
    // one every 9 to 1.8 seconds.
    EXPECT_LT(first.size(), 1000u);
}

TEST_F(EggAnimation, NinjaNeverYawnsOrJumpsButStillBreathes) {
    // The costume is stored before idleRun creates the egg, so the egg wears it from its first
    // frame.
    engine::prefs().setString(ClassIconSliderWardrobeKeys::NAME_WARDROBE,
                              ClassIconSliderWardrobeKeys::NINJAS);
    const auto moods = idleRun(3, 60 * 60 * 15);
    std::set<std::string> seen(moods.begin(), moods.end());
    EXPECT_FALSE(seen.count("eggAnimJump"));
    EXPECT_FALSE(seen.count("eggAnimZevota2"));
    EXPECT_TRUE(seen.count("eggAnimDyhanie"));
    EXPECT_TRUE(seen.count("eggAnimLookLeft")) << "the yawn's share goes to looking left";
}

TEST_F(EggAnimation, ATiltedEggLooksRightInsteadOfJumping) {
    // The egg has no rigidbody, so nothing rights it and the tilt of 3 lasts for the whole ten
    // minutes.
    const auto moods = idleRun(5, 60 * 60 * 10, 3.0f);
    std::set<std::string> seen(moods.begin(), moods.end());
    EXPECT_FALSE(seen.count("eggAnimJump"));
    EXPECT_TRUE(seen.count("eggAnimLookRight"));
}

TEST_F(EggAnimation, EveryMoodReturnsToRestAndFreezes) {
    SpyEgg* e = animatedEgg();
    for (const auto& m : kIdleMoods) {
        e->playAnim(m, 40);
        ASSERT_EQ(e->nameAnimPlaing, m);
        // Four seconds is the limit for a mood to end by itself; a clip that lost its end event
        // would fail here.
        ASSERT_TRUE(eng.runUntil([&] { return !e->isPlaying; }, 60 * 4, kFrame)) << m;
        EXPECT_EQ(e->nameAnimPlaing, "") << m;
        EXPECT_EQ(e->anim->speed, 0) << "the picture freezes";
        EXPECT_EQ(e->asked.back(), "eggAnimStat") << m << " ends in the resting pose";
        EXPECT_GE(e->timerAfterAnim, 100);
        EXPECT_LE(e->timerAfterAnim, 299);
        // Passes the pause of 40 given to playAnim, yet stays below the shortest wait of 100,
        // before the next mood is asked for.
        frames(41);
    }
}

TEST_F(EggAnimation, PainTooSoonIsIgnoredOtherMoodsNever) {
    SpyEgg* e = animatedEgg();
    e->playAnim(ClassEggAnimation::EggAnimMorg, 40);
    frames(10);
    // Only 10 of the 40 frames have passed since the blink, so this request is turned down.
    e->playAnim(ClassEggAnimation::EggAnimBol, 40);
    EXPECT_EQ(e->nameAnimPlaing, "eggAnimMorg") << "pain within 40 frames of a mood";
    e->playAnim(ClassEggAnimation::EggAnimChih, 40);
    EXPECT_EQ(e->nameAnimPlaing, "eggAnimChih") << "a sneeze is never held back";
    e->isLockBaseAnim = true; // the frame count of the pause stops with the moods
    // 60 frames would be more than the pause of 40, but they do not count while the moods are
    // locked, so the pain below is still refused. The 40 frames after unlocking are what let it
    // through.
    frames(60);
    e->playAnim(ClassEggAnimation::EggAnimBol, 40);
    EXPECT_EQ(e->nameAnimPlaing, "eggAnimChih");
    e->isLockBaseAnim = false;
    frames(40);
    e->playAnim(ClassEggAnimation::EggAnimBol, 40);
    EXPECT_EQ(e->nameAnimPlaing, "eggAnimBol");
}

// The delay is random, so eight runs sample it; then a disaster is kept active to see the fear
// prolonged.
TEST_F(EggAnimation, FearStartsWithinItsDelayAndRepeatsWhileADisasterActs) {
    SpyEgg* e = animatedEgg();
    for (int run = 0; run < 8; ++run) {
        NotificationCenter::getI().postNotification(ClassBaseIconDisaster::DISASTER_START);
        ASSERT_TRUE(e->isNeedStrah);
        // Read at once, before any frame runs, so that the wait is compared with the delay as it
        // was drawn.
        const int delay = e->timeIfStartSrah;
        ASSERT_GE(delay, 10);
        ASSERT_LE(delay, 99);
        int waited = 0;
        // The longest delay, 99, needs 100 frames, so the limit of 200 is reached only when the
        // fear never comes.
        while (e->nameAnimPlaing != "eggAnimStrah" && waited < 200) {
            frames(1);
            ++waited;
        }
        EXPECT_EQ(waited, delay + 1) << "shown the frame after the delay is passed";
        NotificationCenter::getI().postNotification(ClassBaseIconDisaster::DISASTER_START);
        EXPECT_FALSE(e->isNeedStrah) << "an afraid egg is not made afraid again";
        // The fear has to end before the next run, since an egg already afraid ignores the
        // notification.
        ASSERT_TRUE(eng.runUntil([&] { return !e->isPlaying; }, 300, kFrame));
    }

    // With a disaster at work the fear goes on instead of ending.
    auto* bar = eng.createObject("bar");
    // Switched off before the controller is added: the test needs it only to be reachable through
    // the static IconController.
    bar->setActive(false);
    ClassIconController::IconController = bar->addComponent<ClassIconController>();
    auto* icon = eng.createObject("icon")->addComponent<ClassBaseIconDisaster>();
    frames(1);
    icon->isStarted = true;
    e->playAnim(ClassEggAnimation::EggAnimStrah, 40);
    // 300 frames, the same span within which each fear above had to end without a disaster.
    frames(60 * 5);
    EXPECT_EQ(e->nameAnimPlaing, "eggAnimStrah");
    EXPECT_EQ(e->anim->currentState(), "eggAnimStrah");
    icon->isStarted = false;
    EXPECT_TRUE(eng.runUntil([&] { return !e->isPlaying; }, 120, kFrame));
    // The reference is static and would outlast this test's engine and the bar in it.
    ClassIconController::IconController.reset();
}

TEST_F(EggAnimation, SixEggsGetCostumeNumbersOneToFiveThenOne) {
    std::vector<int> got;
    for (int i = 0; i < 6; ++i)
        got.push_back(egg({static_cast<float>(i), 0}, 1)->numID_ForWardRobe);
    // The number for egg i is i % 5 + 1, so the sixth, i = 5, gets 1 again. The count is shared by
    // all eggs; the fixture's ClearStaticVar makes it begin at 1.
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5, 1}));
}

TEST_F(EggAnimation, EachMoodPlaysItsSound) {
    engine::resources().setRoot(TD_SOURCE_DIR "/tests/fixtures/eggs");
    SpyEgg* e = egg({}, 1);
    auto clip = [](const char* n) { return engine::ClipRef{n, {}}; };
    // One clip per array, so the expected name does not depend on which entry is picked.
    e->arrBol = {clip("bol")};
    e->arrIspug = {clip("ispug")};
    e->arrDyh = {clip("dyh")};
    e->chih = clip("chih");
    e->smeh = clip("smeh");
    e->zevota = clip("zevota");
    struct Row {
        std::string_view state;
        const char* clip; // "" for none
        float volume;
    };
    const Row rows[] = {{ClassEggAnimation::EggAnimBol, "bol", 0.5f},
                        {ClassEggAnimation::EggAnimChih, "chih", 1},
                        {ClassEggAnimation::EggAnimChihDouble, "chih", 1},
                        {ClassEggAnimation::EggAnimStrah, "ispug", 0.2f},
                        {ClassEggAnimation::EggAnimDyhanie, "dyh", 0.2f},
                        {ClassEggAnimation::EggAnimSmeh, "smeh", 0.2f},
                        {ClassEggAnimation::EggAnimZevota, "zevota", 0.2f},
                        {ClassEggAnimation::EggAnimMorg, "", 0},
                        {ClassEggAnimation::EggAnimJump, "", 0}};
    for (const Row& r : rows) {
        // Emptied for each row, or the silent moods at the end of the table would still show the
        // clip of the yawn before them.
        e->audioSource->clip = {};
        // Past the pause of 40, so that the pain row is not turned down.
        e->timeAfterBol = 100;
        e->playAnim(r.state, 40);
        EXPECT_EQ(e->audioSource->clip.path, r.clip) << r.state;
        if (*r.clip) {
            EXPECT_FLOAT_EQ(e->audioSource->volume, r.volume) << r.state;
        }
    }
    // Puts the normal resource root back; the checks above are all EXPECT, so a failed one does
    // not skip this.
    engine::resources().resetRoot();
}

TEST(EggClips, EveryStateHasItsClipAndTheEventsTheMoodsWaitFor) {
    const std::string file = engine::resources().find("clips/egg/egg.json").value_or("");
    ASSERT_FALSE(file.empty());
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    engine::ErrorList err;
    auto ctrl = engine::AnimController::parse(ss.str(), file, err);
    ASSERT_TRUE(ctrl) << err.text();
    // Gives the message of the first event within 0.0001 s of the clip's end, or an empty string
    // when there is none. A state missing from the controller makes at() throw.
    auto endEvent = [&](std::string_view state) -> std::string {
        const auto& c = ctrl->states.at(std::string(state));
        for (const auto& e : c.events)
            if (e.time >= c.length - 1e-4f) return e.message;
        return "";
    };
    using A = ClassEggAnimation;
    for (auto s :
         {A::EggAnimStat, A::EggAnimMorg, A::EggAnimLookLeft, A::EggAnimLookRight, A::EggAnimJump,
          A::EggAnimBol, A::EggAnimSmeh, A::EggAnimStrah, A::EggAnimDyhanie, A::EggAnimZevota}) {
        // Checked first, so a missing state fails with its name instead of an exception from at()
        // below.
        ASSERT_TRUE(ctrl->states.count(std::string(s))) << s;
        EXPECT_FALSE(ctrl->states.at(std::string(s)).loop) << s;
        EXPECT_EQ(endEvent(s), "stopAnim") << s;
    }
    // Illness and sneezes end in messages of their own, not in the common stopAnim.
    EXPECT_EQ(endEvent(A::EggAnimEpidem), "endFirstAnimEpidem");
    EXPECT_EQ(endEvent(A::EggAnimChih), "stopAnimChih");
    EXPECT_EQ(endEvent(A::EggAnimChihDouble), "stopAnimChihDouble");
    // The fear's own event comes well before its end, so that going on skips the end.
    const auto& fear = ctrl->states.at(std::string(A::EggAnimStrah));
    bool repeat = false;
    for (const auto& e : fear.events)
        if (e.message == "stopIspugAnimation") {
            repeat = true;
            // For a clip of 2 s the event must lie after 0.1 s and before 1.95 s.
            EXPECT_LT(e.time, fear.length - 0.05f);
            EXPECT_GT(e.time, 0.05f * fear.length);
        }
    EXPECT_TRUE(repeat);
}
