// The slide show screen in a whole headless game at 1920x1080, opened on the first slide's five
// preset frames:
// - the strip's picture: the five frames at 0.75 in the capture view, drawn alone at the selection
//   area's size and encoded as PNG bytes (the capture view is laid out once, outside the timing);
// - one step of a show: the frame on show put back and the next one moved full screen with its
//   fade sequence made.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "app/game_host.h"
#include "bench/bench_options.h"
#include "engine/core/log.h"
#include "engine/render/frame_capture.h"
#include "engine/ui/layout.h"
#include "framework/panels/panel_controller.h"
#include "scenes/cg_item.h"
#include "scenes/slide_item.h"
#include "scenes/slide_panel.h"
#include "stage/screenshot_manager.h"
#include "stage/slide_data.h"

namespace {

struct Slides {
    Slides() {
        data = std::filesystem::temp_directory_path() / ("dressup-slides-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        GameHostError error;
        game = GameHost::Create(BenchOptions(data), error);
        if (!game) return;
        game->RunScriptText("frames 3");
        WQ::PanelController::Instance().Open("SlidePanel");
        if (game->RunScriptText("wait 1.5\nexpect-panel SlidePanel\n").exitCode != 0)
            for (const auto& entry : quiet.Entries()) fprintf(stderr, "%s\n", entry.message.c_str());
    }
    ~Slides() {
        game.reset();
        std::filesystem::remove_all(data);
    }
    SlideItem* First() const {
        auto* panel = WQ::PanelController::Instance().Find<SlidePanel>();
        return panel && !panel->Slides().empty() ? panel->Slides()[0].get() : nullptr;
    }
    engine::LogCapture quiet;
    std::filesystem::path data;
    std::unique_ptr<GameHost> game;
};

Slides& Shared() {
    static Slides slides;
    return slides;
}

void StripCaptureToPng(benchmark::State& state) {
    Slides& slides = Shared();
    SlideItem* slide = slides.First();
    SlideData& data = SlideData::Instance();
    engine::Node* content = SlidePanel::ScreenshotParent.Get();
    ScreenshotManager* manager = data.ScreenshotManager();
    if (!slide || !content || !manager || !data.MaskCamera()) return state.SkipWithError("no slide panel");
    for (const auto& frame : slide->Frames()) {
        frame->Trans()->SetParent(content);
        frame->Trans()->SetLocalScale(SlideItem::kCaptureScale);
    }
    SlidePanel::ScreenshotGo.Get()->SetActive(true);
    engine::LayoutTree(*SlidePanel::ScreenshotGo.Get());
    data.SelectAreaTrans()->SetSizeDelta(
        {SlideItem::kCaptureWidth, SlidePanel::VerticalLayoutGroup()->PreferredSize().y - SlideItem::kCaptureHeightCut});
    data.MaskCamera()->subject = engine::NodeHandle(content);
    data.MaskCamera()->GetNode().SetActive(true);
    manager->Config().writeToGallery = false;
    size_t bytes = 0;
    for (auto _ : state) {
        manager->Capture();
        bytes = engine::EncodePng(manager->LastCapture()).size();
    }
    state.counters["pngBytes"] = static_cast<double>(bytes);
    state.counters["width"] = manager->LastCapture().width;
    state.counters["height"] = manager->LastCapture().height;
    data.MaskCamera()->GetNode().SetActive(false);
}
BENCHMARK(StripCaptureToPng)->Unit(benchmark::kMillisecond);

void SlideShowStep(benchmark::State& state) {
    SlideItem* slide = Shared().First();
    if (!slide) return state.SkipWithError("no slide panel");
    slide->OnPlayBtnClick();
    for (auto _ : state) {
        slide->SetPauseSlide(true);
        slide->RestartSlideAnim();
    }
    slide->StopSlideAnim();
}
BENCHMARK(SlideShowStep)->Unit(benchmark::kMicrosecond);

void SlideShowFrame(benchmark::State& state) {
    Slides& slides = Shared();
    SlideItem* slide = slides.First();
    if (!slide) return state.SkipWithError("no slide panel");
    slide->OnPlayBtnClick();
    for (auto _ : state) slides.game->RunFrame();
    slide->StopSlideAnim();
}
BENCHMARK(SlideShowFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
