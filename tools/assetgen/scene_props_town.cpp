// Props of the Christmas hall, the shop, the dormitory, the studio, the school bus, the square and
// the stage.
#include <cmath>

#include "tools/assetgen/scene_props.h"
#include "tools/assetgen/scene_shapes.h"

namespace assetgen {
namespace {

// Draws cartoon props with cairo, one function per prop, and lists them in a table that TownProps
// returns. A drawing function gets a context and a box of w by h, and places its shapes mainly at
// fractions of that box, with y growing downwards. Shapes are laid down back to front, so the
// order of calls decides what hides what, and moving a line can bury a detail. The functions keep
// no state between calls; they share only the constant colours and the context. Many line widths,
// corner radii and small dots are plain numbers that do not grow with the box.
const Rgb kRed = Hex(0xff8f9f), kRedDark = Hex(0xd9435a);
// A line holds a fill and the darker shade that usually outlines it. Props from different sections
// share these, so changing one colour repaints several scenes: kRed is in the tree's pot, the
// sled, the director's chair and the rope barrier.
const Rgb kBlue = Hex(0xa8dcff), kBlueDark = Hex(0x5fa8e0);
const Rgb kYellow = Hex(0xffdf85), kYellowDark = Hex(0xe3b447);
const Rgb kGreen = Hex(0x9fe3ac), kGreenDark = Hex(0x62bd79);
const Rgb kPink = Hex(0xffc4d6), kPinkDark = Hex(0xe58aa8);
const Rgb kLilac = Hex(0xd6c8ff), kLilacDark = Hex(0x9a84e0);
const Rgb kOrange = Hex(0xffb870), kOrangeDark = Hex(0xe08a40);
const Rgb kPine = Hex(0x7ccf9a), kPineDark = Hex(0x4a9a6a);

// ---- Christmas ----
void ChristmasTree(cairo_t* cr, double w, double h) {
    // The trunk goes first, then the pot, which covers the trunk's foot: the trunk ends at 0.88 of
    // the height and the pot starts at 0.84.
    Box(cr, w * 0.42, h * 0.78, w * 0.16, h * 0.1, 3, kWoodDark, kWoodDark);
    Box(cr, w * 0.3, h * 0.84, w * 0.4, h * 0.12, 6, kRed, kRedDark);
    for (int tier = 0; tier < 3; ++tier) {
        // Tiers run 0.10 to 0.42, 0.30 to 0.60 and 0.50 to 0.78 of the height, so neighbours
        // overlap and no gap shows between them. A lower tier is painted over the one above. The
        // last has a half width of 0.48, leaving 0.02 of the width free on either side.
        const double top = h * (0.1 + tier * 0.2), bottom = h * (0.42 + tier * 0.18), half = w * (0.24 + tier * 0.12);
        Poly(cr, {{w / 2, top}, {w / 2 + half, bottom}, {w / 2 - half, bottom}}, kPine, kPineDark);
    }
    const Rgb baubles[] = {kRed, kYellow, kBlue, kPink, kLilac};
    // The two arrays are read in step, and the loop below runs to 7, so a bauble added or removed
    // means changing both arrays and that bound.
    const double bx[] = {0.42, 0.6, 0.34, 0.66, 0.5, 0.28, 0.72}, by[] = {0.36, 0.4, 0.58, 0.56, 0.5, 0.74, 0.72};
    // Seven baubles share five colours through the remainder: numbers 5 and 6 take red and yellow
    // again.
    for (int i = 0; i < 7; ++i) FillCircle(cr, w * bx[i], h * by[i], w * 0.035, baubles[i % 5]);
    StarShape(cr, w / 2, h * 0.09, w * 0.09, kYellow, kYellowDark);
}

void GiftBox(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.12, h * 0.36, w * 0.76, h * 0.58, 8, kRed, kRedDark);
    Box(cr, w * 0.06, h * 0.26, w * 0.88, h * 0.14, 8, Hex(0xffa8b4), kRedDark);
    // The ribbon is as tall as lid and body together, 0.26 to 0.94, so it must come after both.
    FillRoundedRect(cr, w * 0.44, h * 0.26, w * 0.12, h * 0.68, 2, kYellow);
    // With side at -1 and then 1, the same curve gives the left and the right loop of the bow. It
    // starts and ends at the knot, so it closes by itself, and it bulges to three quarters of the
    // control offset, 0.27 of the width.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, w / 2, h * 0.26);
        cairo_curve_to(cr, w / 2 + side * w * 0.36, h * 0.0, w / 2 + side * w * 0.36, h * 0.3, w / 2, h * 0.26);
        SetColor(cr, kYellow);
        // The preserving fill keeps the path alive for the outline on the next line; a plain
        // cairo_fill would clear it and leave nothing to stroke.
        cairo_fill_preserve(cr);
        StrokeRound(cr, 4, kYellowDark);
    }
}

void Snowman(cairo_t* cr, double w, double h) {
    Ellipse(cr, w / 2, h * 0.72, w * 0.4, h * 0.22, kSceneWhite, kMetalDark);
    // Both radii come from the width, which keeps the head round whatever the box's shape. The
    // head must still reach the body: at 200 by 280 its bottom is at 145.6 and the body starts at
    // 140. A much taller box would pull them apart.
    Ellipse(cr, w / 2, h * 0.32, w * 0.28, w * 0.28, kSceneWhite, kMetalDark);
    FillCircle(cr, w * 0.42, h * 0.28, 6, kSceneInk);
    FillCircle(cr, w * 0.58, h * 0.28, 6, kSceneInk);
    Poly(cr, {{w * 0.5, h * 0.32}, {w * 0.72, h * 0.36}, {w * 0.5, h * 0.37}}, kOrange, kOrangeDark, 2);
    // Drawn after head and body because it hides the seam between them; at 200 by 280 it covers
    // 123.2 to 145.6.
    Box(cr, w * 0.22, h * 0.44, w * 0.56, h * 0.08, 5, kRed, kRedDark, 3);            // scarf
    Box(cr, w * 0.52, h * 0.46, w * 0.1, h * 0.2, 4, kRed, kRedDark, 3);
    Box(cr, w * 0.3, h * 0.06, w * 0.4, h * 0.06, 3, kSceneInk, kSceneInk);           // hat
    // The extra 2 keeps the crown's top edge just inside the box. The crown reaches down into the
    // brim, so the two black shapes read as one hat.
    Box(cr, w * 0.36, h * 0.0 + 2, w * 0.28, h * 0.07, 3, kSceneInk, kSceneInk);
    for (int b = 0; b < 3; ++b) FillCircle(cr, w / 2, h * (0.6 + b * 0.1), 6, kSceneInk);
}

