// Props of the swimming pool, the sports pitch, the basketball hall, the football ground and the roof.
#include <cmath>

#include "tools/assetgen/scene_props.h"
#include "tools/assetgen/scene_shapes.h"

namespace assetgen {
namespace {

// Paints small cartoon props onto a cairo context and lists them in one table for the asset
// generator. A drawing function takes the width and height of its box and places shapes at
// fractions of them, so positions scale with the box while many line widths stay fixed. Shapes go
// down back to front, so the order of calls decides what hides what. The context is the only thing
// the functions share: the ones that clip, move or rotate it save it first and restore it after.
// SportsProps at the end pairs the functions with a number, a name and a size, and BasketballLines
// is a helper for Basketball alone.
const Rgb kRed = Hex(0xff8f9f), kRedDark = Hex(0xd9435a);
const Rgb kBlue = Hex(0xa8dcff), kBlueDark = Hex(0x5fa8e0);
const Rgb kYellow = Hex(0xffdf85), kYellowDark = Hex(0xe3b447);
const Rgb kOrange = Hex(0xffb870), kOrangeDark = Hex(0xe08a40);
const Rgb kGreen = Hex(0x9fe3ac), kGreenDark = Hex(0x62bd79);
const Rgb kPink = Hex(0xffc4d6), kPinkDark = Hex(0xe58aa8);

// ---- swimming pool ----
void Lifebuoy(cairo_t* cr, double w, double h) {
    // The radius follows the shorter side, so the ring stays round in any box. At the listed 200 x
    // 200 the centre is (100, 104) and r is 84, which leaves 12 units below for the outline.
    const double cx = w / 2, cy = h * 0.52, r = std::min(w, h) * 0.42;
    Ellipse(cr, cx, cy, r, r, kSceneWhite, kRedDark);
    for (int q = 0; q < 4; ++q) {
        // cairo_arc joins its start to an existing current point with a straight line, and a new
        // sub-path prevents that.
        cairo_new_sub_path(cr);
        // Each quarter turn (about 1.57 rad) gets 0.85 rad of red, and the white ring shows in the
        // 0.72 rad between. At 0.78 r and 0.36 r wide, the band covers 0.60 r to 0.96 r, clear of
        // both the hole and the rim.
        cairo_arc(cr, cx, cy, r * 0.78, q * M_PI / 2 + 0.35, q * M_PI / 2 + 1.2);
        StrokeRound(cr, r * 0.36, kRed);
    }
    // The hole is a painted disc, not a cut-out, so it has to come after the ring and its bands.
    Ellipse(cr, cx, cy, r * 0.52, r * 0.52, Hex(0xdff2ff), kRedDark);
    cairo_new_sub_path(cr);
    // The y axis points down in cairo, so negative angles lie in the upper half and this highlight
    // runs over the top of the ring.
    cairo_arc(cr, cx, cy, r * 1.0, -M_PI * 0.9, -M_PI * 0.1);
    StrokeRound(cr, 3, kSceneWhite, 0.7);
}

void RubberDuck(cairo_t* cr, double w, double h) {
    Ellipse(cr, w * 0.52, h * 0.7, w * 0.4, h * 0.22, Hex(0xffe27a), kYellowDark);
    // Both radii come from w to keep the head a circle in a box that is not square: 44 each way at
    // 200 x 180. It is painted after the body and overlaps it.
    Ellipse(cr, w * 0.36, h * 0.36, w * 0.22, w * 0.22, Hex(0xffe27a), kYellowDark);
    // The tip of the beak sits a fixed 4 units from the left edge, whatever the width, so that its
    // outline has room.
    Poly(cr, {{w * 0.12, h * 0.38}, {w * 0.0 + 4, h * 0.44}, {w * 0.14, h * 0.46}}, kOrange, kOrangeDark, 3);
    FillCircle(cr, w * 0.32, h * 0.32, 6, kSceneInk);
    FillCircle(cr, w * 0.33, h * 0.31, 2, kSceneWhite);
    cairo_move_to(cr, w * 0.52, h * 0.64);
    cairo_curve_to(cr, w * 0.62, h * 0.8, w * 0.78, h * 0.78, w * 0.84, h * 0.62);
    StrokeRound(cr, 5, kYellowDark);
    Poly(cr, {{w * 0.88, h * 0.56}, {w * 0.98, h * 0.44}, {w * 0.92, h * 0.62}}, Hex(0xffe27a), kYellowDark, 3);
}

void DeckChair(cairo_t* cr, double w, double h) {
    // The legs are drawn before the seat so that the fabric covers their upper ends.
    Line(cr, w * 0.1, h * 0.92, w * 0.32, h * 0.2, 9, kWoodDark);
    Line(cr, w * 0.3, h * 0.92, w * 0.48, h * 0.62, 9, kWoodDark);
    Line(cr, w * 0.92, h * 0.92, w * 0.88, h * 0.62, 9, kWoodDark);
    // Backrest and seat are a single six-point outline, so moving the bend at (0.5, 0.6) also
    // needs its partner on the underside at (0.42, 0.68) moved.
    Poly(cr, {{w * 0.22, h * 0.2}, {w * 0.36, h * 0.18}, {w * 0.5, h * 0.6}, {w * 0.94, h * 0.58}, {w * 0.94, h * 0.66},
              {w * 0.42, h * 0.68}},
         kBlue, kBlueDark);
    for (int s = 1; s < 4; ++s) Line(cr, w * (0.54 + s * 0.1), h * 0.6, w * (0.54 + s * 0.1), h * 0.66, 5, kSceneWhite);
    Box(cr, w * 0.24, h * 0.16, w * 0.14, h * 0.08, 8, kSceneWhite, kBlueDark, 3);   // towel pillow
}

void Parasol(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.36, h * 0.9, w * 0.28, h * 0.06, 6, kMetal, kMetalDark);
    Line(cr, w / 2, h * 0.16, w / 2, h * 0.9, 7, kSceneInk);
    // The middle of this curve lies at 0.25 * 0.36 + 0.75 * 0.04 = 0.12 of the height, which is
    // exactly where the pink panels below have their tip. Changing the control points means
    // changing that tip too.
    cairo_move_to(cr, w * 0.04, h * 0.36);
    cairo_curve_to(cr, w * 0.1, h * 0.04, w * 0.9, h * 0.04, w * 0.96, h * 0.36);
    cairo_close_path(cr);
    SetColor(cr, kSceneWhite);
    cairo_fill(cr);
    // Stepping by two paints every other sixth of the canopy and leaves white between. At a width
    // of 260 the panels span about 10 to 50, 90 to 130 and 170 to 210 along the lower edge. The
    // canopy is convex, so the straight-sided triangles stay inside it without a clip.
    for (int s = 0; s < 6; s += 2) {
        const double a0 = w * (0.04 + s * 0.92 / 6), a1 = a0 + w * 0.92 / 6;
        cairo_move_to(cr, w / 2, h * 0.12);
        cairo_line_to(cr, a0, h * 0.36);
        cairo_line_to(cr, a1, h * 0.36);
        cairo_close_path(cr);
        SetColor(cr, kPink);
        cairo_fill(cr);
    }
    // cairo_fill used up the first canopy path, so it is laid out again. Stroking it after the
    // panels keeps the rim on top of them.
    cairo_move_to(cr, w * 0.04, h * 0.36);
    cairo_curve_to(cr, w * 0.1, h * 0.04, w * 0.9, h * 0.04, w * 0.96, h * 0.36);
    cairo_close_path(cr);
    StrokeRound(cr, 4, kPinkDark);
    FillCircle(cr, w / 2, h * 0.1, 7, kPinkDark);
}

void PoolLadder(cairo_t* cr, double w, double h) {
    for (double x : {0.22, 0.78}) {
        // Each rail climbs from its foot and then bends over to the left by 0.2 of the width, so
        // the rails at 0.22 and 0.78 end at 0.02 and 0.58.
        cairo_move_to(cr, w * x, h * 0.95);
        cairo_line_to(cr, w * x, h * 0.2);
        cairo_curve_to(cr, w * x, h * 0.04, w * (x - 0.2), h * 0.04, w * (x - 0.2), h * 0.2);
        StrokeRound(cr, 10, kMetalDark);
    }
    for (int i = 0; i < 3; ++i) Box(cr, w * 0.2, h * (0.42 + i * 0.18), w * 0.6, h * 0.05, 4, kMetal, kMetalDark, 3);
    FillRoundedRect(cr, 0, h * 0.86, w, h * 0.12, 6, Hex(0x8fd0f0), 0.7);          // the water it stands in
}

void BeachBall(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.52, r = std::min(w, h) * 0.42;
    const Rgb stripes[] = {kRed, kSceneWhite, kBlue, kSceneWhite, kYellow, kSceneWhite};
    // Starting each wedge at the centre and closing it gives a 60 degree slice. The loop count
    // must match the six entries in stripes, since the index is not checked.
    for (int s = 0; s < 6; ++s) {
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, s * M_PI / 3, (s + 1) * M_PI / 3);
        cairo_close_path(cr);
        SetColor(cr, stripes[s]);
        cairo_fill(cr);
    }
    // No new sub-path is needed here because the last cairo_fill left the path empty. The outline
    // follows the wedges so that they do not cover its inner half.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    StrokeRound(cr, 4, kBlueDark);
    FillCircle(cr, cx, cy, r * 0.16, kSceneWhite);
    FillCircle(cr, cx - r * 0.4, cy - r * 0.45, r * 0.14, kSceneWhite, 0.7);
}

