#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"

using namespace engine;

namespace {

class Receiver : public Component {
public:
    int hits = 0;
    int lastArg = 0;
    // Handlers are bound in the constructor, so they are in place before the component receives
    // any message.
    Receiver() {
        onMessage("OnMiddleAnimation", [this](const std::any& a) {
            ++hits;
            // The pointer form of any_cast gives null when the argument is absent or of another
            // type, so such a message still counts as a hit but leaves lastArg alone.
            if (auto* v = std::any_cast<int>(&a)) lastArg = *v;
        });
        onMessage("tick", [this] { ++hits; });
    }
};

class Plain : public Component {};

class FieldHost : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 offset;
    Color tint;
    Ref<GameObject> target;
    Ref<Receiver> receiver;
    SpriteRef picture;
    std::vector<int> steps;
};
class FieldChild : public FieldHost {
public:
    float extra = 0;
};

TD_COMPONENT(FieldHost, Component) {
    f.field("flag", &FieldHost::flag)
        .field("count", &FieldHost::count)
        .field("speed", &FieldHost::speed)
        .field("label", &FieldHost::label)
        .field("offset", &FieldHost::offset)
        .field("tint", &FieldHost::tint)
        .field("target", &FieldHost::target)
        .field("receiver", &FieldHost::receiver)
        .field("picture", &FieldHost::picture)
        .field("steps", &FieldHost::steps);
}
TD_COMPONENT(FieldChild, FieldHost) {
    f.field("extra", &FieldChild::extra);
}
TD_COMPONENT(Receiver, Component) {}

} // namespace

TEST(Messages, ReachEveryReceiverAndNoneIsNoError) {
    Engine eng;
    auto* obj = eng.createObject("o");
    auto* a = obj->addComponent<Receiver>();
    obj->addComponent<Plain>();
    auto* b = obj->addComponent<Receiver>();
    // The Plain component between the two receivers has no handler and must not stop delivery from
    // reaching b.
    obj->sendMessage("OnMiddleAnimation", 7);
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 1);
    EXPECT_EQ(b->lastArg, 7);
    obj->sendMessage("nobodyListens");
    auto* lonely = eng.createObject("lonely");
    lonely->addComponent<Plain>();
    lonely->sendMessage("OnMiddleAnimation"); // nothing happens, nothing fails
    EXPECT_EQ(a->hits, 1);
}

TEST(Messages, DelayedCallsByName) {
    Engine eng;
    auto* r = eng.createObject("o")->addComponent<Receiver>();
    r->invoke("tick", 0.1f);
    EXPECT_TRUE(r->isInvoking("tick"));
    eng.runFrames(5); // 0.083 s
    EXPECT_EQ(r->hits, 0);
    // Seven frames make 7/60 = 0.117 s, just past the 0.1 s delay.
    eng.runFrames(2);
    EXPECT_EQ(r->hits, 1);
    EXPECT_FALSE(r->isInvoking("tick"));

    r->invokeRepeating("tick", 0.0f, 0.05f);
    eng.runFrames(12); // 0.2 s: at 0, 0.05, 0.1, 0.15, 0.2
    // One hit is left from the single call above, so this asks for at least four of the five due
    // calls. The call due at exactly 0.2 s may fall on either side of the last frame through
    // rounding.
    EXPECT_GE(r->hits, 5);
    r->cancelInvoke("tick");
    int before = r->hits;
    eng.runFrames(10);
    EXPECT_EQ(r->hits, before);

    r->invoke("tick", 0.05f);
    r->gameObject()->setActive(false);
    r->gameObject()->setActive(true);
    // Ten frames last 0.167 s, well beyond the 0.05 s delay, so a call that outlived the
    // deactivation would show up in the count.
    eng.runFrames(10);
    EXPECT_EQ(r->hits, before) << "deactivation cancels delayed calls";
}

TEST(Fields, SetByNameWithInheritanceAndErrors) {
    Engine eng;
    auto& reg = ComponentRegistry::global();
    auto comp = reg.create("FieldChild");
    ASSERT_TRUE(comp);
    auto* obj = eng.createObject("host");
    auto* fc = static_cast<FieldChild*>(obj->attach(std::move(comp), true));
    auto* target = eng.createObject("target");
    target->addComponent<Receiver>();
    auto* bare = eng.createObject("bare");

    EXPECT_EQ(reg.setField(*fc, "flag", true), "");
    EXPECT_EQ(reg.setField(*fc, "count", 3), "");
    EXPECT_EQ(reg.setField(*fc, "speed", 2), "") << "an int is a fine float";
    EXPECT_EQ(reg.setField(*fc, "extra", 1.5f), "");
    EXPECT_EQ(reg.setField(*fc, "label", std::string("hi")), "");
    EXPECT_EQ(reg.setField(*fc, "target", target), "");
    EXPECT_EQ(reg.setField(*fc, "receiver", target), "");
    EXPECT_EQ(reg.setField(*fc, "picture", std::string("sprites/egg")), "");
    EXPECT_EQ(reg.setField(*fc, "steps", FieldValue::List{1, 2, 3}), "");
    EXPECT_TRUE(fc->flag);
    EXPECT_EQ(fc->count, 3);
    EXPECT_FLOAT_EQ(fc->speed, 2);
    EXPECT_FLOAT_EQ(fc->extra, 1.5f);
    EXPECT_EQ(fc->target.get(), target);
    EXPECT_EQ(fc->receiver->gameObject(), target);
    EXPECT_EQ(fc->picture.path, "sprites/egg");
    EXPECT_EQ(fc->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(fc->typeName(), "FieldChild");

    struct Bad {
        const char* field;
        FieldValue value;
        const char* message;
    };
    const std::vector<Bad> bad = {
        {"nope", 1, "unknown field \"nope\" of FieldChild"},
        {"count", std::string("x"), "field \"count\" of FieldChild (int): expected int"},
        {"flag", 1.0f, "field \"flag\" of FieldChild (bool): expected bool"},
        {"receiver", bare,
         "field \"receiver\" of FieldChild (component reference): object \"bare\" has no "
         "Receiver"},
        {"steps", FieldValue::List{1, std::string("2")},
         "field \"steps\" of FieldChild (list): element 1: expected int"},
    };
    for (const auto& b : bad)
        EXPECT_EQ(reg.setField(*fc, b.field, b.value), b.message);
    EXPECT_EQ(fc->count, 3) << "a refused value leaves the field as it was";

    auto names = reg.fields("FieldChild");
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names.front()->name, "flag");
    EXPECT_EQ(names.back()->name, "extra");
    EXPECT_EQ(reg.create("NoSuchType"), nullptr);
}

TEST(RandomSource, RangesIncludeBothEndsAndRepeatWithSeed) {
    Random r(42);
    bool lo = false, hi = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        lo |= v == 1;
        hi |= v == 3;
        float f = r.range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(lo && hi);
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}
