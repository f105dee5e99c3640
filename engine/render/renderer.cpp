#include "engine/render/renderer.h"

namespace engine {

void DrawGreyed(Renderer& renderer, const Texture* texture, std::span<const Vertex> vertices,
                std::span<const int> indices, float greyAmount) {
    if (greyAmount <= 0) {
        renderer.DrawTriangles(texture, vertices, indices, Material::Normal);
        return;
    }
    if (greyAmount >= 1) {
        renderer.DrawTriangles(texture, vertices, indices, Material::Grey);
        return;
    }
    // For opaque texels this is exactly the blend of own and grey colours by the amount.
    renderer.DrawTriangles(texture, vertices, indices, Material::Normal);
    std::vector<Vertex> faded(vertices.begin(), vertices.end());
    for (Vertex& v : faded) v.color.a *= greyAmount;
    renderer.DrawTriangles(texture, faded, indices, Material::Grey);
}

} // namespace engine
