#pragma once
// Base of the components that draw (Image, Text): colour, the tint that buttons apply, material,
// and whether the graphic is a raycast target (receives and blocks pointer events).
#include <optional>
#include <span>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/affine.h"
#include "engine/render/text.h"
#include "engine/ui/component.h"
#include "engine/ui/ui_material.h"

namespace engine {


// What a graphic draws with. Positions handed to the renderer are output pixels.
struct DrawContext {
    Renderer& renderer;
    TextRasterizer* text = nullptr;   // null: texts draw nothing
    const UiRoot* root = nullptr;     // converts world units to pixels; null: world = pixels
    float alpha = 1;                  // product of the canvas groups above
    std::optional<Rect> clip;         // current mask rectangle in pixels
    int drawCalls = 0;
    // When set, maps world units to output pixels in place of root (an offscreen image).
    std::optional<Affine2> worldToPixels;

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
    // The built-in shading; setting it drops any named material.
    Material GetMaterial() const { return m_material; }
    void SetMaterial(Material material);
    // Gives the graphic its own new instance of a named material (ui_material.h); an empty name
    // drops the named material (own colours).
    void SetMaterial(std::string_view name);
    // Draws with a material shared with other graphics (a panel's one grey material); null drops it.
    void SetSharedMaterial(UiMaterialPtr material);
    // The named material drawn with, shared or own; null when none.
    const UiMaterialPtr& NamedMaterial() const { return m_namedMaterial; }
    // This graphic's own instance, made on first call: a copy of a shared material, or, without a
    // named material, one named after the built-in shading ("Grey" with the grey amount at 1, else
    // "Default").
    UiMaterial& MaterialInstance();
    // The grey amount drawn with: the named material's, else 1 for Material::Grey and 0 otherwise.
    float GreyAmount() const;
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
    UiMaterialPtr m_namedMaterial;
    bool m_ownsMaterial = false;
    bool m_raycastTarget = true;
};

} // namespace engine
