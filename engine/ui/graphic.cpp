/*
 * Shared drawing code for UI graphics: it resolves the colour and material, maps local vertices to
 * pixels and hands the batch to the renderer. A graphic uses either a built-in shading or a named
 * material, and m_ownsMaterial records whether the named one is its own to change.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/node.h"
#include "engine/ui/ui_root.h"

namespace engine {

Vec2 DrawContext::ToScreen(Vec2 world) const {
    if (worldToPixels) return worldToPixels->Apply(world);
    return root ? root->WorldToScreen(world) : world;
}

float DrawContext::PixelsPerUnit() const {
    if (worldToPixels) return std::hypot(worldToPixels->c, worldToPixels->d);
    return root ? root->PixelsPerUnit() : 1.f;
}

void Graphic::SetMaterial(Material material) {
    m_material = material;
    m_namedMaterial.reset();
    m_ownsMaterial = false;
}

void Graphic::SetMaterial(std::string_view name) {
    m_material = Material::Normal;
    m_namedMaterial = name.empty() ? nullptr : NewMaterial(name);
    m_ownsMaterial = m_namedMaterial != nullptr;
}

void Graphic::SetSharedMaterial(UiMaterialPtr material) {
    m_material = Material::Normal;
    m_namedMaterial = std::move(material);
    m_ownsMaterial = false;
}

// Copies a shared material before handing it out, so changes stay with this graphic. Grey moves
// from m_material into the new instance as an amount of 1, and m_material goes back to Normal.
UiMaterial& Graphic::MaterialInstance() {
    if (!m_namedMaterial) {
        m_namedMaterial = std::make_shared<UiMaterial>(m_material == Material::Grey ? "Grey" : "Default");
        if (m_material == Material::Grey) m_namedMaterial->SetFloat(UiMaterial::kGreyAmount, 1);
        m_material = Material::Normal;
    } else if (!m_ownsMaterial) {
        m_namedMaterial = std::make_shared<UiMaterial>(*m_namedMaterial);
    }
    m_ownsMaterial = true;
    return *m_namedMaterial;
}

float Graphic::GreyAmount() const {
    if (m_namedMaterial) return m_namedMaterial->GreyAmount();
    return m_material == Material::Grey ? 1.f : 0.f;
}

Color Graphic::FinalColor(const DrawContext& context) const {
    return {m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b, m_color.a * m_tint.a * context.alpha};
}

// Overwrites the vertices with pixel positions, so the same vector must not be submitted twice. A
// batch that only touches the clip edge is skipped, such as minX 150 with a clip from 100 to 150;
// one that partly overlaps is passed on whole.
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
    DrawGreyed(context.renderer, texture, vertices, indices, GreyAmount());
    ++context.drawCalls;
}

} // namespace engine