void CandyCane(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.3, h * 0.88, w * 0.4, h * 0.08, 6, kGreen, kGreenDark);
    cairo_move_to(cr, w * 0.56, h * 0.9);
    cairo_line_to(cr, w * 0.56, h * 0.3);
    // The negative direction runs from the right side over the top to the left, because y grows
    // downwards; cairo_arc would bend the hook the other way. Centre 0.4 plus radius 0.16 gives
    // 0.56, the x of the stem, so the hook joins it without a step.
    cairo_arc_negative(cr, w * 0.4, h * 0.3, w * 0.16, 0, M_PI);
    StrokeRound(cr, 26, kRedDark);
    // The same path is traced again for a second, narrower stroke. White 20 wide on dark red 26
    // wide leaves a border of 3 on both sides, so the two copies must stay identical.
    cairo_move_to(cr, w * 0.56, h * 0.9);
    cairo_line_to(cr, w * 0.56, h * 0.3);
    cairo_arc_negative(cr, w * 0.4, h * 0.3, w * 0.16, 0, M_PI);
    StrokeRound(cr, 20, kSceneWhite);
    // Stripes slant because the right end is 0.04 of the height above the left. At a width of 140
    // they run from x 70 to 86.8, inside the white band of 68.4 to 88.4. The loop serves the
    // straight stem only; the hook's stripes are placed by hand below.
    for (int s = 0; s < 7; ++s) Line(cr, w * 0.5, h * (0.4 + s * 0.08), w * 0.62, h * (0.36 + s * 0.08), 7, kRed);
    Line(cr, w * 0.28, h * 0.26, w * 0.3, h * 0.36, 7, kRed);
    Line(cr, w * 0.44, h * 0.15, w * 0.38, h * 0.22, 7, kRed);
}

void Sled(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.04, h * 0.86);
    cairo_line_to(cr, w * 0.84, h * 0.86);
    // The runner's front end curls up and back: it leaves the ground at 0.84 of the width, swings
    // out towards 0.98 and finishes at 0.88.
    cairo_curve_to(cr, w * 0.98, h * 0.86, w * 0.98, h * 0.66, w * 0.88, h * 0.66);
    StrokeRound(cr, 8, kYellowDark);
    // The struts start at 0.60, a little above the deck's lower edge at 0.62, and the deck painted
    // next hides their upper ends.
    for (double x : {0.2, 0.7}) Line(cr, w * x, h * 0.6, w * x, h * 0.86, 7, kYellowDark);
    Box(cr, w * 0.08, h * 0.44, w * 0.76, h * 0.18, 8, kRed, kRedDark);
    Box(cr, w * 0.06, h * 0.2, w * 0.14, h * 0.34, 6, kRed, kRedDark);
    Box(cr, w * 0.3, h * 0.2, w * 0.26, h * 0.24, 4, kGreen, kGreenDark);             // a parcel on it
    // The ribbon is centred on the parcel: 0.41 plus half of 0.04 equals 0.30 plus half of 0.26,
    // both 0.43.
    FillRoundedRect(cr, w * 0.41, h * 0.2, w * 0.04, h * 0.24, 1, kYellow);
}

void Fireplace(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.06, h * 0.22, w * 0.88, h * 0.72, 8, Hex(0xf0b8a8), Hex(0xc07868));
    for (int row = 0; row < 5; ++row)
        for (int b = 0; b < 5; ++b) {
            // Odd rows shift by 0.09, half the brick pitch of 0.18, which gives the staggered
            // joints of a wall.
            const double x = w * (0.08 + b * 0.18 + (row % 2) * 0.09), y = h * (0.26 + row * 0.13);
            // Drops a brick that would run past the wall's right edge at 0.94. In even rows the
            // fifth would end at 0.96, in odd rows at 1.05, so four are drawn in each row.
            if (x + w * 0.16 < w * 0.94) FillRoundedRect(cr, x, y, w * 0.16, h * 0.1, 3, Hex(0xf8cdbd));
        }
    Box(cr, w * 0.02, h * 0.14, w * 0.96, h * 0.1, 6, kWood, kWoodDark);
    // The opening is painted over finished brickwork, so the brick loop needs no case for the
    // hole. The flames have to follow it.
    Box(cr, w * 0.26, h * 0.48, w * 0.48, h * 0.46, 30, Hex(0x6b4a5e), Hex(0x6b4a5e));
    Poly(cr, {{w * 0.36, h * 0.9}, {w * 0.42, h * 0.62}, {w * 0.5, h * 0.72}, {w * 0.56, h * 0.56}, {w * 0.64, h * 0.9}},
         kOrange, kYellow, 4);
    for (int s = 0; s < 2; ++s) {                                                          // stockings
        // Left edges fall at 0.18 and 0.72 of the width. The stockings come after the mantel so
        // that they hang in front of it, and they end at 0.46, just above the opening at 0.48.
        const double x = w * (0.18 + s * 0.54);
        Poly(cr, {{x, h * 0.2}, {x + w * 0.1, h * 0.2}, {x + w * 0.1, h * 0.4}, {x + w * 0.04, h * 0.46}, {x - w * 0.04, h * 0.44},
                  {x, h * 0.38}},
             s ? kGreen : kRed, s ? kGreenDark : kRedDark, 3);
        FillRoundedRect(cr, x - 2, h * 0.2, w * 0.1 + 4, h * 0.05, 3, kSceneWhite);
    }
}

// ---- shop ----
void CashCounter(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.04, h * 0.44, w * 0.92, h * 0.5, 8, Hex(0xffe0a0), Hex(0xe0b050));
    for (int s = 0; s < 4; ++s) FillRoundedRect(cr, w * (0.1 + s * 0.22), h * 0.52, w * 0.14, h * 0.36, 6, Hex(0xfff0c8));
    Box(cr, w * 0.02, h * 0.38, w * 0.96, h * 0.08, 5, kSceneWhite, Hex(0xe0b050));
    // Register and basket both end at 0.38, the top of the counter slab, so they stand on it.
    // Moving the slab means moving both.
    Box(cr, w * 0.5, h * 0.16, w * 0.38, h * 0.22, 8, kPink, kPinkDark);             // register
    FillRoundedRect(cr, w * 0.54, h * 0.08, w * 0.2, h * 0.1, 3, Hex(0xbfe0ff));
    for (int k = 0; k < 3; ++k) FillRoundedRect(cr, w * (0.55 + k * 0.1), h * 0.24, w * 0.07, h * 0.05, 2, kSceneWhite);
    Box(cr, w * 0.12, h * 0.28, w * 0.2, h * 0.1, 4, kGreen, kGreenDark, 3);           // basket of goods
}

void GoodsShelf(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.05, h * 0.04, w * 0.9, h * 0.9, 8, kSceneWhite, kMetalDark);
    const Rgb goods[] = {kRed, kYellow, kBlue, kGreen, kPink, kOrange};
    for (int row = 0; row < 3; ++row) {
        // y is the top of a shelf board, at 0.30, 0.59 and 0.88 of the height. Goods are placed at
        // y minus their own height, so they stand on the board whatever their size.
        const double y = h * (0.3 + row * 0.29);
        FillRoundedRect(cr, w * 0.08, y, w * 0.84, 7, 3, kMetalDark);
        for (int g = 0; g < 4; ++g) {
            const double x = w * (0.12 + g * 0.2), gh = h * (row == 1 ? 0.12 : 0.18);
            // Each row starts two colours further on: row 0 uses entries 0 to 3, row 1 entries 2
            // to 5, row 2 entries 4, 5, 0 and 1. No column repeats a colour. The outline is mixed
            // from the fill, so a new colour needs no dark partner.
            const Rgb c = goods[(g + row * 2) % 6];
            if (row == 1) Box(cr, x, y - gh, w * 0.16, gh, w * 0.08, c, Mix(c, kSceneInk, 0.3), 3);   // fruit
            else Box(cr, x, y - gh, w * 0.14, gh, 4, c, Mix(c, kSceneInk, 0.3), 3);                     // packets
            // The label is inset by a fixed 4 on both sides, so its width stays positive only
            // while the box is wider than about 57.
            if (row != 1) FillRoundedRect(cr, x + 4, y - gh * 0.6, w * 0.14 - 8, gh * 0.2, 2, kSceneWhite);
        }
    }
}

