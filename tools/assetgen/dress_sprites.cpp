/*
 * Paints a dressing room and its controls with cairo: a striped room with a clothes rail, a rug, a
 * spotlight, cards and tabs, badges, a small dancer and white icons. DressSprites ties it together
 * by pairing a name, a pixel size and a slicing border with a callback that paints on the cairo_t
 * it is given. The drawings work in sprite pixels with y growing downwards, and build their
 * pictures from back to front, so the order of calls decides what covers what. Helpers that move,
 * scale or rotate the context save and restore it, so the next shape starts from the same axes.
 * The shared state is just the constant palette and the room's measures.
 */
#include "tools/assetgen/dress_sprites.h"

#include <cmath>

#include "tools/assetgen/character_art.h"
#include "tools/assetgen/painter.h"
#include "tools/assetgen/ui_sprites.h"

namespace assetgen {
namespace {

// The palette shared by the drawings below. Opacity is passed where a colour is used, so one entry
// serves both solid and see-through paint. Changing kPink recolours the awning, the rug, the
// chosen tab and the dancer's cheeks, but not her dress, which has its own copy of the value.
const Rgb kWhite = Hex(0xffffff);
const Rgb kPink = Hex(0xff9ec4);
const Rgb kPinkDark = Hex(0xe5719f);
const Rgb kPinkLight = Hex(0xffd3e4);
const Rgb kLilac = Hex(0xeedcf7);
const Rgb kLilacStripe = Hex(0xe3cbf2);
const Rgb kLilacDark = Hex(0xc6a6de);
const Rgb kWood = Hex(0xe9c096);
const Rgb kWoodDark = Hex(0xcf9c6c);
const Rgb kRail = Hex(0xc99e7e);
const Rgb kRailDark = Hex(0xa57a5c);
const Rgb kSkin = Hex(0xffe0cc);
const Rgb kSkinDark = Hex(0xe8b497);

// The backdrop's size; the template stretches it over the screen (1920x1080 at the reference).
constexpr double kRoomW = 960;
constexpr double kRoomH = 540;
// Where wall meets floor: Wall paints 0 to 436 and Floor the 104 units below. The rail, the wall
// panels and the plant use fixed coordinates, so they don't move when this changes.
constexpr double kFloorTop = 436;

void Wall(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kRoomW, kFloorTop);
    SetColor(cr, kLilac);
    cairo_fill(cr);
    // Stripes 24 wide repeat every 48 units, covering 12 to 36, 60 to 84 and so on. That centres
    // the bare gaps on multiples of 48, which is where the dots go: column 1 sits at x = 48, in
    // the middle of the gap from 36 to 60.
    for (double x = 12; x < kRoomW; x += 48) {
        cairo_rectangle(cr, x, 0, 24, kFloorTop);
        SetColor(cr, kLilacStripe);
        cairo_fill(cr);
    }
    // Little white dots between the stripes, staggered.
    for (int column = 0; column <= 20; ++column)
        for (double y = 110 + (column % 2) * 44; y < 330; y += 88) FillCircle(cr, column * 48, y, 3.2, kWhite, 0.7);
    // The lower wall panel and its white rail.
    cairo_rectangle(cr, 0, 340, kRoomW, kFloorTop - 340);
    SetColor(cr, Hex(0xdfc6ef));
    cairo_fill(cr);
    // The frames start at 30, 150 and so on up to 870. The last would end at 966, so the sprite's
    // right edge at 960 cuts it off.
    for (double x = 30; x < kRoomW; x += 120) {
        RoundedRect(cr, x, 356, 96, 64, 8);
        StrokeRound(cr, 2.5, kWhite, 0.55);
    }
    // Drawn after the panel to cover its top edge at 340. Starting at -4 and running 8 units wider
    // than the room pushes the rounded ends out of sight, so the rail looks unbroken from side to
    // side.
    FillRoundedRect(cr, -4, 334, kRoomW + 8, 10, 4, kWhite);
    cairo_rectangle(cr, 0, 342, kRoomW, 2);
    SetColor(cr, kLilacDark, 0.5);
    cairo_fill(cr);
}

// Must run after Wall, because the skirting board reaches 6 units up over the wall's lower edge.
void Floor(cairo_t* cr) {
    cairo_rectangle(cr, 0, kFloorTop, kRoomW, kRoomH - kFloorTop);
    SetColor(cr, kWood);
    cairo_fill(cr);
    int row = 0;
    // Board lines fall at 444, 468, 492 and 516, and the last board ends exactly at 540. The first
    // line is at kFloorTop + 8, level with the lower edge of the skirting board.
    for (double y = kFloorTop + 8; y < kRoomH; y += 24, ++row) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kRoomW, y);
        StrokeRound(cr, 2, kWoodDark, 0.7);
        // Joints are 140 apart and odd rows shift by half of that: 40, 180, 320 in one row, then
        // 110, 250, 390 in the next, so joints in neighbouring rows never line up.
        for (double x = (row % 2) * 70 + 40; x < kRoomW; x += 140) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 24);
            StrokeRound(cr, 2, kWoodDark, 0.6);
        }
        // A soft highlight along each board.
        cairo_rectangle(cr, 0, y + 3, kRoomW, 3);
        SetColor(cr, kWhite, 0.16);
        cairo_fill(cr);
    }
    // The skirting board.
    cairo_rectangle(cr, 0, kFloorTop - 6, kRoomW, 14);
    SetColor(cr, Hex(0xfff6fa));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, kFloorTop + 8, kRoomW, 3);
    SetColor(cr, kWoodDark, 0.45);
    cairo_fill(cr);
}

