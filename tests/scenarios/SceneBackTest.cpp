// Going back: the shop's back button (ClassGameManager::GoBackSience) returns to the selector
// page the shop was entered from, also after a visit to the ad scene.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/store/Prefs.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassGameManager.h"
#include "game/core/NotificationCenter.h"

namespace {

// Scene changes are requested through AutoFade or the game's back call, and each is played until
// its fade ends before the name of the active scene is compared. The scenes come from a small
// navigation fixture in place of the real content, and preferences stay in memory. Starting scenes
// are loaded directly, without a fade, so that only the changes under test go through go().
struct SceneBack : ::testing::Test {
    engine::Engine eng;
    SceneBack() {
        NotificationCenter::getI().clearCallbacks();
        AutoFade::ResetForTests();
        engine::Prefs::install(eng, engine::Prefs::openInMemory());
        engine::ScriptedInput::install(eng);
        engine::Resources::instance().setRoot(TD_SOURCE_DIR "/tests/fixtures/navigation");
        engine::scenes().reloadBuildList();
    }
    // The resource root outlives the engine of one test, so it is put back, and the build list is
    // read again after that to match it.
    ~SceneBack() override {
        engine::Resources::instance().resetRoot();
        engine::scenes().reloadBuildList();
    }
    std::string active() { return engine::scenes().activeSceneName(); }
    // One change, played to its end.
    template <class F> std::string go(F request) {
        request();
        // The request has to raise the flag at once: otherwise the wait below would end
        // immediately and the old scene's name would be returned.
        EXPECT_TRUE(AutoFade::IsFading);
        EXPECT_TRUE(eng.runUntil([] { return !AutoFade::IsFading; }, 100));
        return active();
    }
    std::string load(const char* name) {
        return go([name] { AutoFade::LoadLevel(name); });
    }
    std::string back() {
        return go([] { ClassGameManager::GoBackSience(); });
    }
};

} // namespace

TEST_F(SceneBack, ShopBackReturnsToThePageItWasEnteredFrom) {
    struct Case {
        int currentLevel;
        const char* page;
    } cases[] = {{12, "Selector_1"}, {150, "Selector_2"}};
    for (const auto& c : cases) {
        // The saved level picks the page that "Selector" resolves to, so it is set before that
        // load.
        engine::prefs().setInt("NumCurrentLevel", c.currentLevel);
        ASSERT_TRUE(engine::scenes().loadSceneNow("Menu"));
        EXPECT_EQ(load("Selector"), c.page);
        EXPECT_EQ(load("Shop"), "Shop");
        EXPECT_EQ(back(), c.page) << "the shop's back button";
        // The canvas menu button of the shop loads the remembered name directly.
        EXPECT_EQ(load("Shop"), "Shop");
        EXPECT_EQ(go([] { AutoFade::LoadLevel(AutoFade::NameLastLevel); }), c.page);
    }
}

TEST_F(SceneBack, AVisitToTheAdSceneKeepsTheWayBack) {
    ASSERT_TRUE(engine::scenes().loadSceneNow("Selector_1"));
    EXPECT_EQ(load("Shop"), "Shop");
    // If every change simply remembered the scene before it, the way back from here would lead to
    // the ad scene.
    EXPECT_EQ(load("VestoAds"), "VestoAds");
    EXPECT_EQ(load("Shop"), "Shop") << "the ad scene returns to the shop";
    EXPECT_EQ(back(), "Selector_1");
}
