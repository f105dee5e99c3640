/*
 * Builds a list of sprite recipes: a name, a pixel size, border insets and a cairo drawing
 * function that is stored here, not run. The round icons come from two tables whose rows hold a
 * name, two colours and a glyph; RoundIcon paints the common disc and hands the glyph its centre
 * and radius, so one glyph fits both the 112 and the 96 pixel tiles. The other tiles use fixed
 * pixel numbers. Paint order matters throughout, since later shapes cover earlier ones, and y
 * grows downward as in plain cairo.
 */
#include "tools/assetgen/home_sprites.h"

#include <cmath>
#include <functional>

#include "tools/assetgen/painter.h"

namespace assetgen {
namespace {

const Rgb kWhite = Hex(0xffffff);
const Rgb kCream = Hex(0xfff8ef);
const Rgb kPink = Hex(0xff9ec4);
const Rgb kPinkDark = Hex(0xe5719f);
const Rgb kPinkLight = Hex(0xffd6e6);
const Rgb kGold = Hex(0xffc94d);
const Rgb kGoldDark = Hex(0xd99a1e);
const Rgb kInk = Hex(0x6b4a7a);

using Glyph = std::function<void(cairo_t* cr, double c, double r)>;

// A round icon: soft shadow, white rim, pastel disc with a highlight, a white glyph drawn about the
// centre c within radius r.
void RoundIcon(cairo_t* cr, double size, Rgb face, Rgb dark, const Glyph& glyph) {
    // Sized so that the shadow just fits the tile: at 112, c is 56 and the shadow, centred at y 59
    // with radius 53, ends at 112. The glyph gets r = 46, the radius of the coloured face, so
    // anything beyond r runs onto the white rim.
    const double c = size / 2;
    FillCircle(cr, c, c + 3, c - 3, dark, 0.4);
    FillCircle(cr, c, c, c - 4, kWhite);
    FillCircle(cr, c, c, c - 10, face);
    FillCircle(cr, c - c * 0.22, c - c * 0.3, c * 0.32, kWhite, 0.2);
    glyph(cr, c, c - 10);
}

// Strokes at once, so two calls give two separate strokes and no path is left behind for a later
// fill.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb color, double alpha = 1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    StrokeRound(cr, width, color, alpha);
}

void Ring(cairo_t* cr, double cx, double cy, double radius, double width, Rgb color) {
    // Starts a fresh sub-path, because cairo_arc otherwise draws a straight line from the current
    // point to the start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    StrokeRound(cr, width, color);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, Rgb color, double alpha = 1) {
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the outer and the inner radius, starting straight up at -90
        // degrees. With 5 points there are 10 corners 36 degrees apart; with 4 points, 8 corners
        // 45 degrees apart.
        const double a = -M_PI / 2 + i * M_PI / points;
        const double radius = i % 2 == 0 ? outer : inner;
        if (i == 0) cairo_move_to(cr, cx + std::cos(a) * radius, cy + std::sin(a) * radius);
        else cairo_line_to(cr, cx + std::cos(a) * radius, cy + std::sin(a) * radius);
    }
    cairo_close_path(cr);
    SetColor(cr, color, alpha);
    cairo_fill(cr);
}

void Padlock(cairo_t* cr, double c, double r, bool closed) {
    FillRoundedRect(cr, c - r * 0.5, c - r * 0.05, r, r * 0.72, 6, kWhite);
    cairo_new_sub_path(cr);
    // An open lock lifts the shackle by 0.22 r and stops its arc at 1.75 pi, 45 degrees short of
    // the right side, which leaves the gap.
    const double lift = closed ? 0 : r * 0.22;
    cairo_arc(cr, c, c - r * 0.08 - lift, r * 0.3, M_PI, closed ? 2 * M_PI : 1.75 * M_PI);
    StrokeRound(cr, r * 0.14, kWhite);
    // The lifted arc starts at c - 0.3 r (0.08 + 0.22), above the body's top edge at c - 0.05 r;
    // this leg bridges the two on the left. The closed arc starts close enough to need none.
    if (!closed) Line(cr, c - r * 0.3, c - r * 0.3, c - r * 0.3, c - r * 0.05, r * 0.14, kWhite);
    FillCircle(cr, c, c + r * 0.3, r * 0.1, kInk, 0.6);
}