// Pink and white stripes with a scalloped edge, and its shadow on the wall.
void Awning(cairo_t* cr) {
    constexpr double kStripe = 40;
    constexpr double kEdge = 50;
    // The shadow scallops are the awning's own, 7 units lower. They get a loop of their own before
    // the stripes so that no shadow lands on a stripe already painted.
    for (double x = 0; x < kRoomW; x += kStripe) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + kStripe / 2, kEdge + 7, kStripe / 2, 0, M_PI);
        SetColor(cr, kLilacDark, 0.35);
        cairo_fill(cr);
    }
    int index = 0;
    // The room's 960 units hold exactly 24 stripes of 40, so the last one ends flush with the
    // right side. The parity of index alternates the colours.
    for (double x = 0; x < kRoomW; x += kStripe, ++index) {
        const Rgb face = index % 2 == 0 ? kPink : Hex(0xfff3f8);
        cairo_rectangle(cr, x, 0, kStripe, kEdge);
        // Starts the half circle as a separate piece; otherwise cairo would join it to the
        // rectangle's current point with a line. Both pieces are then filled together as one
        // stripe.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + kStripe / 2, kEdge, kStripe / 2, 0, M_PI);
        SetColor(cr, face);
        cairo_fill(cr);
        // The fill has used up the path, so the curve is built again. Stroking just the curve
        // keeps a line from showing where the scallop meets the straight part.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + kStripe / 2, kEdge, kStripe / 2, 0, M_PI);
        StrokeRound(cr, 2.5, kPinkDark, 0.6);
    }
    cairo_rectangle(cr, 0, 0, kRoomW, 12);
    SetColor(cr, kPinkDark);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 12, kRoomW, 4);
    SetColor(cr, kWhite, 0.5);
    cairo_fill(cr);
}

// A hanger on the rail at x, with a piece of clothing below it drawn by `piece` (its top at y).
void Hanger(cairo_t* cr, double x, double railY, const std::function<void(double x, double y)>& piece) {
    cairo_new_sub_path(cr);
    // Angles grow clockwise on screen, so this goes from the left side over the top and a little
    // past the right side, forming an open hook over the rail.
    cairo_arc(cr, x, railY - 2, 5, M_PI, 2.2 * M_PI);
    StrokeRound(cr, 2.5, kRailDark);
    cairo_move_to(cr, x, railY + 3);
    cairo_line_to(cr, x - 22, railY + 18);
    cairo_line_to(cr, x + 22, railY + 18);
    cairo_close_path(cr);
    StrokeRound(cr, 3, kRailDark);
    // Runs last so that the garment covers the hanger. Its y is 2 units above the hanger's bottom
    // bar: with the rail at 150 the bar is at 168 and the garment gets 166. Shirt and Frock begin
    // there and hide part of the bar, while Skirt begins 4 lower and leaves it showing.
    piece(x, railY + 16);
}

