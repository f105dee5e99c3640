// Backgrounds of the rooms: classroom (day and evening), Christmas hall, swimming pool, sports
// hall, laboratory, shop, library, music room, dormitory (day and night), infirmary, office,
// corridor, studio and the inside of the school bus.
#include <cmath>

#include "tools/assetgen/scene_backgrounds.h"
#include "tools/assetgen/scene_shapes.h"

namespace assetgen {
namespace {

// Colours shared by the rooms, so that a day window has the same sky in the classroom as in the
// office or the bus. The sky is a pair, passed as top and bottom together. The outdoor scenes keep
// their own pair under the same names, and the unnamed namespaces stop the two from clashing.
const Rgb kDaySkyTop = Hex(0x9fd4ff), kDaySkyBottom = Hex(0xe4f4ff);
const Rgb kFrame = Hex(0xfff6f0);

// The line where wall meets floor, 669.6 at the full height of 1080. Rooms measure rails,
// furniture and skirting up from it, so changing the factor moves those but not the items placed
// at fixed heights. The pool and the studio set their own lines.
double FloorOf(double h) { return h * 0.62; }

// cairo_paint covers the whole clip and takes no notice of paths, so a scene must call Paint
// before it draws anything else.
void Paint(cairo_t* cr, Rgb colour) {
    SetColor(cr, colour);
    cairo_paint(cr);
}

// The hands show about three o'clock: with r = 80 one ends 48 px straight up, the other 36 px to
// the right and 8 px down. The hub goes last to cover the joint where they meet.
void Clock(cairo_t* cr, double cx, double cy, double r, Rgb rim) {
    Ellipse(cr, cx, cy, r, r, kSceneWhite, rim, 10);
    Line(cr, cx, cy, cx, cy - r * 0.6, 8, kSceneInk);
    Line(cr, cx, cy, cx + r * 0.45, cy + r * 0.1, 8, kSceneInk);
    FillCircle(cr, cx, cy, 8, rim);
}

// Hangs a string between two points of equal height and spreads the flags evenly along it. Zero
// flags leaves a bare string, and more than five repeat the colours from the first.
void Bunting(cairo_t* cr, double x0, double x1, double y, double sag, int flags) {
    const Rgb colours[] = {Hex(0xff9ec4), Hex(0xffdf85), Hex(0x8fcaff), Hex(0x9fe3ac), Hex(0xc9aaff)};
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, x0 + (x1 - x0) / 3, y + sag, x0 + (x1 - x0) * 2 / 3, y + sag, x1, y);
    StrokeRound(cr, 4, kWoodDark);
    for (int i = 0; i < flags; ++i) {
        // Puts each flag exactly on the string. The curve's control points stand at thirds of the
        // span, so x grows evenly with t, and the drop works out as 3 * sag * t * (1 - t), which
        // is the same as 4 * 0.75 here. With sag 90 and five flags, the middle one has t = 0.5 and
        // hangs 67.5 px below y. If the curve changes, this formula must change with it.
        const double t = (i + 0.5) / flags, x = x0 + (x1 - x0) * t, top = y + sag * 4 * t * (1 - t) * 0.75;
        Poly(cr, {{x - 26, top}, {x + 26, top}, {x, top + 60}}, colours[i % 5], colours[i % 5], 0);
    }
}

// ---- classroom ----
void ClassroomWith(cairo_t* cr, double w, double h, bool evening) {
    // Draws both classrooms from one layout; the evening differs in its colours, the sun and the
    // light on the floor. Furniture added here shows up in both pictures.
    const double floorY = FloorOf(h);
    Paint(cr, evening ? Hex(0xffe2c4) : Hex(0xfff4d8));
    WallStripes(cr, w, floorY, 160, evening ? Hex(0xffd2a8) : Hex(0xffeab8), 0.5);
    FillRoundedRect(cr, 0, floorY - 200, w, 12, 0, evening ? Hex(0xf0b890) : Hex(0xf4d8a0));   // dado rail
    const Rgb skyTop = evening ? Hex(0xffa07a) : kDaySkyTop, skyBottom = evening ? Hex(0xffe0a0) : kDaySkyBottom;
    // The panes cover x 120 to 380 and 460 to 720. The sunset light on the floor begins below
    // them, so move the two together.
    for (int i = 0; i < 2; ++i) SkyWindow(cr, 120 + i * 340, 130, 260, 380, kFrame, skyTop, skyBottom);
    // The sun spans x 230 to 350 and y 360 to 480, inside the first window alone. It has to follow
    // the windows, or their sky would cover it.
    if (evening) FillCircle(cr, 290, 420, 60, Hex(0xffcf80));
    Box(cr, 880, 120, 1000, 440, 16, Hex(0x6fae8c), Hex(0xb8906a), 24);             // chalkboard
    Line(cr, 960, 230, 1300, 230, 8, kSceneWhite);
    Line(cr, 960, 310, 1480, 310, 8, kSceneWhite);
    Line(cr, 960, 390, 1200, 390, 8, kSceneWhite);
    DrawCenteredText(cr, "A B C", 1640, 260, 70, Hex(0xfff3a8));
    DrawCenteredText(cr, "1+2=3", 1630, 420, 60, Hex(0xffd0e0));
    FillRoundedRect(cr, 920, 560, 920, 20, 6, Hex(0xb8906a));
    Clock(cr, 2080, 200, 80, Hex(0xff9ec4));
    Bunting(cr, 1960, 2380, 360, 90, 5);
    for (int p = 0; p < 3; ++p) Box(cr, 1990 + p * 130, 470, 100, 130, 6, p == 1 ? Hex(0xd2eaff) : Hex(0xffe0ec), Hex(0xe5a0b8));
    PlankFloor(cr, floorY, w, h, evening ? Hex(0xe8b890) : Hex(0xf0d0a8), Hex(0xd0a47c), evening ? Hex(0xffeede) : kFrame);
    // Evening light through the windows: a slanted patch 680 px wide at the wall and 900 px at the
    // bottom edge, shifted to the right. It is drawn after the planks and at 0.35 opacity, so the
    // boards still show through.
    if (evening) {
        cairo_move_to(cr, 120, floorY);
        cairo_line_to(cr, 800, floorY);
        cairo_line_to(cr, 1200, h);
        cairo_line_to(cr, 300, h);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xffd090), 0.35);
        cairo_fill(cr);
    }
}
void Classroom(cairo_t* cr, double w, double h) { ClassroomWith(cr, w, h, false); }
void ClassroomEvening(cairo_t* cr, double w, double h) { ClassroomWith(cr, w, h, true); }