void ShoppingCart(cairo_t* cr, double w, double h) {
    Line(cr, w * 0.04, h * 0.1, w * 0.18, h * 0.1, 8, kMetalDark);
    Poly(cr, {{w * 0.16, h * 0.2}, {w * 0.94, h * 0.2}, {w * 0.84, h * 0.62}, {w * 0.26, h * 0.62}}, Hex(0xffe0ec), kPinkDark);
    // The bars cut both edges into five equal parts: the rim is 0.78 wide, a step of 0.156, and
    // the floor 0.58 wide, a step of 0.116. That makes them lean with the sloping sides; a new
    // outline needs new steps.
    for (int s = 1; s < 5; ++s) Line(cr, w * (0.16 + s * 0.156), h * 0.22, w * (0.26 + s * 0.116), h * 0.6, 3, kPinkDark);
    Line(cr, w * 0.2, h * 0.41, w * 0.89, h * 0.41, 3, kPinkDark);
    Line(cr, w * 0.16, h * 0.1, w * 0.3, h * 0.74, 7, kMetalDark);
    Line(cr, w * 0.3, h * 0.74, w * 0.86, h * 0.74, 7, kMetalDark);
    FillCircle(cr, w * 0.34, h * 0.86, h * 0.07, kSceneInk);
    FillCircle(cr, w * 0.8, h * 0.86, h * 0.07, kSceneInk);
    FillCircle(cr, w * 0.46, h * 0.14, w * 0.08, kRed);                                // apples on top
    FillCircle(cr, w * 0.62, h * 0.15, w * 0.07, kGreen);
}

void ShopBasket(cairo_t* cr, double w, double h) {
    // Opens a fresh sub-path, so that cairo_arc does not join its start to a point left over from
    // earlier drawing.
    cairo_new_sub_path(cr);
    // The angles from pi to two pi cover the upper half of the circle, since y grows downwards.
    cairo_arc(cr, w / 2, h * 0.46, w * 0.3, M_PI, 2 * M_PI);
    StrokeRound(cr, 8, kBlueDark);
    FillCircle(cr, w * 0.36, h * 0.46, w * 0.11, kOrange);
    FillRoundedRect(cr, w * 0.5, h * 0.28, w * 0.12, h * 0.22, 4, Hex(0xfff6e8));    // milk
    FillRoundedRect(cr, w * 0.5, h * 0.28, w * 0.12, h * 0.07, 3, kBlue);
    FillCircle(cr, w * 0.7, h * 0.48, w * 0.09, kRed);
    // The basket's front comes after the handle and the goods, hiding their lower parts so that
    // the goods seem to sit inside.
    Poly(cr, {{w * 0.08, h * 0.5}, {w * 0.92, h * 0.5}, {w * 0.82, h * 0.92}, {w * 0.18, h * 0.92}}, kBlue, kBlueDark);
    for (int r = 1; r < 3; ++r) Line(cr, w * 0.12, h * (0.5 + r * 0.14), w * 0.88, h * (0.5 + r * 0.14), 3, kBlueDark);
}

void FruitCrate(cairo_t* cr, double w, double h) {
    const Rgb fruit[] = {kOrange, kRed, kYellow, kGreen};
    // Neighbouring fruit alternates between two heights, 0.36 and 0.42. The crate drawn next
    // starts at 0.44 and covers the undersides, so the fruit looks piled in it.
    for (int i = 0; i < 6; ++i) FillCircle(cr, w * (0.2 + i * 0.12), h * (0.36 + (i % 2) * 0.06), w * 0.09, fruit[i % 4]);
    Box(cr, w * 0.06, h * 0.44, w * 0.88, h * 0.5, 6, kWood, kWoodDark);
    for (int s = 0; s < 2; ++s) Line(cr, w * 0.08, h * (0.6 + s * 0.16), w * 0.92, h * (0.6 + s * 0.16), 4, kWoodDark);
    Box(cr, w * 0.32, h * 0.56, w * 0.36, h * 0.16, 4, kSceneWhite, kWoodDark, 3);   // price card
    // The text is centred at 0.64, the middle of the card, which spans 0.56 to 0.72.
    DrawCenteredText(cr, "$1", w / 2, h * 0.64, h * 0.11, kRedDark);
}

void DrinksFridge(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.08, h * 0.04, w * 0.84, h * 0.9, 12, kBlue, kBlueDark);
    FillRoundedRect(cr, w * 0.14, h * 0.14, w * 0.72, h * 0.72, 6, Hex(0xe8f6ff));
    const Rgb cans[] = {kRed, kGreen, kYellow, kPink, kOrange};
    for (int row = 0; row < 3; ++row) {
        // Shelves lie at 0.36, 0.60 and 0.84. A can is 0.14 tall and ends at the shelf line, so
        // the highest can top is at 0.22, within the pale interior that starts at 0.14.
        const double y = h * (0.36 + row * 0.24);
        FillRoundedRect(cr, w * 0.14, y, w * 0.72, 5, 2, kBlueDark);
        // Adding the row number moves the colours along by one per shelf, so cans directly above
        // one another differ.
        for (int c = 0; c < 4; ++c) FillRoundedRect(cr, w * (0.18 + c * 0.17), y - h * 0.14, w * 0.12, h * 0.14, 4, cans[(c + row) % 5]);
    }
    FillRoundedRect(cr, w * 0.12, h * 0.05, w * 0.76, h * 0.07, 4, kSceneWhite);
    Line(cr, w * 0.82, h * 0.4, w * 0.82, h * 0.6, 6, kBlueDark);
}

// ---- dormitory ----
const Palette kDormPink{Hex(0xffd0dc), Hex(0xe08aa0), Hex(0xfff6e8)};
const Palette kDormLilac{Hex(0xd6c8ff), Hex(0x9a84e0), Hex(0xfff0b3)};
const Palette kDormMint{Hex(0xc8eed8), Hex(0x6fbf86), Hex(0xffd0dc)};
// Used by both the shelf and the nightstand, so an edit here changes the two together.
const Palette kDormWood{Hex(0xf4e2c8), Hex(0xc4a27a), Hex(0xa8d0ff)};

// These one-line functions fix a palette for a shared furniture drawing, which leaves the three
// parameters that the table in TownProps uses. A shared drawing cannot go in the table directly,
// because it also needs its colours.
void DormBed(cairo_t* cr, double w, double h) { Bed(cr, kDormPink, w, h); }
void DormWardrobe(cairo_t* cr, double w, double h) { Wardrobe(cr, kDormLilac, w, h); }
void DormRug(cairo_t* cr, double w, double h) { Rug(cr, kDormMint, w, h); }
void DormLamp(cairo_t* cr, double w, double h) { Lamp(cr, {Hex(0xfff0a8), Hex(0xd8b850), Hex(0xffe6a8)}, w, h); }
void DormPlant(cairo_t* cr, double w, double h) { Plant(cr, kDormPink, w, h); }
void DormShelf(cairo_t* cr, double w, double h) { Shelf(cr, kDormWood, w, h); }

