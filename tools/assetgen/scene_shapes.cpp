/*
 * Draws scene shapes with cairo by painting back to front: a later call covers an earlier one, so
 * the order of calls inside a function is the depth order. The small helpers build a path in the
 * shared context, set the colour, then fill and, where there is an outline, stroke it; the
 * windows, floors and furniture are stacks of such calls. Furniture is laid out from the origin to
 * (w, h) in fractions of that box mixed with fixed margins, so the caller has to move the origin
 * to place a piece. The source colour set last stays in the context.
 */
#include "tools/assetgen/scene_shapes.h"

#include <cmath>

namespace assetgen {

void Box(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb face, Rgb line, double width) {
    RoundedRect(cr, x, y, w, h, radius);
    SetColor(cr, face);
    // The preserving fill keeps the path for the stroke. The stroke has to come second, because it
    // is centred on the edge and its inner half lies over the face: a width of 4 reaches 2 units
    // outside the box.
    cairo_fill_preserve(cr);
    StrokeRound(cr, width, line);
}

void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb face, double alpha) {
    EllipsePath(cr, cx, cy, rx, ry);
    SetColor(cr, face, alpha);
    cairo_fill(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb face, Rgb line, double width) {
    EllipsePath(cr, cx, cy, rx, ry);
    SetColor(cr, face);
    cairo_fill_preserve(cr);
    StrokeRound(cr, width, line);
}

// The first point starts the path and the others extend it. With width 0 or less the plain fill is
// used, which also clears the path so that it can't leak into the next shape.
void Poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, Rgb face, Rgb line, double width) {
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
    SetColor(cr, face);
    if (width <= 0) {
        cairo_fill(cr);
        return;
    }
    cairo_fill_preserve(cr);
    StrokeRound(cr, width, line);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb color) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    StrokeRound(cr, width, color);
}

void StarShape(cairo_t* cr, double cx, double cy, double outer, Rgb face, Rgb line) {
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up because y grows downwards. Even
        // corners lie on the outer radius, odd ones at 0.45 of it: with outer 100 the first is at
        // (cx, cy - 100) and the second about (cx + 26.5, cy - 36.4).
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? outer * 0.45 : outer;
        if (i == 0) cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        else cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
    SetColor(cr, face);
    cairo_fill_preserve(cr);
    StrokeRound(cr, 4, line);
}

// With w 200 and h 300 the ellipse is centred at (100, 290), 84 wide to each side, and ends at y
// 299, just inside the box.
void FloorShadow(cairo_t* cr, double w, double h) { FillEllipse(cr, w / 2, h - 10, w * 0.42, 9, kSceneInk, 0.12); }

void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    // Both ends share the same x, so the colour changes with y alone.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // The context holds its own reference to the pattern after cairo_set_source, so this gives up
    // only the one taken at creation.
    cairo_pattern_destroy(gradient);
}

// The three shapes are blended one by one, so where they overlap the cloud is denser than alpha:
// two layers at 0.9 cover 0.99.
void Cloud(cairo_t* cr, double cx, double cy, double size, double alpha) {
    FillEllipse(cr, cx, cy, size, size * 0.36, kSceneWhite, alpha);
    FillCircle(cr, cx - size * 0.3, cy - size * 0.2, size * 0.34, kSceneWhite, alpha);
    FillCircle(cr, cx + size * 0.2, cy - size * 0.28, size * 0.42, kSceneWhite, alpha);
}

void SkyWindow(cairo_t* cr, double x, double y, double w, double h, Rgb frame, Rgb skyTop, Rgb skyBottom) {
    FillRoundedRect(cr, x - 16, y - 16, w + 32, h + 32, 14, frame);
    VerticalGradient(cr, x, y, w, h, skyTop, skyBottom);
    // A clip can only shrink, so it is set between save and restore; otherwise the glazing bars
    // and the sill, which reaches outside the pane, would be cut too. The cloud rises above the
    // pane once w is more than about 2.4 times h.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    Cloud(cr, x + w * 0.3, y + h * 0.3, w * 0.18);
    cairo_restore(cr);
    FillRoundedRect(cr, x + w / 2 - 6, y, 12, h, 4, frame);
    FillRoundedRect(cr, x, y + h * 0.45 - 6, w, 12, 4, frame);
    FillRoundedRect(cr, x - 26, y + h + 10, w + 52, 18, 8, frame);
}

