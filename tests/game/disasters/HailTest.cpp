// The hail in a running level: the columns across the screen, one stone per column with the
// icon's count, the first stone's delay, the fixed order, the stop on the icon, stones that
// break on their first contact, and the egg cracked by the first stone and broken by the second.
#include "tests/scenarios/LevelRig.h"

#include "engine/content/Instantiate.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/disasters/ClassGrad.h"
#include "game/disasters/ClassGradDisasterIcon.h"

using engine::GameObject;
using engine::Vec3;

TEST(HailColumns, ColumnsCoverTheScreenWidth) {
    const auto xs = ClassGradDisasterIcon::Columns(6.675f);
    ASSERT_EQ(xs.size(), 89u);
    EXPECT_FLOAT_EQ(xs.front(), -6.675f);
    EXPECT_LT(xs.back(), 6.675f);
    EXPECT_GT(xs.back(), 6.675f - 0.15f);
}

namespace {

// Hears the hail icon's end and keeps how the icon stood then (it leaves the bar after).
struct OverEar : engine::Component {
    engine::Ref<GameObject> iconObj;
    ClassGradDisasterIcon* icon = nullptr;
    bool over = false;
    int countAtOver = -1;
    bool openAtOver = true;
    void heard(NotificationCenter::Arg sender) {
        if (!iconObj || sender != iconObj.get()) return;
        over = true;
        countAtOver = icon->countGrads;
        openAtOver = icon->isOpen;
    }
};

struct Hail : scenario::LevelRig {
    // A spent icon leaves the bar: `icon` is read only while `iconObj` lives.
    ClassGradDisasterIcon* icon = nullptr;
    engine::Ref<GameObject> iconObj;
    int dropped = 0;
    OverEar* ear = nullptr;
    bool running() const { return iconObj && icon->isStarted; }

    void SetUp() override {
        loadNow(4);
        GameObject* o = engine::instantiate("icons/iconHail", {-5, 3, 0});
        icon = o->getComponent<ClassGradDisasterIcon>();
        iconObj = o;
        ear = eng.createObject("ear")->addComponent<OverEar>();
        ear->iconObj = iconObj;
        ear->icon = icon;
        NotificationCenter::getI().addCallback(ClassBaseIconDisaster::DISASTER_OVER,
                                               {ear, &OverEar::heard});
        frames(30);
    }
    size_t stones() { return eng.findObjectsOfType<ClassGrad>().size(); }
};

} // namespace

TEST_F(Hail, EveryColumnGetsOneStoneAndTheLastEndsIt) {
    ASSERT_TRUE(icon);
    const int columns = icon->startCountGrad;
    ASSERT_GT(columns, 80);
    tap(iconObj->position());
    ASSERT_TRUE(ClassObjGrad::m_Instance) << "the cloud slides in";
    tap({0, 0, 0});
    ASSERT_TRUE(icon->isStarted);
    // The first stone falls on the 71st step after the start.
    const uint64_t s0 = steps();
    ASSERT_TRUE(until([&] { return icon->countGrads < columns; }, 200));
    // s0 is read after the tap's frames, a few steps after the start.
    EXPECT_NEAR(static_cast<double>(steps() - s0), 71 - 5, 2);
    ASSERT_TRUE(until([&] { return !running(); }, 3000));
    // The stones break both eggs on the way: the passed level ends the hail one stone later.
    ASSERT_TRUE(ear->over);
    EXPECT_LE(ear->countAtOver, 0);
    EXPECT_FALSE(ear->openAtOver);
}

TEST_F(Hail, TheFixedOrderFollowsTheTable) {
    icon->isRandomGrad = false;
    const std::vector<float> before = icon->arrXGrad;
    tap(iconObj->position());
    tap({0, 0, 0});
    ASSERT_TRUE(until([&] { return icon->countGrads < icon->startCountGrad; }, 200));
    auto all = eng.findObjectsOfType<ClassGrad>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NEAR(all[0]->gameObject()->position().x, before[71], 0.05f);
}

TEST_F(Hail, PressingTheRunningIconStopsTheStones) {
    tap(iconObj->position());
    tap({0, 0, 0});
    ASSERT_TRUE(until([&] { return icon->countGrads < icon->startCountGrad - 3; }, 300));
    tap(iconObj->position());
    EXPECT_FALSE(running());
    ASSERT_TRUE(ear->over);
    EXPECT_GT(ear->countAtOver, 0) << "stones were left";
    // The stones in the air land and break; no new one comes.
    ASSERT_TRUE(until([&] { return stones() == 0; }, 300));
    frames(120);
    EXPECT_EQ(stones(), 0u);
    ASSERT_TRUE(until([&] { return !ClassObjGrad::m_Instance; }, 400)) << "the cloud leaves";
}

TEST_F(Hail, AStoneBreaksOnItsFirstContact) {
    GameObject* s = engine::instantiate("world/grad", {3, 0, 0});
    engine::Ref<ClassGrad> g(s->getComponent<ClassGrad>());
    ASSERT_TRUE(until([&] { return !g || g->isDestroyStarted; }, 200));
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->gameObject()->getComponent<engine::Rigidbody2D>()) << "no body once broken";
    ASSERT_TRUE(until([&] { return !g; }, 120));
}

TEST_F(Hail, TheFirstStoneCracksAnEggAndTheSecondBreaksIt) {
    Egg* a = egg("EggA");
    engine::Ref<GameObject> ga(a->gameObject());
    const Vec3 p = a->gameObject()->position();
    engine::instantiate("world/grad", p + Vec3(0, 0.6f, 0));
    frames(40);
    ASSERT_TRUE(ga);
    EXPECT_TRUE(a->isCrakStart);
    EXPECT_FALSE(a->isDied);
    engine::instantiate("world/grad", a->gameObject()->position() + Vec3(0, 0.6f, 0));
    ASSERT_TRUE(until([&] { return !ga || a->isDied; }, 120));
}

TEST_F(Hail, AStoneMeltsInWater) {
    GameObject* s = engine::instantiate("world/grad", {3, 2, 0});
    engine::Ref<ClassGrad> g(s->getComponent<ClassGrad>());
    frames(2);
    g->inWaterEnter();
    EXPECT_TRUE(g->isDestroyStarted);
    EXPECT_FLOAT_EQ(g->gameObject()->getComponent<engine::Rigidbody2D>()->drag, 10);
    ASSERT_TRUE(until([&] { return !g; }, 120));
}