void BunkBed(cairo_t* cr, double w, double h) {
    for (double x : {0.06, 0.9}) Box(cr, w * x, h * 0.04, w * 0.05, h * 0.92, 3, kWood, kWoodDark, 3);
    for (int level = 0; level < 2; ++level) {
        // y is the top of a bed board, 0.30 for the upper bunk and 0.74 for the lower. Bedding is
        // measured upwards from it, and the board comes last in the loop to cover the bedding's
        // lower edge.
        const double y = h * (0.3 + level * 0.44);
        FillRoundedRect(cr, w * 0.11, y - h * 0.08, w * 0.79, h * 0.08, 8, kSceneWhite);
        Box(cr, w * 0.36, y - h * 0.1, w * 0.54, h * 0.1, 8, level ? kBlue : kPink, level ? kBlueDark : kPinkDark, 3);
        FillRoundedRect(cr, w * 0.13, y - h * 0.12, w * 0.16, h * 0.06, 6, kYellow);
        Box(cr, w * 0.08, y, w * 0.84, h * 0.06, 3, kWood, kWoodDark, 3);
    }
    Line(cr, w * 0.1, h * 0.06, w * 0.9, h * 0.06, 5, kWoodDark);                      // top rail
    for (int r = 0; r < 4; ++r) Line(cr, w * 0.72, h * (0.4 + r * 0.09), w * 0.86, h * (0.4 + r * 0.09), 5, kWoodDark);
    // The ladder rail runs from the underside of the upper board, 0.30 plus 0.06, to the top of
    // the lower board at 0.74.
    Line(cr, w * 0.72, h * 0.36, w * 0.72, h * 0.74, 5, kWoodDark);
}

void TeddyBear(cairo_t* cr, double w, double h) {
    const Rgb fur = Hex(0xe8c09a), furDark = Hex(0xb8865e);
    Ellipse(cr, w * 0.24, h * 0.86, w * 0.14, h * 0.08, fur, furDark);
    Ellipse(cr, w * 0.76, h * 0.86, w * 0.14, h * 0.08, fur, furDark);
    Ellipse(cr, w / 2, h * 0.66, w * 0.3, h * 0.26, fur, furDark);
    FillEllipse(cr, w / 2, h * 0.7, w * 0.17, h * 0.15, Hex(0xfbe6d2));
    // Ears and arms are mirrored by the sign of side. They come before the head, which then covers
    // the inner parts of the ears, and after the body, so the arms lie in front of it.
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, w / 2 + side * w * 0.26, h * 0.1, w * 0.1, w * 0.1, fur, furDark);
        Ellipse(cr, w / 2 + side * w * 0.34, h * 0.56, w * 0.09, h * 0.14, fur, furDark);
    }
    Ellipse(cr, w / 2, h * 0.28, w * 0.3, h * 0.22, fur, furDark);
    FillEllipse(cr, w / 2, h * 0.34, w * 0.12, h * 0.08, Hex(0xfbe6d2));
    FillCircle(cr, w * 0.4, h * 0.24, 5, kSceneInk);
    FillCircle(cr, w * 0.6, h * 0.24, 5, kSceneInk);
    FillEllipse(cr, w / 2, h * 0.31, 7, 5, kSceneInk);
    // The two halves of the bow meet at one point at 0.46 of the height. The body starts at 0.40
    // and the head ends at 0.50, so the bow sits on the overlap and has to follow both.
    Poly(cr, {{w / 2, h * 0.46}, {w * 0.34, h * 0.4}, {w * 0.34, h * 0.52}}, kPink, kPinkDark, 3);   // bow
    Poly(cr, {{w / 2, h * 0.46}, {w * 0.66, h * 0.4}, {w * 0.66, h * 0.52}}, kPink, kPinkDark, 3);
}

void Nightstand(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.1, h * 0.44, w * 0.8, h * 0.44, 8, kDormWood.main, kDormWood.dark);
    // Splits the front, 0.44 to 0.88, into two equal drawers. The knobs at 0.55 and 0.77 are the
    // middles of those halves.
    Line(cr, w * 0.1, h * 0.66, w * 0.9, h * 0.66, 3, kDormWood.dark);
    FillCircle(cr, w / 2, h * 0.55, 5, kDormWood.dark);
    FillCircle(cr, w / 2, h * 0.77, 5, kDormWood.dark);
    for (double x : {0.16, 0.78}) FillRoundedRect(cr, w * x, h * 0.88, w * 0.06, h * 0.08, 2, kDormWood.dark);
    // The clock rests on the top only for suitable proportions, as its centre follows the height
    // and its radius the width. At 180 by 200 it ends at 88.8 and the stand begins at 88.
    Ellipse(cr, w * 0.36, h * 0.3, w * 0.16, w * 0.16, kPink, kPinkDark);            // alarm clock
    FillCircle(cr, w * 0.36, h * 0.3, w * 0.12, kSceneWhite);
    Line(cr, w * 0.36, h * 0.3, w * 0.36, h * 0.24, 3, kSceneInk);
    Line(cr, w * 0.36, h * 0.3, w * 0.4, h * 0.31, 3, kSceneInk);
    for (int side = -1; side <= 1; side += 2) FillCircle(cr, w * 0.36 + side * w * 0.12, h * 0.18, 6, kPinkDark);
    Box(cr, w * 0.6, h * 0.34, w * 0.2, h * 0.1, 3, kBlue, kBlueDark, 3);              // a book
}

// ---- studio ----
void Easel(cairo_t* cr, double w, double h) {
    Line(cr, w / 2, h * 0.04, w * 0.14, h * 0.95, 8, kWoodDark);
    Line(cr, w / 2, h * 0.04, w * 0.86, h * 0.95, 8, kWoodDark);
    Line(cr, w / 2, h * 0.04, w / 2, h * 0.9, 6, kWoodDark);
    Box(cr, w * 0.1, h * 0.12, w * 0.8, h * 0.5, 4, kSceneWhite, kWoodDark, 5);
    FillRoundedRect(cr, w * 0.14, h * 0.16, w * 0.72, h * 0.42, 2, Hex(0xdff2ff));
    FillCircle(cr, w * 0.68, h * 0.28, h * 0.06, kYellow);
    // The hills end at 0.58, the lower edge of the picture, and reach its sides at 0.14 and 0.86
    // but not beyond. Nothing clips them, so these limits keep the landscape inside the canvas.
    Poly(cr, {{w * 0.14, h * 0.58}, {w * 0.36, h * 0.34}, {w * 0.56, h * 0.58}}, kGreen, kGreenDark, 0);
    Poly(cr, {{w * 0.4, h * 0.58}, {w * 0.6, h * 0.42}, {w * 0.86, h * 0.58}}, Hex(0x7fcf9a), kGreenDark, 0);
    Box(cr, w * 0.1, h * 0.62, w * 0.8, h * 0.05, 3, kWood, kWoodDark, 3);
}

