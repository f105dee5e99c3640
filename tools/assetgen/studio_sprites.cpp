/*
 * Builds the list of studio sprites: a painted backdrop, round icon buttons, and sliced cards,
 * bars and frames. StudioSprites stores a drawing function for each entry, and the painting
 * happens later, when that function is given a canvas. Most buttons go through the disc helper,
 * which wraps a glyph in Disc; Disc paints the layers, sets white as the source and passes the
 * glyph its centre and radius. Glyphs measure in fractions of that radius, so they scale with the
 * disc, while the sliced pictures use fixed pixels tied to their size and border.
 */
#include "tools/assetgen/studio_sprites.h"

#include <cmath>
#include <functional>

#include "tools/assetgen/painter.h"

namespace assetgen {
namespace {

const Rgb kWhite = Hex(0xffffff);
const Rgb kCream = Hex(0xfff7ea);
const Rgb kPink = Hex(0xff9ec4);
const Rgb kPinkDark = Hex(0xe5719f);
// Not painted by itself: Disc mixes it into the face colour to get the lip below the button.
const Rgb kInk = Hex(0x6b4a7a);

using Glyph = std::function<void(cairo_t*, double c, double r)>;

void Triangle(cairo_t* cr, double x, double y, double angle, double size) {
    cairo_move_to(cr, x + std::cos(angle) * size, y + std::sin(angle) * size);
    cairo_line_to(cr, x + std::cos(angle + 2.3) * size, y + std::sin(angle + 2.3) * size);
    cairo_line_to(cr, x + std::cos(angle - 2.3) * size, y + std::sin(angle - 2.3) * size);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A flat disc with a white ring and a soft lip below it; the glyph is drawn in white.
void Disc(cairo_t* cr, double size, Rgb face, const Glyph& glyph) {
    const double c = size / 2;
    FillCircle(cr, c, c + size * 0.03, c - 2, Mix(face, kInk, 0.35), 0.5);
    // At size 128 the white disc has radius 57.6 and the face 49.92, which is also the r the glyph
    // gets; at 96 that r is 37.44.
    FillCircle(cr, c, c, c - size * 0.05, kWhite);
    FillCircle(cr, c, c, c - size * 0.11, face);
    FillCircle(cr, c - size * 0.12, c - size * 0.15, size * 0.12, kWhite, 0.25);
    // Glyphs such as the eye, the dress and the play triangle fill without setting a colour and
    // rely on this white.
    SetColor(cr, kWhite);
    glyph(cr, c, c - size * 0.11);
}

// A curved arrow around the centre, from angle a0 to a1 (radians, y down), its head at a1.
void TurnArrow(cairo_t* cr, double c, double r, double a0, double a1) {
    // cairo_arc joins a line from the current point if there is one, so any earlier path is
    // dropped first.
    cairo_new_path(cr);
    // With y down, growing angles turn clockwise. cairo_arc only runs upwards, adding full turns
    // to an end angle that is smaller, so a falling range needs the negative form. The left arrow,
    // 0.3 to -1.2π, sweeps about 233 degrees anticlockwise; cairo_arc would draw the remaining 127
    // instead.
    if (a1 > a0) cairo_arc(cr, c, c, r * 0.5, a0, a1);
    else cairo_arc_negative(cr, c, c, r * 0.5, a0, a1);
    StrokeRound(cr, r * 0.16, kWhite);
    SetColor(cr, kWhite);
    // The direction of travel at the arc's end is a quarter turn from its radius, ahead or behind
    // depending on the way round.
    const double tangent = a1 + (a1 > a0 ? M_PI / 2 : -M_PI / 2);
    Triangle(cr, c + std::cos(a1) * r * 0.5, c + std::sin(a1) * r * 0.5, tangent, r * 0.28);
}

// A little standing figure (head, body, legs) centred on (cx, cy), arms set by the caller.
void Figure(cairo_t* cr, double cx, double cy, double r, double armAngle) {
    FillCircle(cr, cx, cy - r * 0.42, r * 0.2, kWhite);
    FillRoundedRect(cr, cx - r * 0.18, cy - r * 0.2, r * 0.36, r * 0.44, r * 0.14, kWhite);
    for (int side : {-1, 1}) {
        // armAngle is measured from the horizontal and its sine is subtracted, so positive raises
        // the arms; side mirrors them. At 0.9 the hands end 0.28 r above the shoulders, at -0.6
        // they end 0.2 r below.
        Line(cr, cx + side * r * 0.14, cy - r * 0.1, cx + side * r * 0.14 + side * std::cos(armAngle) * r * 0.36,
             cy - r * 0.1 - std::sin(armAngle) * r * 0.36);
        StrokeRound(cr, r * 0.11, kWhite);
        Line(cr, cx + side * r * 0.09, cy + r * 0.2, cx + side * r * 0.12, cy + r * 0.52);
        StrokeRound(cr, r * 0.11, kWhite);
    }
}

// A softbox lamp: a stand, a tilted white box with a warm glow.
void Softbox(cairo_t* cr, double x, double floor, double h, double tilt) {
    SetColor(cr, Hex(0x8e7a96));
    // A stroke uses up the path but not the source or width, so both also serve the two feet
    // below.
    cairo_set_line_width(cr, 5);
    Line(cr, x, floor, x, floor - h);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        Line(cr, x, floor - 26, x + side * 34, floor);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    // The origin moves to the top of the stand before the rotation, so the box tilts about its own
    // centre. Rotating first would swing it around the picture's corner.
    cairo_translate(cr, x, floor - h);
    cairo_rotate(cr, tilt);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 10, 0, 0, 150);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.98, 0.9, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.98, 0.9, 0);
    cairo_set_source(cr, glow);
    // The circle ends where the glow's alpha reaches zero, so it has no visible edge. It goes
    // before the box, which covers its bright middle.
    cairo_arc(cr, 0, 0, 150, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    FillRoundedRect(cr, -62, -48, 124, 96, 12, Hex(0x5d4a66));
    FillRoundedRect(cr, -54, -40, 108, 80, 8, Hex(0xfffdf4));
    FillRoundedRect(cr, -54, -40, 108, 20, 8, kWhite, 0.8);
    cairo_restore(cr);
}

// The default studio: a pink paper sweep curving from the wall onto the floor, two softbox lamps,
// a lilac wall with a soft vignette.
void StudioBackdrop(cairo_t* cr, double w, double h) {
    // Everything here is painted back to front: wall, floor, paper, light, lamps, sparkles.
    cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(wall, 0, 0.86, 0.80, 0.93);
    cairo_pattern_add_color_stop_rgb(wall, 1, 0.95, 0.88, 0.94);
    cairo_set_source(cr, wall);
    cairo_paint(cr);
    cairo_pattern_destroy(wall);
    // The floor boards under the sweep.
    FillRoundedRect(cr, 0, h * 0.84, w, h * 0.16, 0, Hex(0xe6c9b4));
    // The paper roll and its sweep.
    const double left = w * 0.29, right = w * 0.71;
    FillRoundedRect(cr, left - 18, h * 0.05, right - left + 36, 30, 15, Hex(0xc98aa8));
    cairo_pattern_t* paper = cairo_pattern_create_linear(0, h * 0.08, 0, h * 0.92);
    cairo_pattern_add_color_stop_rgb(paper, 0, 1.0, 0.78, 0.86);
    cairo_pattern_add_color_stop_rgb(paper, 0.62, 1.0, 0.84, 0.90);
    cairo_pattern_add_color_stop_rgb(paper, 1, 1.0, 0.91, 0.94);
    // At 1200 by 540 the paper hangs straight from y 43 to 335 between x 348 and 852, then flares
    // 144 px outwards on both sides by y 502. Its top overlaps the roll, so it seems to come off
    // it.
    cairo_move_to(cr, left, h * 0.08);
    cairo_line_to(cr, right, h * 0.08);
    cairo_line_to(cr, right, h * 0.62);
    cairo_curve_to(cr, right, h * 0.82, right + w * 0.06, h * 0.9, right + w * 0.12, h * 0.93);
    cairo_line_to(cr, left - w * 0.12, h * 0.93);
    cairo_curve_to(cr, left - w * 0.06, h * 0.9, left, h * 0.82, left, h * 0.62);
    cairo_close_path(cr);
    cairo_set_source(cr, paper);
    // The path is kept for the rim stroke below. The context holds its own reference to the
    // pattern, so ours can be dropped at once.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(paper);
    SetColor(cr, Hex(0xe9a3bf), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A pool of light on the sweep.
    cairo_pattern_t* pool = cairo_pattern_create_radial(w / 2, h * 0.8, 10, w / 2, h * 0.8, w * 0.3);
    cairo_pattern_add_color_stop_rgba(pool, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(pool, 1, 1, 1, 1, 0);
    cairo_set_source(cr, pool);
    // This paints the whole canvas, but the gradient stays transparent beyond its radius of 360
    // px. Coming before the lamps, it does not lighten them.
    cairo_paint(cr);
    cairo_pattern_destroy(pool);
    // Inside the 16:9 middle of the picture, so that every screen shows both lamps.
    Softbox(cr, w * 0.2, h * 0.92, h * 0.56, 0.35);
    // The opposite tilt mirrors the left lamp. In a 1200 by 540 picture the 16:9 middle runs from
    // x 120 to 1080; the stands are at 240 and 960 and the tilted boxes reach about 75 px to
    // either side.
    Softbox(cr, w * 0.8, h * 0.92, h * 0.56, -0.35);
    // Small sparkles on the wall.
    for (auto [x, y] : {std::pair{0.33, 0.02}, {0.17, 0.1}, {0.86, 0.12}, {0.6, 0.03}})
        FillCircle(cr, w * x, h * y + 12, 4, kWhite, 0.8);
}

} // namespace

std::vector<SpriteDef> StudioSprites() {
    std::vector<SpriteDef> sprites;
    auto add = [&sprites](std::string name, int w, int h, engine::Insets border, std::function<void(cairo_t*)> draw) {
        sprites.push_back({std::move(name), w, h, border, std::move(draw)});
    };
    // The stored function outlives this call, so size, face and glyph are captured by value;
    // references would dangle.
    auto disc = [&add](std::string name, int size, Rgb face, Glyph glyph) {
        add(std::move(name), size, size, {}, [=](cairo_t* cr) { Disc(cr, size, face, glyph); });
    };
    add("studio_backdrop", 1200, 540, {}, [](cairo_t* cr) { StudioBackdrop(cr, 1200, 540); });

    // The six left buttons (128 px discs).
    disc("studio_btn_slide", 128, Hex(0xb89cf0), [](cairo_t* cr, double c, double r) {
        for (int i = 0; i < 3; ++i) FillRoundedRect(cr, c - r * 0.62 + i * r * 0.14, c - r * 0.44 + i * r * 0.12, r * 0.9, r * 0.62, r * 0.1, i == 2 ? kWhite : Hex(0xe6dcfb));
        // The same colour as the disc's face, so the triangle looks cut out of the card. Change
        // both together; the share of other glyphs that repeat their face colour work the same
        // way.
        SetColor(cr, Hex(0xb89cf0));
        Triangle(cr, c + r * 0.08, c + r * 0.18, 0, r * 0.2);
    });
    disc("studio_btn_share", 128, Hex(0x7fc8f0), [](cairo_t* cr, double c, double r) {
        FillCircle(cr, c + r * 0.38, c - r * 0.38, r * 0.17, kWhite);
        FillCircle(cr, c + r * 0.38, c + r * 0.38, r * 0.17, kWhite);
        FillCircle(cr, c - r * 0.4, c, r * 0.17, kWhite);
        Line(cr, c - r * 0.4, c, c + r * 0.38, c - r * 0.38);
        Line(cr, c - r * 0.4, c, c + r * 0.38, c + r * 0.38);
        StrokeRound(cr, r * 0.1, kWhite);
    });
    disc("studio_btn_shot", 128, kPink, [](cairo_t* cr, double c, double r) {
        FillRoundedRect(cr, c - r * 0.6, c - r * 0.32, r * 1.2, r * 0.8, r * 0.14, kWhite);
        FillRoundedRect(cr, c - r * 0.22, c - r * 0.46, r * 0.44, r * 0.2, r * 0.06, kWhite);
        FillCircle(cr, c, c + r * 0.08, r * 0.27, kPink);
        FillCircle(cr, c, c + r * 0.08, r * 0.15, kWhite);
    });
    disc("studio_btn_frame", 128, Hex(0xffc46b), [](cairo_t* cr, double c, double r) {
        RoundedRect(cr, c - r * 0.5, c - r * 0.36, r * 1.0, r * 0.72, r * 0.1);
        StrokeRound(cr, r * 0.12, kWhite);
        RoundedRect(cr, c - r * 0.22, c - r * 0.56, r * 0.44, r * 1.12, r * 0.08);
        StrokeRound(cr, r * 0.08, kWhite, 0.7);
    });
    disc("studio_btn_import", 128, Hex(0x8ed6a8), [](cairo_t* cr, double c, double r) {
        FillRoundedRect(cr, c - r * 0.58, c - r * 0.44, r * 1.16, r * 0.88, r * 0.12, kWhite);
        SetColor(cr, Hex(0x8ed6a8));
        cairo_move_to(cr, c - r * 0.46, c + r * 0.34);
        cairo_line_to(cr, c - r * 0.14, c - r * 0.06);
        cairo_line_to(cr, c + r * 0.06, c + r * 0.14);
        cairo_line_to(cr, c + r * 0.22, c - r * 0.02);
        cairo_line_to(cr, c + r * 0.46, c + r * 0.34);
        cairo_close_path(cr);
        cairo_fill(cr);
        FillCircle(cr, c + r * 0.26, c - r * 0.22, r * 0.1, Hex(0x8ed6a8));
    });
    disc("studio_btn_preview", 128, Hex(0xf29bd8), [](cairo_t* cr, double c, double r) {
        cairo_move_to(cr, c - r * 0.66, c);
        // Two mirrored curves form the eye. Controls at 0.52 r bring the lids to 0.39 r at the
        // middle, which leaves room for the iris of 0.24 r.
        cairo_curve_to(cr, c - r * 0.3, c - r * 0.52, c + r * 0.3, c - r * 0.52, c + r * 0.66, c);
        cairo_curve_to(cr, c + r * 0.3, c + r * 0.52, c - r * 0.3, c + r * 0.52, c - r * 0.66, c);
        cairo_close_path(cr);
        cairo_fill(cr);
        FillCircle(cr, c, c, r * 0.24, Hex(0xf29bd8));
        FillCircle(cr, c, c, r * 0.1, kWhite);
    });

    // The edit bar's and picker's buttons (96 px discs).
    disc("studio_edit_delete", 96, Hex(0xff8a9a), [](cairo_t* cr, double c, double r) {
        FillRoundedRect(cr, c - r * 0.36, c - r * 0.24, r * 0.72, r * 0.8, r * 0.1, kWhite);
        FillRoundedRect(cr, c - r * 0.5, c - r * 0.42, r * 1.0, r * 0.14, r * 0.06, kWhite);
        FillRoundedRect(cr, c - r * 0.14, c - r * 0.56, r * 0.28, r * 0.16, r * 0.06, kWhite);
    });
    disc("studio_edit_dress", 96, Hex(0xb89cf0), [](cairo_t* cr, double c, double r) {
        cairo_move_to(cr, c - r * 0.2, c - r * 0.5);
        cairo_line_to(cr, c + r * 0.2, c - r * 0.5);
        cairo_line_to(cr, c + r * 0.56, c + r * 0.5);
        cairo_line_to(cr, c - r * 0.56, c + r * 0.5);
        cairo_close_path(cr);
        cairo_fill(cr);
        FillCircle(cr, c, c - r * 0.52, r * 0.12, kWhite);
    });
    disc("studio_edit_mirror", 96, Hex(0x8ed6a8), [](cairo_t* cr, double c, double r) {
        Line(cr, c, c - r * 0.6, c, c + r * 0.6);
        StrokeRound(cr, r * 0.08, kWhite);
        // Triangle takes no colour, so the source is set again after the stroke.
        SetColor(cr, kWhite);
        Triangle(cr, c - r * 0.34, c, M_PI, r * 0.3);
        Triangle(cr, c + r * 0.34, c, 0, r * 0.3);
    });
    disc("studio_edit_bigger", 96, Hex(0xffc46b), [](cairo_t* cr, double c, double r) {
        FillRoundedRect(cr, c - r * 0.5, c - r * 0.1, r * 1.0, r * 0.2, r * 0.08, kWhite);
        FillRoundedRect(cr, c - r * 0.1, c - r * 0.5, r * 0.2, r * 1.0, r * 0.08, kWhite);
    });
    disc("studio_edit_smaller", 96, Hex(0xffc46b), [](cairo_t* cr, double c, double r) {
        FillRoundedRect(cr, c - r * 0.5, c - r * 0.1, r * 1.0, r * 0.2, r * 0.08, kWhite);
    });
    disc("studio_edit_turn_left", 96, Hex(0x7fc8f0), [](cairo_t* cr, double c, double r) {
        TurnArrow(cr, c, r, 0.3, -M_PI * 1.2);
    });
    disc("studio_edit_turn_right", 96, Hex(0x7fc8f0), [](cairo_t* cr, double c, double r) {
        // The left arrow mirrored: each angle a becomes π - a, so 0.3 gives π - 0.3 and -1.2π
        // gives 2.2π.
        TurnArrow(cr, c, r, M_PI - 0.3, M_PI * 2.2);
    });
    disc("studio_edit_action", 96, kPink, [](cairo_t* cr, double c, double r) { Figure(cr, c, c + r * 0.04, r, 0.9); });
    disc("studio_edit_pose", 96, Hex(0xb89cf0), [](cairo_t* cr, double c, double r) { Figure(cr, c, c + r * 0.04, r, -0.6); });
    disc("studio_edit_face", 96, Hex(0xf29bd8), [](cairo_t* cr, double c, double r) {
        FillCircle(cr, c, c, r * 0.56, kWhite);
        FillCircle(cr, c - r * 0.2, c - r * 0.08, r * 0.08, Hex(0xf29bd8));
        FillCircle(cr, c + r * 0.2, c - r * 0.08, r * 0.08, Hex(0xf29bd8));
        cairo_new_path(cr);
        // With y down, 0.2π to 0.8π passes through the bottom of the circle, which makes a smile.
        cairo_arc(cr, c, c + r * 0.08, r * 0.24, 0.2 * M_PI, 0.8 * M_PI);
        StrokeRound(cr, r * 0.08, Hex(0xf29bd8));
    });
    disc("studio_play", 96, kPink, [](cairo_t* cr, double c, double r) { Triangle(cr, c + r * 0.1, c, 0, r * 0.5); });
    disc("studio_pause", 96, kPink, [](cairo_t* cr, double c, double r) {
        FillRoundedRect(cr, c - r * 0.34, c - r * 0.42, r * 0.24, r * 0.84, r * 0.08, kWhite);
        FillRoundedRect(cr, c + r * 0.1, c - r * 0.42, r * 0.24, r * 0.84, r * 0.08, kWhite);
    });

    // Cards, bars and badges.
    add("studio_card", 96, 96, {36, 36, 36, 36}, [](cairo_t* cr) {
        FillRoundedRect(cr, 2, 5, 92, 89, 30, Hex(0xe3cbe0), 0.7);
        FillRoundedRect(cr, 2, 2, 92, 89, 30, Hex(0xf3d9e6));
        FillRoundedRect(cr, 6, 6, 84, 81, 26, kCream);
    });
    add("studio_card_glow", 128, 128, {52, 52, 52, 52}, [](cairo_t* cr) {
        for (int i = 0; i < 10; ++i) {
            // Each ring is 1 px further in with a radius 1 px smaller, so the corners stay
            // concentric. The 2 px strokes overlap while alpha climbs from 0.05 to 0.5, up to the
            // solid ring, whose inset of 14 and radius of 30 continue the series.
            RoundedRect(cr, 4 + i, 4 + i, 120 - 2 * i, 120 - 2 * i, 40 - i);
            SetColor(cr, kPink, 0.05 + i * 0.05);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        RoundedRect(cr, 14, 14, 100, 100, 30);
        SetColor(cr, kPinkDark);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });
    add("studio_pill", 160, 96, {48, 44, 48, 44}, [](cairo_t* cr) {
        // The radius of 43 is half the height of 86, so the ends are half circles. They finish at
        // x 45, within the 48 px side insets, and keep their shape when the pill is widened.
        FillRoundedRect(cr, 2, 8, 156, 86, 43, Hex(0xe3cbe0), 0.7);
        FillRoundedRect(cr, 2, 2, 156, 86, 43, Hex(0xf6dbe8));
        FillRoundedRect(cr, 7, 7, 146, 76, 38, kCream);
    });
    add("studio_column", 96, 96, {36, 36, 36, 36}, [](cairo_t* cr) {
        FillRoundedRect(cr, 2, 2, 92, 92, 32, kWhite, 0.55);
        RoundedRect(cr, 3, 3, 90, 90, 31);
        SetColor(cr, kWhite, 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    add("studio_sheet", 128, 128, {52, 52, 52, 52}, [](cairo_t* cr) {
        // The rim is 8 px wide, and both corner curves end by 48, inside the 52 px border.
        FillRoundedRect(cr, 2, 2, 124, 124, 44, Hex(0xf6e6f2));
        FillRoundedRect(cr, 10, 10, 108, 108, 38, kCream);
    });
    return sprites;
}

} // namespace assetgen
