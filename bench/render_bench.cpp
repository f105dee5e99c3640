// Offscreen drawing at 1920x1080: a UI screen of 300 nodes (40 texts, 200 images, a masked
// scrolling list) drawn through the UI; the same load as 300 raw quads and 40 lines of text; the
// clear alone as the floor; rasterising new text; a PNG screenshot; a subtree drawn alone into an
// offscreen image, as pixels and as PNG bytes.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/assets/sprite_library.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/sdl_text_rasterizer.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/node.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/subtree_render.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"

namespace {

using namespace engine;

// Draws one axis-aligned rectangle as two triangles that share the diagonal from corner 0 to
// corner 2. Both dest and uv are a position plus a size, not two corners; dest is in pixels, uv in
// fractions of the texture, so {0, 0, 1, 1} takes the whole texture.
void Quad(Renderer& renderer, const Texture* texture, Rect dest, Rect uv, Color color) {
    const std::array<Vertex, 4> v{{{{dest.x, dest.y}, color, {uv.x, uv.y}},
                                   {{dest.x + dest.w, dest.y}, color, {uv.x + uv.w, uv.y}},
                                   {{dest.x + dest.w, dest.y + dest.h}, color, {uv.x + uv.w, uv.y + uv.h}},
                                   {{dest.x, dest.y + dest.h}, color, {uv.x, uv.y + uv.h}}}};
    const std::array<int, 6> i{0, 1, 2, 0, 2, 3};
    renderer.DrawTriangles(texture, v, i);
}

// Member order matters: library and text are built from *renderer, so the renderer must be
// declared first. Destruction runs in reverse, so the sprites and text lines are released while
// the renderer still exists.
struct Scene {
    std::unique_ptr<OffscreenRenderer> renderer = OffscreenRenderer::Create(1920, 1080);
    SpriteLibrary library{*renderer};
    SdlTextRasterizer text{*renderer};
    std::vector<SpritePtr> sprites;
    std::vector<TextImage> lines;

    Scene() {
        library.AddBundleFile(std::string(DRESSUP_PACKAGED_DIR) + "/ui/common.bytes");
        for (const char* name : {"btn_pink", "icon_coin", "frame_inner", "icon_clover", "badge_new", "arrow_left"}) {
            // A name the bundle lacks is left out, so the list may hold fewer than six sprites, or
            // none when the bundle did not load.
            if (SpritePtr sprite = library.FindSprite(name)) {
                sprites.push_back(sprite);
            }
        }
        for (int i = 0; i < 40; ++i) {
            lines.push_back(text.RenderLine(i % 2 ? "Rounded" : "Rounded-Bold", 24 + i % 3 * 8,
                                            "Item " + std::to_string(i) + " 新的衣服 x" + std::to_string(i * 7)));
        }
    }