void CameraTripod(cairo_t* cr, double w, double h) {
    // The legs start at 0.4 of the height, the lower edge of the camera body, and the body painted
    // afterwards hides where they meet.
    Line(cr, w / 2, h * 0.4, w * 0.16, h * 0.95, 6, kSceneInk);
    Line(cr, w / 2, h * 0.4, w * 0.84, h * 0.95, 6, kSceneInk);
    Line(cr, w / 2, h * 0.4, w / 2, h * 0.95, 6, kSceneInk);
    Box(cr, w * 0.16, h * 0.14, w * 0.68, h * 0.26, 12, Hex(0x8c84a8), Hex(0x5e5878));
    Box(cr, w * 0.28, h * 0.08, w * 0.2, h * 0.08, 4, Hex(0x5e5878), Hex(0x5e5878));
    Ellipse(cr, w / 2, h * 0.27, w * 0.14, w * 0.14, kSceneInk, kSceneInk);
    FillCircle(cr, w / 2, h * 0.27, w * 0.08, Hex(0x9fd0ff));
    FillCircle(cr, w * 0.47, h * 0.25, w * 0.03, kSceneWhite);
    FillCircle(cr, w * 0.74, h * 0.19, 5, kRed);
}

void Spotlight(cairo_t* cr, double w, double h) {
    Line(cr, w / 2, h * 0.5, w * 0.16, h * 0.95, 6, kSceneInk);
    Line(cr, w / 2, h * 0.5, w * 0.84, h * 0.95, 6, kSceneInk);
    Line(cr, w / 2, h * 0.34, w / 2, h * 0.95, 8, kSceneInk);
    cairo_save(cr);
    // Moving the origin to the pivot before rotating makes the lamp head turn about that point,
    // not about the box's corner. Until the restore, coordinates count from the pivot, which is
    // why some are negative.
    cairo_translate(cr, w / 2, h * 0.26);
    // About 20 degrees. Positive angles turn clockwise on screen, so the lit end on the right tips
    // downwards.
    cairo_rotate(cr, 0.35);
    Poly(cr, {{-w * 0.22, -h * 0.14}, {w * 0.12, -h * 0.18}, {w * 0.12, h * 0.18}, {-w * 0.22, h * 0.14}}, Hex(0x5e5878),
         kSceneInk);
    Ellipse(cr, w * 0.14, 0, w * 0.08, h * 0.17, kYellow, kYellowDark);
    // Must come before the pivot disc, whose position is given in box coordinates again; the tilt
    // would otherwise carry it away.
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h * 0.26, w * 0.06, 0, 2 * M_PI);
    SetColor(cr, kMetalDark);
    cairo_fill(cr);
}

void PaintPots(cairo_t* cr, double w, double h) {
    const Rgb paints[] = {kRed, kBlue, kYellow, kGreen};
    for (int i = 0; i < 4; ++i) {
        // Pots stand at two heights, with tops at 0.5 or 0.4. The body's height is taken as 0.94
        // minus the top, so the bottoms line up.
        const double x = w * (0.06 + i * 0.23), top = h * (0.5 - (i % 2) * 0.1);
        Box(cr, x, top, w * 0.2, h * 0.94 - top, 6, kMetal, kMetalDark, 3);
        Ellipse(cr, x + w * 0.1, top, w * 0.1, h * 0.04, paints[i], Mix(paints[i], kSceneInk, 0.3), 3);
        FillRoundedRect(cr, x + 4, top + h * 0.1, w * 0.2 - 8, h * 0.1, 3, paints[i]);
    }
    // The handle ends at 0.4 of the height, the rim of the second pot, which spans 0.29 to 0.49 of
    // the width.
    Line(cr, w * 0.36, h * 0.1, w * 0.3, h * 0.4, 6, kWoodDark);                       // brush in a pot
    FillEllipse(cr, w * 0.37, h * 0.08, 7, 14, kLilacDark);
}

void Bust(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.2, h * 0.62, w * 0.6, h * 0.34, 4, kSceneWhite, kMetalDark);        // plinth
    FillRoundedRect(cr, w * 0.16, h * 0.6, w * 0.68, h * 0.05, 2, kMetal);
    Ellipse(cr, w / 2, h * 0.54, w * 0.3, h * 0.08, Hex(0xf2eee8), kMetalDark);
    // The neck stands on the shoulders, so it follows them; the head drawn next covers its upper
    // end, because it reaches down to 0.41 and the neck begins at 0.36.
    Box(cr, w * 0.42, h * 0.36, w * 0.16, h * 0.16, 4, Hex(0xf2eee8), kMetalDark);
    Ellipse(cr, w / 2, h * 0.24, w * 0.2, h * 0.17, Hex(0xf2eee8), kMetalDark);
    FillEllipse(cr, w * 0.5, h * 0.12, w * 0.2, h * 0.07, Hex(0xe0dad0));
    Line(cr, w * 0.42, h * 0.24, w * 0.46, h * 0.24, 3, kMetalDark);
    Line(cr, w * 0.54, h * 0.24, w * 0.58, h * 0.24, 3, kMetalDark);
}

void DirectorChair(cairo_t* cr, double w, double h) {
    Line(cr, w * 0.16, h * 0.5, w * 0.84, h * 0.94, 7, kWoodDark);
    Line(cr, w * 0.84, h * 0.5, w * 0.16, h * 0.94, 7, kWoodDark);
    for (double x : {0.14, 0.86}) Line(cr, w * x, h * 0.1, w * x, h * 0.5, 7, kWoodDark);
    Box(cr, w * 0.12, h * 0.12, w * 0.76, h * 0.18, 4, kRed, kRedDark);
    // The seat spans 0.46 to 0.54 and is painted after legs and uprights, so it hides their ends,
    // which meet at 0.5.
    Box(cr, w * 0.1, h * 0.46, w * 0.8, h * 0.08, 4, kRed, kRedDark);
    Line(cr, w * 0.06, h * 0.38, w * 0.94, h * 0.38, 6, kWoodDark);
    DrawCenteredText(cr, "STAR", w / 2, h * 0.21, h * 0.1, kSceneWhite);
}

// ---- school bus ----
void BusSeat(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.06, h * 0.06, w * 0.22, h * 0.64, 14, kBlue, kBlueDark);
    // Backrest and cushion both end at 0.70 and overlap in the corner, which forms the L of a seat
    // seen from the side.
    Box(cr, w * 0.06, h * 0.52, w * 0.88, h * 0.18, 12, kBlue, kBlueDark);
    Line(cr, w * 0.1, h * 0.1, w * 0.1, h * 0.0 + 6, 6, kMetalDark);
    Line(cr, w * 0.1, h * 0.06, w * 0.26, h * 0.06, 6, kMetalDark);                     // grab handle
    for (double x : {0.16, 0.84}) Line(cr, w * x, h * 0.7, w * x, h * 0.94, 8, kMetalDark);
    Line(cr, w * 0.1, h * 0.94, w * 0.9, h * 0.94, 6, kMetalDark);
    for (int s = 0; s < 3; ++s) Line(cr, w * (0.36 + s * 0.2), h * 0.56, w * (0.36 + s * 0.2), h * 0.66, 3, kBlueDark);
}

