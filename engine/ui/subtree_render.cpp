#include "engine/ui/subtree_render.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/node.h"
#include "engine/ui/ui_root.h"

namespace engine {

PixelImage RenderSubtree(Node& node, const SubtreeView& view, TextRasterizer* texts) {
    if (!(view.scale > 0)) {
        Log::Error("RenderSubtree: the scale of \"" + node.Path() + "\" must be positive");
        return {};
    }
    std::unique_ptr<OffscreenRenderer> renderer = OffscreenRenderer::Create(view.width, view.height);
    if (!renderer) return {}; // logged
    if (!texts && node.GetUiRoot()) texts = node.GetUiRoot()->Rasterizer();

    // Node space to image pixels (y down from the top-left point), then world to node space.
    const Rect rect = node.LocalRect();
    const Vec2 topLeft = view.topLeft.value_or(Vec2{rect.x, rect.y + rect.h});
    const Affine2 nodeToPixels{view.scale, 0, 0, -view.scale, -topLeft.x * view.scale, topLeft.y * view.scale};
    DrawContext context{*renderer, texts, node.GetUiRoot(), 1.f, std::nullopt, 0,
                        nodeToPixels * node.WorldMatrix().Inverse()};

    // Drawn as if active, wherever its parents are; its own children keep their flags.
    const bool wasActive = node.ActiveSelf();
    node.SetActive(true);
    renderer->BeginFrame(view.clear);
    DrawTree(node, context);
    renderer->EndFrame();
    node.SetActive(wasActive);
    return {renderer->Width(), renderer->Height(), 4, renderer->ReadPixels()};
}

std::vector<uint8_t> RenderSubtreePng(Node& node, const SubtreeView& view, TextRasterizer* texts) {
    const PixelImage image = RenderSubtree(node, view, texts);
    if (image.Empty()) return {};
    return EncodePng(image);
}

} // namespace engine
