/*
 * Describes two sets of sprites as data: each entry holds a name, a pixel size, a border and a
 * function that paints it with cairo. Building a list paints nothing; the drawing happens when the
 * holder of the list calls an entry's function, so those functions keep no reference to local
 * variables. Coordinates are written for the entry's own size, with y running down, so a new size
 * needs new numbers in the drawing too. Shapes are painted back to front, and most of the depth
 * comes from a darker copy set a few pixels lower.
 */
#include "tools/assetgen/ad_sprites.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/catalogue.h"
#include "tools/assetgen/painter.h"

namespace assetgen {
namespace {

const Rgb kWhite = Hex(0xffffff);
const Rgb kCream = Hex(0xfffaf6);
const Rgb kInk = Hex(0x6b4a5e);
// Each swatch gives the main tone, then a deeper one and a paler one.
const Swatch kPink{Hex(0xff9ec4), Hex(0xe5719f), Hex(0xffd3e4)};
const Swatch kLilac{Hex(0xc9aaff), Hex(0x9a78de), Hex(0xe8dcff)};
const Swatch kMint{Hex(0x9fe3ac), Hex(0x62bd79), Hex(0xd8f6de)};
const Swatch kSky{Hex(0x8fcaff), Hex(0x5f9fe0), Hex(0xd2eaff)};
const Swatch kSun{Hex(0xffdf85), Hex(0xe3b447), Hex(0xfff3c8)};

// The ten points are 36 degrees apart and alternate between the outer and inner radius, which
// gives five tips. The angle starts at minus 90 degrees, so the first tip is straight above the
// centre at cy - outer.
void DrawStar(cairo_t* cr, double cx, double cy, double outer, double inner, Rgb color, double alpha = 1) {
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        // The first point has to be a move, or the outline would be joined to whatever point the
        // path held before.
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
        else cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
    SetColor(cr, color, alpha);
    cairo_fill(cr);
}

// A four-pointed twinkle.
void DrawSparkle(cairo_t* cr, double cx, double cy, double r, Rgb color) {
    // Both control points of each curve are the same point close to the centre, which pulls the
    // sides inwards between the four tips. With r at 44 that point is 5.28 pixels from the centre
    // on each axis.
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    SetColor(cr, color);
    cairo_fill(cr);
}

// Layers go from shadow to rim to cream face to inner line. The inset grows from 2 to 10 to 18
// while the radius shrinks from 44 to 36 to 28, so the bands keep an even width around the
// corners.
void DrawCard(cairo_t* cr, double w, double h, const Swatch& rim) {
    FillRoundedRect(cr, 2, 6, w - 4, h - 7, 44, rim.dark, 0.35);
    FillRoundedRect(cr, 2, 2, w - 4, h - 6, 44, rim.face);
    FillRoundedRect(cr, 10, 10, w - 20, h - 22, 36, kCream);
    RoundedRect(cr, 18, 18, w - 36, h - 38, 28);
    StrokeRound(cr, 3, rim.light);
}

// Rays around a centre, white so an image colour can tint them.
void DrawBurst(cairo_t* cr, double size) {
    const double c = size / 2;
    // The fade starts at 8 percent of the size, about 20 pixels for 256, and reaches full
    // transparency at the edge. Inside the starting circle the first colour holds.
    cairo_pattern_t* fade = cairo_pattern_create_radial(c, c, size * 0.08, c, c, c);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, c, c);
        // With a current point set, the arc first draws a line from the centre to its start, and
        // closing the path completes the wedge. Each wedge spans 0.22 radians out of a step of
        // about 0.52, so gaps stay between the rays.
        cairo_arc(cr, c, c, c, a - 0.11, a + 0.11);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    // The context took its own reference when the pattern was set, so this releases only the one
    // from creation.
    cairo_pattern_destroy(fade);
}

void DrawBackdrop(cairo_t* cr, double w, double h, Rgb sky, Rgb skyLow, Rgb floor, Rgb accent) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(gradient, 0, sky.r, sky.g, sky.b);
    // Below the last stop the lower sky colour continues unchanged, down to where the floor covers
    // it.
    cairo_pattern_add_color_stop_rgb(gradient, 0.7, skyLow.r, skyLow.g, skyLow.b);
    cairo_set_source(cr, gradient);
    // Paint covers the whole clip area and is opaque, so a backdrop has to come before everything
    // else in its picture.
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);
    // The floor runs 40 pixels past both sides and beyond the bottom, which hides its lower
    // corners. At a height of 990 its top edge is at 712.8.
    FillRoundedRect(cr, -40, h * 0.72, w + 80, h * 0.4, 60, floor);
    // For a width of 540 the dots run from x 30 to about 521. Their height alternates between two
    // rows and their radius cycles through 12, 17 and 22.
    for (int i = 0; i < 6; ++i) FillCircle(cr, 30 + i * w / 5.5, h * 0.1 + (i % 2) * 40, 12 + (i % 3) * 5, accent, 0.5);
}

} // namespace

