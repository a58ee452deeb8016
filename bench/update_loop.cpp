// update_loop: the engine's update pass over 2,000 components against a plain loop of
// virtual calls over a vector.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

constexpr int kObjects = 2000;
long gCounter = 0;

class Counter : public engine::Component {
public:
    void update() override { ++gCounter; }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update() = 0;
};
struct PlainCounter : PlainBase {
    void update() override { ++gCounter; }
};

void engineLoop(benchmark::State& state) {
    engine::Engine eng;
    for (int i = 0; i < kObjects; ++i) eng.createObject("o")->addComponent<Counter>();
    eng.runFrame(0.0f); // starts
    for (auto _ : state) {
        eng.runFrame(0.0f);
        benchmark::DoNotOptimize(gCounter);
    }
}
BENCHMARK(engineLoop)->Name("update_loop/engine");

void plainLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objs;
    for (int i = 0; i < kObjects; ++i) objs.push_back(std::make_unique<PlainCounter>());
    for (auto _ : state) {
        for (auto& o : objs) o->update();
        benchmark::DoNotOptimize(gCounter);
    }
}
BENCHMARK(plainLoop)->Name("update_loop/baseline");

} // namespace

BENCHMARK_MAIN();