// ---- Christmas hall ----
void ChristmasHall(cairo_t* cr, double w, double h) {
    const double floorY = FloorOf(h);
    Paint(cr, Hex(0xfbe0e0));
    WallStripes(cr, w, floorY, 140, Hex(0xd8f0dc), 0.8);
    for (int i = 0; i < 2; ++i) {
        const double x = 300 + i * 1500;
        SkyWindow(cr, x, 150, 300, 380, kFrame, Hex(0x5a6aa8), Hex(0x9fb0e0));
        // Multiplying and taking the remainder scatters the flakes without a random source, so
        // each run gives the same picture. For f = 5, 335 % 280 = 55 and 505 % 340 = 165, which
        // puts the flake at x + 75, y 335. The remainders stay below 280 and 340, which keeps the
        // flakes inside the 300 by 380 window.
        for (int f = 0; f < 14; ++f) FillCircle(cr, x + 20 + (f * 67) % 280, 170 + (f * 101) % 340, 6, kSceneWhite, 0.9);
        // Covers the lowest 30 px of the window, y 500 to 530, and must come after the flakes so
        // that those reaching this far sink into it.
        FillRoundedRect(cr, x, 500, 300, 30, 10, kSceneWhite);                        // snow on the sill
    }
    Ellipse(cr, 1200, 290, 140, 140, Hex(0x7ccf9a), Hex(0x4a9a6a), 10);              // wreath
    // The hole in the ring is a disc in the wall's base colour, so it has to change whenever the
    // colour given to Paint above does.
    FillCircle(cr, 1200, 290, 80, Hex(0xfbe0e0));
    // Eight berries an eighth of a turn apart (0.785 is about pi / 4), at radius 110, midway
    // between the hole's 80 and the rim's 140. As y grows downwards, b = 2 is the lowest one, at
    // about (1200, 400).
    for (int b = 0; b < 8; ++b) FillCircle(cr, 1200 + std::cos(b * 0.785) * 110, 290 + std::sin(b * 0.785) * 110, 14, Hex(0xff8f9f));
    Poly(cr, {{1200, 420}, {1150, 500}, {1200, 470}, {1250, 500}}, Hex(0xff8f9f), Hex(0xd9435a), 4);
    // A garland of lights along the top.
    for (double x = 0; x < w; x += 300) {
        // Eight swags of 300 px fill the width of 2400. The cable hangs at y 85 a quarter of the
        // way along and at 100 in the middle, so bulbs centred at 96 and 104 with radius 14
        // overlap it and seem to hang from it.
        cairo_move_to(cr, x, 40);
        cairo_curve_to(cr, x + 100, 120, x + 200, 120, x + 300, 40);
        StrokeRound(cr, 10, Hex(0x4a9a6a));
        const Rgb bulbs[] = {Hex(0xffdf85), Hex(0xff8f9f), Hex(0x8fcaff)};
        for (int b = 0; b < 3; ++b) FillCircle(cr, x + 75 + b * 75, 96 + (b == 1 ? 8 : 0), 14, bulbs[b]);
    }
    PlankFloor(cr, floorY, w, h, Hex(0xe8c09a), Hex(0xc89870), Hex(0xd9f0dc));
}

// ---- swimming pool ----
void SwimmingPool(cairo_t* cr, double w, double h) {
    // The pool has its own levels in place of FloorOf: wall down to 540, water from there to 864,
    // deck below. The water's height of 0.3 h and the deck's start at 0.8 h must add up with this
    // 0.5, or a gap opens between water and deck.
    const double edgeY = h * 0.5;
    Paint(cr, Hex(0xe4f6ff));
    for (double x = 0; x < w; x += 80)
        for (double y = 0; y < edgeY; y += 80) FillRoundedRect(cr, x + 3, y + 3, 74, 74, 6, Hex(0xd2eefc));
    for (int i = 0; i < 5; ++i) SkyWindow(cr, 160 + i * 460, 70, 300, 200, kSceneWhite, kDaySkyTop, kDaySkyBottom);
    FillRoundedRect(cr, 0, edgeY - 30, w, 30, 0, kSceneWhite);                          // far edge
    VerticalGradient(cr, 0, edgeY, w, h * 0.3, Hex(0x7ccbf0), Hex(0x4fa8e0));
    for (int lane = 1; lane < 4; ++lane) {
        // Three ropes at y 621, 702 and 783 split the water, 324 px deep, into four equal lanes.
        const double y = edgeY + lane * h * 0.075;
        // Floats are 40 px wide at a spacing of 50, leaving 10 px of water between them. The cast
        // to int is needed because % does not work on a double.
        for (double x = 0; x < w; x += 50) FillEllipse(cr, x + 25, y, 20, 9, (int(x / 50) % 2) ? Hex(0xff8f9f) : kSceneWhite);
    }
    for (int wv = 0; wv < 18; ++wv) {
        // Spreads the ripples by remainders, the same in each run. Their y stays within 30 to 279
        // px below the edge, above the white rim that starts 308 px below it.
        const double x = (wv * 337) % 2300 + 50, y = edgeY + 30 + (wv * 53) % 250;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 20, y - 12, x + 40, y - 12, x + 60, y);
        StrokeRound(cr, 5, kSceneWhite, 0.6);
    }
    const double deckY = h * 0.8;
    FillRoundedRect(cr, 0, deckY - 16, w, 20, 0, kSceneWhite);
    TileFloor(cr, deckY, w, h, 110, Hex(0xf4f8fc), Hex(0xd0e4f0), kSceneWhite);
    DrawCenteredText(cr, "1", 300, edgeY - 60, 60, Hex(0x5fa8e0));
    DrawCenteredText(cr, "2", 900, edgeY - 60, 60, Hex(0x5fa8e0));
    DrawCenteredText(cr, "3", 1500, edgeY - 60, 60, Hex(0x5fa8e0));
    DrawCenteredText(cr, "4", 2100, edgeY - 60, 60, Hex(0x5fa8e0));
}

