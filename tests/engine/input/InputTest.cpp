#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Device.h"
#include "engine/input/ScriptedInput.h"
#include "support/Presentation.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

struct Seen {
    int downs = 0, ups = 0, helds = 0, backs = 0;
    int statics = 0; // downs + 10 x ups as the static calls read them
};

TEST(Input, ScriptedPointerGoesDownOnceHoldsAndGoesUpOnce) {
    testing_support::OffscreenScene s(1280, 720);
    auto& in = ScriptedInput::install(s.eng);
    in.press(2, {640, 360}).moveTo(4, {700, 400}).release(6, {700, 400}).backKey(3);
    Seen n;
    std::vector<Vec2> worlds;
    Input::get()->setPointerTarget([&](const InputFrame& f) {
        n.downs += f.down, n.ups += f.up, n.helds += f.held;
        EXPECT_FALSE(f.overCanvas);
        if (f.down || f.up) worlds.push_back(f.world);
    });
    for (int i = 0; i < 8; ++i) {
        s.eng.runFrame(1.0f / 60);
        n.backs += Input::backKeyDown();
        n.statics += Input::mouseButtonDown() + 10 * Input::mouseButtonUp();
        if (s.eng.time().frameCount == 5) {
            EXPECT_EQ(Input::mousePosition(), Vec2(700, 400));
        }
    }
    EXPECT_EQ(n.downs, 1);
    EXPECT_EQ(n.ups, 1);
    EXPECT_EQ(n.helds, 4); // frames 2..5
    EXPECT_EQ(n.backs, 1);
    EXPECT_EQ(n.statics, 11);
    ASSERT_EQ(worlds.size(), 2u);
    EXPECT_NEAR(worlds[0].x, 0, 1e-4f); // the screen centre is the camera's position
    EXPECT_NEAR(worlds[1].x, 60.0f / 72.0f, 1e-4f);
}

TEST(Input, FocusAndPauseReachComponents) {
    Engine eng;
    struct Listener : Component {
        std::vector<std::string> got;
        void onApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
        void onApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
    };
    auto* l = eng.createObject("l")->addComponent<Listener>();
    // On frame 3 the end of the pause is queued before the focus, yet the component hears of the
    // focus first. The expected list pins that order.
    ScriptedInput::install(eng).focus(1, false).pause(2, true).pause(3, false).focus(3, true);
    eng.runFrames(4);
    EXPECT_EQ(l->got, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
}

TEST(Input, RecordingReplaysToTheSameInput) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path);
    std::string file = (dir.path / "input.rec").string();
    std::vector<std::string> first, second;
    auto trace = [](std::vector<std::string>& out) {
        const auto& st = Input::get()->state();
        std::ostringstream os;
        os << st.held << st.down << st.up << st.back << " " << st.position.x << ","
           << st.position.y;
        out.push_back(os.str());
    };
    {
        Engine eng;
        auto& in = ScriptedInput::install(eng);
        in.click(2, {10.5f, 20}, 3).moveTo(7, {30, 40}).backKey(8);
        ASSERT_TRUE(Input::get()->startRecording(file));
        for (int i = 0; i < 10; ++i) {
            eng.runFrame(1.0f / 60);
            trace(first);
        }
        Input::get()->stopRecording();
    }
    {
        Engine eng;
        auto& in = ScriptedInput::install(eng);
        std::string err;
        ASSERT_TRUE(in.load(file, err)) << err;
        for (int i = 0; i < 10; ++i) {
            eng.runFrame(1.0f / 60);
            trace(second);
        }
    }
    EXPECT_EQ(first, second);
}

TEST(Input, BadRecordingLinesAreNamed) {
    ScriptedInput in;
    std::string err;
    EXPECT_FALSE(in.parse("1 down 3 4\n2 jump\n", err, "rec.txt"));
    EXPECT_EQ(err, "rec.txt:2: unknown event \"jump\"");
    EXPECT_FALSE(in.parse("x down\n", err, "rec.txt"));
    EXPECT_NE(err.find("rec.txt:1"), std::string::npos);
    // A press needs both coordinates; a single one is refused.
    EXPECT_FALSE(in.parse("3 down 1\n", err, "rec.txt"));
    // Comments and blank lines are skipped.
    EXPECT_TRUE(in.parse("# comment\n\n4 focus 1\n", err, "rec.txt"));
}

