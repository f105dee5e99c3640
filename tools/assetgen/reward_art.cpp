/*
 * Builds lists of named sprites, each holding a canvas size and a cairo drawing function that is
 * stored here, not run. The painters above the two list functions mostly take the canvas size and
 * place shapes as fractions of it, so the size in a list entry and the one handed to its painter
 * must agree. Coordinates are pixels from the top left with y down. Shapes are painted back to
 * front, so the order of calls decides what covers what.
 */
#include "tools/assetgen/reward_art.h"

#include <cmath>

#include "tools/assetgen/painter.h"
#include "tools/assetgen/ui_sprites.h"

namespace assetgen {
namespace {

const Rgb kWhite = Hex(0xffffff);
const Rgb kRim = Hex(0xe0a22c);
// The swatches are shared between icons and UI sprites: a new kPink recolours the pouch, the gift
// box's ribbon, "ribbon_cn" and the shadow of "shop_card" together.
const Swatch kPink{Hex(0xff9ec4), Hex(0xe5719f), Hex(0xffd3e4)};
const Swatch kMint{Hex(0x9fe3ac), Hex(0x62bd79), Hex(0xd8f6de)};
const Swatch kLilac{Hex(0xc9aaff), Hex(0x9a78de), Hex(0xe8dcff)};

// A coin of the given size centred on (cx, cy).
void CoinAt(cairo_t* cr, double cx, double cy, double size) {
    // DrawCoin takes just a size, so the origin is moved to the coin's top left corner first: a 92
    // pixel coin at (66, 120) starts at (20, 74). The restore keeps that shift from adding up over
    // several coins.
    cairo_save(cr);
    cairo_translate(cr, cx - size / 2, cy - size / 2);
    DrawCoin(cr, size);
    cairo_restore(cr);
}

// A coin seen edge-on-ish: a squashed gold ellipse, for piles.
void FlatCoin(cairo_t* cr, double cx, double cy, double w) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The squash applies to offsets as well as radii, so the rim drawn 6 units lower shows about
    // 2.5 pixels below the face (6 * 0.42). That offset and the inset of 7 don't grow with w, and
    // w must stay above 14 or the inner circle's radius is no longer positive.
    cairo_scale(cr, 1, 0.42);
    FillCircle(cr, 0, 6, w / 2, kRim);
    FillCircle(cr, 0, 0, w / 2, Hex(0xffcf4d));
    FillCircle(cr, 0, 0, w / 2 - 7, Hex(0xffe28c));
    cairo_restore(cr);
}

// Soft sparkles: small four-point stars.
void Sparkle(cairo_t* cr, double cx, double cy, double r, double alpha = 1) {
    cairo_move_to(cr, cx, cy - r);
    // Both control points of a curve sit on the same spot close to the centre, 0.15 r out on each
    // axis, which pulls the side inwards between two tips and gives the thin points. A larger
    // factor makes a fatter star.
    cairo_curve_to(cr, cx + r * 0.15, cy - r * 0.15, cx + r * 0.15, cy - r * 0.15, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.15, cy + r * 0.15, cx + r * 0.15, cy + r * 0.15, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.15, cy + r * 0.15, cx - r * 0.15, cy + r * 0.15, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.15, cy - r * 0.15, cx - r * 0.15, cy - r * 0.15, cx, cy - r);
    SetColor(cr, kWhite, alpha);
    cairo_fill(cr);
}

// The pouch of "Gold3": a round pink sack tied at the neck, coins spilling in front.
void DrawPouch(cairo_t* cr, double s) {
    // The sack stands left of the middle to leave room for the coins spilling on the right.
    const double cx = s * 0.44;
    // Body.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.12, s * 0.3);
    cairo_curve_to(cr, cx - s * 0.42, s * 0.42, cx - s * 0.4, s * 0.9, cx, s * 0.9);
    cairo_curve_to(cr, cx + s * 0.4, s * 0.9, cx + s * 0.42, s * 0.42, cx + s * 0.12, s * 0.3);
    cairo_close_path(cr);
    SetColor(cr, kPink.dark);
    cairo_set_line_width(cr, s * 0.035);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline goes first and keeps the path for the fill, which then covers the inner half of
    // the line. At s = 220 the line is 7.7 pixels wide and about 3.9 of them stay visible outside
    // the sack.
    cairo_stroke_preserve(cr);
    SetColor(cr, kPink.face);
    cairo_fill(cr);
    FillCircle(cr, cx - s * 0.14, s * 0.58, s * 0.08, kWhite, 0.35);
    // Neck frill and tie.
    FillRoundedRect(cr, cx - s * 0.16, s * 0.14, s * 0.32, s * 0.16, s * 0.07, kPink.dark);
    // The light frill is inset from the dark one to leave a rim, and the tie laid over both hides
    // the place where the frill meets the open top of the sack at 0.3 s.
    FillRoundedRect(cr, cx - s * 0.14, s * 0.15, s * 0.28, s * 0.12, s * 0.06, kPink.light);
    FillRoundedRect(cr, cx - s * 0.15, s * 0.28, s * 0.3, s * 0.06, s * 0.03, Hex(0xffd966));
    // A coin mark on the sack.
    CoinAt(cr, cx, s * 0.62, s * 0.26);
    // Spill.
    FlatCoin(cr, s * 0.72, s * 0.9, s * 0.2);
    FlatCoin(cr, s * 0.84, s * 0.86, s * 0.18);
    CoinAt(cr, s * 0.8, s * 0.72, s * 0.2);
    CoinAt(cr, s * 0.68, s * 0.8, s * 0.17);
    Sparkle(cr, s * 0.86, s * 0.2, s * 0.06);
    Sparkle(cr, s * 0.12, s * 0.22, s * 0.045, 0.9);
}

// A gift box of coins ("gold_free"): mint box, pink ribbon, coins peeking over the rim.
void DrawGiftBox(cairo_t* cr, double s) {
    // The coins have to come before the box, which hides their lower parts. The first spans 0.23 s
    // to 0.49 s in height and the lid starts at 0.4 s, so roughly its upper two thirds peek out.
    CoinAt(cr, s * 0.36, s * 0.36, s * 0.26);
    CoinAt(cr, s * 0.62, s * 0.34, s * 0.24);
    CoinAt(cr, s * 0.5, s * 0.28, s * 0.26);
    FillRoundedRect(cr, s * 0.14, s * 0.44, s * 0.72, s * 0.46, s * 0.07, kMint.dark);
    // The face ends 0.04 s above the dark shape behind it, which leaves a shaded strip along the
    // bottom, 7.2 pixels at s = 180.
    FillRoundedRect(cr, s * 0.16, s * 0.44, s * 0.68, s * 0.42, s * 0.06, kMint.face);
    FillRoundedRect(cr, s * 0.1, s * 0.4, s * 0.8, s * 0.14, s * 0.05, kMint.dark);
    FillRoundedRect(cr, s * 0.11, s * 0.4, s * 0.78, s * 0.11, s * 0.045, kMint.light);
    FillRoundedRect(cr, s * 0.44, s * 0.4, s * 0.12, s * 0.5, s * 0.02, kPink.face);
    FillRoundedRect(cr, s * 0.46, s * 0.4, s * 0.04, s * 0.5, s * 0.02, kWhite, 0.35);
    Sparkle(cr, s * 0.86, s * 0.2, s * 0.06);
    Sparkle(cr, s * 0.16, s * 0.26, s * 0.045, 0.9);
}

// A heap of coins: rows of flat coins with standing coins on top.
void DrawPile(cairo_t* cr, double s, int rows, Swatch sack, bool withSack) {
    if (withSack) {
        FillRoundedRect(cr, s * 0.1, s * 0.52, s * 0.8, s * 0.38, s * 0.12, sack.dark);
        FillRoundedRect(cr, s * 0.12, s * 0.52, s * 0.76, s * 0.34, s * 0.11, sack.face);
    }
    // The lowest and widest row is painted first, so that each row above overlaps the one below
    // it. With three rows, row 2 lies at 0.7 s with five coins and row 0 at 0.5 s with three.
    for (int row = rows - 1; row >= 0; --row) {
        const double y = s * (0.5 + 0.1 * row);
        // Rows are centred on 0.5 s: four coins get offsets of -1.5, -0.5, 0.5 and 1.5 steps of
        // 0.15 s. Four rows still fit the canvas, while a fifth would hold seven coins and run
        // over both sides.
        const int count = 3 + row;
        for (int i = 0; i < count; ++i)
            FlatCoin(cr, s * (0.5 + (i - (count - 1) / 2.0) * 0.15), y, s * 0.22);
    }
    CoinAt(cr, s * 0.38, s * 0.36, s * 0.26);
    CoinAt(cr, s * 0.6, s * 0.32, s * 0.28);
    Sparkle(cr, s * 0.84, s * 0.18, s * 0.055);
}

// Soft rays behind a reward: alternating translucent wedges fading out.
void DrawRays(cairo_t* cr, double s) {
    const double c = s / 2;
    const int rays = 16;
    // Stepping by two fills every other one of 16 equal sectors: eight wedges of 22.5 degrees with
    // gaps just as wide. They collect in one path, so a single fill paints them with one gradient.
    for (int i = 0; i < rays; i += 2) {
        const double a0 = i * 2 * M_PI / rays, a1 = (i + 1) * 2 * M_PI / rays;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c, a0, a1);
        cairo_close_path(cr);
    }
    cairo_pattern_t* fade = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 0.93, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(fade, 0.6, 1, 0.86, 0.92, 0.45);
    // Alpha reaches zero at radius c, where the wedges end and the canvas edge is nearest, so no
    // hard rim shows.
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 0.86, 0.92, 0);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this gives up just the one from
    // creation.
    cairo_pattern_destroy(fade);
}