// The outline runs from the left shoulder round the sleeve, down and along the hem, up the other
// side, and closes with a curve that dips for the neckline. The shape is 68 wide, 62 tall and
// symmetrical about x.
void Shirt(cairo_t* cr, double x, double y, Rgb face, Rgb dark) {
    cairo_move_to(cr, x - 20, y);
    cairo_line_to(cr, x - 34, y + 18);
    cairo_line_to(cr, x - 26, y + 26);
    cairo_line_to(cr, x - 20, y + 20);
    cairo_line_to(cr, x - 20, y + 62);
    cairo_line_to(cr, x + 20, y + 62);
    cairo_line_to(cr, x + 20, y + 20);
    cairo_line_to(cr, x + 26, y + 26);
    cairo_line_to(cr, x + 34, y + 18);
    cairo_line_to(cr, x + 20, y);
    cairo_curve_to(cr, x + 10, y + 8, x - 10, y + 8, x - 20, y);
    cairo_close_path(cr);
    FillOutlined(cr, face, dark, 2.5);
    FillCircle(cr, x, y + 24, 2.5, dark);
    FillCircle(cr, x, y + 38, 2.5, dark);
}

// length is measured from y to the hem's outer corners and has to be well over 26, where the waist
// sits. The hem curve sags below that: its control points are 8 lower, which gives a dip of 6 in
// the middle, so a length of 96 reaches y + 102.
void Frock(cairo_t* cr, double x, double y, Rgb face, Rgb dark, double length) {
    cairo_move_to(cr, x - 14, y);
    cairo_line_to(cr, x - 12, y + 26);
    cairo_line_to(cr, x - 32, y + length);
    cairo_curve_to(cr, x - 12, y + length + 8, x + 12, y + length + 8, x + 32, y + length);
    cairo_line_to(cr, x + 12, y + 26);
    cairo_line_to(cr, x + 14, y);
    cairo_curve_to(cr, x + 6, y + 6, x - 6, y + 6, x - 14, y);
    cairo_close_path(cr);
    FillOutlined(cr, face, dark, 2.5);
    cairo_move_to(cr, x - 13, y + 26);
    cairo_line_to(cr, x + 13, y + 26);
    StrokeRound(cr, 4, kWhite, 0.8);
}

void Skirt(cairo_t* cr, double x, double y, Rgb face, Rgb dark) {
    cairo_move_to(cr, x - 16, y + 4);
    cairo_line_to(cr, x - 28, y + 44);
    cairo_line_to(cr, x + 28, y + 44);
    cairo_line_to(cr, x + 16, y + 4);
    cairo_close_path(cr);
    FillOutlined(cr, face, dark, 2.5);
    // The pleats fan out with the skirt's sides: the one for dx = 10 starts 7 from the middle at
    // the top and ends 15 from it near the hem.
    for (double dx : {-10.0, 0.0, 10.0}) {
        cairo_move_to(cr, x + dx * 0.7, y + 8);
        cairo_line_to(cr, x + dx * 1.5, y + 42);
        StrokeRound(cr, 1.5, dark, 0.6);
    }
}

void ClothesRail(cairo_t* cr) {
    constexpr double kRailY = 150;
    // Wall brackets, then the rail.
    for (double x : {430.0, 930.0}) {
        // The bracket runs from 60 to 154, behind the rail, which spans 145 to 156 and is painted
        // over it. Its top end disappears under the awning's scallops, which reach down past 60 at
        // both brackets.
        FillRoundedRect(cr, x - 5, 60, 10, kRailY - 56, 4, kRailDark);
        FillRoundedRect(cr, x - 3, 60, 5, kRailY - 58, 2, kRail);
    }
    FillRoundedRect(cr, 414, kRailY - 5, 532, 11, 5.5, kRailDark);
    FillRoundedRect(cr, 416, kRailY - 4, 528, 6, 3, kRail);
    // The lambdas copy the cr pointer and are called before Hanger returns. The clothes hang in
    // two groups of three, leaving the rail bare between about 613 and 762.
    Hanger(cr, 470, kRailY, [cr](double x, double y) { Shirt(cr, x, y, Hex(0xa8dcff), Hex(0x6aa9d8)); });
    Hanger(cr, 530, kRailY, [cr](double x, double y) { Frock(cr, x, y, Hex(0xffb3cf), kPinkDark, 96); });
    Hanger(cr, 585, kRailY, [cr](double x, double y) { Skirt(cr, x, y, Hex(0xfff0a0), Hex(0xd8b84e)); });
    Hanger(cr, 790, kRailY, [cr](double x, double y) { Skirt(cr, x, y, Hex(0xb8f0c4), Hex(0x62bd79)); });
    Hanger(cr, 845, kRailY, [cr](double x, double y) { Frock(cr, x, y, Hex(0xd6c2ff), Hex(0x9a78de), 110); });
    Hanger(cr, 900, kRailY, [cr](double x, double y) { Shirt(cr, x, y, Hex(0xffd0b0), Hex(0xe09a6a)); });
}