std::vector<SpriteDef> AdUiSprites() {
    std::vector<SpriteDef> sprites;
    // The reference to the list is used only while this function runs; the drawing function itself
    // is moved into the entry.
    auto add = [&sprites](std::string name, int w, int h, engine::Insets border, std::function<void(cairo_t*)> draw) {
        sprites.push_back({std::move(name), w, h, border, std::move(draw)});
    };
    add("ad_close", 96, 96, {}, [](cairo_t* cr) {
        FillCircle(cr, 48, 50, 44, kInk, 0.35);
        FillCircle(cr, 48, 47, 42, kWhite, 0.92);
        FillCircle(cr, 48, 47, 36, kLilac.face);
        // Two separate lines form one path and are stroked together. They cross at 48, 47, the
        // centre of the disc.
        cairo_move_to(cr, 35, 34);
        cairo_line_to(cr, 61, 60);
        cairo_move_to(cr, 61, 34);
        cairo_line_to(cr, 35, 60);
        StrokeRound(cr, 9, kWhite);
    });
    // The round ends reach 1 + 34 = 35 pixels inwards, and the border is at least that wide on
    // every side. A larger radius needs a larger border to contain them.
    add("ad_time_bg", 200, 72, {36, 35, 36, 35}, [](cairo_t* cr) {
        FillRoundedRect(cr, 1, 3, 198, 68, 34, kInk, 0.3);
        FillRoundedRect(cr, 1, 1, 198, 66, 33, kInk, 0.72);
        FillRoundedRect(cr, 16, 7, 168, 10, 5, kWhite, 0.18);
    });
    // The innermost line finishes its corner 18 + 28 = 46 pixels in, well inside the border of 72.
    // The size given to DrawCard has to equal the sprite's size.
    add("ask_card", 200, 200, {72, 72, 72, 72}, [](cairo_t* cr) { DrawCard(cr, 200, 200, kLilac); });
    add("debug_card", 200, 200, {72, 72, 72, 72}, [](cairo_t* cr) { DrawCard(cr, 200, 200, kSky); });
    add("glow_burst", 256, 256, {}, [](cairo_t* cr) { DrawBurst(cr, 256); });
    add("badge_ad", 112, 64, {}, [](cairo_t* cr) {
        FillRoundedRect(cr, 1, 3, 110, 60, 26, kSun.dark);
        FillRoundedRect(cr, 1, 1, 110, 58, 26, kSun.face);
        // The letters are placed left of the middle to leave room for the triangle between x 70
        // and 92.
        DrawCenteredText(cr, "AD", 40, 30, 28, kInk);
        cairo_move_to(cr, 70, 18);
        cairo_line_to(cr, 92, 30);
        cairo_line_to(cr, 70, 42);
        cairo_close_path(cr);
        SetColor(cr, kInk);
        cairo_fill(cr);
    });
    add("ad_banner", 640, 100, {}, [](cairo_t* cr) {
        FillRoundedRect(cr, 0, 0, 640, 100, 18, kPink.light);
        FillRoundedRect(cr, 4, 4, 632, 92, 15, kCream);
        FillCircle(cr, 56, 50, 36, kPink.face);
        DrawStar(cr, 56, 50, 24, 10, kWhite);
        DrawCenteredText(cr, "Pastel Closet", 290, 50, 38, kInk);
        FillRoundedRect(cr, 470, 22, 150, 56, 28, kMint.dark);
        FillRoundedRect(cr, 470, 20, 150, 52, 26, kMint.face);
        // The label is centred on the button face: 470 + 150 / 2 = 545 across and 20 + 52 / 2 = 46
        // down.
        DrawCenteredText(cr, "Play", 545, 46, 30, kWhite);
    });
    return sprites;
}