void Eye(cairo_t* cr, double c, double r) {
    cairo_move_to(cr, c - r * 0.75, c);
    // The control points sit 0.6 r from the middle line, so the lids reach three quarters of that,
    // 0.45 r. The pupil of 0.26 r therefore stays inside the white.
    cairo_curve_to(cr, c - r * 0.35, c - r * 0.6, c + r * 0.35, c - r * 0.6, c + r * 0.75, c);
    cairo_curve_to(cr, c + r * 0.35, c + r * 0.6, c - r * 0.35, c + r * 0.6, c - r * 0.75, c);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    FillCircle(cr, c, c, r * 0.26, kInk);
    FillCircle(cr, c + r * 0.08, c - r * 0.08, r * 0.08, kWhite);
}

void Camera(cairo_t* cr, double c, double r, Rgb lens) {
    FillRoundedRect(cr, c - r * 0.7, c - r * 0.38, r * 1.4, r * 0.95, r * 0.18, kWhite);
    // The viewfinder bump ends at c - 0.28 r, while the body starts at c - 0.38 r; the overlap of
    // 0.1 r hides the seam between the two white shapes.
    FillRoundedRect(cr, c - r * 0.28, c - r * 0.58, r * 0.56, r * 0.3, r * 0.1, kWhite);
    FillCircle(cr, c, c + r * 0.08, r * 0.32, lens);
    FillCircle(cr, c, c + r * 0.08, r * 0.18, kWhite, 0.85);
    FillCircle(cr, c + r * 0.48, c - r * 0.2, r * 0.07, lens);
}

void Coin(cairo_t* cr, double cx, double cy, double radius) {
    // The dark disc lies 2 pixels lower and shows as a thin lower edge once the gold disc covers
    // the rest of it.
    FillCircle(cr, cx, cy + 2, radius, kGoldDark);
    FillCircle(cr, cx, cy, radius, kGold);
    FillCircle(cr, cx, cy, radius * 0.72, Hex(0xffdf85));
    Star(cr, cx, cy, radius * 0.5, radius * 0.22, 5, kGoldDark, 0.8);
}

// Rows are filled by position, so the field order is fixed by the tables below. Swapping face and
// dark would still compile and would only show up as wrong colours.
struct IconDef {
    const char* name;
    uint32_t face;
    uint32_t dark;
    Glyph glyph;
};