// ---- sports pitch ----
void Hurdle(cairo_t* cr, double w, double h) {
    for (double x : {0.14, 0.86}) {
        Line(cr, w * x, h * 0.3, w * x, h * 0.92, 8, kMetalDark);
        Line(cr, w * (x - 0.1), h * 0.92, w * (x + 0.1), h * 0.92, 8, kMetalDark);
    }
    Box(cr, w * 0.08, h * 0.22, w * 0.84, h * 0.16, 4, kSceneWhite, kRedDark);
    for (int s = 0; s < 4; ++s) FillRoundedRect(cr, w * (0.12 + s * 0.2), h * 0.24, w * 0.1, h * 0.12, 2, kRed);
}

void Cone(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.08, h * 0.86, w * 0.84, h * 0.1, 5, kOrange, kOrangeDark);
    Poly(cr, {{w * 0.44, h * 0.06}, {w * 0.56, h * 0.06}, {w * 0.8, h * 0.86}, {w * 0.2, h * 0.86}}, kOrange, kOrangeDark);
    // The band corners are worked out by hand from the slope of the cone. Its left side is at 0.44
    // - 0.24 * 0.28 / 0.8 = 0.356 at height 0.34, rounded here to 0.36. A change to the cone's
    // outline needs both bands adjusted.
    Poly(cr, {{w * 0.36, h * 0.34}, {w * 0.64, h * 0.34}, {w * 0.7, h * 0.5}, {w * 0.3, h * 0.5}}, kSceneWhite, kSceneWhite, 0);
    Poly(cr, {{w * 0.27, h * 0.64}, {w * 0.73, h * 0.64}, {w * 0.77, h * 0.76}, {w * 0.23, h * 0.76}}, kSceneWhite, kSceneWhite, 0);
}

