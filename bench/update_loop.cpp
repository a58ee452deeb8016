// update_loop: the engine's update pass over 2,000 components against a plain loop of
// virtual calls over a vector.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

constexpr int kObjects = 2000;
volatile long gCounter = 0;

class Counter : public engine::Component {
public:
    void update() override { gCounter = gCounter + 1; }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update() = 0;
};
struct PlainCounter : PlainBase {
    void update() override { gCounter = gCounter + 1; }
};

void engineLoop(benchmark::State& state) {
    engine::Engine eng;
    for (int i = 0; i < kObjects; ++i) eng.createObject("o")->addComponent<Counter>();
    eng.runFrame(0.0f); // starts
    state.SetLabel("engine");
    for (auto _ : state) {
        eng.runFrame(0.0f);
        benchmark::DoNotOptimize(gCounter);
    }
}
BENCHMARK(engineLoop)->Name("update_loop/engine");

// Built out of line so the compiler cannot see the dynamic type and skip the virtual call.
[[gnu::noinline]] std::vector<std::unique_ptr<PlainBase>> makePlain() {
    std::vector<std::unique_ptr<PlainBase>> objs;
    for (int i = 0; i < kObjects; ++i) objs.push_back(std::make_unique<PlainCounter>());
    return objs;
}

void plainLoop(benchmark::State& state) {
    auto objs = makePlain();
    benchmark::DoNotOptimize(objs.data());
    state.SetLabel("plain loop");
    for (auto _ : state) {
        for (auto& o : objs) o->update();
        benchmark::DoNotOptimize(gCounter);
    }
}
BENCHMARK(plainLoop)->Name("update_loop/baseline");

} // namespace

BENCHMARK_MAIN();
