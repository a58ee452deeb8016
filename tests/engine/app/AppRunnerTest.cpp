// A recorded run replays to the same physics, with its own frame times and seed, and stops where
// the recording stops.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/app/AppRunner.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each press kicks the box sideways by a random amount: the result depends on the input, the
// frame times and the random source.
struct Kicker : Component {
    void update() override {
        if (!Input::get()->state().down) return;
        float kick = engine().random().range(-3.0f, 3.0f);
        gameObject()->getComponent<Rigidbody2D>()->addForce({kick, 4}, ForceMode2D::Impulse);
    }
};

bool buildScene(Engine& eng) {
    Physics2D::of(eng);
    auto* ground = eng.createObject("Ground");
    ground->setPosition({0, -0.5f});
    ground->addComponent<BoxCollider2D>()->size = {40, 1};
    auto* box = eng.createObject("Box");
    box->setPosition({0, 2});
    box->addComponent<BoxCollider2D>();
    box->addComponent<Rigidbody2D>();
    box->addComponent<Kicker>();
    return true;
}

struct Outcome {
    Vec2 pos;
    float rotation;
    uint64_t frames;
};

Outcome outcome(Engine& eng) {
    GameObject* box = eng.find("Box");
    return {box->getComponent<Rigidbody2D>()->position(), box->rotation(), eng.time().frameCount};
}

// Frame times of a live session: uneven, some longer than a physics step, some shorter.
constexpr float kTimes[] = {1 / 60.0f, 1 / 24.0f, 1 / 144.0f, 0.05f, 1 / 90.0f, 1 / 33.0f};
constexpr int kRecordedFrames = 120;

struct AppRunnerTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("td_runner_" + std::to_string(::getpid()));
    std::string file = (dir / "run.rec").string();
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    Outcome record() {
        Engine eng;
        buildScene(eng);
        eng.random().seed(7);
        auto& in = ScriptedInput::install(eng);
        in.click(10, {100, 100}).click(40, {200, 100}).click(70, {300, 100});
        EXPECT_TRUE(Input::get()->startRecording(file, 7));
        for (int i = 0; i < kRecordedFrames; ++i)
            eng.runFrame(kTimes[i % std::size(kTimes)]);
        Input::get()->stopRecording();
        return outcome(eng);
    }

    Outcome replay(const std::string& recording) {
        Engine eng;
        AppOptions opt;
        opt.headless = true;
        opt.replay = recording;
        opt.seed = 12345;             // the recording's own seed wins
        opt.frameTime = 1.0f / 60.0f; // and its own frame times
        EXPECT_EQ(AppRunner(opt).run(eng, buildScene), 0);
        return outcome(eng);
    }
};

TEST_F(AppRunnerTest, ReplayWithRecordedFrameTimesEndsInTheSameState) {
    Outcome live = record();
    ASSERT_GT(live.pos.y, 0.2f); // it did fall and got kicked, not a body at rest from the start
    Outcome again = replay(file);
    EXPECT_EQ(again.frames, live.frames); // ends with the recording
    EXPECT_EQ(again.pos.x, live.pos.x);
    EXPECT_EQ(again.pos.y, live.pos.y);
    EXPECT_EQ(again.rotation, live.rotation);
}

TEST_F(AppRunnerTest, OldRecordingWithoutTimesStillReplays) {
    record();
    // The same events in the first format: no version, seed or frame times.
    std::ifstream in(file);
    std::ostringstream old;
    std::string line;
    int events = 0;
    while (std::getline(in, line)) {
        if (line.rfind("version", 0) == 0 || line.rfind("seed", 0) == 0 ||
            line.find(" time ") != std::string::npos)
            continue;
        old << line << "\n";
        events += line[0] != '#';
    }
    ASSERT_GT(events, 0);
    std::string oldFile = (dir / "old.rec").string();
    std::ofstream(oldFile) << old.str();

    ScriptedInput parsed;
    std::string err;
    ASSERT_TRUE(parsed.load(oldFile, err)) << err;
    EXPECT_EQ(parsed.version(), 1);
    EXPECT_FALSE(parsed.seed());
    EXPECT_FALSE(parsed.hasFrameTimes());

    Outcome again = replay(oldFile);
    EXPECT_EQ(again.frames, parsed.lastFrame() + 1); // one frame past the last event
}

// A --replay that holds no run is refused with its own reason, before anything runs; numbers
// past their range are named with the range.
TEST_F(AppRunnerTest, ReplayThatIsNoRecordingIsRefusedByName) {
    fs::create_directories(dir / "folder.rec");
    std::ofstream(dir / "empty.rec");
    std::ofstream(dir / "comments.rec") << "# nothing but a header\nversion 2\nseed 4\n";
    std::ofstream(dir / "far.rec") << "version 2\n9223372036854775807 down 1 2\n";
    std::ofstream(dir / "huge.rec") << "99999999999999999999 down 1 2\n";
    std::ofstream(dir / "seed.rec") << "version 2\nseed 18446744073709551616\n1 down 1 2\n";
    std::ofstream(dir / "negative.rec") << "-1 down 1 2\n";
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"folder.rec", "folder.rec: a folder, not a recording"},
        {"missing.rec", "missing.rec: cannot read (No such file or directory)"},
        {"empty.rec", "empty.rec: an empty recording (no input and no frame times)"},
        {"comments.rec", "comments.rec: an empty recording"},
        {"far.rec", "far.rec:2: frame number 9223372036854775807 is past the range of a frame "
                    "(0 to 9223372036854775806)"},
        {"huge.rec", "huge.rec:1: frame number 99999999999999999999 is past the range"},
        {"seed.rec", "seed.rec:2: seed 18446744073709551616 is past the range of a seed (0 to "
                     "18446744073709551615)"},
        {"negative.rec", "negative.rec:1: negative frame number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (dir / c.file).string();
        ScriptedInput in;
        std::string err;
        EXPECT_FALSE(in.load(path, err));
        EXPECT_NE(err.find(c.message), std::string::npos) << err;

        Engine eng;
        AppOptions opt;
        opt.headless = true;
        opt.replay = path;
        bool setUp = false;
        EXPECT_EQ(AppRunner(opt).run(eng, [&](Engine&) { return setUp = true; }), 1);
        EXPECT_FALSE(setUp) << "refused before the first scene";
    }
    // Frame numbers past 32 bits are kept whole: such a run ends where its recording does.
    ScriptedInput in;
    std::string err;
    ASSERT_TRUE(in.parse("version 2\n4294967301 back\n", err)) << err;
    EXPECT_EQ(in.lastFrame(), 4294967301u);
}

} // namespace