std::vector<SpriteDef> PromoSprites() {
    std::vector<SpriteDef> sprites;
    // Takes no border, so every sprite in this list gets an empty one.
    auto add = [&sprites](std::string name, int w, int h, std::function<void(cairo_t*)> draw) {
        sprites.push_back({std::move(name), w, h, {}, std::move(draw)});
    };
    // Backdrops at half the clip size (540x990); the clips stretch them to 1080x1980.
    add("promo_bg_room", 540, 990, [](cairo_t* cr) {
        DrawBackdrop(cr, 540, 990, Hex(0xffe3ef), Hex(0xfff4f8), Hex(0xf7c9dc), kWhite);
        FillRoundedRect(cr, 60, 220, 180, 240, 20, kWhite, 0.8); // window
        FillRoundedRect(cr, 75, 235, 150, 210, 12, Hex(0xcfe9ff));
    });
    add("promo_bg_park", 540, 990, [](cairo_t* cr) {
        DrawBackdrop(cr, 540, 990, Hex(0xcfe9ff), Hex(0xeef8ff), Hex(0xbfe8c6), kWhite);
        FillCircle(cr, 420, 160, 60, kSun.face);
        // The circles reach down to y 760, past the floor's top edge at 712.8, so they overlap the
        // floor and do not hover above it.
        for (int i = 0; i < 3; ++i) FillCircle(cr, 90 + i * 170, 690, 70, kMint.dark, 0.8);
    });
    add("promo_bg_stage", 540, 990, [](cairo_t* cr) {
        DrawBackdrop(cr, 540, 990, Hex(0xe4d8ff), Hex(0xf6f0ff), Hex(0xd9c2f0), kSun.light);
        // The two strips mirror each other: 0 to 70 on the left and 470 to 540 on the right.
        FillRoundedRect(cr, 0, 0, 70, 990, 30, kPink.face, 0.9);
        FillRoundedRect(cr, 470, 0, 70, 990, 30, kPink.face, 0.9);
    });
    // The characters: the catalogue's base character in catalogue items (ids as in
    // Table/CATALOGUE.md). The dress clip starts from a plain top and trousers
    // and ends in a pink top, a skirt and a crown, the pieces that fly in.
    const std::vector<std::vector<int>> outfits = {
        {70001, 90001, 130001},
        {70003, 100002, 120001, 130003, 150003, 30002},
        {110001, 130001, 150001, 20002},
        {110005, 120002, 130004, 180001, 20004},
        {80002, 90003, 130002, 160001, 20005, 30005},
    };
    // The position in the list becomes the number in the name, promo_girl_0 to promo_girl_4.
    // Inserting an outfit in the middle renames those after it.
    for (size_t i = 0; i < outfits.size(); ++i) {
        // A copy for the drawing function to capture by value: the outfit list is gone by the time
        // the sprite is painted.
        const std::vector<int> items = outfits[i];
        add("promo_girl_" + std::to_string(i), 260, 520, [items](cairo_t* cr) { DrawDressedCharacter(cr, items, 0, 0, 260, 520); });
    }
    // Outfit pieces that fly in, one by one.
    add("promo_item_top", 140, 110, [](cairo_t* cr) {
        FillRoundedRect(cr, 10, 10, 120, 90, 28, kPink.face);
        FillRoundedRect(cr, 10, 10, 120, 24, 12, kPink.light);
    });
    add("promo_item_skirt", 160, 110, [](cairo_t* cr) {
        // The waist is 80 pixels wide and the hem 140, both centred on x 80.
        cairo_move_to(cr, 40, 10);
        cairo_line_to(cr, 120, 10);
        cairo_line_to(cr, 150, 100);
        cairo_line_to(cr, 10, 100);
        cairo_close_path(cr);
        SetColor(cr, kLilac.face);
        cairo_fill(cr);
    });
    add("promo_item_hat", 150, 100, [](cairo_t* cr) {
        FillRoundedRect(cr, 5, 62, 140, 24, 12, kPink.dark);
        // Painted after the brim and 12 pixels into it, so the two parts join without a gap.
        FillRoundedRect(cr, 35, 14, 80, 60, 22, kPink.face);
    });
    // Scene props.
    add("promo_prop_sofa", 260, 150, [](cairo_t* cr) {
        FillRoundedRect(cr, 10, 30, 240, 90, 30, kSky.face);
        // The arms come after the seat so that they cover its ends.
        FillRoundedRect(cr, 0, 60, 50, 80, 20, kSky.dark);
        FillRoundedRect(cr, 210, 60, 50, 80, 20, kSky.dark);
    });
    add("promo_prop_plant", 120, 200, [](cairo_t* cr) {
        FillRoundedRect(cr, 30, 130, 60, 66, 14, Hex(0xe8a87c));
        // The leaves reach down to y 138 and so overlap the pot, which starts at 130.
        FillCircle(cr, 60, 90, 48, kMint.face);
        FillCircle(cr, 40, 70, 28, kMint.dark, 0.6);
    });
    add("promo_prop_lamp", 110, 230, [](cairo_t* cr) {
        FillRoundedRect(cr, 50, 70, 10, 140, 5, kInk);
        FillRoundedRect(cr, 20, 200, 70, 24, 12, kInk);
        // The shade is wider at the top, 90 pixels against 50, and is painted last to hide the
        // upper end of the pole.
        cairo_move_to(cr, 30, 80);
        cairo_line_to(cr, 80, 80);
        cairo_line_to(cr, 100, 10);
        cairo_line_to(cr, 10, 10);
        cairo_close_path(cr);
        SetColor(cr, kSun.face);
        cairo_fill(cr);
    });
    add("promo_bubble", 300, 170, [](cairo_t* cr) {
        FillRoundedRect(cr, 4, 4, 292, 130, 56, kWhite);
        // The tail starts at y 128, inside the body that ends at 134, so no seam shows. Filling
        // closes the open path by itself.
        cairo_move_to(cr, 60, 128);
        cairo_line_to(cr, 40, 166);
        cairo_line_to(cr, 100, 130);
        SetColor(cr, kWhite);
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i) FillCircle(cr, 100 + i * 50, 70, 14, kPink.face);
    });
    // Capsules: closed, its halves, the rare item inside.
    add("promo_capsule", 220, 220, [](cairo_t* cr) {
        FillCircle(cr, 110, 114, 100, kLilac.dark);
        // Angles grow clockwise on screen because y runs down, so pi to 2 pi is the upper half and
        // 0 to pi the lower.
        cairo_arc(cr, 110, 110, 100, M_PI, 2 * M_PI);
        SetColor(cr, kPink.face);
        cairo_fill(cr);
        cairo_arc(cr, 110, 110, 100, 0, M_PI);
        SetColor(cr, kCream);
        cairo_fill(cr);
        // The band runs from y 100 to 120 and hides the seam between the halves at 110.
        FillRoundedRect(cr, 8, 100, 204, 20, 10, kLilac.dark);
        FillCircle(cr, 110, 110, 26, kWhite);
        FillCircle(cr, 75, 60, 22, kWhite, 0.5);
    });
    add("promo_capsule_top", 220, 120, [](cairo_t* cr) {
        // Uses the same centre and radius as the closed capsule, so this half lines up with it
        // when both share a top left corner.
        cairo_arc(cr, 110, 110, 100, M_PI, 2 * M_PI);
        SetColor(cr, kPink.face);
        cairo_fill(cr);
        FillRoundedRect(cr, 8, 100, 204, 16, 8, kLilac.dark);
    });
    add("promo_capsule_bottom", 220, 120, [](cairo_t* cr) {
        // The centre is 100 pixels higher than in the closed capsule, so this half lines up when
        // it is placed 100 lower: its seam at 10 then falls on 110.
        cairo_arc(cr, 110, 10, 100, 0, M_PI);
        SetColor(cr, kCream);
        cairo_fill(cr);
        FillRoundedRect(cr, 8, 4, 204, 16, 8, kLilac.dark);
    });
    add("promo_rare", 200, 200, [](cairo_t* cr) {
        // The darker star is larger and 6 pixels lower, so it shows as a rim around the bright
        // one.
        DrawStar(cr, 100, 104, 92, 40, kSun.dark);
        DrawStar(cr, 100, 98, 86, 36, kSun.face);
        DrawCenteredText(cr, "SSR", 100, 106, 34, kInk);
    });
    add("promo_sparkle", 96, 96, [](cairo_t* cr) { DrawSparkle(cr, 48, 48, 44, kWhite); });
    add("promo_logo", 520, 200, [](cairo_t* cr) {
        FillRoundedRect(cr, 10, 20, 500, 160, 80, kPink.dark);
        FillRoundedRect(cr, 10, 10, 500, 160, 80, kPink.face);
        DrawCenteredText(cr, "Pastel Closet", 260, 92, 56, kWhite);
        DrawStar(cr, 40, 30, 30, 12, kSun.face);
        DrawStar(cr, 486, 150, 24, 10, kSun.face);
    });
    add("promo_ribbon", 600, 120, [](cairo_t* cr) {
        cairo_move_to(cr, 0, 20);
        cairo_line_to(cr, 600, 20);
        // The point at x 570 cuts a notch 30 pixels deep into the right end; the one at x 30 does
        // the same on the left.
        cairo_line_to(cr, 570, 60);
        cairo_line_to(cr, 600, 100);
        cairo_line_to(cr, 0, 100);
        cairo_line_to(cr, 30, 60);
        cairo_close_path(cr);
        SetColor(cr, kLilac.face);
        cairo_fill(cr);
    });
    add("promo_play", 300, 120, [](cairo_t* cr) {
        FillRoundedRect(cr, 4, 10, 292, 106, 53, kMint.dark);
        FillRoundedRect(cr, 4, 4, 292, 100, 50, kMint.face);
        FillRoundedRect(cr, 40, 14, 220, 20, 10, kWhite, 0.35);
        DrawCenteredText(cr, "Play", 150, 56, 50, kWhite);
    });
    return sprites;
}

} // namespace assetgen