// ---- sports hall ----
void BasketballHall(cairo_t* cr, double w, double h) {
    const double floorY = FloorOf(h);
    Paint(cr, Hex(0xdcebff));
    FillRoundedRect(cr, 0, floorY - 260, w, 260, 0, Hex(0xc0d8f4));                    // wall padding
    // Pads of 192 px at a spacing of 200 leave 8 px of the darker band showing between neighbours
    // as seams, so the band must be drawn first.
    for (double x = 0; x < w; x += 200) FillRoundedRect(cr, x + 4, floorY - 256, 192, 250, 10, Hex(0xcfe2f8));
    for (int i = 0; i < 6; ++i) SkyWindow(cr, 80 + i * 400, 60, 240, 130, kSceneWhite, kDaySkyTop, kDaySkyBottom);
    for (int side = 0; side < 2; ++side) {                                              // hoops on the walls
        // The hoops mirror each other about the middle, x 1200. Board, ring and net are all placed
        // from cx and drawn from back to front: the ring lies on the board's lower edge at y 470,
        // and the net narrows from 56 px either side to 36 px.
        const double cx = side ? 2050 : 350;
        Box(cr, cx - 150, 280, 300, 190, 10, kSceneWhite, Hex(0x9aa2b4), 8);
        Box(cr, cx - 55, 360, 110, 80, 2, kSceneWhite, Hex(0xd9435a), 6);
        Ellipse(cr, cx, 470, 70, 12, kSceneWhite, Hex(0xe08a40), 8);
        for (int s = -2; s <= 2; ++s) Line(cr, cx + s * 28, 478, cx + s * 18, 560, 3, Hex(0x9aa2b4));
    }
    Box(cr, 1000, 230, 400, 180, 16, Hex(0x5e5878), Hex(0x6b4a5e), 8);                 // scoreboard
    DrawCenteredText(cr, "24 : 21", 1200, 320, 80, Hex(0xffdf85));
    FillRoundedRect(cr, 0, floorY, w, h - floorY, 0, Hex(0xf4c890));
    for (double x = 0; x < w; x += 120) FillRoundedRect(cr, x, floorY, 3, h - floorY, 1, Hex(0xe0ac70), 0.6);
    // Both court lines go into one path as two separate pieces, since cairo_move_to starts a new
    // piece without joining it to the last, and a single stroke draws them.
    cairo_move_to(cr, 0, floorY + 80);
    cairo_line_to(cr, w, floorY + 80);
    cairo_move_to(cr, w / 2, floorY);
    cairo_line_to(cr, w / 2, h);
    StrokeRound(cr, 8, kSceneWhite);
    FillEllipse(cr, w / 2, floorY + 230, 260, 120, Hex(0xffa070), 0.4);
    // The outline is a path of its own over the translucent fill, with the same centre and radii;
    // change both calls together.
    EllipsePath(cr, w / 2, floorY + 230, 260, 120);
    StrokeRound(cr, 8, kSceneWhite);
    FillRoundedRect(cr, 0, floorY - 12, w, 16, 0, Hex(0x8fb0d8));
}

// ---- laboratory ----
void Laboratory(cairo_t* cr, double w, double h) {
    const double floorY = FloorOf(h);
    Paint(cr, Hex(0xe0f6ee));
    // The tiles start 280 px above the floor, which is not a whole number of 60 px rows, so the
    // fifth row runs about 18 px past the floor line. The floor is drawn at the end and covers the
    // excess.
    for (double x = 0; x < w; x += 60)
        for (double y = floorY - 280; y < floorY; y += 60) FillRoundedRect(cr, x + 2, y + 2, 56, 56, 4, Hex(0xcdeee0));
    // A chart of elements: a grid of coloured cells.
    Box(cr, 860, 90, 680, 360, 12, kSceneWhite, Hex(0x80c4a8), 8);
    const Rgb cells[] = {Hex(0xffc4d6), Hex(0xa8dcff), Hex(0xfff0a8), Hex(0xc8eea0), Hex(0xd6c8ff)};
    // Leaves out the eight middle cells of the top row, so 42 of the 50 places are filled. Adding
    // r to c shifts the colours by one place per row, which gives diagonals. The last cell ends at
    // x 1511, y 422, inside the panel's 1540 and 450.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 10; ++c)
            if (!(r == 0 && c > 0 && c < 9)) FillRoundedRect(cr, 890 + c * 63, 120 + r * 62, 54, 54, 6, cells[(c + r) % 5]);
    for (int s = 0; s < 2; ++s) {                                                       // wall shelves of bottles
        const double x = s ? 1760 : 160, y = 230 + s * 60;
        for (int row = 0; row < 2; ++row) {
            const double sy = y + row * 150;
            FillRoundedRect(cr, x, sy, 480, 14, 6, Hex(0xb8906a));
            for (int b = 0; b < 6; ++b) {
                const Rgb c = cells[(b + row + s) % 5];
                // Odd bottles are 20 px shorter and start 20 px lower, so all of them stand on the
                // shelf at sy. The cap follows the same shift, sits centred on the bottle and
                // overlaps its top by 4 px, so no gap shows.
                FillRoundedRect(cr, x + 20 + b * 76, sy - 90 + (b % 2) * 20, 50, 90 - (b % 2) * 20, 12, c);
                FillRoundedRect(cr, x + 33 + b * 76, sy - 110 + (b % 2) * 20, 24, 24, 4, Hex(0x9aa2b4));
            }
        }
    }
    // A corner radius of half the side turns this 100 px box into a circle; the mark is centred on
    // its middle at (1670, 140).
    Box(cr, 1620, 90, 100, 100, 50, Hex(0xfff0a8), Hex(0xe3b447), 6);                  // hazard sign
    DrawCenteredText(cr, "!", 1670, 140, 60, Hex(0xe3b447));
    TileFloor(cr, floorY, w, h, 140, Hex(0xf0f4f8), Hex(0xd0dae4), Hex(0xb8e0cc));
}

