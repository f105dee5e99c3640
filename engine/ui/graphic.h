#pragma once
// Base of the components that draw (Image, Text): colour, the tint that buttons apply, material,
// and whether the graphic is a raycast target (receives and blocks pointer events).
#include <optional>
#include <span>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/ui/component.h"

namespace engine {


// What a graphic draws with. Positions handed to the renderer are output pixels.
struct DrawContext {
    Renderer& renderer;
    TextRasterizer* text = nullptr;   // null: texts draw nothing
    const UiRoot* root = nullptr;     // converts world units to pixels; null: world = pixels
    float alpha = 1;                  // product of the canvas groups above
    std::optional<Rect> clip;         // current mask rectangle in pixels
    int drawCalls = 0;

    Vec2 ToScreen(Vec2 world) const;
    // Pixels per world unit (vertical).
    float PixelsPerUnit() const;
};

class Graphic : public Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    // Multiplied into the colour when drawing; set by buttons and toggles for their state tint.
    Color Tint() const { return m_tint; }
    void SetTint(Color tint) { m_tint = tint; }
    Material GetMaterial() const { return m_material; }
    void SetMaterial(Material material) { m_material = material; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    // Draws the graphic in its node's rectangle. Called by UiRoot::Draw in tree order.
    virtual void Draw(DrawContext& context) = 0;

protected:
    // Colour with tint and the context's alpha applied.
    Color FinalColor(const DrawContext& context) const;
    // Maps points in the node's space to pixels and draws them; skips batches wholly outside the
    // clip rectangle.
    void Submit(DrawContext& context, const Texture* texture, std::vector<Vertex>& localVertices,
                std::span<const int> indices) const;

    Color m_color = Color::White();
    Color m_tint = Color::White();
    Material m_material = Material::Normal;
    bool m_raycastTarget = true;
};

} // namespace engine