void PlankFloor(cairo_t* cr, double y, double w, double h, Rgb face, Rgb line, Rgb skirting) {
    FillRoundedRect(cr, 0, y, w, h - y, 0, face);
    double rowHeight = 48; // rows widen towards the viewer
    // The step uses the current row height before enlarging it: from y 400 the rows start at 400,
    // 448, 504 and 568. The counter is a double only because the loop declares both variables with
    // one type.
    for (double top = y, row = 0; top < h; top += rowHeight, rowHeight += 8, ++row) {
        // Joints are 340 apart, and odd rows start at 260 instead of 90, half a board further, so
        // joints in neighbouring rows don't line up.
        for (double x = static_cast<int>(row) % 2 * 170 + 90; x < w; x += 340)
            FillRoundedRect(cr, x, top + 8, 4, rowHeight - 12, 2, line, 0.5);
        FillRoundedRect(cr, 0, top + rowHeight, w, 4, 2, line, 0.7);
    }
    // Painted last to cover the seam between wall and floor, from 18 above y to 6 below.
    FillRoundedRect(cr, 0, y - 18, w, 24, 0, skirting);
}

// The tile size must be above 0, since both loops advance by it.
void TileFloor(cairo_t* cr, double y, double w, double h, double tile, Rgb face, Rgb line, Rgb skirting) {
    FillRoundedRect(cr, 0, y, w, h - y, 0, face);
    for (double ly = y + tile * 0.6; ly < h; ly += tile) FillRoundedRect(cr, 0, ly, w, 4, 2, line, 0.7);
    for (double x = tile / 2; x < w; x += tile) {
        cairo_move_to(cr, x, y);
        // The foot of each line is 1.5 times as far from the middle as its top, which gives the
        // perspective. With w 600 and tile 100, the line from x 50 ends at -75 and the one from
        // 350 at 375.
        cairo_line_to(cr, w / 2 + (x - w / 2) * 1.5, h);
        StrokeRound(cr, 4, line, 0.6);
    }
    FillRoundedRect(cr, 0, y - 18, w, 24, 0, skirting);
}

void WallStripes(cairo_t* cr, double w, double floorY, double period, Rgb stripe, double alpha) {
    // Each stripe fills 0.4 of a period: with period 100 they run from 25 to 65, 125 to 165 and so
    // on. The period must be above 0 for the loop to end.
    for (double x = period / 4; x < w; x += period) FillRoundedRect(cr, x, 0, period * 0.4, floorY, 0, stripe, alpha);
}

void Bed(cairo_t* cr, const Palette& p, double w, double h) {
    FillRoundedRect(cr, 10, h * 0.15, w * 0.18, h * 0.75, 14, p.dark);            // headboard
    FillRoundedRect(cr, 10, h * 0.5, w - 20, h * 0.32, 16, Mix(p.dark, kSceneWhite, 0.3)); // frame
    FillRoundedRect(cr, w * 0.14, h * 0.38, w * 0.8, h * 0.22, 18, kSceneWhite);  // mattress
    Box(cr, w * 0.38, h * 0.34, w * 0.56, h * 0.3, 18, p.main, p.dark);           // blanket
    FillRoundedRect(cr, w * 0.17, h * 0.3, w * 0.18, h * 0.14, 12, p.accent);     // pillow
    FillRoundedRect(cr, 16, h * 0.82, 18, h * 0.15, 6, p.dark);
    FillRoundedRect(cr, w - 34, h * 0.82, 18, h * 0.15, 6, p.dark);
}