// A potted plant standing on the floor at the right.
void Plant(cairo_t* cr) {
    const Rgb leaf = Hex(0x9fe3ac);
    const Rgb leafDark = Hex(0x62bd79);
    for (int i = 0; i < 5; ++i) {
        // Five leaves spread evenly about the upright, 0.42 radians (about 24 degrees) apart. Each
        // is drawn pointing up and then turned, so i = 2 stays upright and i = 0 leans about 48
        // degrees to the left.
        const double angle = -M_PI / 2 + (i - 2) * 0.42;
        cairo_save(cr);
        cairo_translate(cr, 912, 400);
        cairo_rotate(cr, angle + M_PI / 2);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -18, -30, -10, -62, 0, -78);
        cairo_curve_to(cr, 10, -62, 18, -30, 0, 0);
        cairo_close_path(cr);
        FillOutlined(cr, leaf, leafDark, 2.5);
        cairo_move_to(cr, 0, -6);
        cairo_line_to(cr, 0, -64);
        StrokeRound(cr, 1.5, leafDark, 0.7);
        cairo_restore(cr);
    }
    // The pot comes after the leaves to hide the point at (912, 400) where they meet. Its base at
    // 452 lies below the floor line at 436, so it stands on the boards and not against the wall.
    cairo_move_to(cr, 884, 396);
    cairo_line_to(cr, 940, 396);
    cairo_line_to(cr, 932, 452);
    cairo_line_to(cr, 892, 452);
    cairo_close_path(cr);
    FillOutlined(cr, Hex(0xffb38a), Hex(0xe0805a), 2.5);
    FillRoundedRect(cr, 880, 392, 64, 12, 5, Hex(0xffc9a8));
}

// The order matters: the floor's skirting overlaps the wall, the rail and plant stand in front of
// both, and the awning comes last to cover the tops of the rail's brackets.
void DrawRoom(cairo_t* cr) {
    Wall(cr);
    Floor(cr);
    ClothesRail(cr);
    Plant(cr);
    Awning(cr);
}

void DrawRug(cairo_t* cr) {
    const double cx = 310;
    const double cy = 74;
    // Adds an ellipse to the path without painting it. The scale is undone before the caller
    // strokes, and cairo keeps the path across the restore, so outlines have the same width all
    // round instead of being stretched with the ellipse.
    auto ellipse = [cr](double x, double y, double rx, double ry) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    };
    // Tassels at both ends.
    for (int side : {-1, 1})
        for (int i = -3; i <= 3; ++i) {
            const double y = cy + i * 11;
            // The rug's half width at this height, from the ellipse equation: 290 in the middle
            // row and about 245 at i = 3, where y is 33 off centre. Tassels start 6 units inside
            // that edge and are hidden there by the rug painted later. The max keeps the square
            // root from going negative if rows beyond the 62 half height are ever added.
            const double edge = 290 * std::sqrt(std::max(0.0, 1 - (i * 11.0 / 62) * (i * 11.0 / 62)));
            cairo_move_to(cr, cx + side * (edge - 6), y);
            cairo_line_to(cr, cx + side * (edge + 12), y + 2);
            StrokeRound(cr, 3, kPinkDark);
        }
    ellipse(cx, cy + 8, 292, 62);
    SetColor(cr, Hex(0x9a6a5a), 0.22);
    cairo_fill(cr);
    ellipse(cx, cy, 290, 62);
    FillOutlined(cr, kPink, kPinkDark, 4);
    ellipse(cx, cy, 250, 48);
    SetColor(cr, kPinkLight);
    cairo_fill(cr);
    ellipse(cx, cy, 226, 40);
    SetColor(cr, kPink);
    cairo_fill(cr);
    // Halfway between the two ellipses above, so the stitching runs along the middle of the light
    // band.
    ellipse(cx, cy, 238, 44);
    const double dashes[] = {10, 9};
    cairo_set_dash(cr, dashes, 2, 0);
    StrokeRound(cr, 3, kWhite, 0.9);
    // The dash pattern belongs to the context and would carry over to later strokes, so it is
    // switched off again.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Hearts round the middle.
    for (int i = 0; i < 8; ++i) {
        // Eight round dots, 45 degrees apart on a flattened circle that follows the rug's shape: i
        // = 0 gives (460, 74) and i = 2 gives (310, 98).
        const double a = i * M_PI / 4;
        FillCircle(cr, cx + std::cos(a) * 150, cy + std::sin(a) * 24, 5, kWhite, 0.75);
    }
    ellipse(cx - 60, cy - 18, 110, 12);
    SetColor(cr, kWhite, 0.25);
    cairo_fill(cr);
}