// ---- shop ----
void Shop(cairo_t* cr, double w, double h) {
    const double floorY = FloorOf(h);
    Paint(cr, Hex(0xfff6e0));
    for (int s = 0; s < 24; ++s) {                                                      // awning
        // Strips of 100 px, 24 of them, cover exactly 2400 px; a wider picture would need more.
        const double x = s * 100;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 100, 0);
        cairo_line_to(cr, x + 100, 100);
        // Going from 0 to pi bulges downwards, since y grows down the screen. The arc starts at x
        // + 100, where the side line ended, and finishes at x, so closing the path adds the other
        // side.
        cairo_arc(cr, x + 50, 100, 50, 0, M_PI);
        cairo_close_path(cr);
        SetColor(cr, s % 2 ? kSceneWhite : Hex(0xff9ec4));
        cairo_fill(cr);
    }
    const Rgb goods[] = {Hex(0xff8f9f), Hex(0xffdf85), Hex(0x8fcaff), Hex(0x9fe3ac), Hex(0xffb870), Hex(0xc9aaff)};
    for (int unit = 0; unit < 3; ++unit) {
        // The units stand at x 120, 900 and 1680, each 600 wide with 180 px between. Everything on
        // the shelves is placed from x, so the goods move with their unit.
        const double x = 120 + unit * 780;
        Box(cr, x, 200, 600, floorY - 200, 10, Hex(0xffe8c8), Hex(0xe0b050), 8);
        for (int row = 0; row < 3; ++row) {
            const double y = 330 + row * 120;
            FillRoundedRect(cr, x + 10, y, 580, 12, 4, Hex(0xe0b050));
            for (int g = 0; g < 7; ++g) {
                const Rgb c = goods[(g + row + unit) % 6];
                // Each third place holds a ball, the others a box. A ball of radius 34 centred 35
                // px above the shelf just clears it, and boxes are 90 or 74 px tall with the top
                // lowered to match, so they all end at y.
                if ((g + row) % 3 == 0) FillCircle(cr, x + 50 + g * 80, y - 35, 34, c);
                else FillRoundedRect(cr, x + 22 + g * 80, y - 90 + (g % 2) * 16, 56, 90 - (g % 2) * 16, 8, c);
            }
        }
    }
    // Comes after the awning and the shelves because it overlaps the scallops, which reach down to
    // y 150.
    Box(cr, 960, 130, 480, 60, 30, Hex(0xff9ec4), Hex(0xe5719f), 6);
    DrawCenteredText(cr, "SALE", 1200, 160, 44, kSceneWhite);
    FillRoundedRect(cr, 0, floorY, w, h - floorY, 0, kSceneWhite);                     // chequered floor
    const double tile = 120;
    // Only the pink squares are drawn, over the white floor, with odd rows starting one tile to
    // the right. The row counter r is a double because it shares its declaration with y, hence the
    // cast before %. The fourth row starts at 1029.6 and is cut off by the picture's edge.
    for (double y = floorY, r = 0; y < h; y += tile, ++r)
        for (double x = (static_cast<int>(r) % 2) * tile; x < w; x += 2 * tile) FillRoundedRect(cr, x, y, tile, tile, 0, Hex(0xffe0ec));
    FillRoundedRect(cr, 0, floorY - 18, w, 24, 0, Hex(0xffc4d6));
}

// ---- library ----
void Library(cairo_t* cr, double w, double h) {
    const double floorY = FloorOf(h);
    Paint(cr, Hex(0xf6ead8));
    const Rgb books[] = {Hex(0xa8dcff), Hex(0xffc4d6), Hex(0xc8eea0), Hex(0xfff0a8), Hex(0xd6c8ff), Hex(0xffd6a8)};
    for (int unit = 0; unit < 4; ++unit) {
        // Two cases stand on each side, at 60 and 520, then 1420 and 1880. The space from 960 to
        // 1420 is left for the arched window, which takes 1000 to 1400.
        const double x = unit < 2 ? 60 + unit * 460 : 1420 + (unit - 2) * 460;
        Box(cr, x, 80, 440, floorY - 80, 10, Hex(0xd8b48a), Hex(0xa8825e), 8);
        for (int row = 0; row < 4; ++row) {
            const double y = 100 + row * 140;
            FillRoundedRect(cr, x + 16, y, 408, 124, 4, Hex(0xb8906a));
            for (int b = 0; b < 11; ++b) {
                // Book heights vary over 90, 98, 106 and 114, all below the 124 px compartment.
                // For b = 1 in row 1, (7 + 3) % 4 = 2 gives 106. Taking the height from the
                // compartment's foot keeps the books standing on the board.
                const double bh = 90 + ((b * 7 + row * 3) % 4) * 8;
                FillRoundedRect(cr, x + 22 + b * 36, y + 124 - bh, 32, bh, 3, books[(b + row + unit) % 6]);
            }
        }
    }
    // Draws the window's outline shrunk by inset on all sides. The arc from pi to 2 * pi runs over
    // the top from left to right, and its radius of 200 - inset makes it meet both upright sides.
    const auto arch = [&](double inset, Rgb colour) {                                     // arched window
        cairo_move_to(cr, 1000 + inset, floorY - 80 - inset);
        cairo_line_to(cr, 1000 + inset, 260);
        cairo_arc(cr, 1200, 260, 200 - inset, M_PI, 2 * M_PI);
        cairo_line_to(cr, 1400 - inset, floorY - 80 - inset);
        cairo_close_path(cr);
        SetColor(cr, colour);
        cairo_fill(cr);
    };
    // Frame first, then the sky 20 px smaller on top, which leaves a 20 px border. The cloud comes
    // next and the glazing bars last, so that the cloud seems to be outside.
    arch(0, kFrame);
    arch(20, kDaySkyTop);
    Cloud(cr, 1150, 300, 70);
    Line(cr, 1200, 80, 1200, floorY - 100, 12, kFrame);
    Line(cr, 1020, 340, 1380, 340, 12, kFrame);
    FillRoundedRect(cr, 0, floorY, w, h - floorY, 0, Hex(0xc8a8d8));                   // carpet
    FillRoundedRect(cr, 200, floorY + 60, w - 400, h - floorY - 100, 30, Hex(0xd8bce4));
    FillRoundedRect(cr, 0, floorY - 18, w, 24, 0, Hex(0xa8825e));
}

