// An object's place among its siblings: read and moved, clamped to the list's ends.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

TEST(Hierarchy, SiblingIndexMovesAChildWithinItsParent) {
    Engine eng;
    GameObject* parent = eng.createObject("P");
    GameObject* a = eng.createObject("A", parent);
    GameObject* b = eng.createObject("B", parent);
    GameObject* c = eng.createObject("C", parent);
    EXPECT_EQ(b->siblingIndex(), 1);
    c->setSiblingIndex(0);
    EXPECT_EQ(parent->child(0), c);
    EXPECT_EQ(a->siblingIndex(), 1);
    c->setSiblingIndex(99); // past the end: last
    EXPECT_EQ(parent->child(2), c);
    a->setSiblingIndex(-5); // before the start: first
    EXPECT_EQ(parent->child(0), a);
    EXPECT_EQ(parent->child(1), b);
    // A root has no siblings to move among.
    parent->setSiblingIndex(3);
    EXPECT_EQ(parent->siblingIndex(), 0);
}

#if TD_ASSERTS
// Debug and sanitizer builds stop at a handle used after its object went, naming the fault.
TEST(HierarchyDeathTest, AHandleOfADestroyedObjectStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Engine eng;
            Ref<GameObject> gone(eng.createObject("Gone"));
            eng.destroy(gone.get());
            eng.runFrame(1.0f / 60);
            (void)gone->name();
        },
        "a handle whose object is gone");
}
#endif
