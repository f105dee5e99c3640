// Cost of one analytics event appended to the record file (goal: under 10 µs).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/sdk/analytics_sdk.h"

namespace {

// Times Track on the analytics object, from one thread and then from two threads that share one
// instance. BenchDir supplies an emptied folder, which each benchmark removes after its object is
// gone. With two threads, thread 0 creates and deletes the shared object outside the loop; the
// library holds all threads at the loop's start and end, so thread 1 uses the pointer only while
// it is valid.
std::filesystem::path BenchDir() {
    auto dir = std::filesystem::temp_directory_path() / ("dressup_sdk_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void AnalyticsTrack(benchmark::State& state) {
    const auto dir = BenchDir();
    {
        engine::sdk::AnalyticsSdk analytics(dir);
        const engine::sdk::Properties properties = {{"rwdimp_mode", std::string("dressplay")},
                                                    {"rwdimp_state", std::int64_t{1}},
                                                    {"ratio", 0.5}};
        // The enclosing block destroys the analytics object before its folder is removed.
        for (auto _ : state) analytics.Track("lumo_rwdready", properties);
    }
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove_all(dir);
}
BENCHMARK(AnalyticsTrack);

void AnalyticsTrackTwoThreads(benchmark::State& state) {
    static engine::sdk::AnalyticsSdk* shared = nullptr;
    static std::filesystem::path dir;
    if (state.thread_index() == 0) {
        dir = BenchDir();
        shared = new engine::sdk::AnalyticsSdk(dir);
    }
    const engine::sdk::Properties properties = {{"scene", std::string("DressPanel")}, {"count", std::int64_t{3}}};
    for (auto _ : state) shared->Track("lumo_playads", properties);
    if (state.thread_index() == 0) {
        delete shared;
        shared = nullptr;
        std::filesystem::remove_all(dir);
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall time is used because the work is spread over two threads.
BENCHMARK(AnalyticsTrackTwoThreads)->Threads(2)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