std::vector<IconDef> Icons() {
    return {
        {"home_icon_shop", 0xffb3c7, 0xe0809c,
         [](cairo_t* cr, double c, double r) {
             FillRoundedRect(cr, c - r * 0.55, c - r * 0.25, r * 1.1, r * 0.9, 8, kWhite);
             cairo_new_sub_path(cr);
             // The handle is centred on the bag's top edge at c - 0.25 r, and the sweep from pi to
             // 2 pi gives its upper half, so both ends land on the bag.
             cairo_arc(cr, c, c - r * 0.25, r * 0.3, M_PI, 2 * M_PI);
             StrokeRound(cr, r * 0.12, kWhite);
             Star(cr, c, c + r * 0.2, r * 0.26, r * 0.11, 5, kPinkDark);
         }},
        {"home_icon_task", 0xa8d8ff, 0x6fa9de,
         [](cairo_t* cr, double c, double r) {
             FillRoundedRect(cr, c - r * 0.5, c - r * 0.62, r, r * 1.25, 8, kWhite);
             FillRoundedRect(cr, c - r * 0.22, c - r * 0.72, r * 0.44, r * 0.24, 5, Hex(0x6fa9de));
             for (int i = 0; i < 3; ++i) {
                 // The three rows fall at c - 0.22 r, c + 0.08 r and c + 0.38 r, all within the
                 // sheet, which ends at c + 0.63 r.
                 const double y = c - r * 0.22 + i * r * 0.3;
                 FillCircle(cr, c - r * 0.28, y, r * 0.07, Hex(0x6fa9de));
                 Line(cr, c - r * 0.12, y, c + r * 0.32, y, r * 0.1, Hex(0x9cc7ee));
             }
         }},
        {"home_icon_studio", 0xc9b6ff, 0x947cdb,
         [](cairo_t* cr, double c, double r) {
             FillRoundedRect(cr, c - r * 0.62, c - r * 0.2, r * 1.24, r * 0.8, 6, kWhite);
             cairo_save(cr);
             // Moves the origin to the hinge at the left end, so the negative turn (about 16
             // degrees) lifts the right end of the clapper. The matching restore brings back
             // upright coordinates for the star.
             cairo_translate(cr, c - r * 0.62, c - r * 0.26);
             cairo_rotate(cr, -0.28);
             FillRoundedRect(cr, 0, -r * 0.3, r * 1.24, r * 0.28, 4, kWhite);
             for (int i = 0; i < 4; ++i) FillRoundedRect(cr, r * (0.1 + i * 0.3), -r * 0.28, r * 0.12, r * 0.24, 2, Hex(0x947cdb));
             cairo_restore(cr);
             Star(cr, c, c + r * 0.2, r * 0.28, r * 0.12, 5, Hex(0xffc94d));
         }},
        {"home_icon_capsule", 0xffd98a, 0xe3ad45,
         [](cairo_t* cr, double c, double r) {
             cairo_new_sub_path(cr);
             // Closing a half arc adds its diameter, so the two halves share one straight edge
             // through c; the bar drawn afterwards covers that seam.
             cairo_arc(cr, c, c, r * 0.62, M_PI, 2 * M_PI);
             cairo_close_path(cr);
             SetColor(cr, Hex(0xff8aa5));
             cairo_fill(cr);
             cairo_new_sub_path(cr);
             cairo_arc(cr, c, c, r * 0.62, 0, M_PI);
             cairo_close_path(cr);
             SetColor(cr, kWhite);
             cairo_fill(cr);
             Line(cr, c - r * 0.62, c, c + r * 0.62, c, r * 0.1, Hex(0xe3ad45));
             FillCircle(cr, c, c, r * 0.16, kWhite);
             Ring(cr, c, c, r * 0.16, r * 0.06, Hex(0xe3ad45));
         }},
        {"home_icon_contact", 0x9fe3ac, 0x62bd79,
         [](cairo_t* cr, double c, double r) {
             // The rear figure comes first and is partly transparent; the opaque front figure then
             // overlaps it.
             FillCircle(cr, c - r * 0.28, c - r * 0.25, r * 0.22, kWhite, 0.75);
             FillRoundedRect(cr, c - r * 0.62, c + r * 0.02, r * 0.68, r * 0.46, r * 0.2, kWhite, 0.75);
             FillCircle(cr, c + r * 0.2, c - r * 0.18, r * 0.26, kWhite);
             FillRoundedRect(cr, c - r * 0.2, c + r * 0.12, r * 0.8, r * 0.5, r * 0.22, kWhite);
         }},
        {"home_icon_camera", 0xff9ec4, 0xe5719f, [](cairo_t* cr, double c, double r) { Camera(cr, c, r, kPinkDark); }},
        {"home_icon_friend", 0xffa8b8, 0xe07187,
         [](cairo_t* cr, double c, double r) {
             cairo_move_to(cr, c, c + r * 0.55);
             cairo_curve_to(cr, c - r * 0.9, c - r * 0.05, c - r * 0.45, c - r * 0.75, c, c - r * 0.3);
             cairo_curve_to(cr, c + r * 0.45, c - r * 0.75, c + r * 0.9, c - r * 0.05, c, c + r * 0.55);
             SetColor(cr, kWhite);
             cairo_fill(cr);
             FillCircle(cr, c - r * 0.22, c - r * 0.2, r * 0.1, kPinkLight);
         }},
        {"home_icon_seven", 0xffc4a3, 0xe08e62,
         [](cairo_t* cr, double c, double r) {
             FillRoundedRect(cr, c - r * 0.58, c - r * 0.5, r * 1.16, r * 1.1, 8, kWhite);
             FillRoundedRect(cr, c - r * 0.58, c - r * 0.5, r * 1.16, r * 0.3, 8, Hex(0xff8a65));
             DrawCenteredText(cr, "7", c, c + r * 0.2, r * 0.75, Hex(0xe08e62));
         }},
        {"home_icon_snowman", 0xb8e1ff, 0x7ab5e0,
         [](cairo_t* cr, double c, double r) {
             // The body's top is at c - 0.1 r and the head's bottom at c - 0.04 r, so they overlap
             // slightly, and the scarf is laid over that join.
             FillCircle(cr, c, c + r * 0.28, r * 0.38, kWhite);
             FillCircle(cr, c, c - r * 0.3, r * 0.26, kWhite);
             FillCircle(cr, c - r * 0.09, c - r * 0.34, r * 0.04, kInk);
             FillCircle(cr, c + r * 0.09, c - r * 0.34, r * 0.04, kInk);
             FillRoundedRect(cr, c - r * 0.3, c - r * 0.1, r * 0.6, r * 0.1, 3, Hex(0xff8a65));
             FillCircle(cr, c, c + r * 0.2, r * 0.05, kInk, 0.7);
         }},
        {"home_icon_christmas", 0xb5e8c8, 0x6cc08f,
         [](cairo_t* cr, double c, double r) {
             FillRoundedRect(cr, c - r * 0.55, c - r * 0.15, r * 1.1, r * 0.75, 6, kWhite);
             FillRoundedRect(cr, c - r * 0.62, c - r * 0.35, r * 1.24, r * 0.26, 6, kWhite);
             FillRoundedRect(cr, c - r * 0.1, c - r * 0.35, r * 0.2, r * 0.95, 2, Hex(0xff7b93));
             cairo_new_sub_path(cr);
             cairo_arc(cr, c - r * 0.2, c - r * 0.5, r * 0.16, 0, 2 * M_PI);
             // Both loops go into one path and are stroked together. Without this call a line
             // would run across from the end of the first loop to the start of the second.
             cairo_new_sub_path(cr);
             cairo_arc(cr, c + r * 0.2, c - r * 0.5, r * 0.16, 0, 2 * M_PI);
             StrokeRound(cr, r * 0.08, Hex(0xff7b93));
         }},
        {"home_icon_draw", 0xffe08a, 0xe3b447,
         [](cairo_t* cr, double c, double r) {
             cairo_new_sub_path(cr);
             cairo_arc(cr, c, c, r * 0.62, 0, 2 * M_PI);
             SetColor(cr, kWhite);
             cairo_fill(cr);
             const uint32_t paints[] = {0xff8aa5, 0x8fcaff, 0x9fe3ac, 0xc9b6ff};
             for (int i = 0; i < 4; ++i) {
                 const double a = -2.4 + i * 0.85;
                 FillCircle(cr, c + std::cos(a) * r * 0.36, c + std::sin(a) * r * 0.36, r * 0.12, Hex(paints[i]));
             }
             // The thumb hole is not cut out but painted in the icon's own face colour, so the two
             // colours must change together.
             FillCircle(cr, c + r * 0.22, c + r * 0.25, r * 0.12, Hex(0xffe08a));
         }},
        {"home_icon_settings", 0xd3c2f0, 0x9d87c9,
         [](cairo_t* cr, double c, double r) {
             for (int i = 0; i < 8; ++i) {
                 const double a = i * M_PI / 4;
                 // Spokes run from the centre, 45 degrees apart, and the hub drawn over them hides
                 // where they meet, leaving only the outer ends as teeth.
                 Line(cr, c, c, c + std::cos(a) * r * 0.58, c + std::sin(a) * r * 0.58, r * 0.26, kWhite);
             }
             FillCircle(cr, c, c, r * 0.45, kWhite);
             FillCircle(cr, c, c, r * 0.18, Hex(0x9d87c9));
         }},
        {"home_icon_free_gold", 0xffe08a, 0xe3b447,
         [](cairo_t* cr, double c, double r) {
             Coin(cr, c - r * 0.12, c, r * 0.5);
             FillCircle(cr, c + r * 0.42, c + r * 0.36, r * 0.28, Hex(0x62bd79));
             // The triangle's balance point is near c + 0.41 r, c + 0.36 r, so it looks centred in
             // the green badge at 0.42 r, 0.36 r.
             cairo_move_to(cr, c + r * 0.34, c + r * 0.22);
             cairo_line_to(cr, c + r * 0.56, c + r * 0.36);
             cairo_line_to(cr, c + r * 0.34, c + r * 0.5);
             cairo_close_path(cr);
             SetColor(cr, kWhite);
             cairo_fill(cr);
         }},
    };
}

