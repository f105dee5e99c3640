// The stage at 1920x1080: a whole-screen capture to PNG bytes (frame read, RGB, encode; and with the
// picture's sprite, as the photo mode takes it) of the default bedroom with props drawn, and a
// 30-object scene rebuilt by the factory (templates and pictures cached, as a home build finds them).
#include <benchmark/benchmark.h>

#include "engine/assets/sprite_library.h"
#include "engine/render/frame_capture.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"
#include "framework/assets/asset_bundle_loader.h"
#include "framework/assets/loader_manager.h"
#include "stage/room_data.h"
#include "stage/photo_screenshot_tool.h"
#include "stage/room_factory.h"

namespace {

struct Stage {
    std::unique_ptr<engine::OffscreenRenderer> renderer = engine::OffscreenRenderer::Create(1920, 1080);
    engine::SpriteLibrary sprites{*renderer};
    std::unique_ptr<engine::TemplateLibrary> templates;
    engine::UiRoot ui{1920, 1080, nullptr};
    RoomFactory factory;
    engine::Node* content = nullptr;
    LocalRoomData scene;

    Stage() {
        sprites.AddBundleFile(std::string(DRESSUP_PACKAGED_DIR) + "/ui/common.bytes");
        sprites.AddBundleFile(std::string(DRESSUP_PACKAGED_DIR) + "/ui/stage.bytes");
        templates = std::make_unique<engine::TemplateLibrary>(std::string(DRESSUP_RESOURCE_DIR) + "/ui", &sprites, nullptr);
        WQ::LoaderManager::Instance().loader = std::make_unique<WQ::AssetBundleLoader>(
            DRESSUP_PACKAGED_DIR, templates.get(),
            [this](std::span<const uint8_t> png) { return renderer->LoadPng(png); });
        engine::Node* bg = ui.GetCanvas(engine::CanvasLayer::Canvas).CreateChild("BG");
        bg->AddComponent<engine::Image>(WQ::LoaderManager::Instance().loader->GetABAsset("20016"))->SetNativeSize();
        content = bg->CreateChild("Content");
        for (int i = 0; i < 30; ++i) {
            LocalRoomDataItem record;
            const int kind = 1 + i % 19;
            record.type = static_cast<RoomMoveType>(kind);
            record.ID = 700000 + kind * 100 + 1 + i % 3;
            record.posX = -800.f + 55 * i;
            record.posY = -300.f + 20 * (i % 10);
            record.scale = 1;
            record.isTurn = i % 2 == 0;
            scene.localRoomDataItems.push_back(record);
        }
        factory.CreateRoomInstance(scene, content);
        ui.Layout();
        renderer->BeginFrame(engine::Color::White());
        ui.Draw(*renderer);
        renderer->EndFrame();
    }
};

Stage& Shared() {
    static Stage stage;
    return stage;
}

void BM_CaptureFullScreenToPng(benchmark::State& state) {
    Stage& stage = Shared();
    for (auto _ : state) {
        const engine::PixelImage picture = engine::ReadFrameRect(*stage.renderer, {0, 0, 1920, 1080});
        std::vector<uint8_t> png = engine::EncodePng(picture);
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_CaptureFullScreenToPng)->Unit(benchmark::kMillisecond);

// What a photo-mode capture does before its file write: the frame read, the picture's sprite
// (an RGBA texture) and the PNG bytes.
void BM_PhotoCaptureWithSpriteToPng(benchmark::State& state) {
    Stage& stage = Shared();
    for (auto _ : state) {
        const CapturedPicture picture = CaptureFramePicture(*stage.renderer, {0, 0, 1920, 1080});
        std::vector<uint8_t> png = engine::EncodePng(picture.pixels);
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_PhotoCaptureWithSpriteToPng)->Unit(benchmark::kMillisecond);

void BM_RebuildThirtyObjectScene(benchmark::State& state) {
    Stage& stage = Shared();
    for (auto _ : state) {
        stage.factory.CreateRoomInstance(stage.scene, stage.content);
        stage.ui.FlushDestroyed();
    }
}
BENCHMARK(BM_RebuildThirtyObjectScene)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
