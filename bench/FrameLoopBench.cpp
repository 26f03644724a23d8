// Cost of the frame loop itself: per-frame hooks of many components and the
// resumption of many timed routines.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"

namespace {

using namespace lf;

class Ticker : public Component {
public:
    LF_COMPONENT(Ticker)
    int ticks = 0;
    void Update() override { ++ticks; }
    Routine Loop() {
        for (;;) {
            ++ticks;
            co_await WaitFrame{};
        }
    }
};

// A scene of `components` tickers spread over objects of 10, and `routines`
// routines each waiting one frame at a time.
void Populate(Scene& scene, int components, int routines) {
    std::vector<Ticker*> tickers;
    for (int i = 0; i < components; i += 10) {
        auto& g = scene.CreateObject("obj");
        for (int k = 0; k < 10 && i + k < components; ++k) tickers.push_back(&g.AddComponent<Ticker>());
    }
    if (tickers.empty() && routines > 0) tickers.push_back(&scene.CreateObject("owner").AddComponent<Ticker>());
    for (int r = 0; r < routines; ++r) {
        Ticker* t = tickers[static_cast<size_t>(r) % tickers.size()];
        t->StartRoutine(t->Loop());
    }
}

void FrameLoop(benchmark::State& state) {
    Log::SetQuiet(true);
    Scene scene;
    MainLoop loop(scene);
    const int components = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    Populate(scene, components, routines);
    loop.Frame(1.0f / 60);
    for (auto _ : state) loop.Frame(1.0f / 60);
    state.counters["components"] = components;
    state.counters["routines"] = routines;
}

BENCHMARK(FrameLoop)
    ->Args({0, 0})
    ->Args({10000, 0})
    ->Args({1, 1000})
    ->Args({10000, 1000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
