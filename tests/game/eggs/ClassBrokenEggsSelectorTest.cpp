// The selector's broken-egg counter: hidden before the first broken egg, else both texts show
// the stored count.
#include <gtest/gtest.h>

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/eggs/ClassBrokenEggsSelector.h"
#include "game/eggs/Egg.h"

TEST(ClassBrokenEggsSelector, HiddenAtNoneElseShowsTheCount) {
    // Each pass gets its own engine and in-memory store, so the two counts cannot mix: 0 is the
    // hidden case, 37 the shown one.
    for (int broken : {0, 37}) {
        SCOPED_TRACE(broken);
        engine::Engine eng;
        engine::Prefs::install(eng, engine::Prefs::openInMemory());
        engine::Screen::setSize(1280, 720);
        // Stored before the canvas is created and its first frame runs, so the counter finds the
        // value however early it reads it.
        engine::prefs().setInt(Egg::COUNT_BROKEN_EGGS, broken);
        engine::GameObject* canvas = engine::instantiate("selector/canvasSelector_1");
        ASSERT_NE(canvas, nullptr);
        eng.runFrames(1);
        engine::GameObject* counter = canvas->find("brokenEggs");
        ASSERT_NE(counter, nullptr);
        auto* c = counter->getComponent<ClassBrokenEggsSelector>();
        // ASSERT rather than EXPECT, because the checks below dereference all three pointers.
        ASSERT_TRUE(c && c->countBroken && c->countBrokenFon);
        EXPECT_EQ(counter->activeSelf(), broken != 0);
        if (broken != 0) {
            EXPECT_EQ(c->countBroken->text, "37");
            EXPECT_EQ(c->countBrokenFon->text, "37");
        }
    }
}