void Wardrobe(cairo_t* cr, const Palette& p, double w, double h) {
    Box(cr, 8, 8, w - 16, h - 24, 16, p.main, p.dark);
    Line(cr, w / 2, 20, w / 2, h - 30, 4, p.dark);
    FillCircle(cr, w / 2 - 14, h * 0.5, 6, p.accent);
    FillCircle(cr, w / 2 + 14, h * 0.5, 6, p.accent);
    // The feet start 2 above the lower edge of the body, at h - 16, so no gap shows.
    FillRoundedRect(cr, 20, h - 18, 20, 14, 4, p.dark);
    FillRoundedRect(cr, w - 40, h - 18, 20, 14, 4, p.dark);
}

void Rug(cairo_t* cr, const Palette& p, double w, double h) {
    FillEllipse(cr, w / 2, h / 2, w / 2 - 6, h / 2 - 6, p.main);
    for (int ring = 1; ring <= 2; ++ring) {
        // The rings keep the rug's proportions at 0.72 and 0.44 of its radii.
        EllipsePath(cr, w / 2, h / 2, (w / 2 - 6) * (1 - ring * 0.28), (h / 2 - 6) * (1 - ring * 0.28));
        StrokeRound(cr, 5, ring == 1 ? p.accent : p.dark);
    }
}

void Lamp(cairo_t* cr, const Palette& p, double w, double h) {
    // The glow goes first so that it stays behind the shade and the pole.
    FillCircle(cr, w / 2, h * 0.3, w * 0.45, p.accent, 0.35);
    Poly(cr, {{w * 0.22, h * 0.4}, {w * 0.32, h * 0.1}, {w * 0.68, h * 0.1}, {w * 0.78, h * 0.4}}, p.main, p.dark);
    FillRoundedRect(cr, w / 2 - 5, h * 0.4, 10, h * 0.48, 5, p.dark);
    FillRoundedRect(cr, w * 0.3, h * 0.86, w * 0.4, h * 0.1, 8, p.dark);
}

void Plant(cairo_t* cr, const Palette& p, double w, double h) {
    for (int i = 0; i < 5; ++i) {
        const double angle = -M_PI / 2 + (i - 2) * 0.5;
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.6);
        cairo_rotate(cr, angle + M_PI / 2);
        cairo_scale(cr, w * 0.12, h * 0.3);
        // The unit circle touches the origin, so after scaling each leaf grows from the pot's rim
        // at (w / 2, h * 0.6). Leaves turn by -1, -0.5, 0, 0.5 and 1 radian; the upright one is
        // 0.6 h long and reaches y 0.
        cairo_arc(cr, 0, -1, 1, 0, 2 * M_PI);
        // The path isn't part of the saved state, so the leaf survives while the stretched
        // coordinates are dropped.
        cairo_restore(cr);
        SetColor(cr, i % 2 ? kLeaf : kLeafDark);
        cairo_fill(cr);
    }
    // The pot comes after the leaves to hide where they meet.
    Poly(cr, {{w * 0.26, h * 0.6}, {w * 0.74, h * 0.6}, {w * 0.66, h * 0.96}, {w * 0.34, h * 0.96}}, p.main, p.dark);
}

void Shelf(cairo_t* cr, const Palette& p, double w, double h) {
    Box(cr, 6, 6, w - 12, h - 12, 10, Mix(p.main, kSceneWhite, 0.35), p.dark);
    for (int row = 1; row <= 2; ++row) {
        const double y = 6 + (h - 12) * row / 3.0;
        FillRoundedRect(cr, 8, y - 3, w - 16, 6, 3, p.dark);
        for (int b = 0; b < 5; ++b) {
            // The remainder varies the heights without randomness, so each run draws the same
            // shelf. In row 1 the factors are 0.63, 0.55, 0.79, 0.71 and 0.63 of a compartment,
            // always short of the board above.
            const double bh = (h - 12) / 3.0 * (0.55 + 0.08 * ((b * 7 + row) % 4));
            const Rgb c = b % 3 == 0 ? p.accent : (b % 3 == 1 ? p.main : Mix(p.dark, kSceneWhite, 0.4));
            FillRoundedRect(cr, 18 + b * (w - 36) / 5.5, y - 3 - bh, (w - 36) / 7, bh, 3, c);
        }
    }
}