void Trophy(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.24, h * 0.82, w * 0.52, h * 0.14, 6, kWood, kWoodDark);
    Box(cr, w * 0.42, h * 0.56, w * 0.16, h * 0.28, 4, kYellow, kYellowDark);
    // The handles are full circles centred on the sides of the cup, at 0.2 and 0.8 of the width.
    // The cup is painted afterwards and hides their inner parts, leaving only the outer loops
    // visible.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, w / 2 + side * w * 0.3, h * 0.28, w * 0.12, 0, 2 * M_PI);
        StrokeRound(cr, 9, kYellowDark);
    }
    cairo_move_to(cr, w * 0.2, h * 0.1);
    cairo_line_to(cr, w * 0.8, h * 0.1);
    cairo_curve_to(cr, w * 0.8, h * 0.5, w * 0.64, h * 0.58, w / 2, h * 0.58);
    cairo_curve_to(cr, w * 0.36, h * 0.58, w * 0.2, h * 0.5, w * 0.2, h * 0.1);
    SetColor(cr, kYellow);
    // The preserving fill keeps the path so that the same outline can be stroked. The last curve
    // ends where the path began, which closes the shape without a close call.
    cairo_fill_preserve(cr);
    StrokeRound(cr, 4, kYellowDark);
    StarShape(cr, w / 2, h * 0.3, w * 0.12, kSceneWhite, kYellowDark);
}

void Podium(cairo_t* cr, double w, double h) {
    // The three steps share a floor at 0.94 of the height and touch side to side at 0.36 and 0.64.
    // If a top is raised, its height must grow by the same amount, as in 0.2 + 0.74 and 0.4 +
    // 0.54.
    Box(cr, w * 0.36, h * 0.2, w * 0.28, h * 0.74, 6, kYellow, kYellowDark);
    Box(cr, w * 0.06, h * 0.4, w * 0.3, h * 0.54, 6, kMetal, kMetalDark);
    Box(cr, w * 0.64, h * 0.56, w * 0.3, h * 0.38, 6, Hex(0xf0c8a0), kOrangeDark);
    DrawCenteredText(cr, "1", w / 2, h * 0.4, h * 0.16, kYellowDark);
    DrawCenteredText(cr, "2", w * 0.21, h * 0.58, h * 0.14, kMetalDark);
    DrawCenteredText(cr, "3", w * 0.79, h * 0.72, h * 0.12, kOrangeDark);
}

void StartingBlock(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.06, h * 0.8, w * 0.88, h * 0.12, 5, kMetal, kMetalDark);
    Poly(cr, {{w * 0.14, h * 0.8}, {w * 0.34, h * 0.4}, {w * 0.44, h * 0.46}, {w * 0.3, h * 0.8}}, kRed, kRedDark);
    // The second pedal is the first one moved right by 0.38 of the width, with its upper corners
    // 0.1 lower. Both stand on the top of the rail at 0.8.
    Poly(cr, {{w * 0.52, h * 0.8}, {w * 0.72, h * 0.5}, {w * 0.82, h * 0.56}, {w * 0.68, h * 0.8}}, kRed, kRedDark);
    FillRoundedRect(cr, 0, h * 0.92, w, h * 0.06, 2, kSceneWhite);                    // the start line
}

