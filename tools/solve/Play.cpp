#include "tools/solve/Play.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/store/Prefs.h"
#include "game/checks/LevelCheck.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassLevelController.h"
#include "game/core/NotificationCenter.h"
#include "game/disasters/ClassBaseIconDisaster.h"
#include "game/disasters/ClassIconController.h"
#include "game/eggs/Egg.h"
#include "game/progress/ClassScores.h"
#include "game/world/ClassWoodFire.h"

namespace solve {

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kScreenW = 1280;
constexpr int kScreenH = 720;
// How often the eggs' state is sampled for the score.
constexpr uint64_t kSampleEvery = 10;
// Parts of an egg's score short of its death.
constexpr double kBurningOrBreaking = 0.7;
// Ranks below burning or breaking and above the caps of nearness to fire and movement, so a
// cracked egg beats one that has merely moved.
constexpr double kCracked = 0.4;
constexpr double kNearFire = 0.3; // divided by 1 + distance to the nearest burning wood
constexpr double kMoved = 0.3;    // per unit moved from where it stood, at most this

// The game's shared state as a fresh process has it, and one engine for one play.
struct Session {
    // Declared first, so it is destroyed after the other members; the destructor's body has
    // unhooked the callbacks by then.
    engine::Engine eng;
    engine::ScriptedInput* input = nullptr;
    // Empty while the level runs, then true for a win and false for a loss.
    std::optional<bool> outcome;
    uint64_t outcomeStep = 0;
    uint64_t startStep = 0;

    explicit Session(const PlaySetup& s) {
        NotificationCenter::getI().clearCallbacks();
        AutoFade::ResetForTests();
        ClassLevelController::CountReset = 0;
        ClassScores::Scores = 1000;
        ClassScores::isStopScore = false;
        eng.random().seed(s.seed);
        engine::Screen::setSize(kScreenW, kScreenH);
        engine::Renderer::installOffscreen(eng, kScreenW, kScreenH, s.draw);
        input = &engine::ScriptedInput::install(eng);
        engine::audio::AudioSystem::install(eng, true);
        engine::Prefs::install(eng, engine::Prefs::openInMemory());
        ClassLevelController::LevelEndListener = [this](bool isWon) {
            if (outcome) return;
            outcome = isWon;
            outcomeStep = eng.time().fixedStepCount;
        };
    }
    ~Session() {
        ClassLevelController::LevelEndListener = nullptr;
        NotificationCenter::getI().clearCallbacks();
    }
    bool load(const PlaySetup& setup) {
        auto& sm = engine::scenes();
        const int level = setup.level;
        if (!setup.mapFile.empty())
            sm.setMapFile(level, levelcheck::levelSceneName(level), setup.mapFile);
        if (!sm.hasSceneAt(level) || level < 1) return false;
        if (!sm.loadSceneNow(level)) return false;
        startStep = eng.time().fixedStepCount;
        return true;
    }
    uint64_t frame() const { return eng.time().frameCount; }
    void runTo(uint64_t f) {
        while (frame() < f && !outcome)
            eng.runFrame(kFrameTime);
    }
    engine::Vec2 toScreen(engine::Vec3 world) const {
        const engine::Camera* cam = engine::Camera::main();
        if (!cam) return {0, 0}; // a map without a camera: the touch lands in the corner
        const engine::Vec3 p = cam->worldToScreenPoint(world);
        return {p.x, p.y};
    }
};

// Each egg's best score over the play.
struct EggWatch {
    struct One {
        engine::Ref<Egg> egg;
        engine::Vec3 start;
        double best = 0;
    };
    std::vector<One> eggs;

