// Cost of the per-frame tween and routine updates at the scale of a busy screen.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/main_loop.h"
#include "engine/tween/tween_manager.h"

namespace {

// A thousand float tweens looping forever (yoyo), advanced one 1/60 s step per iteration.
void TweenUpdate(benchmark::State& state) {
    engine::TweenManager tweens;
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    for (float& value : values) {
        tweens.FromTo([&value](float v) { value = v; }, 0, 1, 0.5).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.Update(1.0 / 60, 1.0 / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TweenUpdate)->Arg(100)->Arg(1000);

// A thousand routines waiting on frames, resumed once per frame.
void RoutineFrames(benchmark::State& state) {
    engine::MainLoop loop(engine::ClockMode::Fixed);
    int ticks = 0;
    for (int i = 0; i < state.range(0); ++i) {
        loop.GetRoutines().Start(
            engine::RoutineSteps().WaitFrames(1).Call([&ticks] { ++ticks; }).Repeat(engine::RoutineSteps::kInfinite));
    }
    for (auto _ : state) loop.RunFrame();
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RoutineFrames)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