// ---- music room ----
void MusicRoom(cairo_t* cr, double w, double h) {
    const double floorY = FloorOf(h);
    Paint(cr, Hex(0xece4ff));
    // The panels step by 260 px, and those starting from 800 to 1500 are left out to make room for
    // the poster and the guitar. The last starts at 2380 and is cut off by the right edge.
    for (double x = 40; x < w; x += 260)                                                 // acoustic panels
        if (x < 800 || x > 1500) Box(cr, x, 160, 200, 220, 20, Hex(0xdcd0fa), Hex(0xc0b0ee), 4);
    // A poster of a big note between the panels, and a guitar hung on the wall.
    Box(cr, 860, 130, 340, 300, 16, kSceneWhite, Hex(0xc0b0ee), 8);
    FillEllipse(cr, 980, 350, 56, 40, Hex(0xff9ec4));
    FillEllipse(cr, 1100, 320, 56, 40, Hex(0xff9ec4));
    // The stems stand just inside the right edge of their heads, and the beam joins their upper
    // ends. Moving a head means moving its stem and one end of the beam too.
    Line(cr, 1030, 345, 1030, 190, 14, Hex(0xff9ec4));
    Line(cr, 1150, 315, 1150, 170, 14, Hex(0xff9ec4));
    Line(cr, 1030, 192, 1150, 172, 22, Hex(0xff9ec4));
    // Drawn from back to front: the neck first so that the body covers its lower end, then the
    // sound hole on top.
    FillRoundedRect(cr, 1330, 120, 36, 230, 8, Hex(0xb8906a));
    FillEllipse(cr, 1348, 380, 80, 60, Hex(0xffb08a));
    FillEllipse(cr, 1348, 450, 100, 70, Hex(0xffb08a));
    FillCircle(cr, 1348, 400, 26, Hex(0x8a5a44));
    for (int l = 0; l < 5; ++l) {                                                        // a staff across the wall
        cairo_move_to(cr, 0, 40 + l * 14);
        // The first control point is 30 px above the ends and the second 30 px below, so the line
        // rises on the left and dips on the right. Adding the same l * 14 to all four points keeps
        // the five lines parallel.
        cairo_curve_to(cr, 800, 10 + l * 14, 1600, 70 + l * 14, w, 40 + l * 14);
        StrokeRound(cr, 3, Hex(0xb0a0e0));
    }
    const double notes[][2] = {{300, 40}, {700, 30}, {1150, 55}, {1600, 60}, {2050, 50}};
    for (const auto& n : notes) {
        FillEllipse(cr, n[0], n[1] + 20, 18, 13, Hex(0xff9ec4));
        Line(cr, n[0] + 16, n[1] + 18, n[0] + 16, n[1] - 12, 5, Hex(0xff9ec4));
    }
    for (int r = 0; r < 3; ++r) {                                                        // records on the wall
        const double cx = 1700 + r * 200;
        Ellipse(cr, cx, 520, 80, 80, Hex(0x5e5878), Hex(0x6b4a5e), 4);
        FillCircle(cr, cx, 520, 26, r == 1 ? Hex(0xffdf85) : Hex(0xff9ec4));
    }
    PlankFloor(cr, floorY, w, h, Hex(0xe8c8a0), Hex(0xc8a07a), Hex(0xc0b0ee));
}

