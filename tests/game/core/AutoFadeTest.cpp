// Scene changes through the fade: frame counts, requests ignored during a change, the bus
// emptied at once, the remembered scene, the selector page, and the back key.
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassFade.h"
#include "game/core/ClassGameManager.h"
#include "game/core/NotificationCenter.h"
#include "game/progress/ClassBaseMenuSlider.h"

namespace {

// Counts the notifications that reach it and ignores their argument, so a test can tell whether
// the bus still holds its callback.
class Listener : public engine::Component {
public:
    int heard = 0;
    void hear(NotificationCenter::Arg) { ++heard; }
};

// Gives each test an engine with scripted input, preferences in memory and the small set of
// navigation scenes. The bus, the fader, the resource root and the build list live outside the
// engine, so they are reset here and again on the way out.
struct FadeRig : ::testing::Test {
    engine::Engine eng;
    engine::ScriptedInput* input = nullptr;
    FadeRig() {
        NotificationCenter::getI().clearCallbacks();
        AutoFade::ResetForTests();
        engine::Prefs::install(eng, engine::Prefs::openInMemory());
        engine::Screen::setSize(1280, 720);
        input = &engine::ScriptedInput::install(eng);
        engine::Resources::instance().setRoot(TD_SOURCE_DIR "/tests/fixtures/navigation");
        // The list has to be reloaded after the root has changed, or the scene names and indices
        // would still be those of the previous root.
        engine::scenes().reloadBuildList();
    }
    // This body runs before the engine member is destroyed, so the bus drops its callbacks while
    // the listening components still exist.
    ~FadeRig() override {
        NotificationCenter::getI().clearCallbacks();
        engine::Resources::instance().resetRoot();
        engine::scenes().reloadBuildList();
    }
    // Loads without a fade. A failed assertion here only leaves this helper; the calling test goes
    // on with the failure recorded.
    void at(const std::string& scene) { ASSERT_TRUE(engine::scenes().loadSceneNow(scene)); }
    std::string active() { return engine::scenes().activeSceneName(); }
    // Returns -1 when there is no fader or no black picture, a value that no expected alpha
    // between 0 and 1 can match.
    float alpha() {
        auto* f = AutoFade::m_Instance ? AutoFade::m_Instance->objClassFade.get() : nullptr;
        return f && f->picBlack ? f->picBlack->color.a : -1;
    }
    bool blackShown() {
        auto* f = AutoFade::m_Instance ? AutoFade::m_Instance->objClassFade.get() : nullptr;
        return f && f->picBlack && f->picBlack->gameObject()->activeInHierarchy();
    }
    // Runs frames until the change has ended.
    void settle() {
        // A whole change takes 14 + 1 + 10 + 15 = 40 frames, so the limit of 100 is reached only
        // when a fade hangs.
        ASSERT_TRUE(eng.runUntil([] { return !AutoFade::IsFading; }, 100));
    }
    // Adding 1 gives the number of the next frame to run, which is how the key presses below are
    // scheduled.
    uint64_t frame() const { return eng.time().frameCount; }
};

} // namespace

TEST_F(FadeRig, FadesOutInFourteenFramesLoadsInTheFifteenthHoldsTenAndFadesInInFifteen) {
    at("Menu");
    AutoFade::LoadLevel("Shop");
    ASSERT_TRUE(AutoFade::IsFading);
    EXPECT_TRUE(blackShown());
    EXPECT_FLOAT_EQ(alpha(), 0);
    for (int i = 1; i <= 13; ++i) {
        eng.runFrames(1);
        EXPECT_NEAR(alpha(), 0.07f * i, 1e-4) << "frame " << i;
    }
    // Fourteen steps of 0.07 make only 0.98, yet the picture must be fully black here, because the
    // scene is swapped in the next frame.
    eng.runFrames(1);
    EXPECT_FLOAT_EQ(alpha(), 1) << "black after the 14th frame";
    EXPECT_EQ(active(), "Menu");
    eng.runFrames(1);
    EXPECT_EQ(active(), "Shop") << "the 15th frame loads";
    for (int i = 0; i < 10; ++i) {
        eng.runFrames(1);
        EXPECT_FLOAT_EQ(alpha(), 1) << "held black, frame " << i + 1;
    }
    // After 14 steps the alpha is 1 - 0.98 = 0.02 and the change still counts as running; the 15th
    // frame ends it and switches the pictures off.
    for (int i = 1; i <= 14; ++i) {
        eng.runFrames(1);
        EXPECT_NEAR(alpha(), 1 - 0.07f * i, 1e-4) << "fade-in frame " << i;
        EXPECT_TRUE(AutoFade::IsFading);
    }
    eng.runFrames(1);
    EXPECT_FALSE(AutoFade::IsFading) << "the fade-in takes 15 frames";
    EXPECT_FALSE(blackShown());
    EXPECT_FALSE(AutoFade::m_Instance->sliderFade->activeSelf()) << "the set is off when idle";
}