void PitchFlag(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.3, h * 0.88, w * 0.4, h * 0.08, 6, kMetal, kMetalDark);
    Line(cr, w * 0.36, h * 0.06, w * 0.36, h * 0.9, 7, kMetalDark);
    cairo_move_to(cr, w * 0.38, h * 0.08);
    cairo_curve_to(cr, w * 0.6, h * 0.02, w * 0.7, h * 0.16, w * 0.94, h * 0.1);
    cairo_line_to(cr, w * 0.94, h * 0.36);
    // The lower edge is the upper wave run backwards and moved down by 0.26 of the height, so the
    // cloth keeps the same depth along its length. The two sets of control points have to be
    // changed together.
    cairo_curve_to(cr, w * 0.7, h * 0.42, w * 0.6, h * 0.28, w * 0.38, h * 0.34);
    cairo_close_path(cr);
    SetColor(cr, kGreen);
    cairo_fill_preserve(cr);
    StrokeRound(cr, 4, kGreenDark);
    StarShape(cr, w * 0.66, h * 0.22, w * 0.1, kYellow, kYellowDark);
}

// ---- basketball hall ----
void BasketballLines(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    StrokeRound(cr, 3, Hex(0x8a4a2a));
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_sub_path(cr);
        // The side seams are arcs of circles centred outside the ball, at 1.2 r from the middle.
        // With a radius of 0.9 r they come within 0.3 r of the centre, and their ends stop at
        // about 0.95 r. The left arc opens around angle 0 and the right one around pi, so both
        // bulge inwards.
        cairo_arc(cr, cx + side * r * 1.2, cy, r * 0.9, side < 0 ? -0.9 : M_PI - 0.9, side < 0 ? 0.9 : M_PI + 0.9);
        StrokeRound(cr, 3, Hex(0x8a4a2a));
    }
}

void Basketball(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.52, r = std::min(w, h) * 0.42;
    Ellipse(cr, cx, cy, r, r, kOrange, Hex(0x8a4a2a));
    // A cairo clip can only be narrowed, so the save and restore pair is what lifts it again. The
    // clip trims the ends of the seams at the ball's edge, and cairo_clip also empties the path
    // before BasketballLines adds its own.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_clip(cr);
    BasketballLines(cr, cx, cy, r);
    cairo_restore(cr);
    FillCircle(cr, cx - r * 0.4, cy - r * 0.45, r * 0.14, kSceneWhite, 0.5);
}

void Hoop(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.62, h * 0.86, w * 0.34, h * 0.1, 6, kMetalDark, kMetalDark);
    Line(cr, w * 0.8, h * 0.1, w * 0.8, h * 0.88, 12, kMetalDark);
    Line(cr, w * 0.8, h * 0.12, w * 0.6, h * 0.12, 10, kMetalDark);
    Box(cr, w * 0.06, h * 0.04, w * 0.56, h * 0.3, 8, kSceneWhite, kMetalDark);
    Box(cr, w * 0.24, h * 0.14, w * 0.2, h * 0.14, 2, kSceneWhite, kRedDark, 4);
    Ellipse(cr, w * 0.34, h * 0.32, w * 0.14, h * 0.025, kSceneWhite, kRedDark, 5);
    for (int s = 0; s < 5; ++s) {
        const double x = w * (0.21 + s * 0.065);
        // Each string ends at 60% of its distance from the rim's centre at 0.34, so the net
        // narrows downwards. The outer strings go from 0.21 to 0.262 and from 0.47 to 0.418, which
        // is why the closing line below runs from 0.26 to 0.42.
        Line(cr, x, h * 0.33, w * 0.34 + (x - w * 0.34) * 0.6, h * 0.46, 2, kMetalDark);
    }
    Line(cr, w * 0.26, h * 0.46, w * 0.42, h * 0.46, 2, kMetalDark);
}

void BallCart(cairo_t* cr, double w, double h) {
    for (int row = 0; row < 2; ++row)
        for (int b = 0; b < 3 - row; ++b) {
            // Balls are two radii apart, so neighbours touch, and the upper row is shifted by half
            // that step to sit over the gaps. At 240 x 220 the lower centres are at x 67.2, 120
            // and 172.8 and the upper ones at 93.6 and 146.4. The upper row is painted second and
            // overlaps the lower.
            const double cx = w * (0.28 + b * 0.22 + row * 0.11), cy = h * (0.42 - row * 0.18), r = w * 0.11;
            Ellipse(cr, cx, cy, r, r, kOrange, Hex(0x8a4a2a), 3);
            Line(cr, cx - r, cy, cx + r, cy, 2, Hex(0x8a4a2a));
            Line(cr, cx, cy - r, cx, cy + r, 2, Hex(0x8a4a2a));
        }
    // The basket is painted over the balls to hide the bottom of the lower row, which makes them
    // look as if they lie inside.
    Box(cr, w * 0.1, h * 0.48, w * 0.8, h * 0.3, 6, kBlue, kBlueDark);
    for (int s = 1; s < 5; ++s) Line(cr, w * (0.1 + s * 0.16), h * 0.5, w * (0.1 + s * 0.16), h * 0.76, 3, kBlueDark);
    Line(cr, w * 0.06, h * 0.5, w * 0.94, h * 0.5, 6, kBlueDark);
    FillCircle(cr, w * 0.2, h * 0.88, h * 0.07, kSceneInk);
    FillCircle(cr, w * 0.8, h * 0.88, h * 0.07, kSceneInk);
}