// ---- dormitory ----
void DormitoryWith(cairo_t* cr, double w, double h, bool night) {
    // Draws the dormitory by day or night from one layout. The switch picks the colours and adds
    // the moon, the stars, the glow round the lights and a final tint.
    const double floorY = FloorOf(h);
    Paint(cr, night ? Hex(0x8a86c0) : Hex(0xe2f6ea));
    WallStripes(cr, w, floorY, 120, night ? Hex(0x9a96cc) : Hex(0xd0eede), 0.8);
    // The window's corner, from which the moon, stars, curtains and rod are measured, so the whole
    // group moves with these two numbers.
    const double wx = 960, wy = 110;
    SkyWindow(cr, wx, wy, 480, 380, kFrame, night ? Hex(0x2e3a78) : kDaySkyTop, night ? Hex(0x5a6aa8) : kDaySkyBottom);
    if (night) {
        FillCircle(cr, wx + 360, wy + 100, 50, Hex(0xfff3c8));
        // Makes a crescent by laying a disc in the sky's colour over the full moon, shifted right
        // and up. It repeats the night sky's top colour, so change the two together.
        FillCircle(cr, wx + 380, wy + 90, 44, Hex(0x2e3a78));
        for (int s = 0; s < 8; ++s) FillCircle(cr, wx + 40 + s * 55, wy + 40 + (s * 37) % 120, 5, Hex(0xfff3c8));
    }
    for (int side = 0; side < 2; ++side) {                                               // curtains
        // A curtain is 150 px wide at the top, and these offsets make both of them overlap the
        // window, 480 px wide, by 60 px. The rod follows later and hides their upper edge.
        const double cx = side ? wx + 420 : wx - 90;
        cairo_move_to(cr, cx, wy - 40);
        cairo_curve_to(cr, cx + 110, wy + 160, cx - 20, wy + 300, cx + 50, wy + 440);
        cairo_line_to(cr, cx + 110, wy + 440);
        cairo_curve_to(cr, cx + 60, wy + 300, cx + 170, wy + 160, cx + 150, wy - 40);
        cairo_close_path(cr);
        SetColor(cr, night ? Hex(0xb8a8e8) : Hex(0x9fe3ac));
        cairo_fill(cr);
    }
    FillRoundedRect(cr, wx - 120, wy - 56, 720, 18, 8, kWoodDark);
    Box(cr, 200, 140, 440, 300, 14, Hex(0xe8c08a), kWoodDark, 10);                      // pinboard
    const Rgb notes[] = {kSceneWhite, Hex(0xffc4d6), Hex(0xfff0a8), Hex(0xa8dcff)};
    for (int n = 0; n < 4; ++n) FillRoundedRect(cr, 230 + n * 100, 180 + (n % 2) * 110, 90, 110, 4, notes[n]);
    // Fairy lights along the top.
    cairo_move_to(cr, 0, 60);
    // Each curve starts where the last one ended, so the whole wire is one path: it needs the
    // starting point above and is stroked once after the loop.
    for (double x = 0; x < w; x += 200) cairo_curve_to(cr, x + 60, 110, x + 140, 110, x + 200, 60);
    StrokeRound(cr, 3, kSceneInk, 0.5);
    // Two bulbs to a swag of 200 px, at a quarter and three quarters of it, where the wire hangs
    // at about y 89. At night the wide translucent glow goes first so that the bulb stays bright
    // on top.
    for (double x = 50; x < w; x += 100) {
        if (night) FillCircle(cr, x, 88, 26, Hex(0xfff3a8), 0.35);
        FillCircle(cr, x, 88, 10, Hex(0xfff3a8));
    }
    for (int s = 0; s < 2; ++s) {                                                        // wall shelves
        const double y = 260 + s * 170;
        FillRoundedRect(cr, 1700, y, 440, 14, 6, kWoodDark);
        for (int b = 0; b < 7; ++b) FillRoundedRect(cr, 1720 + b * 58, y - 80 + (b % 3) * 10, 44, 80 - (b % 3) * 10, 6, notes[(b + s) % 4]);
    }
    PlankFloor(cr, floorY, w, h, night ? Hex(0xb898a0) : Hex(0xecd0b0), night ? Hex(0x987880) : Hex(0xcca888),
               night ? Hex(0xa8a4d8) : kFrame);
    // A thin navy layer over the complete picture pulls wall, floor and furniture into one night
    // tone. Anything drawn after it would miss the tint.
    if (night) FillRoundedRect(cr, 0, 0, w, h, 0, Hex(0x2e3a78), 0.12);
}
void Dormitory(cairo_t* cr, double w, double h) { DormitoryWith(cr, w, h, false); }
void DormitoryNight(cairo_t* cr, double w, double h) { DormitoryWith(cr, w, h, true); }

// ---- infirmary ----
void Infirmary(cairo_t* cr, double w, double h) {
    const double floorY = FloorOf(h);
    Paint(cr, Hex(0xf0fbfd));
    FillRoundedRect(cr, 0, floorY - 220, w, 220, 0, Hex(0xd8f4f8));
    SkyWindow(cr, 1000, 120, 400, 300, kSceneWhite, kDaySkyTop, kDaySkyBottom);
    Box(cr, 300, 120, 240, 240, 30, kSceneWhite, Hex(0x80c4d0), 8);                      // the cross sign
    // Two bars of 70 by 180, one upright and one lying, share the centre (420, 240) of the sign's
    // box. Move all three together.
    FillRoundedRect(cr, 385, 150, 70, 180, 8, Hex(0xff7f8f));
    FillRoundedRect(cr, 330, 205, 180, 70, 8, Hex(0xff7f8f));
    Box(cr, 1620, 110, 200, 300, 8, kSceneWhite, Hex(0x80c4d0), 6);                      // eye chart
    const char* rows[] = {"E", "F P", "T O Z", "L P E D"};
    // Rows are 66 px apart while the letters shrink by 10 per row, from 60 to 30. A fifth row
    // would be centred at y 424, below the chart's end at 410.
    for (int r = 0; r < 4; ++r) DrawCenteredText(cr, rows[r], 1720, 160 + r * 66, 60 - r * 10, Hex(0x6b4a5e));
    Line(cr, 1960, 80, w, 80, 10, Hex(0x9aa2b4));                                        // curtain on its rail
    for (double x = 1980; x < w; x += 70) {
        cairo_move_to(cr, x, 86);
        cairo_curve_to(cr, x + 20, 300, x - 10, 500, x + 10, floorY - 30);
        StrokeRound(cr, 60, Hex(0xcfeef8));
        cairo_move_to(cr, x + 30, 86);
        cairo_line_to(cr, x + 30, floorY - 30);
        StrokeRound(cr, 3, Hex(0x80c4d0), 0.6);
    }
    TileFloor(cr, floorY, w, h, 130, Hex(0xe8f4f8), Hex(0xc8e0e8), Hex(0xa8d8e4));
}