void BusStop(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.3, h * 0.9, w * 0.4, h * 0.06, 4, kMetal, kMetalDark);
    Line(cr, w / 2, h * 0.3, w / 2, h * 0.92, 8, kMetalDark);
    // The disc covers the top of the pole, which starts inside it. Its radius follows the width
    // while its centre follows the height, so a wider box can push it over the top edge.
    Ellipse(cr, w / 2, h * 0.2, w * 0.36, w * 0.36, kSceneWhite, kBlueDark, 8);
    Box(cr, w * 0.26, h * 0.14, w * 0.48, h * 0.12, 4, kYellow, kYellowDark, 3);      // a little bus
    for (int i = 0; i < 3; ++i) FillRoundedRect(cr, w * (0.3 + i * 0.13), h * 0.16, w * 0.1, h * 0.04, 2, kBlue);
    FillCircle(cr, w * 0.36, h * 0.27, 5, kSceneInk);
    FillCircle(cr, w * 0.64, h * 0.27, 5, kSceneInk);
    Box(cr, w * 0.3, h * 0.46, w * 0.4, h * 0.2, 4, kSceneWhite, kBlueDark, 3);        // timetable
    for (int l = 0; l < 3; ++l) Line(cr, w * 0.36, h * (0.51 + l * 0.05), w * 0.64, h * (0.51 + l * 0.05), 2, kBlueDark);
}

void TrafficLight(cairo_t* cr, double w, double h) {
    Line(cr, w / 2, h * 0.5, w / 2, h * 0.94, 10, kMetalDark);
    Box(cr, w * 0.3, h * 0.9, w * 0.4, h * 0.06, 4, kMetalDark, kMetalDark);
    Box(cr, w * 0.22, h * 0.04, w * 0.56, h * 0.5, 18, Hex(0x5e5878), kSceneInk);
    // The lamps are 0.16 apart around the housing's middle at 0.29. Only the top one has a bright
    // colour; the other two are muted, so the signal reads as red.
    FillCircle(cr, w / 2, h * 0.13, w * 0.12, kRed);
    FillCircle(cr, w / 2, h * 0.29, w * 0.12, Hex(0xc8b070));
    FillCircle(cr, w / 2, h * 0.45, w * 0.12, Hex(0x70a080));
}

void LunchBox(cairo_t* cr, double w, double h) {
    cairo_new_sub_path(cr);
    // The handle's ends lie on the box's top edge at 0.34, and the box painted next covers their
    // round tips.
    cairo_arc(cr, w / 2, h * 0.34, w * 0.16, M_PI, 2 * M_PI);
    StrokeRound(cr, 8, kPinkDark);
    Box(cr, w * 0.08, h * 0.34, w * 0.84, h * 0.58, 14, kPink, kPinkDark);
    Line(cr, w * 0.08, h * 0.5, w * 0.92, h * 0.5, 4, kPinkDark);
    // The clasp spans 0.46 to 0.54, centred on the lid seam at 0.50.
    FillRoundedRect(cr, w * 0.42, h * 0.46, w * 0.16, h * 0.08, 3, kYellow);
    FillCircle(cr, w * 0.3, h * 0.72, w * 0.08, kSceneWhite);                           // a face sticker
    FillCircle(cr, w * 0.27, h * 0.7, 3, kSceneInk);
    FillCircle(cr, w * 0.33, h * 0.7, 3, kSceneInk);
    StarShape(cr, w * 0.68, h * 0.72, w * 0.1, kYellow, kYellowDark);
}

void LollipopSign(cairo_t* cr, double w, double h) {
    Line(cr, w / 2, h * 0.4, w / 2, h * 0.94, 9, kSceneWhite);
    // A 3 wide line over the 9 wide white one leaves 3 of white on both sides of the pole's core.
    Line(cr, w / 2, h * 0.4, w / 2, h * 0.94, 3, kMetalDark);
    Box(cr, w * 0.3, h * 0.9, w * 0.4, h * 0.06, 4, kMetal, kMetalDark);
    // The disc hides the pole's top as long as the width is at least 0.4 of the height. At 160 by
    // 300 it reaches down to 136, while the pole starts at 120.
    Ellipse(cr, w / 2, h * 0.24, w * 0.4, w * 0.4, kRed, kRedDark, 6);
    FillCircle(cr, w / 2, h * 0.24, w * 0.32, kSceneWhite);
    DrawCenteredText(cr, "STOP", w / 2, h * 0.24, h * 0.08, kRedDark);
}

void RubbishBin(cairo_t* cr, double w, double h) {
    Poly(cr, {{w * 0.16, h * 0.26}, {w * 0.84, h * 0.26}, {w * 0.76, h * 0.94}, {w * 0.24, h * 0.94}}, kGreen, kGreenDark);
    for (int r = 0; r < 3; ++r) Line(cr, w * (0.34 + r * 0.16), h * 0.34, w * (0.34 + r * 0.14), h * 0.86, 4, kGreenDark);
    Box(cr, w * 0.1, h * 0.16, w * 0.8, h * 0.1, 6, kGreen, kGreenDark);
    Box(cr, w * 0.4, h * 0.08, w * 0.2, h * 0.08, 4, kGreenDark, kGreenDark);
}

// ---- square ----
void Fountain(cairo_t* cr, double w, double h) {
    Ellipse(cr, w / 2, h * 0.82, w * 0.46, h * 0.1, Hex(0xe6dccf), Hex(0xa89276));
    Box(cr, w * 0.04, h * 0.66, w * 0.92, h * 0.18, 10, Hex(0xe6dccf), Hex(0xa89276));
    Ellipse(cr, w / 2, h * 0.67, w * 0.44, h * 0.06, Hex(0xa8dcff), Hex(0xa89276));
    // The column follows the water so that its foot, at 0.68, stands in the pool and not behind
    // it.
    Box(cr, w * 0.44, h * 0.34, w * 0.12, h * 0.34, 4, Hex(0xe6dccf), Hex(0xa89276));
    Ellipse(cr, w / 2, h * 0.34, w * 0.24, h * 0.05, Hex(0xe6dccf), Hex(0xa89276));
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, w / 2, h * 0.22);
        // A jet rises from the middle and falls outwards to 0.38 of the width from the centre,
        // less than the pool's half width of 0.44.
        cairo_curve_to(cr, w / 2 + side * w * 0.1, h * 0.02, w / 2 + side * w * 0.34, h * 0.1, w / 2 + side * w * 0.38, h * 0.62);
        StrokeRound(cr, 6, Hex(0x8fcaff), 0.85);
    }
    Line(cr, w / 2, h * 0.32, w / 2, h * 0.06, 7, Hex(0x8fcaff));
    FillCircle(cr, w / 2, h * 0.05, 8, Hex(0xd2eaff));
}

void StreetLamp(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.3, h * 0.9, w * 0.4, h * 0.06, 4, Hex(0x5e5878), Hex(0x5e5878));
    Line(cr, w / 2, h * 0.22, w / 2, h * 0.92, 9, Hex(0x5e5878));
    // The halo comes before the lantern, so the lantern's glass and roof are painted over it.
    FillCircle(cr, w / 2, h * 0.14, w * 0.42, kYellow, 0.25);
    Poly(cr, {{w * 0.3, h * 0.06}, {w * 0.7, h * 0.06}, {w * 0.62, h * 0.22}, {w * 0.38, h * 0.22}}, Hex(0xfff3c8), Hex(0x5e5878));
    Poly(cr, {{w * 0.24, h * 0.07}, {w / 2, h * 0.0 + 4}, {w * 0.76, h * 0.07}}, Hex(0x5e5878), Hex(0x5e5878), 3);
    Line(cr, w * 0.5, h * 0.5, w * 0.72, h * 0.44, 5, Hex(0x5e5878));
    Box(cr, w * 0.62, h * 0.44, w * 0.24, h * 0.14, 6, kPink, kPinkDark, 3);           // a banner
}

