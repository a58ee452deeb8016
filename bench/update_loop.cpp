// update_loop: the engine's update pass over 2,000 components of four classes against the loop
// a programmer would write without the engine: the same four classes behind one virtual
// `update`, each made on the heap in the same mixed order, called through a vector of owners.
#include <array>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kKinds = 4;
constexpr float kDt = 1.0f / 60;

// The behaviours, written once over either base: a few fields and a little work each, like a
// game's small components.
template <class Base> struct Spinner : Base {
    float angle = 0, speed = 90;
    void update() override {
        angle += speed * kDt;
        if (angle > 360) angle -= 360;
    }
};
template <class Base> struct Blinker : Base {
    int timer = 0, period = 30;
    bool on = false;
    float alpha = 1;
    void update() override {
        if (++timer >= period) {
            timer = 0;
            on = !on;
        }
        alpha = on ? 1.0f : 0.3f;
    }
};
template <class Base> struct Mover : Base {
    float pos[3] = {}, vel[3] = {1, 0.5f, 0};
    float limit = 10;
    void update() override {
        for (int i = 0; i < 3; ++i) {
            pos[i] += vel[i] * kDt;
            if (pos[i] > limit || pos[i] < -limit) vel[i] = -vel[i];
        }
    }
};
template <class Base> struct Recorder : Base {
    std::array<float, 24> history{};
    int at = 0;
    float sum = 0;
    void update() override {
        sum -= history[static_cast<size_t>(at)];
        history[static_cast<size_t>(at)] = static_cast<float>(at) * kDt;
        sum += history[static_cast<size_t>(at)];
        at = (at + 1) % static_cast<int>(history.size());
    }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update() = 0;
};

// The same mixed order of classes for both loops.
std::vector<int> kinds() {
    engine::Random rnd;
    rnd.seed(11);
    std::vector<int> v;
    for (int i = 0; i < kObjects; ++i)
        v.push_back(rnd.range(0, kKinds - 1));
    return v;
}

void engineLoop(benchmark::State& state) {
    using C = engine::Component;
    engine::Engine eng;
    for (int k : kinds()) {
        auto* o = eng.createObject("o");
        switch (k) {
        case 0:
            o->addComponent<Spinner<C>>();
            break;
        case 1:
            o->addComponent<Blinker<C>>();
            break;
        case 2:
            o->addComponent<Mover<C>>();
            break;
        default:
            o->addComponent<Recorder<C>>();
        }
    }
    eng.runFrame(0.0f); // starts
    state.SetLabel("engine");
    for (auto _ : state)
        eng.runFrame(0.0f);
}
BENCHMARK(engineLoop)->Name("update_loop/engine");

// Made out of line so the compiler cannot see the dynamic types and skip the virtual calls.
[[gnu::noinline]] std::vector<std::unique_ptr<PlainBase>> makePlain() {
    std::vector<std::unique_ptr<PlainBase>> objs;
    for (int k : kinds()) {
        switch (k) {
        case 0:
            objs.push_back(std::make_unique<Spinner<PlainBase>>());
            break;
        case 1:
            objs.push_back(std::make_unique<Blinker<PlainBase>>());
            break;
        case 2:
            objs.push_back(std::make_unique<Mover<PlainBase>>());
            break;
        default:
            objs.push_back(std::make_unique<Recorder<PlainBase>>());
        }
    }
    return objs;
}

void plainLoop(benchmark::State& state) {
    auto objs = makePlain();
    benchmark::DoNotOptimize(objs.data());
    state.SetLabel("plain loop");
    for (auto _ : state) {
        for (auto& o : objs)
            o->update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(plainLoop)->Name("update_loop/baseline");

} // namespace

BENCHMARK_MAIN();