// ---- office ----
void Office(cairo_t* cr, double w, double h) {
    const double floorY = FloorOf(h);
    Paint(cr, Hex(0xe6ecf6));
    FillRoundedRect(cr, 700, 80, 1000, 500, 10, Hex(0xbfd0e4));                         // a wide window on the town
    VerticalGradient(cr, 720, 100, 960, 460, kDaySkyTop, kDaySkyBottom);
    const Rgb towers[] = {Hex(0xd6c8ff), Hex(0xc8eea0), Hex(0xffd6a8), Hex(0xa8dcff), Hex(0xffc4d6)};
    for (int t = 0; t < 9; ++t) {
        const double x = 730 + t * 105, top = 300 + (t * 53) % 150;
        FillRoundedRect(cr, x, top, 90, 560 - top, 6, towers[t % 5]);
        // The limit keeps the window strips inside the tower: the lowest ends above y 556, and the
        // tower's foot is at 560. For t = 0 the top is 300, so wy runs from 0 to 4 and the last
        // strip covers 520 to 540.
        for (int wy = 0; top + 24 + wy * 50 < 540; ++wy) FillRoundedRect(cr, x + 16, top + 20 + wy * 50, 58, 20, 4, kSceneWhite, 0.7);
    }
    // Bars at 960, 1200 and 1440 make four panes of 240 px. They follow the towers so that the
    // town lies behind the glass.
    for (double x = 720 + 240; x < 1680; x += 240) Line(cr, x, 100, x, 560, 12, Hex(0xbfd0e4));
    Box(cr, 160, 140, 420, floorY - 140, 10, Hex(0xd8dde8), Hex(0x9aa2b4), 8);           // binders
    const Rgb binders[] = {Hex(0xa8dcff), Hex(0xfff0a8), Hex(0xffc4d6), Hex(0xc8eea0)};
    for (int row = 0; row < 3; ++row)
        for (int b = 0; b < 8; ++b) FillRoundedRect(cr, 190 + b * 48, 170 + row * 140, 40, 110, 4, binders[(b + row) % 4]);
    Clock(cr, 2000, 200, 80, Hex(0x8fcaff));
    Box(cr, 1860, 340, 300, 200, 8, kSceneWhite, Hex(0x9aa2b4), 6);                      // a chart
    // Bar heights are 40, 76, 112 and 148; subtracting the height from 500 gives the top, so they
    // all share the base line y 500. The colours are indexed by bar directly, so more than four
    // bars would read past the table.
    for (int bar = 0; bar < 4; ++bar) FillRoundedRect(cr, 1900 + bar * 64, 500 - bar * 36 - 40, 44, bar * 36 + 40, 4, binders[bar]);
    FillRoundedRect(cr, 0, floorY, w, h - floorY, 0, Hex(0xb8c4d8));                   // carpet tiles
    for (double x = 0; x < w; x += 200)
        for (double y = floorY; y < h; y += 140) FillRoundedRect(cr, x + 3, y + 3, 194, 134, 6, Hex(0xc4cfe0));
    FillRoundedRect(cr, 0, floorY - 18, w, 24, 0, Hex(0x9aa2b4));
}

// ---- corridor ----
void Corridor(cairo_t* cr, double w, double h) {
    const double floorY = FloorOf(h);
    Paint(cr, Hex(0xfaf0e0));
    FillRoundedRect(cr, 0, floorY - 300, w, 300, 0, Hex(0xe8f0d8));
    for (int i = 0; i < 3; ++i) SkyWindow(cr, 180 + i * 820, 80, 300, 170, kFrame, kDaySkyTop, kDaySkyBottom);
    const Rgb lockers[] = {Hex(0xa8dcff), Hex(0xffd6a8), Hex(0xb8e6c4), Hex(0xffc4d6)};
    for (int l = 0; l < 10; ++l) {                                                       // a row of lockers
        const double x = 560 + l * 110;
        // Outline, vents and handle use the same mix of the locker's own colour with the ink, so a
        // colour added to the table needs no darker partner.
        Box(cr, x, floorY - 380, 104, 380, 6, lockers[l % 4], Mix(lockers[l % 4], kSceneInk, 0.3), 4);
        for (int v = 0; v < 3; ++v) FillRoundedRect(cr, x + 24, floorY - 350 + v * 16, 56, 6, 3, Mix(lockers[l % 4], kSceneInk, 0.3));
        FillRoundedRect(cr, x + 80, floorY - 200, 10, 40, 4, Mix(lockers[l % 4], kSceneInk, 0.3));
    }
    for (int d = 0; d < 2; ++d) {                                                        // classroom doors
        // Pane, knob, sign and room name are all offsets from the door's left edge. The lockers
        // fill x 560 to 1654, between the first door's end at 430 and the second's start at 1900.
        const double x = d ? 1900 : 130;
        Box(cr, x, floorY - 480, 300, 480, 10, Hex(0xe8c9a0), Hex(0xb8906a), 8);
        SkyWindow(cr, x + 70, floorY - 420, 160, 120, Hex(0xb8906a), Hex(0xfff4d8), Hex(0xffeab8));
        FillCircle(cr, x + 250, floorY - 230, 14, Hex(0xe3b447));
        Box(cr, x + 70, floorY - 540, 160, 44, 8, kSceneWhite, Hex(0xb8906a), 4);
        DrawCenteredText(cr, d ? "2-B" : "1-A", x + 150, floorY - 518, 30, Hex(0x6b4a5e));
    }
    Box(cr, 1750, 90, 150, 80, 10, Hex(0x9fe3ac), Hex(0x62bd79), 4);                     // exit sign
    DrawCenteredText(cr, "EXIT", 1825, 130, 34, kSceneWhite);
    TileFloor(cr, floorY, w, h, 160, Hex(0xf4ecdc), Hex(0xdccfb8), Hex(0xc8d8b4));
    for (int g = 0; g < 4; ++g) FillEllipse(cr, 300 + g * 600, floorY + 160, 180, 26, kSceneWhite, 0.5);   // shine
}

