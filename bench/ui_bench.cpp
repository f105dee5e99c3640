// UI runtime costs per frame and per instance, on a 300-node screen template: 200 images, 40
// texts and a scroll view of 30 cells in a vertical layout group with a content size fitter.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/offscreen_renderer.h"
#include "engine/render/sdl_text_rasterizer.h"
#include "engine/ui/node.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"

namespace {

using engine::TemplateJson;

// Builds the screen's template JSON; counts its nodes.
TemplateJson ScreenTemplate(int& nodes) {
    nodes = 0;
    // Each node has to be made through this lambda, exactly once, because the spacer loop at the
    // end relies on the count.
    auto node = [&nodes](const std::string& name, float x, float y, float w, float h) {
        ++nodes;
        return TemplateJson{{"name", name}, {"pos", {x, y}}, {"size", {w, h}}};
    };
    TemplateJson panel = node("Screen", 0, 0, 1800, 1000);
    panel["image"] = {{"color", "FFF4F8"}};
    TemplateJson children = TemplateJson::array();
    // Starts at one for the panel's own image.
    int images = 1, texts = 0;
    // A grid of 150 icons in rows of 15, each row with a label.
    for (int row = 0; row < 10; ++row) {
        TemplateJson line = node("Row" + std::to_string(row), -300, 420 - row * 90.f, 1100, 80);
        line["horizontalLayout"] = {{"spacing", 8}};
        TemplateJson icons = TemplateJson::array();
        for (int i = 0; i < 15; ++i) {
            TemplateJson icon = node("Icon" + std::to_string(i), 0, 0, 60, 60);
            icon["image"] = {{"color", i % 2 ? "FFAACC" : "AACCFF"}};
            // An explicit empty object: the component is present with no settings, where a default
            // JSON value would be null.
            icon["button"] = TemplateJson::object();
            icons.push_back(icon);
            ++images;
        }
        TemplateJson label = node("Label", 0, 0, 200, 40);
        label["text"] = {{"text", "Row " + std::to_string(row)}, {"fontSize", 24}};
        ++texts;
        icons.push_back(label);
        // The children are attached once the list is complete, since the assignment stores a copy
        // and icons added later would not reach the row.
        line["children"] = icons;
        children.push_back(line);
    }
    // The scroll view: viewport, content with 30 cells (image + text each).
    TemplateJson scroll = node("Scroll", 620, 0, 460, 800);
    scroll["image"] = {{"color", "FFFFFF"}};
    scroll["scrollView"] = {{"content", "Viewport/Content"}, {"viewport", "Viewport"}};
    ++images;
    TemplateJson viewport = node("Viewport", 0, 0, 440, 780);
    viewport["rectMask"] = TemplateJson::object();
    // The height of 0 is a placeholder for the size fitter. Thirty cells of 60 with 29 gaps of 10
    // need 1800 + 290 = 2090, well over the viewport's 780, so there is something to scroll.
    TemplateJson content = node("Content", 0, 0, 420, 0);
    content["anchor"] = "top-stretch";
    content["pivot"] = {0.5, 1};
    content["verticalLayout"] = {{"spacing", 10}, {"controlWidth", true}, {"expandWidth", true}};
    content["sizeFitter"] = {{"vertical", "preferred"}};
    TemplateJson cells = TemplateJson::array();
    for (int i = 0; i < 30; ++i) {
        TemplateJson cell = node("Cell" + std::to_string(i), 0, 0, 420, 60);
        cell["image"] = {{"color", "FFDDEE"}};
        cell["button"] = TemplateJson::object();
        TemplateJson text = node("Text", 0, 0, 400, 50);
        // The label mixes Latin and Chinese characters, so the rasterizer has both to handle.
        text["text"] = {{"text", "Outfit " + std::to_string(i) + " 新款"}, {"fontSize", 24}, {"raycast", false}};
        cell["children"] = TemplateJson::array({text});
        cells.push_back(cell);
        ++images;
        ++texts;
    }
    content["children"] = cells;
    viewport["children"] = TemplateJson::array({content});
    scroll["children"] = TemplateJson::array({viewport});
    children.push_back(scroll);
    // Top the counts up to 200 images and 40 texts, then plain nodes to 300.
    for (int i = 0; images < 200; ++i, ++images) {
        // The panel, 150 icons, the scroll view and 30 cells make 182 images, so this loop adds
        // 18.
        TemplateJson deco = node("Deco" + std::to_string(i), -850 + i * 40.f, -470, 30, 30);
        deco["image"] = {{"color", "CCCCCC"}, {"raycast", false}};
        children.push_back(deco);
    }
    // Ten row labels and thirty cell texts already make 40, so no caption is added unless the rows
    // or cells are reduced.
    for (int i = 0; texts < 40; ++i, ++texts) {
        TemplateJson caption = node("Caption" + std::to_string(i), -850 + i * 90.f, 470, 80, 30);
        caption["text"] = {{"text", "Tip " + std::to_string(i)}, {"fontSize", 20}};
        children.push_back(caption);
    }
    // The lambda advances nodes, so the loop ends by itself. Before it there are 1 panel, 170 row
    // nodes, 3 for the scroll view, 60 in the cells and 18 decorations, 252 in all, which leaves
    // 48 spacers.
    for (int i = 0; nodes < 300; ++i) children.push_back(node("Spacer" + std::to_string(i), 0, 0, 10, 10));
    panel["children"] = children;
    return panel;
}

// Finds no sprite for any name. The template gives its images colors only, so the benchmark needs
// no image files.
class NoSprites : public engine::SpriteSource {
public:
    engine::SpritePtr FindSprite(std::string_view) override { return nullptr; }
};

// Member order matters: the rasterizer takes the renderer, and the library and the root take
// pointers to the members above them. Destruction runs in reverse, so the users go before what
// they use.
struct Screen {
    std::unique_ptr<engine::OffscreenRenderer> renderer = engine::OffscreenRenderer::Create(1920, 1080);
    engine::SdlTextRasterizer text{*renderer};
    NoSprites sprites;
    engine::TemplateLibrary library{".", &sprites, &text};
    engine::UiRoot root{1920, 1080, &text};
    // Stays null if the template doesn't load; each benchmark tests it before use.
    const engine::UiTemplate* screen = nullptr;
    int nodes = 0;