TEST(Device, LanguageFromCodeOverrideAndLocale) {
    // The language part ends at an underscore or hyphen, and an encoding or modifier after it
    // changes nothing: "de_DE@euro" is still German. Chinese is the exception, where the region or
    // script decides: TW, HK and Hant mean traditional, CN simplified.
    const std::pair<const char*, const char*> cases[] = {
        {"ru", "Russian"},
        {"ru_RU.UTF-8", "Russian"},
        {"pt_BR", "Portuguese"},
        {"zh_CN", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"ja_JP", "Japanese"},
        {"ko", "Korean"},
        {"de_DE@euro", "German"},
        {"uk_UA", "Ukrainian"},
        {"C", "Unknown"},
        {"xx", "Unknown"},
        {"en_GB", "English"},
    };
    for (auto& [code, name] : cases)
        EXPECT_EQ(Device::languageOfCode(code), name) << code;

    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    // With both variables set, LC_MESSAGES goes before LANG, so the result is French and not
    // German.
    EXPECT_EQ(Device::systemLanguage(), "French");
    Device::setLanguageOverride("tr");
    EXPECT_EQ(Device::systemLanguage(), "Turkish");
    Device::setLanguageOverride("");
    unsetenv("LC_MESSAGES");
    // With LC_MESSAGES gone, LANG decides.
    EXPECT_EQ(Device::systemLanguage(), "German");
    unsetenv("LANG");
    EXPECT_EQ(Device::systemLanguage(), "Unknown");
    EXPECT_FALSE(Device::openURL("file:///etc/passwd"));
    EXPECT_FALSE(Device::openURL("javascript:alert(1)"));
    EXPECT_EQ(Device::appVersion(), TD_VERSION);
}

} // namespace

#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"

namespace {

// Keeps the pointer callbacks in the order they arrive, so a test can check both how many came and
// which came first.
struct PointerLog : engine::Component {
    std::vector<std::string> got;
    void onMouseDown() override { got.push_back("down"); }
    void onMouseUp() override { got.push_back("up"); }
    void onMouseUpAsButton() override { got.push_back("button"); }
    void onMouseEnter() override { got.push_back("enter"); }
    void onMouseExit() override { got.push_back("exit"); }
    void onMouseOver() override { got.push_back("over"); }
};

TEST(Input, ScriptedPressReachesTheColliderUnderThePointer) {
    testing_support::OffscreenScene s(1280, 720);
    engine::Physics2D::of(s.eng);
    auto* box = s.eng.createObject("box");
    // The box stays at the origin, which is where the screen centre (640, 360) lands in the world,
    // so the presses below hit it.
    box->addComponent<engine::BoxCollider2D>();
    auto* log = box->addComponent<PointerLog>();
    auto& in = ScriptedInput::install(s.eng);
    in.press(2, {640, 360}).release(5, {640, 360});
    in.press(8, {640, 360}).release(10, {1200, 700}); // released elsewhere: up, no button
    s.eng.runFrames(12);
    auto count = [&](const char* what) {
        // Counts exact callback names, so "up" does not include "button".
        return std::count(log->got.begin(), log->got.end(), what);
    };
    EXPECT_EQ(count("down"), 2);
    EXPECT_EQ(count("up"), 2);
    EXPECT_EQ(count("button"), 1);
    // Lower bounds only, since hovering repeats for as long as the pointer stays on the box and
    // the test does not fix how often.
    EXPECT_GE(count("over"), 3);
    EXPECT_GE(count("enter"), 1);
    // The pointer has to enter the box before it can be pressed there.
    EXPECT_EQ(log->got.front(), "enter");
}

} // namespace

