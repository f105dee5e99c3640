#pragma once
// Shapes the scene pictures share: outlined fills in a colour family, ellipses, polygons, a floor
// shadow, and the furniture that appears both as props and inside backgrounds.
#include <initializer_list>
#include <utility>

#include "tools/assetgen/painter.h"

namespace assetgen {

// A prop's colours: the face, the darker outline and detail shade, an accent.
struct Palette {
    Rgb main, dark, accent;
};

inline const Rgb kSceneWhite = Hex(0xffffff);
inline const Rgb kSceneInk = Hex(0x6b4a5e);
inline const Rgb kWood = Hex(0xe8c9a0);
inline const Rgb kWoodDark = Hex(0xb8906a);
inline const Rgb kMetal = Hex(0xd8dde8);
inline const Rgb kMetalDark = Hex(0x9aa2b4);
inline const Rgb kLeaf = Hex(0x8fd49a);
inline const Rgb kLeafDark = Hex(0x5aa86a);

// Fills the rounded rectangle and strokes it in the darker shade (the props' soft outline).
void Box(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb face, Rgb line, double width = 4);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb face, Rgb line, double width = 4);
void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb face, double alpha = 1);
// A closed polygon through the points, filled, then outlined when width > 0.
void Poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, Rgb face, Rgb line, double width = 4);
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb color);
// A five-pointed star, filled and outlined.
void StarShape(cairo_t* cr, double cx, double cy, double outer, Rgb face, Rgb line);
// The soft shadow under a prop standing on the floor, across the bottom of its box.
void FloorShadow(cairo_t* cr, double w, double h);

// Background elements.
void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
void Cloud(cairo_t* cr, double cx, double cy, double size, double alpha = 0.9);
// A framed window showing a sky from skyTop to skyBottom, with a cross of glazing bars.
void SkyWindow(cairo_t* cr, double x, double y, double w, double h, Rgb frame, Rgb skyTop, Rgb skyBottom);
// The floor from y down: planks (rows of boards) or tiles (a grid), and a skirting board at y.
void PlankFloor(cairo_t* cr, double y, double w, double h, Rgb face, Rgb line, Rgb skirting);
void TileFloor(cairo_t* cr, double y, double w, double h, double tile, Rgb face, Rgb line, Rgb skirting);
// Soft vertical stripes on a wall from 0 to floorY, period apart.
void WallStripes(cairo_t* cr, double w, double floorY, double period, Rgb stripe, double alpha);

// Furniture used by the props and by the bedroom pictures.
void Bed(cairo_t* cr, const Palette& p, double w, double h);
void Wardrobe(cairo_t* cr, const Palette& p, double w, double h);
void Rug(cairo_t* cr, const Palette& p, double w, double h);
void Lamp(cairo_t* cr, const Palette& p, double w, double h);
void Plant(cairo_t* cr, const Palette& p, double w, double h);
void Shelf(cairo_t* cr, const Palette& p, double w, double h);

// Chat bubble n (1 to 6) and word n (1 to 6) of the scene catalogue. Bubbles are near white with a
// light edge; a word's letters are drawn in face over a shadow in edge (white and light grey for
// the pictures, so that a tint colours them).
constexpr int kBubbleWidth = 300, kBubbleHeight = 200;
constexpr int kWordWidth = 280, kWordHeight = 120;
void SpeechBubble(cairo_t* cr, double w, double h, int n);
void WordArt(cairo_t* cr, double w, double h, int n, Rgb face, Rgb edge);

} // namespace assetgen