void Scoreboard(cairo_t* cr, double w, double h) {
    Line(cr, w * 0.3, h * 0.5, w * 0.24, h * 0.95, 9, kMetalDark);
    Line(cr, w * 0.7, h * 0.5, w * 0.76, h * 0.95, 9, kMetalDark);
    Box(cr, w * 0.04, h * 0.06, w * 0.92, h * 0.5, 12, Hex(0x5e5878), kSceneInk);
    for (int side = 0; side < 2; ++side) {
        // The panels cover 0.1 to 0.44 and 0.56 to 0.9, mirrored about the middle. The scores are
        // fixed text and not live values.
        const double x = w * (0.1 + side * 0.46);
        FillRoundedRect(cr, x, h * 0.18, w * 0.34, h * 0.3, 6, kSceneInk);
        DrawCenteredText(cr, side ? "36" : "42", x + w * 0.17, h * 0.33, h * 0.18, side ? Hex(0x9fd0ff) : Hex(0xffb0c8));
    }
    FillCircle(cr, w / 2, h * 0.12, 6, kYellow);
}

void SportsBench(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.04, h * 0.2, w * 0.92, h * 0.14, 6, kBlue, kBlueDark);             // back
    Box(cr, w * 0.04, h * 0.5, w * 0.92, h * 0.14, 6, kBlue, kBlueDark);             // seat
    for (double x : {0.1, 0.86}) Box(cr, w * x, h * 0.3, w * 0.05, h * 0.64, 3, kMetalDark, kMetalDark, 2);
    // Bottle and towel both end at 0.5 of the height, the top edge of the seat, so moving the seat
    // means moving them as well.
    Box(cr, w * 0.56, h * 0.28, w * 0.12, h * 0.22, 6, Hex(0xd8f0ff), kBlueDark, 3);  // water bottle
    FillRoundedRect(cr, w * 0.58, h * 0.24, w * 0.08, h * 0.05, 2, kRed);
    Box(cr, w * 0.2, h * 0.4, w * 0.26, h * 0.1, 6, kSceneWhite, kMetalDark, 3);      // towel
}

void WaterBottle(cairo_t* cr, double w, double h) {
    // The corner radius scales with the width, unlike the fixed radii of the cap, so the bottle
    // keeps its rounded shape at other sizes. The liquid, cap and band are layered over it in that
    // order.
    Box(cr, w * 0.22, h * 0.24, w * 0.56, h * 0.7, w * 0.2, Hex(0xd8f0ff), kBlueDark);
    FillRoundedRect(cr, w * 0.26, h * 0.52, w * 0.48, h * 0.38, w * 0.16, Hex(0x8fcaff), 0.7);
    Box(cr, w * 0.3, h * 0.1, w * 0.4, h * 0.16, 6, kRed, kRedDark);
    Box(cr, w * 0.42, h * 0.02, w * 0.16, h * 0.1, 4, kSceneWhite, kRedDark, 3);
    Box(cr, w * 0.22, h * 0.38, w * 0.56, h * 0.1, 2, kSceneWhite, kBlueDark, 2);
}

// ---- football ----
void FootballBall(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.52, r = std::min(w, h) * 0.42;
    Ellipse(cr, cx, cy, r, r, kSceneWhite, kSceneInk);
    // Fills one pentagon of radius s around (px, py). The first corner points straight up and the
    // rest follow in steps of 72 degrees, and the new path drops any points left over from earlier
    // drawing.
    auto patch = [&](double px, double py, double s) {
        cairo_new_path(cr);
        for (int i = 0; i < 5; ++i) {
            const double a = -M_PI / 2 + i * 2 * M_PI / 5;
            if (i == 0) cairo_move_to(cr, px + std::cos(a) * s, py + std::sin(a) * s);
            else cairo_line_to(cr, px + std::cos(a) * s, py + std::sin(a) * s);
        }
        cairo_close_path(cr);
        SetColor(cr, kSceneInk);
        cairo_fill(cr);
    };
    // The outer patches sit at 0.9 r with a radius of 0.24 r, so the top one would reach 1.14 r.
    // The clip cuts them off at the edge, and the restore removes it for later drawing.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_clip(cr);
    patch(cx, cy, r * 0.28);
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        patch(cx + std::cos(a) * r * 0.9, cy + std::sin(a) * r * 0.9, r * 0.24);
    }
    cairo_restore(cr);
}