// Edge buttons of the drawer: smaller discs.
std::vector<IconDef> EdgeIcons() {
    // The plain lock icon is the open padlock on grey and the "_on" icon the closed one on pink;
    // the last argument of Padlock must agree with the name.
    return {
        {"home_icon_lock", 0xcfc6d8, 0x9c90ab, [](cairo_t* cr, double c, double r) { Padlock(cr, c, r, false); }},
        {"home_icon_lock_on", 0xff9ec4, 0xe5719f, [](cairo_t* cr, double c, double r) { Padlock(cr, c, r, true); }},
        {"home_icon_watch", 0x8fcaff, 0x5f9fe0, [](cairo_t* cr, double c, double r) { Eye(cr, c, r); }},
        {"home_icon_watch_off", 0xcfc6d8, 0x9c90ab,
         [](cairo_t* cr, double c, double r) {
             Eye(cr, c, r);
             Line(cr, c - r * 0.6, c + r * 0.6, c + r * 0.6, c - r * 0.6, r * 0.14, kWhite);
         }},
        {"home_icon_photo", 0xffb3c7, 0xe0809c, [](cairo_t* cr, double c, double r) { Camera(cr, c, r, kPinkDark); }},
    };
}

} // namespace

std::vector<SpriteDef> HomeSprites() {
    std::vector<SpriteDef> sprites;
    // Takes the name and function by value and moves them into the list. It holds a reference to
    // sprites, so it may only be used inside this function.
    auto add = [&sprites](std::string name, int w, int h, engine::Insets border, std::function<void(cairo_t*)> draw) {
        sprites.push_back({std::move(name), w, h, border, std::move(draw)});
    };
    // The table is a temporary that lives until the loop ends. The drawing function is stored for
    // longer, so it captures its own copy of the row instead of a reference.
    for (IconDef& icon : Icons())
        add(icon.name, 112, 112, {}, [icon](cairo_t* cr) { RoundIcon(cr, 112, Hex(icon.face), Hex(icon.dark), icon.glyph); });
    for (IconDef& icon : EdgeIcons())
        add(icon.name, 96, 96, {}, [icon](cairo_t* cr) { RoundIcon(cr, 96, Hex(icon.face), Hex(icon.dark), icon.glyph); });
    // The drawer: cream, a pink rim, round right corners; its left edge runs off the screen.
    add("home_drawer", 160, 160, {60, 60, 60, 60}, [](cairo_t* cr) {
        // Starting at x -40 pushes the left rounding off the tile, and the right edge lands at
        // 156. The cream panel ends at 148, which leaves a pink rim of 8. Insets of 60 contain the
        // corner curves of radius 48.
        FillRoundedRect(cr, -40, 4, 196, 152, 48, kPinkDark, 0.35);
        FillRoundedRect(cr, -40, 0, 196, 154, 48, kPink);
        FillRoundedRect(cr, -40, 8, 188, 140, 42, kCream, 0.96);
    });
    // "Add" cell: light pink with a dashed rim.
    add("home_add_card", 120, 120, {44, 44, 44, 44}, [](cairo_t* cr) {
        FillRoundedRect(cr, 2, 2, 116, 116, 30, kPinkLight, 0.7);
        RoundedRect(cr, 6, 6, 108, 108, 26);
        const double dashes[] = {10, 8};
        cairo_set_dash(cr, dashes, 2, 0);
        StrokeRound(cr, 4, kPink);
        // A dash pattern stays set on the context until it is changed, so it is switched off again
        // here to keep later strokes solid.
        cairo_set_dash(cr, nullptr, 0, 0);
    });
    add("home_plus", 120, 120, {}, [](cairo_t* cr) {
        FillCircle(cr, 60, 62, 54, kPinkDark, 0.35);
        FillCircle(cr, 60, 60, 54, kWhite);
        FillCircle(cr, 60, 60, 46, kPink);
        FillRoundedRect(cr, 52, 30, 16, 60, 8, kWhite);
        FillRoundedRect(cr, 30, 52, 60, 16, 8, kWhite);
    });
    // The red border of a guided "Add" cell.
    add("home_red_border", 96, 96, {34, 34, 34, 34}, [](cairo_t* cr) {
        // The stroke is centred on the path: width 6 on an edge at 4 covers 1 to 7, so the outside
        // stays within the tile. Nothing fills the middle.
        RoundedRect(cr, 4, 4, 88, 88, 28);
        StrokeRound(cr, 6, Hex(0xf0455f));
    });
    // The drawer's arrow tab: pink, rounded on the right.
    add("home_flex", 64, 110, {8, 30, 30, 30}, [](cairo_t* cr) {
        // The left corners end at x -2, outside the tile, so the left edge is straight; the small
        // first inset goes with that.
        FillRoundedRect(cr, -30, 2, 92, 106, 28, kPinkDark, 0.4);
        FillRoundedRect(cr, -30, 0, 90, 104, 28, kPink);
    });
    add("home_gold_pill", 160, 84, {42, 40, 42, 40}, [](cairo_t* cr) {
        FillRoundedRect(cr, 2, 6, 156, 76, 38, kGoldDark, 0.4);
        // Each radius is half the height (38 of 76, 33 of 66), which makes the ends full half
        // circles. A change of height needs a new radius.
        FillRoundedRect(cr, 2, 2, 156, 76, 38, kWhite);
        FillRoundedRect(cr, 7, 7, 146, 66, 33, Hex(0xfff3cf));
    });
    add("home_icon_add_gold", 68, 68, {}, [](cairo_t* cr) {
        FillCircle(cr, 34, 36, 31, Hex(0x4ea866), 0.45);
        FillCircle(cr, 34, 34, 31, kWhite);
        FillCircle(cr, 34, 34, 26, Hex(0x7fd394));
        FillRoundedRect(cr, 30, 18, 8, 32, 4, kWhite);
        FillRoundedRect(cr, 18, 30, 32, 8, 4, kWhite);
    });
    add("home_red_pill", 76, 40, {20, 19, 20, 19}, [](cairo_t* cr) {
        FillRoundedRect(cr, 0, 0, 76, 40, 20, kWhite);
        FillRoundedRect(cr, 3, 3, 70, 34, 17, Hex(0xf0455f));
    });
    add("home_tip", 120, 64, {30, 30, 30, 30}, [](cairo_t* cr) {
        FillRoundedRect(cr, 2, 4, 116, 58, 26, Hex(0x7ab5e0), 0.35);
        FillRoundedRect(cr, 2, 2, 116, 56, 26, kWhite);
    });
    add("home_sparkle", 84, 84, {}, [](cairo_t* cr) {
        // Inner radii far smaller than the outer ones give thin rays. The smaller white star lies
        // inside the pale gold one, whose edge is left as a glow.
        Star(cr, 42, 42, 40, 9, 4, Hex(0xffe9a0));
        Star(cr, 42, 42, 28, 6, 4, kWhite);
        Star(cr, 66, 18, 12, 3, 4, kWhite, 0.9);
    });
    return sprites;
}

} // namespace assetgen