void ParkBench(cairo_t* cr, double w, double h) {
    for (int s = 0; s < 3; ++s) Box(cr, w * 0.06, h * (0.1 + s * 0.13), w * 0.88, h * 0.1, 4, kWood, kWoodDark, 3);
    Box(cr, w * 0.04, h * 0.56, w * 0.92, h * 0.1, 4, kWood, kWoodDark, 3);
    for (double x : {0.12, 0.84}) {
        // Posts are drawn after slats and seat, so they pass in front of the planks.
        Line(cr, w * x, h * 0.1, w * x, h * 0.94, 8, kGreenDark);
        Line(cr, w * (x - 0.06), h * 0.6, w * (x + 0.04), h * 0.6, 8, kGreenDark);
    }
}

void FlowerPlanter(cairo_t* cr, double w, double h) {
    const Rgb petals[] = {kPink, kYellow, kLilac, kRed, Hex(0xffffff)};
    for (int f = 0; f < 5; ++f) {
        const double x = w * (0.16 + f * 0.17), y = h * (0.3 + (f % 2) * 0.1);
        Line(cr, x, y, x, h * 0.56, 4, kLeafDark);
        for (int p = 0; p < 5; ++p) {
            // Five petals stand 72 degrees apart, the first pointing right. Their centres are
            // about 14 apart and their radius is 9, so neighbours overlap.
            const double a = p * 2 * M_PI / 5;
            FillCircle(cr, x + std::cos(a) * 12, y + std::sin(a) * 12, 9, petals[f]);
        }
        // Petals reach to within 3 of the middle, and this disc of radius 7 closes the hole. The
        // yellow flower, number 1, gets an orange centre because a yellow one would vanish against
        // its petals.
        FillCircle(cr, x, y, 7, f == 1 ? kOrange : kYellow);
    }
    FillEllipse(cr, w * 0.3, h * 0.56, w * 0.16, h * 0.07, kLeaf);
    FillEllipse(cr, w * 0.7, h * 0.56, w * 0.16, h * 0.07, kLeaf);
    // The trough covers the stem ends and the lower halves of the leaves, so the plants seem to
    // grow out of it.
    Box(cr, w * 0.04, h * 0.56, w * 0.92, h * 0.38, 8, Hex(0xe6dccf), Hex(0xa89276));
    for (int b = 1; b < 4; ++b) Line(cr, w * (0.04 + b * 0.23), h * 0.6, w * (0.04 + b * 0.23), h * 0.9, 3, Hex(0xa89276));
}

void Statue(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.18, h * 0.66, w * 0.64, h * 0.3, 4, Hex(0xe6dccf), Hex(0xa89276));
    FillRoundedRect(cr, w * 0.14, h * 0.64, w * 0.72, h * 0.05, 2, Hex(0xa89276));
    const Rgb stone = Hex(0xd6e4e0), stoneDark = Hex(0x8aa8a0);
    Poly(cr, {{w * 0.38, h * 0.64}, {w * 0.62, h * 0.64}, {w * 0.6, h * 0.3}, {w * 0.4, h * 0.3}}, stone, stoneDark);
    Line(cr, w * 0.6, h * 0.34, w * 0.76, h * 0.1, 12, stoneDark);                    // the arm raising a book
    // A thin light line over a thick dark one gives the arm an outline 3 wide on both sides,
    // matching the outlined body.
    Line(cr, w * 0.6, h * 0.34, w * 0.76, h * 0.1, 6, stone);
    Box(cr, w * 0.7, h * 0.02 + 2, w * 0.16, h * 0.08, 2, stone, stoneDark, 3);
    Ellipse(cr, w / 2, h * 0.22, w * 0.12, w * 0.12, stone, stoneDark);
}

void BalloonStand(cairo_t* cr, double w, double h) {
    const Rgb balloons[] = {kPink, kBlue, kYellow, kGreen, kLilac};
    const double bx[] = {0.3, 0.5, 0.7, 0.4, 0.6}, by[] = {0.2, 0.12, 0.2, 0.34, 0.34};
    // Strings get a pass of their own before the balloons, so none can run across one. A string
    // starts 0.1 of the width below the balloon's centre, inside its vertical radius of 0.16, and
    // the balloon hides that end.
    for (int i = 0; i < 5; ++i) {
        Line(cr, w * bx[i], h * by[i] + w * 0.1, w / 2, h * 0.62, 2, kMetalDark);
    }
    for (int i = 0; i < 5; ++i) {
        Ellipse(cr, w * bx[i], h * by[i], w * 0.13, w * 0.16, balloons[i], Mix(balloons[i], kSceneInk, 0.3), 3);
        FillCircle(cr, w * bx[i] - w * 0.04, h * by[i] - w * 0.05, w * 0.03, kSceneWhite, 0.7);
    }
    Box(cr, w * 0.22, h * 0.62, w * 0.56, h * 0.24, 8, Hex(0xffe0a0), Hex(0xe0b050));
    FillCircle(cr, w * 0.3, h * 0.9, h * 0.05, kSceneInk);
    FillCircle(cr, w * 0.7, h * 0.9, h * 0.05, kSceneInk);
}

// ---- stage ----
void StageSpeakers(cairo_t* cr, double w, double h) {
    for (int i = 0; i < 2; ++i) {
        // The cabinets start at 0.06 and 0.51. With a height of 0.42 that leaves a gap of 0.03
        // between them.
        const double y = h * (0.06 + i * 0.45);
        Box(cr, w * 0.1, y, w * 0.8, h * 0.42, 10, Hex(0x5e5878), kSceneInk);
        Ellipse(cr, w / 2, y + h * 0.21, w * 0.26, w * 0.26, kSceneInk, kSceneInk);
        FillCircle(cr, w / 2, y + h * 0.21, w * 0.1, Hex(0x8c84a8));
    }
}

void StarCutout(cairo_t* cr, double w, double h) {
    Line(cr, w / 2, h * 0.6, w / 2, h * 0.92, 10, kWoodDark);
    Box(cr, w * 0.28, h * 0.88, w * 0.44, h * 0.08, 6, kWood, kWoodDark);
    StarShape(cr, w / 2, h * 0.36, w * 0.46, kYellow, kYellowDark);
    FillCircle(cr, w * 0.42, h * 0.34, 6, kSceneInk);
    FillCircle(cr, w * 0.58, h * 0.34, 6, kSceneInk);
    cairo_new_sub_path(cr);
    // The angles trim 0.2 radians from both ends of the lower half circle, which gives a smile, as
    // y grows downwards.
    cairo_arc(cr, w / 2, h * 0.38, w * 0.06, 0.2, M_PI - 0.2);
    StrokeRound(cr, 4, kSceneInk);
    FillCircle(cr, w * 0.36, h * 0.42, 8, kPink, 0.8);
    FillCircle(cr, w * 0.64, h * 0.42, 8, kPink, 0.8);
}

