// Start and stop of one whole game in a process that keeps its host: the engine services, every
// layer's install (tables, catalogue, launcher start-up up to the title screen's panel), then every
// layer undone. Nothing is drawn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "app/game_app.h"
#include "app/game_host.h"
#include "bench/bench_options.h"
#include "engine/core/log.h"

namespace {

void GameStartAndStop(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / ("dressup-context-bench-" + std::to_string(getpid()));
    ProgramOptions options = BenchOptions(data);
    GameHostError error;
    std::unique_ptr<GameHost> host =
        GameHost::Create(options, error, GameHostPaths::BuildDefaults(), GameHostMode::Bare);
    if (!host) {
        state.SkipWithError(error.message.c_str());
        return;
    }
    engine::LogCapture quiet;
    for (auto _ : state) {
        auto game = std::make_unique<GameApp>(*host, GameHostPaths::BuildDefaults());
        if (!game->StartupFailure().empty()) state.SkipWithError(game->StartupFailure().c_str());
        game.reset();
    }
    host.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(GameStartAndStop)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
