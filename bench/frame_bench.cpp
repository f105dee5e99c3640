// A frame of the game's title screen drawn in software at 1920x1080 (the desktop size headless
// runs and shots use), as the host's render phase draws it; the same with the repair question open
// over it (a dimmed full-screen backdrop and a dialog); and a whole frame, run and drawn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "app/game_host.h"
#include "bench/bench_options.h"

namespace {

struct TitleScreen {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dressup-frame-bench-" + std::to_string(getpid()));
    std::unique_ptr<GameHost> host;

    explicit TitleScreen(const char* script) {
        ProgramOptions options = BenchOptions(folder);
        GameHostError error;
        host = GameHost::Create(options, error);
        if (host && host->RunScriptText(script).exitCode != 0) host.reset();
    }
    ~TitleScreen() {
        host.reset();
        std::filesystem::remove_all(folder);
    }
};

void Draw(benchmark::State& state, const char* script) {
    TitleScreen screen(script);
    if (!screen.host) {
        state.SkipWithError("the title screen did not start");
        return;
    }
    for (auto _ : state) screen.host->DrawFrame();
}

void BM_TitleScreenFrame1920x1080(benchmark::State& state) { Draw(state, "frames 3\n"); }
BENCHMARK(BM_TitleScreenFrame1920x1080)->Unit(benchmark::kMillisecond);

void BM_RepairQuestionFrame1920x1080(benchmark::State& state) {
    Draw(state, "frames 2\ntap StartPanel/BG/ClearAllDataBtn\nframes 30\n");
}
BENCHMARK(BM_RepairQuestionFrame1920x1080)->Unit(benchmark::kMillisecond);

// A whole frame as a window runs it: the start button pulses (its 9-slice changes size every frame),
// then the screen is drawn.
void BM_TitleScreenRunAndDraw1920x1080(benchmark::State& state) {
    TitleScreen screen("frames 3\n");
    if (!screen.host) {
        state.SkipWithError("the title screen did not start");
        return;
    }
    for (auto _ : state) {
        screen.host->RunFrame();
        screen.host->DrawFrame();
    }
}
BENCHMARK(BM_TitleScreenRunAndDraw1920x1080)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