void Bouquet(cairo_t* cr, double w, double h) {
    const Rgb roses[] = {kRed, kPink, kYellow, kPink, kRed, kLilac};
    const double fx[] = {0.3, 0.5, 0.7, 0.4, 0.6, 0.5}, fy[] = {0.2, 0.12, 0.2, 0.32, 0.32, 0.26};
    // The stems meet at 0.56 of the height, behind the wrapping that starts at 0.50 and is painted
    // later, so the meeting point stays hidden.
    for (int i = 0; i < 6; ++i) Line(cr, w * fx[i], h * fy[i], w / 2, h * 0.56, 4, kLeafDark);
    FillEllipse(cr, w * 0.26, h * 0.4, w * 0.1, h * 0.05, kLeaf);
    FillEllipse(cr, w * 0.74, h * 0.4, w * 0.1, h * 0.05, kLeaf);
    for (int i = 0; i < 6; ++i) {
        Ellipse(cr, w * fx[i], h * fy[i], w * 0.1, w * 0.1, roses[i], Mix(roses[i], kSceneInk, 0.3), 3);
        cairo_new_sub_path(cr);
        // Stopping at 4 radians, about 229 degrees, leaves the ring open, so it looks like a
        // curled petal.
        cairo_arc(cr, w * fx[i], h * fy[i], w * 0.045, 0, 4);
        StrokeRound(cr, 3, Mix(roses[i], kSceneInk, 0.3));
    }
    Poly(cr, {{w * 0.3, h * 0.5}, {w * 0.7, h * 0.5}, {w * 0.62, h * 0.94}, {w * 0.38, h * 0.94}}, kBlue, kBlueDark);
    Box(cr, w * 0.3, h * 0.5, w * 0.4, h * 0.06, 3, Hex(0xd2eaff), kBlueDark, 3);
}

void StageLectern(cairo_t* cr, double w, double h) {
    Poly(cr, {{w * 0.14, h * 0.3}, {w * 0.86, h * 0.3}, {w * 0.76, h * 0.94}, {w * 0.24, h * 0.94}}, Hex(0xc8b0e8), kLilacDark);
    Box(cr, w * 0.06, h * 0.24, w * 0.88, h * 0.08, 5, kLilac, kLilacDark);
    StarShape(cr, w / 2, h * 0.56, w * 0.16, kYellow, kYellowDark);
    Line(cr, w * 0.64, h * 0.24, w * 0.56, h * 0.08, 4, kSceneInk);                      // microphone
    // The microphone's head covers the end of its stand and keeps a fixed radius of 9 in a box of
    // any size.
    Ellipse(cr, w * 0.55, h * 0.06, 9, 9, kMetal, kSceneInk, 3);
}

void Balloons(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.36, h * 0.86, w * 0.28, h * 0.1, 4, kPink, kPinkDark);
    const Rgb colours[] = {kRed, kYellow, kBlue, kLilac};
    for (int i = 0; i < 4; ++i) {
        const double x = w * (0.24 + i * 0.17), y = h * (0.2 + (i % 2) * 0.12);
        // The string begins at the balloon's lowest point, since 0.18 of the width is also its
        // vertical radius. The control points are shifted by 10 in opposite directions, which
        // gives the string a slight bend on its way to the weight at 0.86.
        cairo_move_to(cr, x, y + w * 0.18);
        cairo_curve_to(cr, x + 10, h * 0.6, w / 2 - 10, h * 0.7, w / 2, h * 0.86);
        StrokeRound(cr, 2, kMetalDark);
        Ellipse(cr, x, y, w * 0.14, w * 0.18, colours[i], Mix(colours[i], kSceneInk, 0.3), 3);
        FillCircle(cr, x - w * 0.04, y - w * 0.06, w * 0.03, kSceneWhite, 0.7);
    }
}

void RopeBarrier(cairo_t* cr, double w, double h) {
    for (double x : {0.14, 0.86}) {
        Ellipse(cr, w * x, h * 0.92, w * 0.12, h * 0.04, kYellow, kYellowDark, 3);
        Line(cr, w * x, h * 0.3, w * x, h * 0.9, 10, kYellowDark);
        Ellipse(cr, w * x, h * 0.26, w * 0.06, w * 0.06, kYellow, kYellowDark, 3);
    }
    cairo_move_to(cr, w * 0.14, h * 0.36);
    // With both ends at 0.36 and both control points at 0.62, the rope hangs three quarters of the
    // way down between them, to 0.555 of the height.
    cairo_curve_to(cr, w * 0.3, h * 0.62, w * 0.7, h * 0.62, w * 0.86, h * 0.36);
    StrokeRound(cr, 16, kRedDark);
    // The rope is traced again for the narrower stroke: 8 on 16 leaves a dark edge of 4 on both
    // sides. Change both copies together.
    cairo_move_to(cr, w * 0.14, h * 0.36);
    cairo_curve_to(cr, w * 0.3, h * 0.62, w * 0.7, h * 0.62, w * 0.86, h * 0.36);
    StrokeRound(cr, 8, kRed);
}

} // namespace

// Builds a new vector on each call. The leading number is the same for the props of one group,
// such as 2 for Christmas and 19 for the stage, and the label is free text that need not match the
// function: ShoppingCart is listed as "trolley". A new prop needs a function taking a context, a
// width and a height, plus a row here; without the row TownProps does not return it.
std::vector<PropArt> TownProps() {
    return {
        {2, "Christmas tree", 240, 340, ChristmasTree}, {2, "gift", 180, 180, GiftBox}, {2, "snowman", 200, 280, Snowman},
        {2, "candy cane", 140, 260, CandyCane}, {2, "sled", 280, 180, Sled}, {2, "fireplace", 320, 280, Fireplace},
        {8, "till counter", 320, 240, CashCounter}, {8, "goods shelf", 260, 300, GoodsShelf}, {8, "trolley", 260, 220, ShoppingCart},
        {8, "basket", 180, 160, ShopBasket}, {8, "fruit crate", 240, 180, FruitCrate}, {8, "drinks fridge", 200, 320, DrinksFridge},
        {11, "bed", 360, 220, DormBed}, {11, "wardrobe", 220, 320, DormWardrobe}, {11, "rug", 340, 160, DormRug},
        {11, "lamp", 140, 260, DormLamp}, {11, "plant", 160, 240, DormPlant}, {11, "shelf", 260, 260, DormShelf},
        {11, "bunk bed", 280, 340, BunkBed}, {11, "teddy bear", 180, 200, TeddyBear}, {11, "nightstand", 180, 200, Nightstand},
        {15, "easel", 240, 320, Easel}, {15, "camera", 200, 300, CameraTripod}, {15, "spotlight", 200, 300, Spotlight},
        {15, "paint pots", 240, 160, PaintPots}, {15, "bust", 180, 280, Bust}, {15, "director's chair", 220, 240, DirectorChair},
        {16, "bus seat", 280, 240, BusSeat}, {16, "bus stop", 180, 340, BusStop}, {16, "traffic light", 120, 300, TrafficLight},
        {16, "lunch box", 180, 160, LunchBox}, {16, "stop sign", 160, 300, LollipopSign}, {16, "bin", 140, 200, RubbishBin},
        {17, "fountain", 300, 280, Fountain}, {17, "street lamp", 160, 360, StreetLamp}, {17, "park bench", 300, 200, ParkBench},
        {17, "flower planter", 280, 180, FlowerPlanter}, {17, "statue", 200, 320, Statue}, {17, "balloon cart", 220, 300, BalloonStand},
        {19, "speakers", 160, 320, StageSpeakers}, {19, "star", 240, 320, StarCutout}, {19, "bouquet", 180, 260, Bouquet},
        {19, "lectern", 220, 280, StageLectern}, {19, "balloons", 240, 320, Balloons}, {19, "rope barrier", 280, 200, RopeBarrier},
    };
}

} // namespace assetgen
