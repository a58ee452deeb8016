// Size-change calls: once per change, in order, never to a listener that is off or gone.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

using namespace engine;

TEST(ScreenTest, ResizeCallsReachLiveListenersInOrderOncePerChange) {
    Screen::setSize(1280, 720);
    Engine e;
    std::vector<std::string> calls;
    auto listener = [&](const char* name, int order) {
        Component* c = e.createObject(name)->addComponent<Component>();
        Screen::whenResized(
            *c, [&calls, name] { calls.push_back(name); }, order);
        return c;
    };
    listener("bar", 0);
    Component* off = listener("off", 0);
    Component* gone = listener("gone", 0);
    listener("camera", -10);
    e.runFrames(2);
    EXPECT_TRUE(calls.empty()) << "no change, no call";

    off->setEnabled(false);
    e.destroy(gone->gameObject());
    e.runFrame(1.0f / 60); // the destroyed one leaves at the end of this frame
    Screen::setSize(720, 720);
    e.runFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"camera", "bar"}));
    calls.clear();
    Screen::setSize(720, 720); // the same size again is no change
    e.runFrame(1.0f / 60);
    EXPECT_TRUE(calls.empty());
    Screen::setSize(1280, 720);
}