// A soft cone of white light, widening downwards onto a pool (the template tints and fades it).
void DrawSpotlight(cairo_t* cr, double w, double h) {
    cairo_pattern_t* beam = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(beam, 0, 1, 1, 1, 0.05);
    // The light peaks at three quarters of the height and then fades. The cone is cut at 0.9 of
    // the height, where about 0.18 opacity is left, and the pool painted over that line softens
    // the cut.
    cairo_pattern_add_color_stop_rgba(beam, 0.75, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(beam, 1, 1, 1, 1, 0.0);
    cairo_move_to(cr, w * 0.4, 0);
    cairo_line_to(cr, w * 0.6, 0);
    cairo_line_to(cr, w * 0.98, h * 0.9);
    cairo_line_to(cr, w * 0.02, h * 0.9);
    cairo_close_path(cr);
    cairo_set_source(cr, beam);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up just the one from
    // creation.
    cairo_pattern_destroy(beam);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.88);
    // Here the scale stays on while filling, so the round gradient is squashed along with the
    // circle. At 400 by 520 the pool is 192 by 52 units in radius, centred near y = 458.
    cairo_scale(cr, w * 0.48, h * 0.1);
    cairo_pattern_t* pool = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(pool, 0, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(pool, 1, 1, 1, 1, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source(cr, pool);
    cairo_fill(cr);
    cairo_pattern_destroy(pool);
    cairo_restore(cr);
}

// A 96x96 card for slicing: a face on a darker lip.
void DrawCard(cairo_t* cr, Rgb face, Rgb lip, double radius) {
    FillRoundedRect(cr, 2, 5, 92, 89, radius, lip);
    FillRoundedRect(cr, 2, 2, 92, 88, radius, face);
}

// s scales the tick's shape but not its thickness, which is given separately in width.
void CheckMark(cairo_t* cr, double cx, double cy, double s, double width) {
    cairo_move_to(cr, cx - s * 0.42, cy + s * 0.02);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.3);
    cairo_line_to(cr, cx + s * 0.44, cy - s * 0.3);
    StrokeRound(cr, width, kWhite);
}

void DrawVideoBadge(cairo_t* cr, double size) {
    const Rgb face = Hex(0xb89cff);
    const Rgb dark = Hex(0x8a6ee0);
    FillRoundedRect(cr, 3, 4, size - 6, size - 6, size * 0.28, kWhite);
    FillRoundedRect(cr, 6, 8, size - 12, size - 13, size * 0.24, dark);
    // The face ends 3 units above the dark plate, which shows as a lip below it. These margins are
    // fixed units while the radii, holes and triangle follow size.
    FillRoundedRect(cr, 6, 6, size - 12, size - 14, size * 0.24, face);
    // Film holes along the top and bottom.
    for (int i = 0; i < 4; ++i) {
        const double x = size * (0.25 + i * 0.167);
        FillCircle(cr, x, size * 0.2, size * 0.035, kWhite, 0.7);
        FillCircle(cr, x, size * 0.76, size * 0.035, kWhite, 0.7);
    }
    const double c = size / 2;
    // The triangle's middle height is 0.02 of size above c, because the lip below moves the face's
    // centre up: at 64 the face spans 6 to 56, centred on 31.
    cairo_move_to(cr, c - size * 0.11, c - size * 0.16);
    cairo_line_to(cr, c + size * 0.17, c - size * 0.02);
    cairo_line_to(cr, c - size * 0.11, c + size * 0.12);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, size * 0.06);
    SetColor(cr, kWhite);
    // Stroking in the fill's own colour rounds the triangle's corners. The path has to be
    // preserved for the fill that follows.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void SmallLock(cairo_t* cr, double x, double y, double w, double h) {
    const Rgb steel = Hex(0xa89fbd);
    // The shackle is drawn twice, white at 7 and then steel at 3.5, which leaves a white edge of
    // 1.75 on either side. Its legs end at half the height and the body starts at 0.42, so the
    // body, painted afterwards, covers their ends.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w / 2, y + h * 0.38, w * 0.28, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w / 2 + w * 0.28, y + h * 0.5);
    cairo_move_to(cr, x + w / 2 - w * 0.28, y + h * 0.5);
    cairo_line_to(cr, x + w / 2 - w * 0.28, y + h * 0.38);
    StrokeRound(cr, 7, kWhite);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w / 2, y + h * 0.38, w * 0.28, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w / 2 + w * 0.28, y + h * 0.5);
    cairo_move_to(cr, x + w / 2 - w * 0.28, y + h * 0.5);
    cairo_line_to(cr, x + w / 2 - w * 0.28, y + h * 0.38);
    StrokeRound(cr, 3.5, steel);
    FillRoundedRect(cr, x, y + h * 0.42, w, h * 0.58, 6, kWhite);
    FillRoundedRect(cr, x + 2, y + h * 0.42 + 2, w - 4, h * 0.58 - 4, 5, Hex(0xc9aaff));
    FillCircle(cr, x + w / 2, y + h * 0.66, 2.8, Hex(0x6b4a5e));
    cairo_move_to(cr, x + w / 2, y + h * 0.68);
    cairo_line_to(cr, x + w / 2, y + h * 0.82);
    StrokeRound(cr, 2.5, Hex(0x6b4a5e));
}