void Goal(cairo_t* cr, double w, double h) {
    FillRoundedRect(cr, w * 0.08, h * 0.12, w * 0.84, h * 0.8, 2, kSceneWhite, 0.35);
    // Ten steps of 0.084 make up the net's width of 0.84, and eight steps of 0.1 its height of
    // 0.8. The loops start at 1 and stop early because the borders need no mesh line.
    for (int i = 1; i < 10; ++i) Line(cr, w * (0.08 + i * 0.084), h * 0.12, w * (0.08 + i * 0.084), h * 0.92, 1.5, kMetalDark);
    for (int j = 1; j < 8; ++j) Line(cr, w * 0.08, h * (0.12 + j * 0.1), w * 0.92, h * (0.12 + j * 0.1), 1.5, kMetalDark);
    cairo_move_to(cr, w * 0.06, h * 0.94);
    cairo_line_to(cr, w * 0.06, h * 0.08);
    cairo_line_to(cr, w * 0.94, h * 0.08);
    cairo_line_to(cr, w * 0.94, h * 0.94);
    StrokeRound(cr, 12, kSceneWhite);
    // The same open frame is stroked a second time with a thin dark line along the middle of the
    // white posts. In the reverse order the wide stroke would hide it.
    cairo_move_to(cr, w * 0.06, h * 0.94);
    cairo_line_to(cr, w * 0.06, h * 0.08);
    cairo_line_to(cr, w * 0.94, h * 0.08);
    cairo_line_to(cr, w * 0.94, h * 0.94);
    StrokeRound(cr, 3, kMetalDark);
}

void CornerFlag(cairo_t* cr, double w, double h) {
    Line(cr, w * 0.3, h * 0.06, w * 0.3, h * 0.94, 6, kYellowDark);
    Poly(cr, {{w * 0.32, h * 0.06}, {w * 0.92, h * 0.16}, {w * 0.32, h * 0.3}}, kRed, kRedDark);
    cairo_new_sub_path(cr);
    // The pitch marking is an arc around the foot of the pole. Starting 0.3 rad past vertical
    // keeps it clear of the pole, and it ends level with the foot on the right.
    cairo_arc(cr, w * 0.3, h * 0.94, w * 0.5, -M_PI / 2 + 0.3, 0);
    StrokeRound(cr, 5, kSceneWhite);
}

void FootballBoots(cairo_t* cr, double w, double h) {
    for (int i = 0; i < 2; ++i) {
        // The second boot is moved by 0.46 of the width, the length of one boot from heel to toe.
        // The first spans 0.06 to 0.52 and the second 0.52 to 0.98, so they meet without
        // overlapping.
        const double x = w * (0.04 + i * 0.46), y = h * (0.32 + i * 0.08);
        cairo_move_to(cr, x + w * 0.06, y);
        cairo_line_to(cr, x + w * 0.22, y);
        cairo_curve_to(cr, x + w * 0.26, y + h * 0.2, x + w * 0.46, y + h * 0.22, x + w * 0.48, y + h * 0.38);
        cairo_line_to(cr, x + w * 0.02, y + h * 0.38);
        cairo_close_path(cr);
        SetColor(cr, i ? kBlue : kPink);
        cairo_fill_preserve(cr);
        StrokeRound(cr, 4, i ? kBlueDark : kPinkDark);
        Line(cr, x + w * 0.22, y + h * 0.08, x + w * 0.3, y + h * 0.16, 3, kSceneWhite);
        for (int s = 0; s < 3; ++s) FillRoundedRect(cr, x + w * (0.06 + s * 0.14), y + h * 0.38, w * 0.05, h * 0.06, 2, kSceneInk);
    }
}

void Jersey(cairo_t* cr, double w, double h) {
    for (int leg = -1; leg <= 1; leg += 2) Line(cr, w / 2, h * 0.84, w / 2 + leg * w * 0.3, h * 0.95, 7, kMetalDark);
    Line(cr, w / 2, h * 0.08, w / 2, h * 0.9, 7, kMetalDark);
    Line(cr, w * 0.24, h * 0.12, w * 0.76, h * 0.12, 6, kMetalDark);
    // The shirt's corners are mirrored about the middle, such as 0.34 with 0.66 and 0.06 with
    // 0.94, so they should be edited in pairs. The stand is drawn first and shows only where the
    // shirt leaves it free.
    Poly(cr, {{w * 0.34, h * 0.12}, {w * 0.66, h * 0.12}, {w * 0.94, h * 0.24}, {w * 0.86, h * 0.38}, {w * 0.76, h * 0.34},
              {w * 0.76, h * 0.66}, {w * 0.24, h * 0.66}, {w * 0.24, h * 0.34}, {w * 0.14, h * 0.38}, {w * 0.06, h * 0.24}},
         kGreen, kGreenDark);
    DrawCenteredText(cr, "10", w / 2, h * 0.42, h * 0.14, kSceneWhite);
}