// ---- studio: a backdrop repeating every 240 px, so the picture tiles side by side ----
void Studio(cairo_t* cr, double w, double h) {
    const double floorY = h * 0.7;
    VerticalGradient(cr, 0, 0, w, floorY, Hex(0xfbe4f0), Hex(0xf0e0ff));
    // For the sides to join, whatever is drawn here must repeat every 240 px, a tenth of the
    // width, and stay inside its own cell. The folds, star and dots lie between x + 20 and x +
    // 200. A shape crossing a cell's border would be cut at the picture's edge.
    for (double x = 0; x < w; x += 240) {                                                // folds of the backdrop
        FillRoundedRect(cr, x + 20, 0, 60, floorY, 30, Hex(0xffffff), 0.35);
        FillRoundedRect(cr, x + 150, 0, 30, floorY, 15, Hex(0xe8c8e8), 0.35);
        StarShape(cr, x + 120, 160, 26, Hex(0xfff3a8), Hex(0xf0d070));
        FillCircle(cr, x + 60, 330, 12, Hex(0xffc4d6));
        FillCircle(cr, x + 190, 480, 10, Hex(0xa8dcff));
    }
    FillRoundedRect(cr, 0, 0, w, 60, 0, Hex(0x5e5878));                                  // lighting truss
    // Lamps hang in the middle of the cells, from 86 to 154 in the first, so the side edge never
    // cuts one. They overlap the truss by 20 px and therefore follow it.
    for (double x = 120; x < w; x += 240) {
        Box(cr, x - 34, 40, 68, 60, 12, Hex(0x8c84a8), Hex(0x5e5878), 4);
        FillCircle(cr, x, 100, 18, Hex(0xfff3a8));
    }
    FillRoundedRect(cr, 0, floorY, w, h - floorY, 0, Hex(0xe0d4ea));
    for (double x = 0; x < w; x += 240) FillRoundedRect(cr, x, floorY, 3, h - floorY, 1, Hex(0xc8b8d8));
    FillRoundedRect(cr, 0, floorY + 120, w, 4, 2, Hex(0xc8b8d8));
    FillRoundedRect(cr, 0, floorY - 12, w, 16, 0, Hex(0xd0bce0));
}

// ---- inside the school bus ----
void SchoolBus(cairo_t* cr, double w, double h) {
    const double floorY = FloorOf(h);
    Paint(cr, Hex(0xfff0c0));
    FillRoundedRect(cr, 0, 0, w, 90, 0, Hex(0xf0d890));                                  // ceiling
    Line(cr, 0, 130, w, 130, 14, Hex(0x9aa2b4));                                          // handrail
    for (double x = 150; x < w; x += 300) {
        Line(cr, x, 130, x, 200, 4, Hex(0x9aa2b4));
        // Starts the ring as a separate piece; cairo_arc would otherwise draw a line to it from a
        // current point if there were one. The ring's top at y 198 meets the strap, which ends at
        // 200.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, 220, 22, 0, 2 * M_PI);
        StrokeRound(cr, 8, Hex(0xff9ec4));
    }
    for (int i = 0; i < 5; ++i) {                                                        // windows on the road
        const double x = 80 + i * 470;
        // The surround is 14 px larger than the pane on all four sides, hence 408 by 288 round 380
        // by 260.
        FillRoundedRect(cr, x - 14, 246, 408, 288, 40, Hex(0xe3b447));
        VerticalGradient(cr, x, 260, 380, 260, kDaySkyTop, kDaySkyBottom);
        // The bush moves along from window to window so that the views differ. Its centre stays
        // 100 to 240 px from the pane's left edge, and with a radius of 90 it keeps within the
        // pane's width. The grass strip then covers its lower part.
        FillEllipse(cr, x + 100 + (i * 70) % 200, 470, 90, 60, Hex(0x9fe3ac));
        FillRoundedRect(cr, x, 480, 380, 40, 0, Hex(0xb8e6c4));
        Cloud(cr, x + 260, 320, 60);
    }
    for (int s = 0; s < 5; ++s) {                                                        // seat backs under the windows
        const double x = 110 + s * 470;
        // Seats share the windows' spacing of 470 px and are centred under them. They reach 10 px
        // below the floor line, and the mat drawn afterwards covers that end.
        Box(cr, x, floorY - 140, 320, 150, 26, Hex(0x8fcaff), Hex(0x5f9fe0), 6);
        Line(cr, x + 30, floorY - 100, x + 290, floorY - 100, 4, Hex(0x5f9fe0));
    }
    FillRoundedRect(cr, 0, floorY, w, h - floorY, 0, Hex(0xa8a8b8));                    // ribbed aisle mat
    for (double y = floorY + 30; y < h; y += 40) FillRoundedRect(cr, 0, y, w, 10, 5, Hex(0x9898aa));
    FillRoundedRect(cr, 0, floorY - 18, w, 24, 0, Hex(0xe3b447));
}

} // namespace

// Pairs each catalogue id with its drawing function. The ids here are 729000 plus the category,
// and a category's second picture adds 100, as in 729011 and 729111. The draw pointer has no place
// for a day or night switch, which is why the two-way scenes have small wrappers. Keep the first
// picture of a category before its second.
std::vector<BackgroundArt> IndoorBackgrounds() {
    return {
        {1, 729001, "classroom", Classroom},       {1, 729101, "classroom at sunset", ClassroomEvening},
        {2, 729002, "Christmas hall", ChristmasHall}, {3, 729003, "swimming pool", SwimmingPool},
        {5, 729005, "sports hall", BasketballHall}, {7, 729007, "laboratory", Laboratory},
        {8, 729008, "shop", Shop},                 {9, 729009, "library", Library},
        {10, 729010, "music room", MusicRoom},     {11, 729011, "dormitory", Dormitory},
        {11, 729111, "dormitory at night", DormitoryNight}, {12, 729012, "infirmary", Infirmary},
        {13, 729013, "office", Office},            {14, 729014, "corridor", Corridor},
        {15, 729015, "studio", Studio},            {16, 729016, "school bus", SchoolBus},
    };
}

} // namespace assetgen