void DrawGoldBadge(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 2, 0);
    // The coin is drawn for 80 units and shrunk to 60. The restore comes before the lock, so the
    // lock's numbers are plain sprite pixels and it overlaps the coin's lower right.
    cairo_scale(cr, 60.0 / 80.0, 60.0 / 80.0);
    DrawCoin(cr, 80);
    cairo_restore(cr);
    SmallLock(cr, 42, 36, 28, 34);
}

void DrawRainbowDot(cairo_t* cr, double size) {
    const double c = size / 2;
    const uint32_t hues[] = {0xff8a8a, 0xffc36b, 0xffeb75, 0x8fe39f, 0x8fcaff, 0xc9aaff};
    FillCircle(cr, c, c + 1, c - 1, Hex(0x9a78de), 0.45);
    FillCircle(cr, c, c, c - 2, kWhite);
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, c, c);
        // Each wedge covers 60 degrees, going clockwise from the top. Starting the path at the
        // centre makes cairo add the straight side up to the arc, and closing it adds the other.
        cairo_arc(cr, c, c, c - 6, -M_PI / 2 + i * M_PI / 3, -M_PI / 2 + (i + 1) * M_PI / 3);
        cairo_close_path(cr);
        SetColor(cr, Hex(hues[i]));
        cairo_fill(cr);
    }
    FillCircle(cr, c, c, c * 0.28, kWhite);
    FillCircle(cr, c - c * 0.35, c - c * 0.4, c * 0.16, kWhite, 0.6);
}

// Two limbs mirrored about x = c, from (c -+ inner, fromY) to (c -+ outer, toY).
void LimbPair(cairo_t* cr, double c, double inner, double fromY, double outer, double toY) {
    for (int side : {-1, 1}) {
        cairo_move_to(cr, c + side * inner, fromY);
        cairo_line_to(cr, c + side * outer, toY);
    }
    StrokeRound(cr, 6, kSkinDark);
}