// A title ribbon: a band with folded tails; cn and en differ in colour so each language has its own.
void DrawRibbon(cairo_t* cr, double w, double h, const Swatch& swatch) {
    const double tail = w * 0.12;
    // Adds one tail to the current path, from x0 outwards in direction dir (-1 left, 1 right). The
    // middle point at 0.65 of the length cuts the swallowtail notch.
    auto tailPath = [&](double x0, double dir) {
        cairo_move_to(cr, x0, h * 0.3);
        cairo_line_to(cr, x0 + dir * tail, h * 0.3);
        cairo_line_to(cr, x0 + dir * (tail * 0.65), h * 0.62);
        cairo_line_to(cr, x0 + dir * tail, h * 0.95);
        cairo_line_to(cr, x0, h * 0.95);
        cairo_close_path(cr);
    };
    // At w = 320 a tail is 38.4 long, so the left one runs from x = 46 out to 7.7. The band
    // painted afterwards starts at 30.7 and covers the inner ends.
    tailPath(tail * 1.2, -1);
    tailPath(w - tail * 1.2, 1);
    SetColor(cr, swatch.dark);
    cairo_fill(cr);
    FillRoundedRect(cr, tail * 0.8, h * 0.08, w - tail * 1.6, h * 0.74, h * 0.2, swatch.dark);
    FillRoundedRect(cr, tail * 0.8 + 3, h * 0.08, w - tail * 1.6 - 6, h * 0.66, h * 0.18, swatch.face);
    FillRoundedRect(cr, tail * 1.4, h * 0.14, w - tail * 2.8, h * 0.12, h * 0.06, kWhite, 0.4);
}

} // namespace

