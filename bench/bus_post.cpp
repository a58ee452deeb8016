// bus_post: one event posted to 10 listeners through NotificationCenter against calling the
// same 10 bound methods from a plain vector.
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "game/core/EventNames.h"
#include "game/core/NotificationCenter.h"

namespace {

constexpr int kListeners = 10;

class Listener : public engine::Component {
public:
    long heard = 0;
    void hear(NotificationCenter::Arg arg) {
        ++heard;
        // The argument counts as used, so the compiler cannot drop the work of passing it.
        benchmark::DoNotOptimize(arg);
    }
};

struct Scene {
    engine::Engine eng;
    // Bare pointers to components made through eng; they are usable only while this Scene lives.
    std::vector<Listener*> listeners;
    Scene() {
        for (int i = 0; i < kListeners; ++i)
            listeners.push_back(eng.createObject("l")->addComponent<Listener>());
    }
};

void busPost(benchmark::State& state) {
    Scene s;
    auto& bus = NotificationCenter::getI();
    // The bus is not part of the Scene, so callbacks left on it would add to the ten measured
    // here.
    bus.clearCallbacks();
    for (auto* l : s.listeners)
        bus.addCallback(ClassLevelControllerEvents::EVENT_MOUSE_DOWN,
                        NotificationCenter::callback(l, &Listener::hear));
    engine::GameObject* arg = s.listeners[0]->gameObject();
    for (auto _ : state)
        bus.postNotification(ClassLevelControllerEvents::EVENT_MOUSE_DOWN, arg);
    benchmark::DoNotOptimize(s.listeners[0]->heard);
    // The callbacks point at listeners that go away with s when this function returns, so they are
    // removed first.
    bus.clearCallbacks();
    state.SetLabel("bus");
}
BENCHMARK(busPost)->Name("bus_post/bus");

void plainVector(benchmark::State& state) {
    Scene s;
    using Method = void (Listener::*)(NotificationCenter::Arg);
    // Each call goes through a stored object and method pointer, so the baseline still pays for an
    // indirect call.
    std::vector<std::pair<Listener*, Method>> calls;
    for (auto* l : s.listeners)
        calls.emplace_back(l, &Listener::hear);
    engine::GameObject* arg = s.listeners[0]->gameObject();
    for (auto _ : state) {
        for (auto& [target, method] : calls)
            (target->*method)(arg);
        // Makes the compiler treat memory as read here, so the increments of heard cannot be
        // merged across iterations.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(s.listeners[0]->heard);
    state.SetLabel("plain vector");
}
BENCHMARK(plainVector)->Name("bus_post/baseline");

} // namespace

BENCHMARK_MAIN();