    // Needs at least one sprite, since the sprite is picked by a modulo of the list size. The
    // sprites fill 15 rows of 20: number 299 lands in column 19, row 14, at (1805, 980).
    void DrawFrame() {
        renderer->BeginFrame(Color::FromRgba8(250, 236, 242));
        for (int i = 0; i < 300; ++i) {
            const Sprite& s = *sprites[i % sprites.size()];
            const float tw = static_cast<float>(s.texture->Width());
            const float th = static_cast<float>(s.texture->Height());
            const Rect dest{static_cast<float>((i % 20) * 95), static_cast<float>((i / 20) * 70), s.rect.w * 0.8f,
                            s.rect.h * 0.8f};
            // The sprite's rect is in texture pixels, so dividing by the texture size gives the
            // fractions Quad expects: a rect 64 wide at x 128 in a texture 512 wide becomes 0.25
            // and 0.125.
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

// A busy screen: a panel with a title, a grid of 160 icons with labels, and a list of 30 cells in
// a masked viewport (half of them scrolled out of view), 300 nodes in all.
struct UiScreen {
    // The rasterizer is built on the renderer and the root keeps a pointer to the rasterizer, so
    // this order must stay: the root and its nodes are destroyed before what they draw with.
    std::unique_ptr<OffscreenRenderer> renderer = OffscreenRenderer::Create(1920, 1080);
    SpriteLibrary library{*renderer};
    SdlTextRasterizer text{*renderer};
    UiRoot root{1920, 1080, &text};
    // The three counters start at zero before the constructor body runs; the helpers below raise
    // them, and the benchmark reports them.
    int nodes = 0;
    int images = 0;
    int texts = 0;

    // Every node below the canvas must be made through here, because the constructor's filler loop
    // relies on this count. The canvas itself is not counted.
    Node* Add(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
        Node* node = parent.CreateChild(name);
        node->SetAnchoredPosition(position);
        node->SetSizeDelta(size);
        ++nodes;
        return node;
    }
    // Adds a component to an existing node, so the image count rises and the node count does not.
    Image* AddImage(Node& node, const char* sprite, ImageType type = ImageType::Simple) {
        Image* image = node.AddComponent<Image>(library.FindSprite(sprite));
        image->SetType(type);
        ++images;
        return image;
    }
    Text* AddText(Node& node, std::string value, int size) {
        Text* label = node.AddComponent<Text>(std::move(value));
        label->SetFontSize(size);
        label->SetColor(Color::FromRgba8(107, 74, 94));
        label->SetAlignment(TextAlignment::MiddleCenter);
        ++texts;
        return label;
    }

    // Builds the tree with y growing upwards from the centre. Images come to 200: panel, title and
    // scroll frames, 160 icons, 7 badges and 30 cells. Texts come to 40: title, footer, 8 row
    // labels and 30 cells.
    UiScreen() {
        library.AddBundleFile(std::string(DRESSUP_PACKAGED_DIR) + "/ui/common.bytes");
        Node& canvas = root.GetCanvas(CanvasLayer::Canvas);
        Node* panel = Add(canvas, "Panel", {0, 0}, {1800, 1000});
        AddImage(*panel, "frame_panel", ImageType::Sliced);
        Node* title = Add(*panel, "Title", {0, 440}, {480, 90});
        AddImage(*title, "frame_title", ImageType::Sliced);
        AddText(*Add(*title, "Text", {0, 0}, {440, 80}), "Wardrobe 衣橱", 44);

        const char* icons[] = {"icon_coin", "icon_clover", "icon_lock", "icon_check", "badge_dot", "arrow_up", "icon_spinner", "slider_knob"};
        Node* grid = Add(*panel, "Grid", {-300, -30}, {1100, 800});
        for (int row = 0; row < 8; ++row) {
            Node* line = Add(*grid, "Row" + std::to_string(row), {0, 350 - row * 100.f}, {1100, 90});
            for (int column = 0; column < 20; ++column) {
                // Icons are 50 wide at a step of 55, so the 20 columns run from -522 to 523 with
                // gaps of 5.
                Node* icon = Add(*line, "Icon" + std::to_string(column), {-522 + column * 55.f, 0}, {50, 50});
                // Adding the row shifts the sequence by one per row, so neighbouring icons differ
                // both across and down: row 0 starts with icon_coin, row 1 with icon_clover.
                AddImage(*icon, icons[(row + column) % 8]);
            }
            AddText(*Add(*line, "Label", {0, -40}, {400, 30}), "Row " + std::to_string(row + 1) + " items", 22);
        }
        for (int i = 0; i < 7; ++i) {
            AddImage(*Add(*grid, "Badge" + std::to_string(i), {540, 380 - i * 100.f}, {60, 30}), "badge_new");
        }
        AddText(*Add(*panel, "Footer", {0, -470}, {800, 40}), "Tap an item to try it on", 26);

        Node* scroll = Add(*panel, "Scroll", {600, -30}, {460, 800});
        AddImage(*scroll, "frame_inner", ImageType::Sliced);
        Node* viewport = Add(*scroll, "Viewport", {0, 0}, {440, 780});
        viewport->AddComponent<RectMask>();
        // 30 cells of 42 with 29 gaps of 10 need 1550 of the 1580 height. With centred pivots the
        // content's top is at -400 + 790 = 390, level with the viewport's top, and the 780 visible
        // units hold 15 cells at a step of 52.
        Node* content = Add(*viewport, "Content", {0, -400}, {420, 1580});
        auto* layout = content->AddComponent<VerticalLayoutGroup>();
        layout->SetSpacing(10);
        const char* colors[] = {"btn_pink", "btn_blue", "btn_green", "btn_yellow", "btn_purple"};
        for (int i = 0; i < 30; ++i) {
            // The position stays zero because the layout group above places the cells.
            Node* cell = Add(*content, "Cell" + std::to_string(i), {0, 0}, {420, 42});
            AddImage(*cell, colors[i % 5], ImageType::Sliced);
            AddText(*Add(*cell, "Text", {0, 0}, {400, 40}), "Outfit " + std::to_string(i) + " · 新款", 24);
        }
        // The nodes so far are 3 for panel and title, 177 for the grid with its rows, 7 badges, 1
        // footer, 3 for the scroll area and 60 for the cells: 251. This adds 49 empty ones, and
        // would add none if the screen grew past 300.
        while (nodes < 300) {
            Add(*panel, "Spacer" + std::to_string(nodes), {0, 0}, {10, 10});
        }
        // Runs after the last node is added, so the list cells have their places before a
        // benchmark draws them.
        root.Layout();
    }
};

void BM_UiScreen300Nodes(benchmark::State& state) {
    UiScreen screen;
    if (screen.library.Count() == 0) {
        state.SkipWithError("packaged ui/common.bytes missing");
        return;
    }
    for (auto _ : state) {
        screen.renderer->BeginFrame(Color::FromRgba8(250, 236, 242));
        screen.root.Draw(*screen.renderer);
        screen.renderer->EndFrame();
    }
    state.counters["nodes"] = screen.nodes;
    state.counters["images"] = screen.images;
    state.counters["texts"] = screen.texts;
    state.counters["triangles"] = screen.renderer->TrianglesThisFrame();
    // Saved after the loop, so encoding the PNG is not timed; the file shows the last frame drawn.
    screen.renderer->SaveScreenshot("/tmp/render_bench_ui.png");
}
BENCHMARK(BM_UiScreen300Nodes)->Unit(benchmark::kMillisecond);

void BM_Frame300QuadsAnd40Texts(benchmark::State& state) {
    Scene scene;
    // DrawFrame takes a modulo of the sprite count, so an empty list has to end the benchmark
    // before the loop.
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
    // Nothing is drawn to this target; it is only there for the rasterizer to make its textures
    // with, so its size can be small.
    auto renderer = OffscreenRenderer::Create(64, 64);
    SdlTextRasterizer text(*renderer);
    int n = 0;
    for (auto _ : state) {
        // The counter gives each iteration a different string, so a finished line can't be reused
        // from an earlier one.
        benchmark::DoNotOptimize(text.RenderLine("Rounded", 32, "Coins: " + std::to_string(n++) + " 金币"));
    }
}
BENCHMARK(BM_RasteriseNewLine)->Unit(benchmark::kMicrosecond);

void BM_ScreenshotPng(benchmark::State& state) {
    Scene scene;
    // One frame is drawn before timing starts; each iteration then saves that same frame over the
    // same file, so the time includes writing the file.
    scene.DrawFrame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.renderer->SaveScreenshot("/tmp/render_bench_shot.png"));
    }
}
BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond);

// The busy screen's panel drawn alone into a new 1920x1080 image (its textures and texts are the
// screen renderer's), as pixels and as PNG bytes: the cost of a capture of a node's subtree.
SubtreeView FullSize() {
    SubtreeView view;
    view.width = 1920;
    view.height = 1080;
    // The view's corner is in the canvas's centred units: half of 1920 to the left and half of
    // 1080 up. The image then spans -960 to 960 and 540 to -540, which leaves the 1800x1000 panel
    // margins of 60 and 40.
    view.topLeft = Vec2{-960, 540};
    return view;
}

void BM_SubtreeRender1920x1080(benchmark::State& state) {
    UiScreen screen;
    Node* panel = screen.root.GetCanvas(CanvasLayer::Canvas).FindChild("Panel");
    for (auto _ : state) {
        benchmark::DoNotOptimize(RenderSubtree(*panel, FullSize()));
    }
}
BENCHMARK(BM_SubtreeRender1920x1080)->Unit(benchmark::kMillisecond);

void BM_SubtreeRenderPng1920x1080(benchmark::State& state) {
    UiScreen screen;
    Node* panel = screen.root.GetCanvas(CanvasLayer::Canvas).FindChild("Panel");
    size_t bytes = 0;
    for (auto _ : state) {
        // Rendering and encoding are both inside the timing; only the size is kept for the
        // counter.
        const std::vector<uint8_t> png = RenderSubtreePng(*panel, FullSize());
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["pngBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SubtreeRenderPng1920x1080)->Unit(benchmark::kMillisecond);

// The same with one renderer kept across captures (its surface and scaled sprites stay).
void BM_SubtreeRendererKept1920x1080(benchmark::State& state) {
    UiScreen screen;
    Node* panel = screen.root.GetCanvas(CanvasLayer::Canvas).FindChild("Panel");
    // Declared after the screen, so it is destroyed first, while the sprites and textures it drew
    // from still exist.
    SubtreeRenderer renderer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.Render(*panel, FullSize()));
    }
}
BENCHMARK(BM_SubtreeRendererKept1920x1080)->Unit(benchmark::kMillisecond);

void BM_SubtreeRendererKeptPng1920x1080(benchmark::State& state) {
    UiScreen screen;
    Node* panel = screen.root.GetCanvas(CanvasLayer::Canvas).FindChild("Panel");
    SubtreeRenderer renderer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.RenderPng(*panel, FullSize()));
    }
}
BENCHMARK(BM_SubtreeRendererKeptPng1920x1080)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
