// Offscreen drawing at 1920x1080: a frame of 300 textured quads (sprites of the UI atlas) and 40
// lines of text, as a busy screen has; the clear alone as the floor; and rasterising new text.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/assets/sprite_library.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/sdl_text_rasterizer.h"

namespace {

using namespace engine;

void Quad(Renderer& renderer, const Texture* texture, Rect dest, Rect uv, Color color) {
    const std::array<Vertex, 4> v{{{{dest.x, dest.y}, color, {uv.x, uv.y}},
                                   {{dest.x + dest.w, dest.y}, color, {uv.x + uv.w, uv.y}},
                                   {{dest.x + dest.w, dest.y + dest.h}, color, {uv.x + uv.w, uv.y + uv.h}},
                                   {{dest.x, dest.y + dest.h}, color, {uv.x, uv.y + uv.h}}}};
    const std::array<int, 6> i{0, 1, 2, 0, 2, 3};
    renderer.DrawTriangles(texture, v, i);
}

struct Scene {
    std::unique_ptr<OffscreenRenderer> renderer = OffscreenRenderer::Create(1920, 1080);
    SpriteLibrary library{*renderer};
    SdlTextRasterizer text{*renderer};
    std::vector<SpritePtr> sprites;
    std::vector<TextImage> lines;

    Scene() {
        library.AddBundleFile(std::string(DRESSUP_PACKAGED_DIR) + "/ui/common.bytes");
        for (const char* name : {"btn_pink", "icon_coin", "frame_inner", "icon_clover", "badge_new", "arrow_left"}) {
            if (SpritePtr sprite = library.FindSprite(name)) {
                sprites.push_back(sprite);
            }
        }
        for (int i = 0; i < 40; ++i) {
            lines.push_back(text.RenderLine(i % 2 ? "Rounded" : "Rounded-Bold", 24 + i % 3 * 8,
                                            "Item " + std::to_string(i) + " 新的衣服 x" + std::to_string(i * 7)));
        }
    }

    void DrawFrame() {
        renderer->BeginFrame(Color::FromRgba8(250, 236, 242));
        for (int i = 0; i < 300; ++i) {
            const Sprite& s = *sprites[i % sprites.size()];
            const float tw = static_cast<float>(s.texture->Width());
            const float th = static_cast<float>(s.texture->Height());
            const Rect dest{static_cast<float>((i % 20) * 95), static_cast<float>((i / 20) * 70), s.rect.w * 0.8f,
                            s.rect.h * 0.8f};
            Quad(*renderer, s.texture.get(), dest, {s.rect.x / tw, s.rect.y / th, s.rect.w / tw, s.rect.h / th},
                 Color::White());
        }
        for (int i = 0; i < 40; ++i) {
            const TextImage& line = lines[i];
            Quad(*renderer, line.texture.get(),
                 {static_cast<float>(40 + (i % 4) * 470), static_cast<float>(60 + (i / 4) * 100),
                  static_cast<float>(line.width), static_cast<float>(line.height)},
                 {0, 0, 1, 1}, Color::FromRgba8(90, 60, 90));
        }
        renderer->EndFrame();
    }
};

void BM_Frame300QuadsAnd40Texts(benchmark::State& state) {
    Scene scene;
    if (scene.sprites.empty()) {
        state.SkipWithError("packaged ui/common.bytes missing");
        return;
    }
    for (auto _ : state) {
        scene.DrawFrame();
    }
}
BENCHMARK(BM_Frame300QuadsAnd40Texts)->Unit(benchmark::kMillisecond);

void BM_ClearOnly(benchmark::State& state) {
    auto renderer = OffscreenRenderer::Create(1920, 1080);
    for (auto _ : state) {
        renderer->BeginFrame(Color::White());
        renderer->EndFrame();
    }
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond);

void BM_RasteriseNewLine(benchmark::State& state) {
    auto renderer = OffscreenRenderer::Create(64, 64);
    SdlTextRasterizer text(*renderer);
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.RenderLine("Rounded", 32, "Coins: " + std::to_string(n++) + " 金币"));
    }
}
BENCHMARK(BM_RasteriseNewLine)->Unit(benchmark::kMicrosecond);

void BM_ScreenshotPng(benchmark::State& state) {
    Scene scene;
    scene.DrawFrame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.renderer->SaveScreenshot("/tmp/render_bench_shot.png"));
    }
}
BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
