// The shop's wardrobe played headless with scripted taps on the carousel: the free default
// costume owned and chosen from the start, buying with too few and with just enough coins
// through the yes/no dialog, choosing an owned costume without paying, a stale answer after
// the dialog closed, and the choice and purchases kept in the store across a restart.
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/store/Prefs.h"
#include "game/core/AutoFade.h"
#include "game/core/NotificationCenter.h"
#include "game/menus/ClassSliderYesNoMain.h"
#include "game/progress/ClassCoins.h"
#include "game/services/ClassAchievements.h"
#include "game/services/ServicesSetup.h"
#include "game/shop/ClassIconSliderWardrobe.h"

namespace fs = std::filesystem;

namespace {

using Keys = ClassIconSliderWardrobeKeys;
constexpr int kChristmas = 2; // the icon centred on a first visit
// The tests set the purse around this price: 299 coins are refused, 300 leave 0 and 1000 leave
// 700.
constexpr int kChristmasCost = 300;

// One run of the game on the shop's wardrobe, its store in `dir` ("" for memory).
struct Session {
    // The destructor's body runs while this engine still lives, so it can close the dialog there.
    // The two pointers below belong to what was installed in this engine and are of no use after
    // it.
    engine::Engine eng;
    engine::ScriptedInput* input = nullptr;
    engine::Prefs* store = nullptr;

