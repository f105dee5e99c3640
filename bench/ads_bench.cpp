// The ad layer's hot paths in a running headless game (nothing drawn):
//   PartnerEventTwoProperties: a partner event with two properties, its payload built (the caller's
//     properties, then the day fields) and recorded by the partner stand-in;
//   RewardDelivery: RewadVideoComplete with its counters (saved), the two broadcasts, the analytics
//     record and the waiting callback;
//   HouseVideoOpen: FakerVideoPanel opened to its first frame (set-up, pick, clip made, one update
//     and layout), then closed and freed;
//   HouseVideoFrame: one frame of a playing clip: the UI's update and layout.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "ads/ads_controller.h"
#include "ads/faker_video_panel.h"
#include "app/game_host.h"
#include "bench/bench_options.h"
#include "engine/core/log.h"
#include "engine/ui/ui_root.h"
#include "framework/analytics/analytics_controller.h"
#include "framework/panels/panel_controller.h"

namespace {

struct Game {
    Game() {
        data = std::filesystem::temp_directory_path() / ("dressup-ads-bench-" + std::to_string(getpid()));
        ProgramOptions options = BenchOptions(data);
        GameHostError error;
        host = GameHost::Create(options, error);
        if (host) host->RunScriptText("frames 3\n");
    }
    ~Game() {
        host.reset();
        std::filesystem::remove_all(data);
    }
    std::filesystem::path data;
    std::unique_ptr<GameHost> host;
};

Game& TheGame() {
    static Game game;
    return game;
}

void PartnerEventTwoProperties(benchmark::State& state) {
    engine::LogCapture quiet;
    if (!TheGame().host) return state.SkipWithError("no game");
    WQ::IAnalytics& partner = *WQ::AnalyticsController::Instance().analyticsInstance;
    const engine::sdk::Properties properties = {{"game_name", std::string("dressplay")}, {"count", std::int64_t{3}}};
    for (auto _ : state) partner.OnNewEvent("video_play", properties);
}
BENCHMARK(PartnerEventTwoProperties)->Unit(benchmark::kMicrosecond);

void RewardDelivery(benchmark::State& state) {
    engine::LogCapture quiet;
    if (!TheGame().host) return state.SkipWithError("no game");
    WQ::AdsController& controller = WQ::AdsController::Instance();
    int granted = 0;
    for (auto _ : state) {
        controller.SetRewardVideoCallBack([&granted] { ++granted; });
        controller.RewadVideoComplete();
    }
    benchmark::DoNotOptimize(granted);
}
BENCHMARK(RewardDelivery)->Unit(benchmark::kMicrosecond);

void HouseVideoOpen(benchmark::State& state) {
    engine::LogCapture quiet;
    if (!TheGame().host) return state.SkipWithError("no game");
    engine::UiRoot& ui = TheGame().host->Ui();
    WQ::PanelController& panels = WQ::PanelController::Instance();
    int opened = 0;
    for (auto _ : state) {
        FakerVideoPanel* panel = panels.Open<FakerVideoPanel>();
        opened += panel && panel->Root() && panel->Root()->Find("Video")->ChildCount() > 0;
        ui.Update(1.f / 60);
        ui.Layout();
        state.PauseTiming();
        panels.Close(FakerVideoPanel::kTypeName);
        TheGame().host->RunFrame();
        state.ResumeTiming();
    }
    state.counters["opened_with_clip"] = benchmark::Counter(opened, benchmark::Counter::kAvgIterations);
}
BENCHMARK(HouseVideoOpen)->Unit(benchmark::kMillisecond);

void HouseVideoFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    if (!TheGame().host) return state.SkipWithError("no game");
    engine::UiRoot& ui = TheGame().host->Ui();
    WQ::PanelController::Instance().Open<FakerVideoPanel>();
    for (auto _ : state) {
        ui.Update(1.f / 60);
        ui.Layout();
    }
    WQ::PanelController::Instance().Close(FakerVideoPanel::kTypeName);
}
BENCHMARK(HouseVideoFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
