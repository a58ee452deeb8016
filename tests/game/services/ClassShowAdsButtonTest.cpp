/*
 * Checks that the skip button follows the static ready flag in both directions. Each case builds a
 * button with its picture, two texts and arrow, then flips the flag and runs one frame, after
 * which button, picture and children must all agree with it. No video service is driven here; the
 * tests write the flag themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "game/services/ClassAdsReward.h"
#include "game/services/ClassShowAdsButton.h"
#include "tests/game/services/ServicesFixture.h"

using namespace engine;

namespace {

struct ButSkipTest : ServicesFixture {
    GameObject* text = nullptr;
    GameObject* text2 = nullptr;
    GameObject* arrow = nullptr;

    // The flag is static and keeps its value between tests, so each test starts from a known one.
    ButSkipTest() { ClassAdsReward::IsAdsReadyToShow = false; }
    // `text`, `text2` and `arrow` point to the children of the latest button made, so
    // `expectShown` fits only that one.
    ClassButSkip* makeSkip(bool interactable) {
        auto* o = eng.createObject("butSkip");
        o->addComponent<UIRect>();
        o->addComponent<UIImage>();
        o->addComponent<UIButton>()->interactable = interactable;
        text = eng.createObject("Text", o);
        text2 = eng.createObject("Text2", o);
        arrow = eng.createObject("arrow", o);
        auto* b = o->addComponent<ClassButSkip>();
        b->but = o->getComponent<UIButton>();
        return b;
    }
    void expectShown(ClassButSkip* b, bool on) {
        EXPECT_EQ(b->but->interactable, on);
        EXPECT_EQ(b->gameObject()->getComponent<UIImage>()->enabled(), on);
        EXPECT_EQ(text->activeSelf(), on);
        EXPECT_EQ(text2->activeSelf(), on);
        EXPECT_EQ(arrow->activeSelf(), on);
    }
};

} // namespace

// Laid out pressable or not, the skip button shows its texts, arrow and picture exactly while
// a video is ready, from its first frame on.
TEST_F(ButSkipTest, ShownExactlyWhileAVideoIsReadyWhateverItsLayout) {
    for (bool laidOut : {true, false}) {
        SCOPED_TRACE(laidOut ? "laid out interactable" : "laid out not interactable");
        ClassAdsReward::IsAdsReadyToShow = false;
        ClassButSkip* b = makeSkip(laidOut);
        eng.runFrames(1);
        expectShown(b, false);
        ClassAdsReward::IsAdsReadyToShow = true;
        eng.runFrames(1);
        expectShown(b, true);
        ClassAdsReward::IsAdsReadyToShow = false;
        eng.runFrames(1);
        expectShown(b, false);
        eng.destroy(b->gameObject());
        eng.runFrames(1);
    }
}
