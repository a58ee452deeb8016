#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/NotificationCenter.h"

using engine::Engine;

namespace {

std::vector<std::string> gLog;
constexpr std::string_view kEv = "TEST_EVENT";

class Listener : public engine::Component {
public:
    std::string name;
    std::function<void()> onCall;
    NotificationCenter::Arg lastArg = nullptr;
    void hear(NotificationCenter::Arg arg) {
        lastArg = arg;
        gLog.push_back(name);
        if (onCall) onCall();
    }
    void other(NotificationCenter::Arg) { gLog.push_back(name + ".other"); }
    NotificationCenter::callback cb() { return {this, &Listener::hear}; }
    void listen(std::string_view ev = kEv) { NotificationCenter::getI().addCallback(ev, cb()); }
    void unlisten(std::string_view ev = kEv) {
        NotificationCenter::getI().removeCallback(ev, cb());
    }
};

struct BusTest : ::testing::Test {
    Engine eng;
    NotificationCenter& bus = NotificationCenter::getI();
    BusTest() {
        bus.clearCallbacks();
        gLog.clear();
    }
    ~BusTest() override { bus.clearCallbacks(); }
    Listener* make(std::string name) {
        auto* l = eng.createObject(name)->addComponent<Listener>();
        l->name = std::move(name);
        return l;
    }
    std::vector<std::string> post(std::string_view ev = kEv) {
        gLog.clear();
        bus.postNotification(ev, nullptr);
        return gLog;
    }
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(BusTest, SelfRemovalShiftsTheNextListenerOutOfThisPost) {
    auto *a = make("A"), *b = make("B"), *c = make("C");
    a->listen();
    b->listen();
    c->listen();
    a->onCall = [a] { a->unlisten(); };
    EXPECT_EQ(post(), (Names{"A", "C"})) << "B moved into A's place and was skipped";
    EXPECT_EQ(post(), (Names{"B", "C"}));
}

TEST_F(BusTest, RemovalBeforeItsTurnAndRegistrationDuringAPost) {
    auto *a = make("A"), *b = make("B"), *c = make("C"), *d = make("D");
    a->listen();
    b->listen();
    c->listen();
    // A removes C (later) and registers D: C is not called, D is called in the same post.
    a->onCall = [&] {
        c->unlisten();
        d->listen();
    };
    EXPECT_EQ(post(), (Names{"A", "B", "D"}));
    EXPECT_EQ(bus.countCallbacks(kEv), 3);
}

TEST_F(BusTest, DuplicatesUnknownNamesAndEquality) {
    auto *a = make("A"), *b = make("B");
    a->listen();
    a->listen();
    EXPECT_EQ(bus.countCallbacks(kEv), 1) << "the same object and method are held once";
    // Same target, another method; another target, same method: both distinct.
    bus.addCallback(kEv, NotificationCenter::callback(a, &Listener::other));
    b->listen();
    EXPECT_EQ(post(), (Names{"A", "A.other", "B"}));

    b->unlisten("NEVER_USED");
    EXPECT_EQ(bus.countCallbacks("NEVER_USED"), -1) << "removing does not create the name";
    bus.removeCallback(kEv, NotificationCenter::callback(b, &Listener::other));
    EXPECT_EQ(bus.countCallbacks(kEv), 3) << "a callback never registered removes nothing";
    EXPECT_TRUE(post("NEVER_USED").empty());

    // A callback built anew removes the registered one; an emptied name stays but is silent.
    a->unlisten();
    bus.removeCallback(kEv, NotificationCenter::callback(a, &Listener::other));
    b->unlisten();
    EXPECT_EQ(bus.countCallbacks(kEv), 0);
    EXPECT_TRUE(post().empty());
}

TEST_F(BusTest, NamesAreComparedByValueAndCaseSensitively) {
    auto* a = make("A");
    std::string composed = std::string("TEST_") + "EVENT";
    bus.addCallback(composed, a->cb());
    EXPECT_EQ(post(kEv), (Names{"A"}));
    EXPECT_TRUE(post("test_event").empty());
}

TEST_F(BusTest, ArgumentReachesListenersAndPostsNest) {
    auto *a = make("A"), *b = make("B"), *inner = make("inner");
    a->listen();
    b->listen();
    inner->listen("INNER");
    a->onCall = [&] { bus.postNotification("INNER", a->gameObject()); };
    gLog.clear();
    bus.postNotification(kEv, b->gameObject());
    EXPECT_EQ(gLog, (Names{"A", "inner", "B"})) << "the inner post ran to its end first";
    EXPECT_EQ(b->lastArg, b->gameObject());
    EXPECT_EQ(inner->lastArg, a->gameObject());
}

TEST_F(BusTest, ClearDuringAPostEndsItAfterTheClearingListener) {
    auto *a = make("A"), *b = make("B"), *c = make("C");
    a->listen();
    b->listen();
    c->listen();
    // B starts a change of scene: the bus is emptied and a new-scene listener registers.
    b->onCall = [&] {
        bus.clearCallbacks();
        c->listen();
    };
    EXPECT_EQ(post(), (Names{"A", "B"}));
    b->onCall = nullptr;
    EXPECT_EQ(post(), (Names{"C"}));
    bus.clearCallbacks();
    EXPECT_EQ(bus.countCallbacks(kEv), -1);
    EXPECT_TRUE(post().empty()) << "after a clear no old listener hears anything";
}

TEST_F(BusTest, DestroyedListenerIsSkippedButKeepsItsPlace) {
    auto *a = make("A"), *b = make("B"), *c = make("C"), *d = make("D");
    a->listen();
    b->listen();
    c->listen();
    d->listen();
    eng.destroy(b->gameObject()); // without removing its callback
    eng.flushDestroyed();
    a->onCall = [a] { a->unlisten(); };
    // Kept in place, dead B moves into A's position and C is still reached: the walk is the
    // same as if B were listening (but B is never called). Dropping B would skip C.
    EXPECT_EQ(post(), (Names{"A", "C", "D"}));
    EXPECT_EQ(bus.countCallbacks(kEv), 3);
    // Outside a post, dead entries are dropped when the name next gains a listener.
    make("E")->listen();
    EXPECT_EQ(bus.countCallbacks(kEv), 3);
    EXPECT_EQ(post(), (Names{"C", "D", "E"}));
}

TEST_F(BusTest, ListenerDestroyedDuringAPostIsNotCalled) {
    auto *a = make("A"), *b = make("B");
    a->listen();
    b->listen();
    a->onCall = [&] {
        eng.destroy(b->gameObject());
        eng.flushDestroyed(); // e.g. a scene unloaded at once from a handler
    };
    EXPECT_EQ(post(), (Names{"A"}));
}