std::vector<SpriteDef> RewardUiSprites() {
    std::vector<SpriteDef> sprites;
    sprites.push_back({"reward_rays", 256, 256, {}, [](cairo_t* cr) { DrawRays(cr, 256); }});
    sprites.push_back({"ribbon_cn", 320, 96, {}, [](cairo_t* cr) { DrawRibbon(cr, 320, 96, kPink); }});
    sprites.push_back({"ribbon_en", 320, 96, {}, [](cairo_t* cr) { DrawRibbon(cr, 320, 96, kLilac); }});
    sprites.push_back({"shop_card", 120, 120, {44, 44, 44, 44}, [](cairo_t* cr) {
        FillRoundedRect(cr, 2, 5, 116, 113, 34, kPink.dark, 0.3);
        FillRoundedRect(cr, 2, 2, 116, 112, 34, Hex(0xffe3ee));
        // The card's outer and inner corners share their centres (2 + 34 = 8 + 28 = 36), which
        // keeps the frame an even 6 pixels wide around the bends. Change an inset and its radius
        // together.
        FillRoundedRect(cr, 8, 8, 104, 100, 28, Hex(0xfffaf6));
    }});
    sprites.push_back({"coin_small", 48, 48, {}, [](cairo_t* cr) { DrawCoin(cr, 48); }});
    return sprites;
}

std::vector<SpriteDef> RewardIcons() {
    std::vector<SpriteDef> icons;
    // The upper coin comes last and overlaps the two lower ones.
    icons.push_back({"gold1", 200, 200, {}, [](cairo_t* cr) {
        CoinAt(cr, 66, 120, 92);
        CoinAt(cr, 136, 124, 84);
        CoinAt(cr, 100, 74, 100);
        Sparkle(cr, 170, 40, 12);
    }});
    icons.push_back({"Gold3", 220, 220, {}, [](cairo_t* cr) { DrawPouch(cr, 220); }});
    icons.push_back({"gold_free", 180, 180, {}, [](cairo_t* cr) { DrawGiftBox(cr, 180); }});
    icons.push_back({"gold_small", 180, 180, {}, [](cairo_t* cr) { DrawPile(cr, 180, 1, kPink, false); }});
    icons.push_back({"gold_big", 180, 180, {}, [](cairo_t* cr) { DrawPile(cr, 180, 3, kLilac, true); }});
    return icons;
}

} // namespace assetgen