// The action tab's figure: a little dancer standing, or in the air with her arms up.
void DrawFigure(cairo_t* cr, double size, bool jump) {
    const Rgb dress = Hex(0xff9ec4);
    const Rgb hair = Hex(0xc890e0);
    const Rgb hairDark = Hex(0x9a62b8);
    const double c = size / 2;
    const double lift = jump ? -10 : 0;
    if (jump) {
        FillCircle(cr, c, size * 0.93, size * 0.18, hairDark, 0.18); // shadow left on the ground
        for (double dx : {-14.0, 0.0, 14.0}) {
            cairo_move_to(cr, c + dx, size * 0.83);
            cairo_line_to(cr, c + dx * 1.2, size * 0.9);
            StrokeRound(cr, 2.5, hairDark, 0.6);
        }
    } else {
        cairo_save(cr);
        cairo_translate(cr, c, size * 0.93);
        cairo_scale(cr, size * 0.22, size * 0.04);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColor(cr, hairDark, 0.2);
        cairo_fill(cr);
    }
    // Legs, then arms: up and out when jumping.
    if (jump) LimbPair(cr, c, 7, size * 0.7 + lift, 15, size * 0.8 + lift);
    else LimbPair(cr, c, 7, size * 0.7, 8, size * 0.9);
    // Lift is negative to move up. At size 110 the raised hands end near y = 21, while the lowered
    // ones end near 73. Limbs are painted before the dress, which covers their inner ends.
    if (jump) LimbPair(cr, c, 10, size * 0.5 + lift, 26, size * 0.28 + lift);
    else LimbPair(cr, c, 10, size * 0.5, 20, size * 0.66);
    // Dress.
    cairo_move_to(cr, c - 10, size * 0.46 + lift);
    cairo_line_to(cr, c - 22, size * 0.74 + lift);
    cairo_curve_to(cr, c - 8, size * 0.78 + lift, c + 8, size * 0.78 + lift, c + 22, size * 0.74 + lift);
    cairo_line_to(cr, c + 10, size * 0.46 + lift);
    cairo_close_path(cr);
    FillOutlined(cr, dress, kPinkDark, 3);
    // Head and hair (the head about half the figure, as the characters are).
    const double hy = size * 0.3 + lift;
    FillCircle(cr, c, hy + 1, size * 0.19, hairDark);
    FillCircle(cr, c, hy, size * 0.18, hair);
    FillCircle(cr, c, hy + 4, size * 0.135, kSkin);
    cairo_new_sub_path(cr);
    // Filling closes the arc with a straight line, which gives a fringe over the top of the face.
    // It ends about 3.6 above hy, clear of the eyes at hy + 5.
    cairo_arc(cr, c, hy - 1, size * 0.15, M_PI * 1.05, M_PI * 1.95);
    SetColor(cr, hair);
    cairo_fill(cr);
    FillCircle(cr, c - 5, hy + 5, 1.8, Hex(0x6b4a5e));
    FillCircle(cr, c + 5, hy + 5, 1.8, Hex(0x6b4a5e));
    FillCircle(cr, c - 9, hy + 9, 2.6, kPink, 0.7);
    FillCircle(cr, c + 9, hy + 9, 2.6, kPink, 0.7);
    if (jump) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, hy + 9, 3, 0, M_PI);
        StrokeRound(cr, 1.8, Hex(0x6b4a5e));
        SetColor(cr, Hex(0xffdf85));
        DrawStar(cr, size * 0.14, size * 0.22, 7, 3);
        cairo_fill(cr);
        SetColor(cr, Hex(0xffdf85));
        DrawStar(cr, size * 0.86, size * 0.16, 6, 2.6);
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, c - 3, hy + 10);
        cairo_line_to(cr, c + 3, hy + 10);
        StrokeRound(cr, 1.8, Hex(0x6b4a5e));
    }
}

// A four-pointed white sparkle with a faint halo (the particles tint it).
void DrawSparkle(cairo_t* cr, double size) {
    const double c = size / 2;
    FillCircle(cr, c, c, size * 0.2, kWhite, 0.35);
    const double r = size * 0.48;
    const double k = size * 0.07;
    cairo_move_to(cr, c, c - r);
    // Both control points sit at the same spot near the centre, which pulls each side inwards. At
    // size 48 the points reach 23 units out, but the sides pass only about 7.6 from the centre; a
    // smaller k makes the rays thinner.
    cairo_curve_to(cr, c + k, c - k, c + k, c - k, c + r, c);
    cairo_curve_to(cr, c + k, c + k, c + k, c + k, c, c + r);
    cairo_curve_to(cr, c - k, c + k, c - k, c + k, c - r, c);
    cairo_curve_to(cr, c - k, c - k, c - k, c - k, c, c - r);
    cairo_close_path(cr);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

void DrawStarShape(cairo_t* cr, double size) {
    const double c = size / 2;
    DrawStar(cr, c, c + 1, size * 0.47, size * 0.22);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, size * 0.06);
    SetColor(cr, kWhite);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void DrawGear(cairo_t* cr, double size) {
    const double c = size / 2;
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, i * 2 * M_PI / teeth);
        // Teeth run from 0.45 of size in to 0.25, so their feet sink into the disc of radius 0.32
        // without reaching the hole at 0.13.
        RoundedRect(cr, -size * 0.08, -size * 0.45, size * 0.16, size * 0.2, 3);
        SetColor(cr, kWhite);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, size * 0.32, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    // Drawn in the opposite direction to the outer circle, so under cairo's default winding rule
    // the two cancel out and the middle stays transparent. With a plain arc the hole would be
    // filled.
    cairo_arc_negative(cr, c, c, size * 0.13, 2 * M_PI, 0);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

void DrawResetArrow(cairo_t* cr, double size) {
    const double c = size / 2;
    const double r = size * 0.3;
    cairo_new_sub_path(cr);
    // Runs clockwise from -63 to 243 degrees, leaving a gap of 54 degrees centred on the top.
    cairo_arc(cr, c, c, r, -M_PI * 0.35, M_PI * 1.35);
    StrokeRound(cr, size * 0.12, kWhite);
    // The head at the arc's start, pointing along it (anticlockwise on screen).
    const double a = -M_PI * 0.35;
    const double hx = c + std::cos(a) * r;
    const double hy = c + std::sin(a) * r;
    cairo_move_to(cr, hx + size * 0.2, hy - size * 0.02);
    cairo_line_to(cr, hx - size * 0.02, hy - size * 0.2);
    cairo_line_to(cr, hx - size * 0.04, hy + size * 0.12);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, size * 0.05);
    SetColor(cr, kWhite);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

} // namespace

