#pragma once
// Text measuring and rasterising, implemented with SDL2_ttf by the render backends.
// Fonts are named ("Rounded" is the default Latin face); glyphs the face lacks (CJK) come from the
// CJK fallback face, chosen per glyph, so mixed English and Chinese strings render.
#include <string_view>

#include "engine/render/types.h"

namespace engine {

// One line of text as a texture: white glyphs with coverage in alpha; tint it with vertex colours.
struct TextImage {
    TexturePtr texture; // null for empty text
    int width = 0;
    int height = 0;
    float ascent = 0; // pixels from the top of the image to the baseline
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    virtual bool HasFont(std::string_view fontName) const = 0;
    // Width in pixels of one line of text at a pixel size.
    virtual float MeasureWidth(std::string_view fontName, int pixelSize, std::string_view utf8) = 0;
    // Distance between baselines of consecutive lines at a pixel size.
    virtual float LineHeight(std::string_view fontName, int pixelSize) = 0;
    // Rasterises one line (no wrapping); cached by font, size and text.
    virtual TextImage RenderLine(std::string_view fontName, int pixelSize, std::string_view utf8) = 0;
};

} // namespace engine