    Screen() {
        // The JSON is written out to text and parsed again, so the template goes through the
        // library's text loader. The call also fills in nodes.
        const engine::TemplateLoad load = library.LoadFromText("Bench/Screen", ScreenTemplate(nodes).dump());
        screen = load.value;
    }
};

void BM_UpdateAndLayout300Nodes(benchmark::State& state) {
    Screen s;
    if (!s.screen) {
        state.SkipWithError("template failed to load");
        return;
    }
    engine::Node* node = s.root.GetCanvas(engine::CanvasLayer::Canvas).AddChild(s.screen->Instantiate());
    auto* scroll = node->Find("Scroll")->GetComponent<engine::ScrollView>();
    // The first layout of the new tree is done before the timing starts.
    s.root.Layout();
    // Counts steps for the push below: one every 120 steps, or two seconds at 1/60 s, with the
    // first on the very first iteration.
    int frame = 0;
    for (auto _ : state) {
        // Keep the list moving so the scroll view and the layout do real work.
        if (frame++ % 120 == 0) scroll->SetVelocity({0, 3000});
        s.root.Update(1.f / 60);
        s.root.Layout();
    }
    state.counters["nodes"] = s.screen->NodeCount();
}
BENCHMARK(BM_UpdateAndLayout300Nodes)->Unit(benchmark::kMicrosecond);

void BM_Render300NodesOffscreen(benchmark::State& state) {
    Screen s;
    if (!s.screen) {
        state.SkipWithError("template failed to load");
        return;
    }
    s.root.GetCanvas(engine::CanvasLayer::Canvas).AddChild(s.screen->Instantiate());
    // One layout is enough, as nothing moves between the frames; the loop times drawing only.
    s.root.Layout();
    for (auto _ : state) {
        s.renderer->BeginFrame(engine::Color::Black());
        s.root.Draw(*s.renderer);
        s.renderer->EndFrame();
    }
    // The count after the last frame drawn, not a sum over the iterations.
    state.counters["drawCalls"] = s.root.LastDrawCalls();
}
BENCHMARK(BM_Render300NodesOffscreen)->Unit(benchmark::kMillisecond);

void BM_Instantiate300NodeTemplate(benchmark::State& state) {
    Screen s;
    if (!s.screen) {
        state.SkipWithError("template failed to load");
        return;
    }
    for (auto _ : state) {
        // The instance is destroyed at the end of each iteration, so the measured time covers
        // freeing the tree as well as building it.
        auto instance = s.screen->Instantiate();
        benchmark::DoNotOptimize(instance.get());
    }
    state.counters["nodes"] = s.screen->NodeCount();
}
BENCHMARK(BM_Instantiate300NodeTemplate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