std::vector<SpriteDef> DressSprites() {
    std::vector<SpriteDef> sprites;
    // Takes the name and callback by value and moves them into the list. Sizes written again
    // inside a callback, such as 400 by 520 for the spotlight, must match the w and h given here,
    // or the drawing won't fit its sprite.
    auto add = [&sprites](std::string name, int w, int h, engine::Insets border, std::function<void(cairo_t*)> draw) {
        sprites.push_back({std::move(name), w, h, border, std::move(draw)});
    };
    add("dress_room", 960, 540, {}, DrawRoom);
    add("dress_rug", 620, 160, {}, DrawRug);
    add("dress_spotlight", 400, 520, {}, [](cairo_t* cr) { DrawSpotlight(cr, 400, 520); });
    add("dress_card", 96, 96, {36, 36, 36, 36}, [](cairo_t* cr) { DrawCard(cr, kWhite, Hex(0xe8d6f0), 24); });
    // Only the outline is painted, so whatever lies beneath shows through the middle. The pink
    // line covers 1 to 9 units from the edge and the thin white one runs along its inner side.
    add("dress_select_frame", 96, 96, {36, 36, 36, 36}, [](cairo_t* cr) {
        RoundedRect(cr, 5, 5, 86, 86, 22);
        StrokeRound(cr, 8, Hex(0xff7fae));
        RoundedRect(cr, 10, 10, 76, 76, 18);
        StrokeRound(cr, 2.5, kWhite, 0.9);
    });
    add("dress_check", 56, 56, {}, [](cairo_t* cr) {
        FillCircle(cr, 28, 29, 26, kPinkDark, 0.5);
        FillCircle(cr, 28, 28, 26, kWhite);
        FillCircle(cr, 28, 28, 21, Hex(0xff7fae));
        CheckMark(cr, 28, 28, 26, 6);
    });
    add("dress_badge_video", 64, 64, {}, [](cairo_t* cr) { DrawVideoBadge(cr, 64); });
    add("dress_badge_gold", 72, 72, {}, DrawGoldBadge);
    add("dress_badge_color", 40, 40, {}, [](cairo_t* cr) { DrawRainbowDot(cr, 40); });
    add("dress_tab", 96, 96, {36, 36, 36, 36}, [](cairo_t* cr) { DrawCard(cr, Hex(0xffeef4), Hex(0xf1c4d8), 26); });
    add("dress_tab_on", 96, 96, {36, 36, 36, 36}, [](cairo_t* cr) {
        DrawCard(cr, kPink, kPinkDark, 26);
        RoundedRect(cr, 8, 8, 80, 76, 20);
        StrokeRound(cr, 3, kWhite, 0.85);
    });
    add("dress_figure_idle", 110, 110, {}, [](cairo_t* cr) { DrawFigure(cr, 110, false); });
    add("dress_figure_jump", 110, 110, {}, [](cairo_t* cr) { DrawFigure(cr, 110, true); });
    add("dress_sparkle", 48, 48, {}, [](cairo_t* cr) { DrawSparkle(cr, 48); });
    add("dress_star", 48, 48, {}, [](cairo_t* cr) { DrawStarShape(cr, 48); });
    add("dress_gear", 64, 64, {}, [](cairo_t* cr) { DrawGear(cr, 64); });
    add("dress_reset", 64, 64, {}, [](cairo_t* cr) { DrawResetArrow(cr, 64); });
    add("dress_swatch", 64, 64, {}, [](cairo_t* cr) {
        // A grey rim under a white disc: tinted, the rim is a darker shade of the swatch's colour.
        FillCircle(cr, 32, 33, 29, Hex(0xb0b0b0));
        // Both discs have their top at y = 4, but the grey one ends at 62 and the white one at 60,
        // so the rim is thickest at the bottom and vanishes at the top.
        FillCircle(cr, 32, 32, 28, kWhite);
    });
    return sprites;
}

} // namespace assetgen
