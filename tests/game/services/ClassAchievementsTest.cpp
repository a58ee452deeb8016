/*
 * Runs the sign-in button and the achievement reports against a local game service and reads the
 * outcome back from that service, the store and the scene. A pressed button starts a sign-in that
 * takes several frames. Its success reports the eggs counted so far, stores a flag for automatic
 * sign-in and opens the service panel, while signing out clears the flag again. One-off
 * achievements behave differently from the egg count: they are dropped when made signed out.
 * Because the answer comes late, the tests run frames until the signed-in state changes.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "game/services/ClassButtonOrvilPlay.h"
#include "game/services/ClassSliderServiceView.h"
#include "game/services/Constants.h"
#include "tests/game/services/ServicesFixture.h"

using namespace engine;

namespace {

struct AchievementsTest : ServicesFixture {
    // A sign-in button as the menu has it.
    ClassButtonOrvilPlay* makeButton() {
        // The UIButton is added before the component that locks and frees it. The frame that
        // follows lets the component start, so callers can read isAutomaticConnect and butOwn at
        // once.
        auto* o = eng.createObject("butOrvilPlay");
        o->addComponent<UIButton>();
        auto* b = o->addComponent<ClassButtonOrvilPlay>();
        eng.runFrames(1);
        return b;
    }
    const LocalGameService::Achievement* onService(const std::string& id) {
        // The list is static so that the returned pointer outlives the call. The next call
        // replaces its contents, so a result must be used before asking again.
        static std::vector<LocalGameService::Achievement> list;
        list = game().achievements();
        for (auto& a : list)
            if (a.id == id) return &a;
        return nullptr;
    }
};

} // namespace

TEST_F(AchievementsTest, EggsSmashedSignedOutAreReportedAtTheNextSignIn) {
    for (int i = 0; i < 3; ++i)
        Egg::AddCountBroken();
    ClassAchievements::UpdateAchievementsAndLeaderboards(); // signed out: dropped
    EXPECT_EQ(Egg::CountBrokenForAchi, 3) << "kept for a later report";
    EXPECT_TRUE(game().leaderboard(ClassAchievements::HIGHSCORES).empty());

    ClassButtonOrvilPlay* b = makeButton();
    EXPECT_FALSE(b->isAutomaticConnect) << "never signed in before: no automatic sign-in";
    // The message is sent by name, as a click on the button would do it.
    b->receiveMessage("clickSignIn");
    EXPECT_FALSE(b->butOwn->interactable) << "locked while signing in";
    ASSERT_TRUE(eng.runUntil([&] { return ClassAchievements::IsSignedIn(); }, 120));
    // The button gets one more frame after the sign-in to react, free itself and open the panel.
    eng.runFrames(1);
    EXPECT_TRUE(b->butOwn->interactable);
    EXPECT_EQ(store.getInt(ClassButtonOrvilPlay::OrvilPlayWasAutorize), 1);
    EXPECT_EQ(count<ClassSliderORV>(), 1) << "a pressed sign-in opens the service panel";
    EXPECT_EQ(Egg::CountBrokenForAchi, 0);
    for (const auto& a : ClassAchievements::Achievements()) {
        const auto* s = onService(a.id);
        ASSERT_NE(s, nullptr) << a.id;
        // Achievements with more than one step have received all 3 eggs, while single-step ones
        // must not be moved by the egg report.
        EXPECT_EQ(s->steps, a.steps > 1 ? 3 : 0) << a.nameAchievement;
    }
    auto board = game().leaderboard(Constants::leaderboard_smashed_eggs);
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].score, 3);
}

TEST_F(AchievementsTest, OneOffOnlyWhileSignedIn) {
    ClassAchievements::MakeAchiByName(ClassAchievements::BIT_10_LEVELS);
    EXPECT_FALSE(store.hasKey(ClassAchievements::BIT_10_LEVELS)) << "nothing stored signed out";
    ASSERT_TRUE(signInNow());
    EXPECT_FALSE(onService(Constants::achievement_beat_level_10)->unlocked)
        << "the earlier win is not reported later";
    // The same achievement is made again, now signed in. It must reach the service, the store and
    // the local table together.
    ClassAchievements::MakeAchiByName(ClassAchievements::BIT_10_LEVELS);
    EXPECT_TRUE(onService(Constants::achievement_beat_level_10)->unlocked);
    EXPECT_EQ(store.getInt(ClassAchievements::BIT_10_LEVELS), 1);
    EXPECT_EQ(ClassAchievements::GetLocalAchiByID(Constants::achievement_beat_level_10)->isMade, 1);
    // An unknown name has to pass without effect, and looking up an unknown id gives null, so
    // callers must check the result.
    ClassAchievements::MakeAchiByName("NO_SUCH");
    EXPECT_EQ(ClassAchievements::GetLocalAchiByID("no_such_id"), nullptr);
}

TEST_F(AchievementsTest, PressedWhileSignedInOpensThePanelAtOnce) {
    ASSERT_TRUE(signInNow());
    ClassButtonOrvilPlay* b = makeButton();
    b->receiveMessage("clickSignIn");
    // No frame runs between the message and this check, so the panel has to be opened within the
    // click itself.
    EXPECT_EQ(count<ClassSliderORV>(), 1) << "no new sign-in, no wait";
    EXPECT_TRUE(b->butOwn->interactable);
}

TEST_F(AchievementsTest, ReconnectsUntilSignedOut) {
    // The flag must be stored before the button is made, because the button decides at its start
    // whether to connect by itself.
    store.setInt(ClassButtonOrvilPlay::OrvilPlayWasAutorize, 1);
    ClassButtonOrvilPlay* b = makeButton();
    EXPECT_TRUE(b->isAutomaticConnect);
    ASSERT_TRUE(eng.runUntil([&] { return ClassAchievements::IsSignedIn(); }, 120));
    eng.runFrames(1);
    EXPECT_EQ(count<ClassSliderORV>(), 0) << "an automatic sign-in opens no panel";

    // Sign out from the panel.
    b->receiveMessage("clickSignIn");
    ASSERT_EQ(count<ClassSliderORV>(), 1);
    auto* out = eng.findObjectOfType<ClassButtonOrvilOut>();
    ASSERT_NE(out, nullptr);
    out->receiveMessage("clickSignOut");
    EXPECT_FALSE(ClassAchievements::IsSignedIn());
    EXPECT_EQ(store.getInt(ClassButtonOrvilPlay::OrvilPlayWasAutorize), 0);
    EXPECT_FALSE(out->ownBut->interactable);

    // The next start: no reconnect.
    eng.destroy(b->gameObject());
    ClassButtonOrvilPlay* again = makeButton();
    EXPECT_FALSE(again->isAutomaticConnect);
    // 120 frames are the same limit within which the automatic sign-in above had to succeed, so a
    // reconnect would show up here.
    eng.runFrames(120);
    EXPECT_FALSE(ClassAchievements::IsSignedIn());
}

TEST_F(AchievementsTest, ServiceViewsListTheTable) {
    ASSERT_TRUE(signInNow());
    // One achievement is made and the others are not, so the row count below shows that the view
    // lists the whole table and not just what was earned.
    ClassAchievements::MakeAchiByName(ClassAchievements::USE_WIND);
    ClassAchievements::ShowAchievements();
    ClassAchievements::ShowAchievements(); // one view at a time
    eng.runFrames(2);
    auto views = eng.findObjectsOfType<ClassSliderServiceView>();
    ASSERT_EQ(views.size(), 1u);
    GameObject* rows = views[0]->rows.get();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->childCount(), ClassAchievements::Achievements().size());
}

namespace {
// The fixture's flag makes the service refuse sign-ins, which the normal fixture never does.
struct FailingServices : ServicesFixture {
    FailingServices() : ServicesFixture(true) {}
};
} // namespace

TEST_F(FailingServices, AFailedSignInFreesTheButton) {
    auto* o = eng.createObject("butOrvilPlay");
    o->addComponent<UIButton>();
    auto* b = o->addComponent<ClassButtonOrvilPlay>();
    eng.runFrames(1);
    b->receiveMessage("clickSignIn");
    EXPECT_FALSE(b->butOwn->interactable);
    // A failure changes no state that could be waited for, so a fixed 120 frames is run instead of
    // runUntil.
    eng.runFrames(120);
    EXPECT_FALSE(ClassAchievements::IsSignedIn());
    EXPECT_TRUE(b->butOwn->interactable);
    EXPECT_EQ(count<ClassSliderORV>(), 0);
    // A failed attempt must not store the flag, or the next start would try to sign in by itself.
    EXPECT_EQ(store.getInt(ClassButtonOrvilPlay::OrvilPlayWasAutorize), 0);
}

TEST_F(AchievementsTest, AButtonGoneBeforeTheAnswerIsNotTouched) {
    ClassButtonOrvilPlay* b = makeButton();
    b->receiveMessage("clickSignIn");
    // Past the 19 physics steps (about 23 frames): the service is asked, not answered yet.
    eng.runFrames(24);
    // Guards the setup: if the answer had already come, destroying the button would no longer test
    // a late reply.
    ASSERT_FALSE(ClassAchievements::IsSignedIn());
    eng.destroy(b->gameObject());
    // The request outlives its button and still signs the player in. No panel may open, since the
    // button that asked for it is gone.
    ASSERT_TRUE(eng.runUntil([&] { return ClassAchievements::IsSignedIn(); }, 120));
    eng.runFrames(2);
    EXPECT_EQ(count<ClassSliderORV>(), 0);
}