    // Clears what an earlier session left, installs the services, signs in, and only then loads
    // the shop. A negative `coins` keeps the balance the store already has, which the restart test
    // needs; 0 is a real amount and is set.
    explicit Session(const std::string& dir, int coins = -1) {
        // These four are static state and outlive a Session, so without the resets a second
        // session in the same process would start with the first one's leftovers.
        NotificationCenter::getI().clearCallbacks();
        AutoFade::ResetForTests();
        ClassAchievements::ResetForTests();
        ClassShopScroll::IsLockMove = false;
        store = &engine::Prefs::install(eng, dir.empty() ? engine::Prefs::openInMemory()
                                                         : engine::Prefs::open(dir));
        engine::Screen::setSize(1280, 720);
        engine::audio::AudioSystem::install(eng, true);
        input = &engine::ScriptedInput::install(eng);
        engine::LocalGameService::Options go;
        go.profile = "tester";
        go.signInDelay = 0.01f;
        ServicesSetup::InstallLocal(eng, go, {});
        bool signedIn = false;
        // The answer comes through the callback after the short delay set above, so frames have to
        // run until it arrives. The loop stops as soon as it does and gives up after 120 frames.
        engine::gameService()->signIn([&](bool ok) { signedIn = ok; });
        for (int i = 0; i < 120 && !signedIn; ++i)
            eng.runFrames(1);
        EXPECT_TRUE(signedIn);
        if (coins >= 0) ClassCoins::Instance()->setCoins(coins);
        // Tells the shop which page to open, so it has to be stored before the scene is loaded.
        store->setString(ClassShopScroll::PREFS_NAME_OPEN, ClassShopScroll::WARDROBE);
        EXPECT_TRUE(engine::scenes().loadSceneNow("Shop"));
        eng.runFrames(12);
    }
    ~Session() {
        ClassSliderYesNoMain::Close();
        NotificationCenter::getI().clearCallbacks();
    }
    // Searches by numIcon, not by place in the array, and skips entries whose object is gone. It
    // returns null for an unknown number, which checked() and badges() do not test for, so give
    // them only numbers of icons in the shop.
    ClassIconSliderWardrobe* icon(int num) {
        for (auto& r : ClassIconSliderWardrobe::ArrIconSliderWardrobe)
            if (r && r->numIcon == num) return r.get();
        return nullptr;
    }
    // A tap on the card of icon `num`, wherever the carousel has it.
    void tap(int num) {
        ClassIconSliderWardrobe* i = icon(num);
        // A failed ASSERT in a helper leaves only the helper; the test itself goes on.
        ASSERT_NE(i, nullptr);
        const engine::Vec3 p =
            engine::Camera::main()->worldToScreenPoint(i->gameObject()->position());
        // The touch is scripted ahead and then played out: at frame 100 the press falls on 101,
        // the release on 103, and the call returns at 106 with the tap finished.
        const uint64_t f = eng.time().frameCount;
        input->press(f + 1, {p.x, p.y});
        input->release(f + 3, {p.x, p.y});
        eng.runFrames(6);
    }
    // Null stands for "no dialog": the root may be gone, lack the component or have no panel.
    ClassSliderYesNo* dialog() {
        auto* root = ClassSliderYesNoMain::SliderYesNoMain.get();
        auto* main = root ? root->getComponent<ClassSliderYesNoMain>() : nullptr;
        return main ? main->panel() : nullptr;
    }
    // Calls the button's method instead of tapping it, then runs frames so that the answer has
    // taken effect before the test looks at coins and choice.
    void answerOk() {
        ASSERT_NE(dialog(), nullptr);
        dialog()->clickOk();
        eng.runFrames(90);
    }
    bool checked(int num) { return icon(num)->galka && icon(num)->galka->activeSelf(); }
    bool badges(int num) { return icon(num)->imabeBuy->activeSelf(); }
    int coins() { return ClassCoins::Instance()->getCoins(); }
    // The fallback makes a store without a choice read as the default costume, so this alone does
    // not show that a choice was written.
    std::string chosen() { return store->getString(Keys::NAME_WARDROBE, Keys::DEFAULT); }
    int achievement() { return store->getInt(ClassAchievements::USE_WARDROBE); }
};

// The process id keeps test runs at the same time apart. The folder is removed before each test
// too, so files from a run that died cannot pass for this one's purchases.
struct Wardrobe : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("td-wardrobe-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

} // namespace

TEST_F(Wardrobe, AFreshInstallWearsTheFreeDefaultAndListsEightCostumes) {
    Session s("");
    ASSERT_EQ(ClassIconSliderWardrobe::ArrIconSliderWardrobe.size(), 8u);
    EXPECT_EQ(ClassShopScroll::ShopScroll->nameOpenMode, ClassShopScroll::WARDROBE);
    EXPECT_TRUE(s.checked(1));
    EXPECT_FALSE(s.badges(1)) << "free";
    // The free costume is entered in the store as bought, under the same key a paid one uses.
    EXPECT_EQ(s.store->getInt(Keys::isBuyKey(Keys::DEFAULT)), 1);
    EXPECT_FALSE(s.icon(1)->isHideBuyWas) << "a free costume's picture stays where it is";
    for (int n = 2; n <= 8; ++n) {
        EXPECT_FALSE(s.checked(n)) << n;
        EXPECT_TRUE(s.badges(n)) << n;
        EXPECT_GT(s.icon(n)->realCost, 0) << n;
    }
}

TEST_F(Wardrobe, TooFewCoinsIsRefusedAndOffersTheCoinsPanel) {
    // One coin short of the price, so a comparison off by one would show.
    Session s("", kChristmasCost - 1);
    s.tap(kChristmas);
    ASSERT_NE(s.dialog(), nullptr);
    EXPECT_EQ(ClassSliderYesNoMain::LastRequest.text, "Not enough\nmoney");
    s.answerOk();
    EXPECT_EQ(ClassShopScroll::ShopScroll->nameOpenMode, ClassShopScroll::COINTS);
    // OK on this dialog only changes the page: coins, choice, ownership and achievement must all
    // be as before.
    EXPECT_EQ(s.coins(), kChristmasCost - 1);
    EXPECT_EQ(s.chosen(), Keys::DEFAULT);
    EXPECT_EQ(s.store->getInt(Keys::isBuyKey(Keys::CHRISMAS)), 0);
    EXPECT_EQ(s.achievement(), 0);
}

TEST_F(Wardrobe, BuyingWithJustEnoughPaysOnceOwnsAndChooses) {
    Session s("", kChristmasCost);
    // Closing the question without OK changes nothing.
    s.tap(kChristmas);
    ASSERT_NE(s.dialog(), nullptr);
    EXPECT_EQ(ClassSliderYesNoMain::LastRequest.text, "Confirm you\npurchase");
    s.dialog()->clickClose();
    s.eng.runFrames(90);
    EXPECT_EQ(s.coins(), kChristmasCost);
    EXPECT_TRUE(s.checked(1));

    s.tap(kChristmas);
    s.answerOk();
    // Exactly the price was in the purse, and 300 - 300 = 0 is still a valid purchase.
    EXPECT_EQ(s.coins(), 0);
    EXPECT_EQ(s.chosen(), Keys::CHRISMAS);
    EXPECT_EQ(s.store->getInt(Keys::isBuyKey(Keys::CHRISMAS)), 1);
    EXPECT_TRUE(s.checked(kChristmas));
    EXPECT_FALSE(s.checked(1));
    EXPECT_FALSE(s.badges(kChristmas));
    EXPECT_TRUE(s.icon(kChristmas)->isHideBuyWas);
    EXPECT_EQ(s.achievement(), 1);

    // A later dialog's answer never reaches the closed purchase.
    s.store->setInt(ClassCoins::SAVE_COINS, 0);
    // The purse is filled again so that a purchase wrongly repeated by the next OK would have the
    // money to go through and would show as missing coins.
    ClassCoins::Instance()->setCoins(kChristmasCost);
    ClassSliderYesNoMain::Show("another question");
    s.eng.runFrames(60);
    s.answerOk();
    EXPECT_EQ(s.coins(), kChristmasCost);

    // Owned: choosing the default and back costs nothing and opens no dialog.
    const int shown = ClassSliderYesNoMain::CountShown;
    s.tap(1);
    EXPECT_EQ(s.chosen(), Keys::DEFAULT);
    s.tap(kChristmas);
    EXPECT_EQ(s.chosen(), Keys::CHRISMAS);
    // The counter also catches a dialog that opened and closed again between the taps, which a
    // null dialog() at the end would not.
    EXPECT_EQ(ClassSliderYesNoMain::CountShown, shown);
    EXPECT_EQ(s.coins(), kChristmasCost);
}

TEST_F(Wardrobe, ADragAcrossTheCardsOpensNoDialog) {
    // Plenty of coins, so an unspent purse is due to the drag and not to a lack of money.
    Session s("", 5000);
    auto* i = s.icon(kChristmas);
    const engine::Vec3 p = engine::Camera::main()->worldToScreenPoint(i->gameObject()->position());
    const uint64_t f = s.eng.time().frameCount;
    s.input->press(f + 1, {p.x, p.y});
    // The finger starts on the card like a tap, then moves 30 px left a frame from f + 2 to f +
    // 11, and is released 300 px away at f + 12. Only the movement tells it from a tap.
    for (int k = 1; k <= 10; ++k)
        s.input->moveTo(f + 1 + k, {p.x - 30.0f * k, p.y});
    s.input->release(f + 12, {p.x - 300, p.y});
    s.eng.runFrames(20);
    EXPECT_EQ(s.dialog(), nullptr);
    EXPECT_EQ(s.coins(), 5000);
}

TEST_F(Wardrobe, PurchasesAndTheChoiceOutliveARestart) {
    {
        // The block ends this session, and its engine with it, before the second one opens the
        // same folder.
        Session s(dir.string(), 1000);
        ASSERT_TRUE(s.store->persistent());
        s.tap(kChristmas);
        s.answerOk();
        EXPECT_EQ(s.coins(), 1000 - kChristmasCost);
    }
    // No coins are passed, so the 700 expected below can only come from the store; setting an
    // amount here would hide a lost balance.
    Session s(dir.string());
    EXPECT_EQ(s.chosen(), Keys::CHRISMAS);
    EXPECT_EQ(s.coins(), 1000 - kChristmasCost);
    EXPECT_TRUE(s.checked(kChristmas));
    EXPECT_FALSE(s.checked(1));
    EXPECT_FALSE(s.badges(kChristmas)) << "owned for good";
    // A costume nobody bought keeps its badge, so the missing one above is not a matter of badges
    // being absent altogether.
    EXPECT_TRUE(s.badges(3));
}
