#pragma once
// Draws a sprite (or a plain colour when it has none) in its node's rectangle: simple, 9-sliced
// or filled (horizontal, vertical, radial), optionally keeping the sprite's aspect.
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts. Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: any.
enum class FillOrigin { Bottom, Right, Top, Left };

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(SpritePtr sprite) : m_sprite(std::move(sprite)) {}

    const SpritePtr& GetSprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
    ImageType Type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    FillOrigin GetFillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_fillOrigin = origin; }
    float FillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool on) { m_fillCenter = on; }
    // Sizes the node to the sprite's size (100 sprite pixels per unit at pixelsPerUnit 100).
    void SetNativeSize();
    // The sprite's size in node units; zero without a sprite.
    Vec2 NativeSize() const;

    void Draw(DrawContext& context) override;

private:
    void DrawSimple(DrawContext& context, Rect rect);
    void DrawSliced(DrawContext& context, Rect rect);
    void DrawFilled(DrawContext& context, Rect rect);
    Rect AspectRect(Rect rect) const;

    SpritePtr m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    FillOrigin m_fillOrigin = FillOrigin::Bottom;
    float m_fillAmount = 1;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
};

} // namespace engine
