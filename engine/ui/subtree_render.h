#pragma once
// Draws one node and its descendants alone into an offscreen image of a given size: nothing else
// of the screen, parts past the screen's edges included, and neither the masks nor the canvas
// groups above the node. The image is drawn by the headless renderer whatever backend made the
// textures, so a window and a headless run give the same picture.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/frame_capture.h"
#include "engine/render/types.h"

namespace engine {

class Node;
class OffscreenRenderer;
class TextRasterizer;

struct SubtreeView {
    int width = 0;   // image size in pixels
    int height = 0;
    float scale = 1; // image pixels per unit of the node's own space
    // The point of the node's space at the image's top-left corner; unset: the top-left corner of
    // the node's rectangle.
    std::optional<Vec2> topLeft;
    Color clear = Color::Clear();
};

// Draws subtrees into images, keeping its offscreen surface and its scaled sprites from one
// capture to the next: for a screen that captures more than once.
class SubtreeRenderer {
public:
    SubtreeRenderer();
    ~SubtreeRenderer();
    SubtreeRenderer(const SubtreeRenderer&) = delete;
    SubtreeRenderer& operator=(const SubtreeRenderer&) = delete;

    // The node's subtree as RGBA (4 channels), rows top to bottom. texts may be null: the
    // rasterizer of the node's UiRoot is used, and without one texts draw nothing. Empty (logged)
    // when the size is not positive or larger than a texture may be, or the scale is not positive.
    PixelImage Render(Node& node, const SubtreeView& view, TextRasterizer* texts = nullptr);
    // PNG bytes of Render's image; empty on failure.
    std::vector<uint8_t> RenderPng(Node& node, const SubtreeView& view, TextRasterizer* texts = nullptr);

private:
    std::unique_ptr<OffscreenRenderer> m_renderer;
};

// One capture with a renderer of its own (SubtreeRenderer::Render).
PixelImage RenderSubtree(Node& node, const SubtreeView& view, TextRasterizer* texts = nullptr);
// One capture as PNG bytes (SubtreeRenderer::RenderPng).
std::vector<uint8_t> RenderSubtreePng(Node& node, const SubtreeView& view, TextRasterizer* texts = nullptr);

} // namespace engine
