#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/ui/node.h"
#include "engine/ui/ui_root.h"

namespace engine {

Vec2 DrawContext::ToScreen(Vec2 world) const { return root ? root->WorldToScreen(world) : world; }

float DrawContext::PixelsPerUnit() const { return root ? root->PixelsPerUnit() : 1.f; }

Color Graphic::FinalColor(const DrawContext& context) const {
    return {m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b, m_color.a * m_tint.a * context.alpha};
}

void Graphic::Submit(DrawContext& context, const Texture* texture, std::vector<Vertex>& vertices,
                     std::span<const int> indices) const {
    if (vertices.empty() || indices.empty()) return;
    const Affine2& world = GetNode().WorldMatrix();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vertex& v : vertices) {
        v.position = context.ToScreen(world.Apply(v.position));
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    if (context.clip) {
        const Rect& c = *context.clip;
        if (maxX <= c.x || maxY <= c.y || minX >= c.x + c.w || minY >= c.y + c.h) return;
    }
    context.renderer.DrawTriangles(texture, vertices, indices, m_material);
    ++context.drawCalls;
}

} // namespace engine