void Whistle(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.5, h * 0.1);
    cairo_curve_to(cr, w * 0.1, h * 0.1, w * 0.1, h * 0.5, w * 0.36, h * 0.6);
    StrokeRound(cr, 4, kRedDark);
    // The body is painted after the cord and covers its lower end, so the two look attached.
    Ellipse(cr, w * 0.44, h * 0.72, w * 0.28, h * 0.2, kMetal, kMetalDark);
    Box(cr, w * 0.56, h * 0.54, w * 0.38, h * 0.14, 4, kMetal, kMetalDark);
    FillCircle(cr, w * 0.44, h * 0.72, w * 0.08, kMetalDark);
}

// ---- roof ----
void WaterTank(cairo_t* cr, double w, double h) {
    // The legs start at 0.6, a little above the tank's bottom at 0.64, so that the tank hides the
    // joint.
    for (double x : {0.18, 0.82}) Line(cr, w * x, h * 0.6, w * x, h * 0.94, 9, kMetalDark);
    Line(cr, w * 0.18, h * 0.9, w * 0.82, h * 0.62, 4, kMetalDark);
    Box(cr, w * 0.1, h * 0.14, w * 0.8, h * 0.5, 20, Hex(0xbfe6ff), kBlueDark);
    Ellipse(cr, w / 2, h * 0.15, w * 0.4, h * 0.06, Hex(0xdff2ff), kBlueDark);
    for (int r = 0; r < 2; ++r) Line(cr, w * 0.12, h * (0.32 + r * 0.16), w * 0.88, h * (0.32 + r * 0.16), 3, kBlueDark);
}

void RoofFence(cairo_t* cr, double w, double h) {
    Line(cr, w * 0.02, h * 0.14, w * 0.98, h * 0.14, 8, kGreenDark);
    Line(cr, w * 0.02, h * 0.9, w * 0.98, h * 0.9, 8, kGreenDark);
    // Nine posts enclose the eight gaps that the next loop fills, hence the different loop bounds.
    // The 0.155 there is 0.04 + 0.115, the position of the next post, so a new spacing must be
    // changed in all of these places.
    for (int i = 0; i <= 8; ++i) Line(cr, w * (0.04 + i * 0.115), h * 0.14, w * (0.04 + i * 0.115), h * 0.92, 6, kGreen);
    for (int i = 0; i < 8; ++i) {
        Line(cr, w * (0.04 + i * 0.115), h * 0.2, w * (0.155 + i * 0.115), h * 0.84, 2, kGreenDark);
        Line(cr, w * (0.155 + i * 0.115), h * 0.2, w * (0.04 + i * 0.115), h * 0.84, 2, kGreenDark);
    }
}

void SatelliteDish(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.3, h * 0.86, w * 0.4, h * 0.1, 6, kMetal, kMetalDark);
    Line(cr, w / 2, h * 0.5, w / 2, h * 0.88, 9, kMetalDark);
    // Scaling a unit half circle gives the bowl, then it is turned and moved, since cairo applies
    // the last transform first. The path survives the restore because its points are already
    // transformed. Stroking only after the restore keeps the outline evenly thick instead of
    // squashed by the scale.
    cairo_save(cr);
    cairo_translate(cr, w * 0.46, h * 0.38);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, w * 0.4, h * 0.16);
    cairo_arc(cr, 0, 0, 1, 0, M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
    SetColor(cr, kSceneWhite);
    cairo_fill_preserve(cr);
    StrokeRound(cr, 4, kMetalDark);
    Line(cr, w * 0.5, h * 0.46, w * 0.72, h * 0.16, 4, kMetalDark);
    FillCircle(cr, w * 0.72, h * 0.16, 8, kRed);
}

void AirConditioner(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.06, h * 0.16, w * 0.88, h * 0.72, 12, Hex(0xeef1f6), kMetalDark);
    Ellipse(cr, w * 0.38, h * 0.52, w * 0.24, w * 0.24, kMetal, kMetalDark);
    for (int b = 0; b < 3; ++b) {
        // Each blade starts again from the saved state, so the angles are 0, 120 and 240 degrees
        // from upright and do not add up. A blade reaches 0.21 of the width from the hub and stays
        // within the fan's radius of 0.24.
        cairo_save(cr);
        cairo_translate(cr, w * 0.38, h * 0.52);
        cairo_rotate(cr, b * 2 * M_PI / 3);
        FillEllipse(cr, 0, -w * 0.1, w * 0.06, w * 0.11, kMetalDark);
        cairo_restore(cr);
    }
    for (int g = 0; g < 4; ++g) Line(cr, w * 0.72, h * (0.3 + g * 0.12), w * 0.88, h * (0.3 + g * 0.12), 4, kMetalDark);
    Box(cr, w * 0.12, h * 0.88, w * 0.1, h * 0.08, 2, kMetalDark, kMetalDark, 2);
    Box(cr, w * 0.78, h * 0.88, w * 0.1, h * 0.08, 2, kMetalDark, kMetalDark, 2);
}

