#include "engine/ui/subtree_render.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/node.h"
#include "engine/ui/ui_root.h"

namespace engine {
namespace {

constexpr int kMaxSide = 16384; // the largest texture side

} // namespace

SubtreeRenderer::SubtreeRenderer() = default;
SubtreeRenderer::~SubtreeRenderer() = default;

PixelImage SubtreeRenderer::Render(Node& node, const SubtreeView& view, TextRasterizer* texts) {
    if (view.width <= 0 || view.height <= 0 || view.width > kMaxSide || view.height > kMaxSide) {
        Log::Error("RenderSubtree: an image of " + std::to_string(view.width) + "x" + std::to_string(view.height) +
                   " for \"" + node.Path() + "\" is out of range");
        return {};
    }
    if (!(view.scale > 0)) {
        Log::Error("RenderSubtree: the scale of \"" + node.Path() + "\" must be positive");
        return {};
    }
    if (!m_renderer) {
        m_renderer = OffscreenRenderer::Create(view.width, view.height);
    } else {
        m_renderer->Resize(view.width, view.height);
    }
    if (!texts && node.GetUiRoot()) texts = node.GetUiRoot()->Rasterizer();

    // Node space to image pixels (y down from the top-left point), after world to node space.
    const Rect rect = node.LocalRect();
    const Vec2 topLeft = view.topLeft.value_or(Vec2{rect.x, rect.y + rect.h});
    const Affine2 nodeToPixels{view.scale, 0, 0, -view.scale, -topLeft.x * view.scale, topLeft.y * view.scale};
    DrawContext context{*m_renderer, texts, node.GetUiRoot(), 1.f, std::nullopt, 0,
                        nodeToPixels * node.WorldMatrix().Inverse()};

    // Drawn as if active, wherever its parents are; its own children keep their flags.
    const bool wasActive = node.ActiveSelf();
    node.SetActive(true);
    m_renderer->BeginFrame(view.clear);
    DrawTree(node, context);
    m_renderer->EndFrame();
    node.SetActive(wasActive);
    // Short of memory the surface may be smaller than asked; the image says what was drawn.
    return {m_renderer->Width(), m_renderer->Height(), 4, m_renderer->ReadPixels()};
}

std::vector<uint8_t> SubtreeRenderer::RenderPng(Node& node, const SubtreeView& view, TextRasterizer* texts) {
    const PixelImage image = Render(node, view, texts);
    if (image.Empty()) return {};
    return EncodePng(image);
}

PixelImage RenderSubtree(Node& node, const SubtreeView& view, TextRasterizer* texts) {
    return SubtreeRenderer().Render(node, view, texts);
}

std::vector<uint8_t> RenderSubtreePng(Node& node, const SubtreeView& view, TextRasterizer* texts) {
    return SubtreeRenderer().RenderPng(node, view, texts);
}

} // namespace engine