void SpeechBubble(cairo_t* cr, double w, double h, int n) {
    const Rgb fill = Hex(0xfdfbff), edge = Hex(0xd6cde0);
    if (n == 2) { // a thought cloud
        // All the edge circles come before any fill circle, so the fill hides the rims inside the
        // cloud and leaves only an outer one, 0.02 h wide.
        for (int i = 0; i < 7; ++i) {
            const double a = i * 2 * M_PI / 7;
            FillCircle(cr, w / 2 + std::cos(a) * w * 0.3, h * 0.45 + std::sin(a) * h * 0.25, h * 0.22, edge);
        }
        for (int i = 0; i < 7; ++i) {
            const double a = i * 2 * M_PI / 7;
            FillCircle(cr, w / 2 + std::cos(a) * w * 0.3, h * 0.45 + std::sin(a) * h * 0.25, h * 0.2, fill);
        }
        FillCircle(cr, w / 2, h * 0.45, h * 0.3, fill);
        FillCircle(cr, w * 0.2, h * 0.9, 10, fill);
        return;
    }
    if (n == 4) { // a heart
        // The right half mirrors the left around w / 2 (0.1 with 0.9, 0.3 with 0.7), so a control
        // point has to be changed in both. The last curve ends at the starting point.
        cairo_move_to(cr, w / 2, h * 0.95);
        cairo_curve_to(cr, w * 0.1, h * 0.62, w * 0.02, h * 0.3, w * 0.18, h * 0.12);
        cairo_curve_to(cr, w * 0.3, h * 0.0 + 4, w * 0.46, h * 0.08, w / 2, h * 0.22);
        cairo_curve_to(cr, w * 0.54, h * 0.08, w * 0.7, h * 0.0 + 4, w * 0.82, h * 0.12);
        cairo_curve_to(cr, w * 0.98, h * 0.3, w * 0.9, h * 0.62, w / 2, h * 0.95);
        SetColor(cr, fill);
        cairo_fill_preserve(cr);
        StrokeRound(cr, 5, edge);
        return;
    }
    if (n == 5) { // a shout
        for (int i = 0; i < 24; ++i) {
            // Twelve spikes: corners 15 degrees apart alternate between 0.48 and 0.36 of the size.
            const double a = i * M_PI / 12, r = i % 2 ? 0.36 : 0.48;
            const double x = w / 2 + std::cos(a) * w * r, y = h * 0.48 + std::sin(a) * h * r * 0.92;
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        SetColor(cr, fill);
        cairo_fill_preserve(cr);
        StrokeRound(cr, 5, edge);
        return;
    }
    // Rounded boxes with a tail: 1 round, 3 square-cornered, 6 an oval with its tail on the right.
    const double r = n == 1 ? h * 0.35 : (n == 6 ? h * 0.37 : 20);
    const double tail = n == 6 ? w * 0.7 : w * 0.25;
    RoundedRect(cr, 6, 6, w - 12, h * 0.75, r);
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    StrokeRound(cr, 5, edge);
    // The tail starts inside the box, at y 150 against a lower edge of 156 when h is 200, so its
    // fill hides the box's outline there. The path stays open: the fill closes it by itself, but
    // the stroke draws no line across the mouth.
    cairo_move_to(cr, tail, h * 0.75);
    cairo_line_to(cr, n == 6 ? tail + w * 0.12 : tail - w * 0.05, h - 6);
    cairo_line_to(cr, tail + w * 0.15, h * 0.75);
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    StrokeRound(cr, 5, edge);
    FillRoundedRect(cr, tail - w * 0.01, h * 0.74 - 3, w * 0.15, 8, 3, fill);
}

void WordArt(cairo_t* cr, double w, double h, int n, Rgb face, Rgb edge) {
    static const char* const kWords[] = {"Hi!", "Wow", "Love", "Yay!", "Cute", "Zzz"};
    // Words count from 1, and 7 wraps round to the first. n must be at least 1, because the
    // remainder of a negative number is negative.
    const char* word = kWords[(n - 1) % 6];
    DrawCenteredText(cr, word, w / 2 + 3, h / 2 + 4, h * 0.6, edge);
    DrawCenteredText(cr, word, w / 2, h / 2, h * 0.6, face);
}

} // namespace assetgen
