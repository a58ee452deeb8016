// camera_main: starting objects whose start asks for the main camera (as the game's base
// object does) must cost the same per object at any scene size. 2,048 objects started in one
// scene against eight scenes of 256: a scan per call would make the big scene 8 times dearer.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace {

constexpr int kBig = 2048;
constexpr int kSmall = 256;

class AsksForCamera : public engine::Component {
public:
    void start() override { benchmark::DoNotOptimize(engine::Camera::main()); }
};

// Builds a scene of `n` objects plus a camera and runs the frame that starts them.
void startScene(int n) {
    engine::Engine eng;
    auto* cam = eng.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>();
    for (int i = 0; i < n; ++i)
        eng.createObject("o")->addComponent<AsksForCamera>();
    eng.runFrame(0.0f);
}

void bigScene(benchmark::State& state) {
    state.SetLabel("2048 objects in one scene");
    for (auto _ : state)
        startScene(kBig);
}
BENCHMARK(bigScene)->Name("camera_main/one_scene")->Unit(benchmark::kMicrosecond);

void smallScenes(benchmark::State& state) {
    state.SetLabel("8 scenes of 256");
    for (auto _ : state)
        for (int i = 0; i < kBig / kSmall; ++i)
            startScene(kSmall);
}
BENCHMARK(smallScenes)->Name("camera_main/baseline")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