    void begin() {
        for (Egg* e : Egg::ArrEggsObjClass)
            eggs.push_back({engine::Ref<Egg>(e), e->gameObject()->position(), 0});
    }
    // Takes the highest signal of the moment, not a sum, and never lowers `best`. An egg 0.5 from
    // burning wood gets 0.3 / 1.5 = 0.2; one moved by 0.5 gets 0.15, and from 1 unit on movement
    // gives 0.3.
    void sample() {
        for (auto& o : eggs) {
            Egg* e = o.egg.get();
            // An egg object that no longer exists counts as dead. Nothing below reaches 1, so a
            // score of 1 always means death.
            if (!e || e->isDied) {
                o.best = 1;
                continue;
            }
            double s = 0;
            if (e->isFireing || e->isDestroyStart)
                s = kBurningOrBreaking;
            else if (e->isCrakStart)
                s = kCracked;
            const engine::Vec3 p = e->gameObject()->position();
            for (ClassWoodFire* w : ClassWoodFire::arrClassWood)
                if (w->isFireing) {
                    const engine::Vec3 q = w->gameObject()->position();
                    const float d = std::hypot(p.x - q.x, p.y - q.y);
                    s = std::max(s, kNearFire / (1.0 + d));
                }
            const float moved = std::hypot(p.x - o.start.x, p.y - o.start.y);
            s = std::max(s, std::min(kMoved, kMoved * moved));
            o.best = std::max(o.best, s);
        }
    }
    // Samples once more to catch the last frames. Two eggs at 1 and 0.3 give one dead and a score
    // of 0.65.
    void finish(PlayResult& r) {
        sample();
        r.eggs = static_cast<int>(eggs.size());
        double sum = 0;
        for (auto& o : eggs) {
            sum += o.best;
            r.eggsDead += o.best >= 1;
        }
        r.score = eggs.empty() ? 0 : sum / static_cast<double>(eggs.size());
    }
};

// Runs until the level ends or `last`, sampling the eggs.
void runOut(Session& s, EggWatch& watch, uint64_t last) {
    while (s.frame() < last && !s.outcome) {
        // The stretch is cut at `last`: from frame 95 with `last` at 100 it runs 5 frames, not 10.
        s.runTo(std::min(last, s.frame() + kSampleEvery));
        watch.sample();
    }
}

void finish(Session& s, EggWatch& watch, PlayResult& r) {
    watch.finish(r);
    r.won = s.outcome;
    r.frames = s.frame();
    // After an ending the steps stop at the one that decided it, even if the frame ran further
    // fixed steps.
    r.steps = (s.outcome ? s.outcomeStep : s.eng.time().fixedStepCount) - s.startStep;
}

// The first icon of the bar with this disaster that can still be used.
engine::GameObject* openIcon(const std::string& disaster) {
    ClassIconController* bar = ClassIconController::IconController.get();
    if (!bar) return nullptr;
    for (auto& ref : bar->arrAllIcons) {
        engine::GameObject* icon = ref.get();
        if (!icon) continue;
        auto* base = icon->getComponent<ClassBaseIconDisaster>();
        // A started icon is passed over, so a second use of the same disaster needs another open
        // icon in the bar.
        if (base && base->nameDisaster == disaster && base->isOpen && !base->isStarted) return icon;
    }
    return nullptr;
}

std::string recording(const PlaySetup& setup, const std::vector<Action>& actions,
                      const std::vector<Touch>& touches) {
    std::string out = "version 2\nseed " + std::to_string(setup.seed) + "\n";
    out += "# level " + std::to_string(setup.level) + " played by tools/solve:";
    for (const auto& a : actions) {
        char buf[96];
        std::snprintf(buf, sizeof buf, " %s at x %.3f after %d frames;", a.disaster.c_str(), a.x,
                      a.delay);
        out += buf;
    }
    out += "\n# FRAME down|up|move X Y (screen pixels of a 1280x720 screen)\n";
    for (const auto& t : touches) {
        // `move` is tested first because moves are built with `down` either true or false.
        const char* kind = t.move ? "move" : t.down ? "down" : "up";
        char buf[96];
        std::snprintf(buf, sizeof buf, "%llu %s %.0f %.0f\n",
                      static_cast<unsigned long long>(t.frame), kind, t.at.x, t.at.y);
        out += buf;
    }
    return out;
}

} // namespace

bool startScreen(const PlaySetup& setup, const std::string& file) {
    Session s(setup);
    if (!s.load(setup)) return false;
    s.runTo(static_cast<uint64_t>(setup.firstFrame));
    engine::Renderer& r = engine::Renderer::of(s.eng);
    r.drawFrame(false);
    return r.savePNG(file);
}

std::vector<std::string> levelIcons(const PlaySetup& setup) {
    Session s(setup);
    std::vector<std::string> names;
    if (!s.load(setup)) return names;
    s.runTo(static_cast<uint64_t>(setup.firstFrame));
    if (ClassIconController* bar = ClassIconController::IconController.get())
        for (auto& ref : bar->arrAllIcons)
            if (ref)
                if (auto* base = ref->getComponent<ClassBaseIconDisaster>())
                    names.push_back(base->nameDisaster);
    return names;
}

PlayResult play(const PlaySetup& setup, const std::vector<Action>& actions) {
    PlayResult r;
    Session s(setup);
    if (!s.load(setup)) return r;
    r.loaded = true;
    EggWatch watch;
    s.runTo(1);
    watch.begin();
    std::vector<Touch> touches;
    uint64_t next = static_cast<uint64_t>(setup.firstFrame);
    for (const auto& a : actions) {
        next += static_cast<uint64_t>(std::max(0, a.delay));
        runOut(s, watch, next - 1);
        if (s.outcome) break;
        const Operation* op = findOperation(a.disaster);
        engine::GameObject* icon = op ? openIcon(a.disaster) : nullptr;
        if (!icon) break;
        std::vector<Touch> these;
        next = op->operate(
            next, icon->position(), a, [&](engine::Vec3 w) { return s.toScreen(w); }, these);
        for (const auto& t : these) {
            if (t.move)
                s.input->moveTo(t.frame, t.at);
            else if (t.down)
                s.input->press(t.frame, t.at);
            else
                s.input->release(t.frame, t.at);
        }
        touches.insert(touches.end(), these.begin(), these.end());
        ++r.actionsDone;
    }
    runOut(s, watch, next + static_cast<uint64_t>(setup.tailFrames));
    finish(s, watch, r);
    r.replay = recording(setup, actions, touches);
    return r;
}

PlayResult replay(const PlaySetup& setup, const std::string& text) {
    PlayResult r;
    Session s(setup);
    std::string err;
    if (!s.input->parse(text, err, "solution")) {
        std::fprintf(stderr, "solve: %s\n", err.c_str());
        return r;
    }
    if (auto seed = s.input->seed()) s.eng.random().seed(*seed);
    if (!s.load(setup)) return r;
    r.loaded = true;
    EggWatch watch;
    s.runTo(1);
    watch.begin();
    runOut(s, watch, s.input->lastFrame() + static_cast<uint64_t>(setup.tailFrames));
    finish(s, watch, r);
    r.replay = text;
    return r;
}

} // namespace solve