namespace {

TEST(Input, RecordingVersionsSeedAndFrameTimes) {
    {
        ScriptedInput in;
        std::string err;
        ASSERT_TRUE(in.parse("# header\nversion 2\nseed 18446744073709551615\n1 time 0.025\n3 time "
                             "0.5\n3 down 1 2\n",
                             err))
            << err;
        EXPECT_EQ(in.version(), 2);
        // This is 2^64 - 1, the largest value an unsigned 64-bit integer holds, so the seed must
        // not pass through a signed or floating type.
        EXPECT_EQ(in.seed(), 18446744073709551615u); // any 64-bit seed
        EXPECT_EQ(in.frameTime(1), 0.025f);
        EXPECT_FALSE(in.frameTime(2)); // not recorded: the caller's own time
        EXPECT_EQ(in.frameTime(3), 0.5f);
        EXPECT_FALSE(in.frameTime(4));
        // Frame 3 carries both a time and a press, and it is the highest number in the text.
        EXPECT_EQ(in.lastFrame(), 3u);
    }
    {
        ScriptedInput in; // the first format: events only
        std::string err;
        ASSERT_TRUE(in.parse("2 down 1 2\n5 up 1 2\n", err)) << err;
        // Text without a version line is read as version 1.
        EXPECT_EQ(in.version(), 1);
        EXPECT_FALSE(in.seed());
        EXPECT_FALSE(in.hasFrameTimes());
        EXPECT_EQ(in.lastFrame(), 5u);
    }
    // The rows cover the order of lines, the version limits and malformed numbers. A negative seed
    // is refused instead of wrapping round to a huge one, text after the seed is refused too, and
    // timed frames count from 1, so frame 0 is an error.
    const std::pair<const char*, const char*> bad[] = {
        {"1 time 0.1\n", "rec:1: unknown event \"time\""}, // no frame times in version 1
        {"seed 3\n", "rec:1: expected a frame number"},
        {"version 3\n", "rec:1: a recording of version 3; this build reads versions 1 to 2"},
        {"1 down 0 0\nversion 2\n", "rec:2: \"version\" must come first"},
        {"version 2\n1 time -1\n", "rec:2: \"time\" needs the frame's seconds"},
        {"version 2\n0 time 0.1\n", "rec:2: \"time\" needs the frame's seconds"},
        {"version 2\n99999999999 time 0.1\n", "rec:2: frame number too large for a timed frame"},
        {"version 2\nseed x\n", "rec:2: \"seed\" needs a whole number"},
        {"version 2\nseed -4\n", "rec:2: \"seed\" needs a whole number"},
        {"version 2\nseed 4 5\n", "rec:2: \"seed\" needs a whole number"},
        {"version two\n", "rec:1: a recording of version two; this build reads versions 1 to 2"},
    };
    for (auto& [text, want] : bad) {
        // A new reader for each row keeps a version or seed accepted in one text from affecting
        // the next.
        ScriptedInput in;
        std::string err;
        EXPECT_FALSE(in.parse(text, err, "rec")) << text;
        EXPECT_EQ(err, want) << text;
    }
}

} // namespace

// The one rule both sources use: a press while held is no second press, a release while up no
// release, and every pointer event carries the position.
TEST(Input, EventsMakeTheFrameByOneRule) {
    using K = InputEvent::Kind;
    struct Case {
        const char* what;
        bool heldBefore;
        std::vector<InputEvent> events;
        bool held, down, up;
        Vec2 position;
    };
    const Case cases[] = {
        {"press", false, {{K::Down, {1, 2}}}, true, true, false, {1, 2}},
        {"press while held", true, {{K::Down, {1, 2}}}, true, false, false, {1, 2}},
        {"release", true, {{K::Up, {3, 4}}}, false, false, true, {3, 4}},
        {"release while up", false, {{K::Up, {3, 4}}}, false, false, false, {3, 4}},
        {"tap in one frame",
         false,
         {{K::Down, {1, 1}}, {K::Up, {2, 2}}},
         false,
         true,
         true,
         {2, 2}},
        {"move", true, {{K::Move, {5, 6}}}, true, false, false, {5, 6}},
        {"back keeps the pointer", false, {{K::Back}}, false, false, false, {9, 9}},
    };
    for (const Case& c : cases) {
        InputFrame f;
        f.held = c.heldBefore;
        f.position = {9, 9};
        for (auto& e : c.events)
            f.apply(e);
        EXPECT_EQ(f.held, c.held) << c.what;
        EXPECT_EQ(f.down, c.down) << c.what;
        EXPECT_EQ(f.up, c.up) << c.what;
        EXPECT_EQ(f.position, c.position) << c.what;
    }
    InputFrame f;
    f.apply({K::Focus, {}, false});
    f.apply({K::Pause, {}, true});
    f.apply({K::Back});
    EXPECT_EQ(f.focus, std::optional<bool>(false));
    EXPECT_EQ(f.pause, std::optional<bool>(true));
    EXPECT_TRUE(f.back);
}

// The pointer in world units: under the main camera when there is one, none without.
TEST(Input, PointerWorldFollowsTheMainCamera) {
    testing_support::OffscreenScene s(1280, 720);
    auto& in = ScriptedInput::install(s.eng);
    in.press(1, {1280, 360});
    s.eng.runFrame(1.0f / 60);
    const std::optional<Vec3> p = Input::pointerWorld();
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 640.0f / 72.0f, 1e-4f);
    EXPECT_NEAR(p->y, 0, 1e-4f);
    s.eng.destroy(s.camera->gameObject());
    s.eng.runFrame(1.0f / 60);
    EXPECT_FALSE(Input::pointerWorld());
}