void Telescope(cairo_t* cr, double w, double h) {
    Line(cr, w / 2, h * 0.5, w * 0.22, h * 0.94, 6, kWoodDark);
    Line(cr, w / 2, h * 0.5, w * 0.78, h * 0.94, 6, kWoodDark);
    Line(cr, w / 2, h * 0.5, w / 2, h * 0.94, 6, kWoodDark);
    cairo_save(cr);
    // The origin moves to the mount, so the tube turns about that point and its coordinates are
    // offsets from it. The negative angle lifts the right end, where the wider front piece sits.
    // The restore lets the star be placed by plain box fractions again.
    cairo_translate(cr, w / 2, h * 0.44);
    cairo_rotate(cr, -0.6);
    Box(cr, -w * 0.36, -h * 0.07, w * 0.74, h * 0.14, 10, Hex(0xc8b0e8), Hex(0x9a78de));
    Box(cr, w * 0.32, -h * 0.09, w * 0.12, h * 0.18, 6, Hex(0x9a78de), Hex(0x9a78de));
    cairo_restore(cr);
    StarShape(cr, w * 0.82, h * 0.1, w * 0.08, kYellow, kYellowDark);
}

void PicnicBlanket(cairo_t* cr, double w, double h) {
    Poly(cr, {{w * 0.14, h * 0.36}, {w * 0.86, h * 0.36}, {w * 0.98, h * 0.92}, {w * 0.02, h * 0.92}}, kSceneWhite, kRedDark);
    for (int i = 0; i < 4; ++i) {
        // The half step centres the four stripes in equal quarters. For i = 0, t is 0.125 and the
        // stripe runs from 0.23 on the far edge to 0.14 on the near one, so the stripes fan out
        // with the blanket.
        const double t = (i + 0.5) / 4;
        Line(cr, w * (0.14 + 0.72 * t), h * 0.36, w * (0.02 + 0.96 * t), h * 0.92, 10, kRed);
    }
    for (int j = 0; j < 3; ++j) {
        const double y = h * (0.44 + j * 0.17);
        // Finds the blanket's left edge at height y by interpolating from 0.14 at the far side to
        // 0.02 at the near side. For j = 2, y is 0.78 of the height and the inset is 0.14 - 0.12 *
        // 0.42 / 0.56 = 0.05.
        const double inset = (0.14 - 0.12 * (y / h - 0.36) / 0.56);
        Line(cr, w * inset, y, w * (1 - inset), y, 10, kRed);
    }
    Box(cr, w * 0.34, h * 0.14, w * 0.3, h * 0.28, 8, Hex(0xffd6a8), kOrangeDark);    // lunch basket
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * 0.49, h * 0.16, w * 0.1, M_PI, 2 * M_PI);
    StrokeRound(cr, 5, kOrangeDark);
}

} // namespace

// Builds a new list on each call. Rows are filled by position, so number, name, width, height and
// function must keep this order. The numbers group the props as the sections above do: 3 pool, 4
// pitch, 5 hall, 6 football and 18 roof. The drawing functions are local to this source file, so a
// new one can be reached from outside only through a row here.
std::vector<PropArt> SportsProps() {
    return {
        {3, "lifebuoy", 200, 200, Lifebuoy}, {3, "rubber duck", 200, 180, RubberDuck}, {3, "deck chair", 300, 200, DeckChair},
        {3, "parasol", 260, 300, Parasol}, {3, "pool ladder", 160, 260, PoolLadder}, {3, "beach ball", 160, 160, BeachBall},
        {4, "hurdle", 240, 180, Hurdle}, {4, "cone", 120, 160, Cone}, {4, "trophy", 180, 240, Trophy},
        {4, "podium", 300, 200, Podium}, {4, "starting blocks", 220, 120, StartingBlock}, {4, "pennant", 180, 280, PitchFlag},
        {5, "hoop", 260, 340, Hoop}, {5, "basketball", 160, 160, Basketball}, {5, "ball cart", 240, 220, BallCart},
        {5, "scoreboard", 260, 240, Scoreboard}, {5, "team bench", 300, 160, SportsBench}, {5, "water bottle", 100, 180, WaterBottle},
        {6, "goal", 340, 220, Goal}, {6, "football", 160, 160, FootballBall}, {6, "corner flag", 160, 260, CornerFlag},
        {6, "boots", 240, 140, FootballBoots}, {6, "kit stand", 200, 300, Jersey}, {6, "whistle", 160, 140, Whistle},
        {18, "water tank", 260, 280, WaterTank}, {18, "fence", 340, 200, RoofFence}, {18, "satellite dish", 200, 240, SatelliteDish},
        {18, "air conditioner", 240, 200, AirConditioner}, {18, "telescope", 200, 260, Telescope}, {18, "picnic", 300, 180, PicnicBlanket},
    };
}

} // namespace assetgen
