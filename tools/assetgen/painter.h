#pragma once
// Small drawing helpers over Cairo in the game's art style: flat shapes, soft darker outlines,
// pastel colours.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string_view>

namespace assetgen {

struct Rgb {
    double r = 1, g = 1, b = 1;
};

// 0xRRGGBB.
Rgb Hex(uint32_t rgb);
Rgb Mix(Rgb a, Rgb b, double t);

// A colour family: face, the darker shade for outlines and lips, the light one for highlights.
struct Swatch {
    Rgb face;
    Rgb dark;
    Rgb light;
};

void SetColor(cairo_t* cr, Rgb color, double alpha = 1);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Rounded only at the top corners (tabs).
void TopRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void FillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb color, double alpha = 1);
// Adds an ellipse as a new sub-path.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void FillCircle(cairo_t* cr, double cx, double cy, double radius, Rgb color, double alpha = 1);
// Strokes the current path with round joins and caps, then clears it.
void StrokeRound(cairo_t* cr, double width, Rgb color, double alpha = 1);
// Adds a straight segment as a new sub-path.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1);
// A filled arrowhead pointing along angle (radians) with its tip size from (x, y).
void Arrowhead(cairo_t* cr, double x, double y, double angle, double size);
// A round button: soft shadow, white rim, pastel face with a highlight; the glyph is drawn on top
// around the centre c with radius r.
void RoundButton(cairo_t* cr, double size, Rgb face, Rgb dark, const std::function<void(double c, double r)>& glyph);

// Text centred on (cx, cy) in the rounded bold face. Returns false when the font is missing.
bool DrawCenteredText(cairo_t* cr, std::string_view text, double cx, double cy, double size, Rgb color);
// True when a text was drawn without its font (the art is then incomplete).
bool FontWasMissing();
// Frees the font (before exit, so leak checkers stay quiet).
void ReleaseFonts();

} // namespace assetgen