TEST_F(FadeRig, ChangeEmptiesTheBusAtOnceAndIgnoresRequestsUntilItEnds) {
    at("Menu");
    auto* l = eng.createObject("listener")->addComponent<Listener>();
    NotificationCenter::getI().addCallback("PING", {l, &Listener::hear});
    // The fade has to advance although game time stands still, otherwise a change requested from a
    // paused game would never finish.
    eng.time().timeScale = 0; // asked from a paused panel
    AutoFade::LoadLevel("Shop");
    NotificationCenter::getI().postNotification("PING");
    EXPECT_EQ(l->heard, 0) << "the outgoing scene hears nothing once the change began";
    // A second request in the same frame, by name or by index, and one during the fade-in.
    AutoFade::LoadLevel("Credits");
    AutoFade::LoadLevelByInd(2);
    EXPECT_EQ(AutoFade::NumLastLevel, 1) << "the request by index changed nothing";
    // The load comes in the 15th frame, so 20 frames are enough.
    ASSERT_TRUE(eng.runUntil([&] { return active() == "Shop"; }, 20));
    EXPECT_EQ(eng.time().timeScale, 1) << "the new scene starts running";
    // Ten of these frames hold the black and two belong to the fade-in, so the next request
    // arrives in the middle of it.
    eng.runFrames(12);
    AutoFade::LoadLevel("Credits");
    settle();
    EXPECT_EQ(active(), "Shop");
    AutoFade::LoadLevel("Credits");
    settle();
    EXPECT_EQ(active(), "Credits") << "requests work again once the change ended";
}

TEST_F(FadeRig, UnknownSceneIsRefusedBeforeAnythingChanges) {
    at("Menu");
    auto* l = eng.createObject("listener")->addComponent<Listener>();
    NotificationCenter::getI().addCallback("PING", {l, &Listener::hear});
    AutoFade::LoadLevel("Nowhere");
    // Both the unknown name and the index past the end of the list must be refused before the bus
    // is emptied; the count of 1 below proves that it was not.
    AutoFade::LoadLevelByInd(99);
    EXPECT_FALSE(AutoFade::IsFading);
    NotificationCenter::getI().postNotification("PING");
    EXPECT_EQ(l->heard, 1) << "the scene keeps its listeners";
    EXPECT_EQ(AutoFade::NameLastLevel, "Menu") << "still the initial value";
}

TEST_F(FadeRig, RemembersTheSceneLeftByNameButNotAcrossTheAdScene) {
    at("Selector_1");
    AutoFade::LoadLevel("Shop");
    settle();
    EXPECT_EQ(AutoFade::NameLastLevel, "Selector_1");
    AutoFade::LoadLevel("VestoAds");
    settle();
    EXPECT_EQ(AutoFade::NameLastLevel, "Selector_1") << "going to the ad scene keeps it";
    // Leaving the ad scene must not record it, or the remembered name would lead back to the ad
    // instead of the selector.
    AutoFade::LoadLevel("Shop");
    settle();
    EXPECT_EQ(AutoFade::NameLastLevel, "Selector_1") << "so does coming back from it";
    AutoFade::LoadLevelByInd(1);
    settle();
    EXPECT_EQ(active(), "Menu");
    EXPECT_EQ(AutoFade::NameLastLevel, "Selector_1") << "a change by index leaves it";
    EXPECT_EQ(AutoFade::NumLastLevel, 0);
    // Menu has index 1, as the request above showed, so leaving it by index stores 1.
    AutoFade::LoadLevelByInd(4);
    settle();
    EXPECT_EQ(AutoFade::NumLastLevel, 1);
}

TEST_F(FadeRig, SelectorBecomesThePageOfTheCurrentOrNewlyOpenedLevel) {
    auto& p = engine::prefs();
    // Level 100 is the last one of the first page and 101 the first one of the second. In the
    // first case the level ready to open decides, although the current one is still 100; a stored
    // 0 leaves the choice to the current level.
    struct Case {
        int current, ready;
        const char* page;
    } cases[] = {{100, 101, "Selector_2"},
                 {57, 58, "Selector_1"},
                 {101, 0, "Selector_2"},
                 {100, 0, "Selector_1"}};
    for (const auto& c : cases) {
        p.setInt("NumCurrentLevel", c.current);
        p.setInt("NumLevelReadyForOpen", c.ready);
        EXPECT_EQ(AutoFade::GetCorrectedNameScene("Selector"), c.page);
    }
    // Only the bare name is corrected; a name that already carries its page number passes through
    // unchanged.
    EXPECT_EQ(AutoFade::GetCorrectedNameScene("Shop"), "Shop");
    EXPECT_EQ(AutoFade::GetCorrectedNameScene("Selector_1"), "Selector_1");

    at("Menu");
    // The correction is part of LoadLevel itself, so callers can pass the bare name.
    AutoFade::LoadLevel("Selector"); // with 100 and 0 stored
    settle();
    EXPECT_EQ(active(), "Selector_1");
}

TEST_F(FadeRig, PreloaderShowsTheLogoWhileItFadesOut) {
    at("Preloader");
    AutoFade::LoadLevel("Menu");
    // The fader survives the scene loads, which is why this pointer can still be used after the
    // second change.
    ClassFade* f = AutoFade::m_Instance->objClassFade.get();
    ASSERT_NE(f, nullptr);
    // The reference turns false once the object is destroyed, so the later check does not touch a
    // freed logo.
    engine::Ref<engine::GameObject> logo(f->picTarvel.get());
    ASSERT_TRUE(eng.runUntil([&] { return alpha() == 1; }, 20));
    EXPECT_TRUE(logo->activeSelf());
    EXPECT_FALSE(f->picClock->activeSelf()) << "no clock on the first scene";
    settle();
    EXPECT_FALSE(logo) << "the logo is gone after the first change";
    AutoFade::LoadLevel("Shop");
    ASSERT_TRUE(eng.runUntil([&] { return alpha() == 1; }, 20));
    EXPECT_TRUE(f->picClock->activeSelf()) << "the waiting picture on later changes";
    settle();
    EXPECT_FALSE(f->picClock->activeSelf());
}

namespace {
// A bare panel that arrives quickly.
ClassBaseMenuSlider* panel(engine::Engine& eng, const char* name) {
    auto* o = eng.createObject(name);
    o->setPosition({0, 5, 0});
    return o->addComponent<ClassBaseMenuSlider>();
}
} // namespace

TEST_F(FadeRig, BackKeyIsSetForOneFrameAndClosesOnlyTheTopmostArrivedPanel) {
    at("Menu");
    // No scene change is requested in this test, so it asks for the instance itself.
    AutoFade::Instance();
    // Held across two frames: only the first counts.
    input->backKey(frame() + 1).backKey(frame() + 2);
    eng.runFrames(1);
    EXPECT_TRUE(ClassGameManager::IsBackBtnDownWas);
    EXPECT_TRUE(ClassGameManager::GetIsBackButtonHappenForSience()) << "no panel is open";
    eng.runFrames(1);
    EXPECT_FALSE(ClassGameManager::IsBackBtnDownWas);
    eng.runFrames(1);
    EXPECT_FALSE(ClassGameManager::IsBackBtnDownWas);

    ClassBaseMenuSlider* below = panel(eng, "below");
    ClassBaseMenuSlider* top = panel(eng, "top");
    ASSERT_EQ(ClassBaseMenuSlider::ArrBaseMenuSliders.size(), 2u);
    // Panels join the list as they are created, and the last one counts as the topmost.
    EXPECT_EQ(ClassBaseMenuSlider::ArrBaseMenuSliders.back(), top);
    // Three frames are too few for the slide to end, so the next key finds the panel still moving.
    // The key is consumed all the same and does not reach the scene.
    eng.runFrames(3);
    input->backKey(frame() + 1);
    eng.runFrames(1);
    EXPECT_FALSE(ClassGameManager::GetIsBackButtonHappenForSience()) << "a panel takes the key";
    EXPECT_FALSE(top->isStartClose) << "still sliding in: the key does nothing";
    ASSERT_TRUE(eng.runUntil([&] { return top->isStopedInCenterWas; }, 120));
    input->backKey(frame() + 1);
    eng.runFrames(1);
    EXPECT_TRUE(top->isStartClose);
    EXPECT_FALSE(below->isStartClose);
    // Closing ends with the panel being destroyed, so its end is watched through a reference and
    // not through the raw pointer.
    engine::Ref<ClassBaseMenuSlider> topRef(top);
    ASSERT_TRUE(eng.runUntil([&] { return !topRef; }, 120)) << "home and destroyed";
    EXPECT_EQ(ClassBaseMenuSlider::ArrBaseMenuSliders.size(), 1u);
    EXPECT_EQ(eng.time().timeScale, 0) << "the panel below keeps the game paused";
    // The lower panel started its slide together with the upper one and has long arrived, so it
    // reacts to its first key as the topmost panel.
    input->backKey(frame() + 1);
    eng.runFrames(1);
    EXPECT_TRUE(below->isStartClose);
    engine::Ref<ClassBaseMenuSlider> belowRef(below);
    ASSERT_TRUE(eng.runUntil([&] { return !belowRef; }, 120));
    EXPECT_EQ(eng.time().timeScale, 1) << "the last panel home resumes the game";
}
