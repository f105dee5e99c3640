// Props of the classroom, laboratory, library, music room, infirmary, office and corridor.
#include <cmath>

#include "tools/assetgen/scene_props.h"
#include "tools/assetgen/scene_shapes.h"

namespace assetgen {
namespace {

// Fill and darker outline of one hue, passed side by side to Box, Ellipse and Poly. Many drawings
// below share them, so changing a value recolours props of several rooms at once.
const Rgb kBlue = Hex(0xa8dcff), kBlueDark = Hex(0x5fa8e0);
const Rgb kPink = Hex(0xffc4d6), kPinkDark = Hex(0xe58aa8);
const Rgb kGreen = Hex(0xb8e6c4), kGreenDark = Hex(0x6fbf86);
const Rgb kYellow = Hex(0xfff0a8), kYellowDark = Hex(0xd8b850);
const Rgb kLilac = Hex(0xd6c8ff), kLilacDark = Hex(0x9a84e0);
const Rgb kRedCross = Hex(0xff7f8f);

// Stands count spines side by side on the line y + h, filling the width w. Count must be above
// zero, and w / count has to stay over 8 or the highlight on a spine would have no width left.
void Books(cairo_t* cr, double x, double y, double w, double h, int count) {
    static const Rgb colours[] = {Hex(0xa8dcff), Hex(0xffc4d6), Hex(0xc8eea0), Hex(0xfff0a8), Hex(0xd6c8ff)};
    const double bw = w / count;
    for (int b = 0; b < count; ++b) {
        // The remainder runs 0, 1, 2, 3 and repeats, so the heights go 0.72, 0.79, 0.86, 0.93 of
        // h. The tallest still stays below the top of the space given.
        const double bh = h * (0.72 + 0.07 * ((b * 5) % 4));
        // Taking bh off the bottom line keeps the feet level while the tops vary. The slot loses 2
        // on both sides, which makes a gap of 4 between books, and the sixth book starts the
        // colours over.
        FillRoundedRect(cr, x + b * bw + 2, y + h - bh, bw - 4, bh, 3, colours[b % 5]);
        FillRoundedRect(cr, x + b * bw + 4, y + h - bh * 0.7, bw - 8, 4, 2, kSceneWhite, 0.8);
    }
}

// Two bars, s long and s / 3 thick, crossing at (cx, cy); s is the full span, not half of it.
void Cross(cairo_t* cr, double cx, double cy, double s, Rgb colour) {
    FillRoundedRect(cr, cx - s / 6, cy - s / 2, s / 3, s, 3, colour);
    FillRoundedRect(cr, cx - s / 2, cy - s / 6, s, s / 3, 3, colour);
}

// ---- classroom ----
void SchoolDesk(cairo_t* cr, double w, double h) {
    // As in the other drawings here, positions are fractions of the box while line widths are
    // plain numbers, so a larger box spreads the shapes but does not thicken the lines. Painting
    // goes from back to front: the chair first, then the desk over it.
    Box(cr, w * 0.62, h * 0.3, w * 0.3, h * 0.08, 6, kBlue, kBlueDark);           // chair back
    Line(cr, w * 0.68, h * 0.38, w * 0.68, h * 0.92, 8, kMetalDark);
    Line(cr, w * 0.86, h * 0.38, w * 0.86, h * 0.92, 8, kMetalDark);
    Box(cr, w * 0.6, h * 0.6, w * 0.34, h * 0.07, 6, kBlue, kBlueDark);           // seat
    Line(cr, w * 0.1, h * 0.4, w * 0.1, h * 0.93, 9, kMetalDark);
    Line(cr, w * 0.52, h * 0.4, w * 0.52, h * 0.93, 9, kMetalDark);
    // Spans 0.32 to 0.42 of the height and comes after the legs, which begin at 0.4, so it hides
    // their upper ends.
    Box(cr, w * 0.04, h * 0.32, w * 0.54, h * 0.1, 8, kWood, kWoodDark);          // desk top
    Box(cr, w * 0.14, h * 0.22, w * 0.2, h * 0.1, 3, kPink, kPinkDark, 3);       // exercise book
    Line(cr, w * 0.38, h * 0.3, w * 0.48, h * 0.24, 6, kYellowDark);               // pencil
}

// The foot and post come first. At 180 x 240 the post starts at y = 168 and the ring's lowest
// point is at about 171, so the two meet.
void Globe(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.3, h * 0.88, w * 0.4, h * 0.08, 8, kWood, kWoodDark);
    Line(cr, w / 2, h * 0.7, w / 2, h * 0.88, 10, kWoodDark);
    // The radius depends on the width alone, which keeps the ball round in a box that is not
    // square.
    const double r = w * 0.36, cx = w / 2, cy = h * 0.4;
    Ellipse(cr, cx, cy, r, r, kBlue, kBlueDark);
    FillEllipse(cr, cx - r * 0.3, cy - r * 0.25, r * 0.32, r * 0.22, kGreen);
    FillEllipse(cr, cx + r * 0.35, cy + r * 0.2, r * 0.25, r * 0.35, kGreen);
    FillEllipse(cr, cx - r * 0.2, cy + r * 0.5, r * 0.2, r * 0.12, kGreen);
    // Starts the arc without a current point; otherwise cairo would join it with a straight line
    // to the end of whatever path came before. The other arcs below do the same.
    cairo_new_sub_path(cr);
    // Angles grow clockwise on the screen, so this runs from the lower right through the bottom,
    // left and top to the upper right and leaves the right side open.
    cairo_arc(cr, cx, cy, r + 10, M_PI * 0.35, M_PI * 1.65);
    StrokeRound(cr, 7, kWoodDark);
}

// The legs are painted before the board, which covers them down to 0.66 of the height; only the
// splayed lower parts remain in view.
void Chalkboard(cairo_t* cr, double w, double h) {
    Line(cr, w * 0.2, h * 0.1, w * 0.08, h * 0.95, 10, kWoodDark);
    Line(cr, w * 0.8, h * 0.1, w * 0.92, h * 0.95, 10, kWoodDark);
    Box(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.6, 10, Hex(0x7fb89a), kWoodDark, 10);
    Line(cr, w * 0.16, h * 0.2, w * 0.46, h * 0.2, 5, kSceneWhite);
    Line(cr, w * 0.16, h * 0.32, w * 0.6, h * 0.32, 5, kSceneWhite);
    Line(cr, w * 0.16, h * 0.44, w * 0.38, h * 0.44, 5, kSceneWhite);
    FillCircle(cr, w * 0.74, h * 0.34, h * 0.09, kYellow, 0.9);
    FillRoundedRect(cr, w * 0.2, h * 0.66, w * 0.6, h * 0.04, 3, kWoodDark);       // chalk ledge
    // Its lower edge, 0.63 + 0.03, is the ledge's upper edge at 0.66, so the chalk rests on the
    // ledge. The two have to move together.
    FillRoundedRect(cr, w * 0.3, h * 0.63, w * 0.06, h * 0.03, 2, kSceneWhite);
}

// The bag's body is painted after the straps and hides their lower ends, which reach to 0.22 of
// the height while the body begins at 0.18.
void Backpack(cairo_t* cr, double w, double h) {
    Line(cr, w * 0.36, h * 0.22, w * 0.36, h * 0.1, 10, kPinkDark);
    Line(cr, w * 0.64, h * 0.22, w * 0.64, h * 0.1, 10, kPinkDark);
    cairo_new_sub_path(cr);
    // The half from pi to 2 pi is the upper one. A radius of 0.14w around the middle ends at 0.36w
    // and 0.64w, exactly where the two straps stand.
    cairo_arc(cr, w / 2, h * 0.12, w * 0.14, M_PI, 2 * M_PI);
    StrokeRound(cr, 9, kPinkDark);
    Box(cr, w * 0.14, h * 0.18, w * 0.72, h * 0.74, w * 0.22, kPink, kPinkDark);
    Box(cr, w * 0.26, h * 0.56, w * 0.48, h * 0.28, 14, Mix(kPink, kSceneWhite, 0.4), kPinkDark);
    Line(cr, w * 0.3, h * 0.62, w * 0.7, h * 0.62, 4, kPinkDark);
    StarShape(cr, w / 2, h * 0.38, w * 0.1, kYellow, kYellowDark);
}

void BookStack(cairo_t* cr, double w, double h) {
    const Rgb faces[] = {kBlue, kPink, kGreen, kLilac};
    const Rgb lines[] = {kBlueDark, kPinkDark, kGreenDark, kLilacDark};
    for (int i = 0; i < 4; ++i) {
        // Book 0 is the lowest and the next ones rise by 0.15h. They are 0.13h thick, so 0.02h is
        // left between them, and odd ones shift 0.06w to the right to make the pile uneven.
        const double y = h * (0.8 - i * 0.15), x = w * (0.1 + (i % 2) * 0.06);
        Box(cr, x, y, w * 0.74, h * 0.13, 5, faces[i], lines[i]);
        FillRoundedRect(cr, x + w * 0.6, y + 5, w * 0.1, h * 0.13 - 10, 2, kSceneWhite);
    }
    // The top book starts at 0.35h. In a 200 x 200 box that is y = 70, and the apple, centred at
    // 52 with radius 24, reaches 76 and so sits on it without a gap.
    FillCircle(cr, w * 0.5, h * 0.26, w * 0.12, Hex(0xff8f9f));                   // apple
    Line(cr, w * 0.5, h * 0.15, w * 0.52, h * 0.1, 5, kWoodDark);
    FillEllipse(cr, w * 0.58, h * 0.12, w * 0.06, h * 0.03, kLeafDark);
}

void Abacus(cairo_t* cr, double w, double h) {
    Line(cr, w * 0.14, h * 0.1, w * 0.1, h * 0.95, 10, kWoodDark);
    Line(cr, w * 0.86, h * 0.1, w * 0.9, h * 0.95, 10, kWoodDark);
    // The frame comes after the legs to cover their tops, and before the rods and beads, which
    // would vanish beneath its fill.
    Box(cr, w * 0.1, h * 0.08, w * 0.8, h * 0.62, 10, Mix(kWood, kSceneWhite, 0.5), kWoodDark, 8);
    const Rgb beads[] = {kPink, kBlue, kYellow, kGreen, kLilac};
    // The row also picks the bead colour, so the number of rows may not exceed the five colours.
    for (int row = 0; row < 5; ++row) {
        const double y = h * (0.18 + row * 0.11);
        Line(cr, w * 0.14, y, w * 0.86, y, 3, kWoodDark);
        // Odd rows are pushed 0.2w to the right, as if their beads had been slid along. They then
        // end at 0.74w, still on the rod, which runs to 0.86w. Beads are 0.07w wide and 0.08w
        // apart, so they do not touch.
        for (int b = 0; b < 5; ++b) FillEllipse(cr, w * (0.22 + b * 0.08 + (row % 2) * 0.2), y, w * 0.035, h * 0.04, beads[row]);
    }
}

// ---- laboratory ----
void Flask(cairo_t* cr, double w, double h) {
    // The outline runs clockwise from the top left of the neck; below 0.4h the walls slope out to
    // the base at 0.9h.
    Poly(cr, {{w * 0.4, h * 0.1}, {w * 0.6, h * 0.1}, {w * 0.6, h * 0.4}, {w * 0.9, h * 0.9}, {w * 0.1, h * 0.9},
              {w * 0.4, h * 0.4}},
         Mix(kBlue, kSceneWhite, 0.6), kBlueDark);
    // The liquid's corners follow the sloping wall. At 0.62h the glass is at about 0.732w and the
    // liquid at 0.73w, so changing the flask's shape means working these points out again.
    Poly(cr, {{w * 0.27, h * 0.62}, {w * 0.73, h * 0.62}, {w * 0.86, h * 0.86}, {w * 0.14, h * 0.86}}, Hex(0xc9f0a8),
         kGreenDark, 0);
    FillCircle(cr, w * 0.42, h * 0.74, 8, kSceneWhite, 0.8);
    FillCircle(cr, w * 0.58, h * 0.68, 5, kSceneWhite, 0.8);
    // These two bubbles lie above the liquid, in the neck, and take the liquid's colour so they
    // read as rising from it.
    FillCircle(cr, w * 0.52, h * 0.3, 7, Hex(0xc9f0a8));
    FillCircle(cr, w * 0.46, h * 0.18, 9, Hex(0xc9f0a8), 0.8);
    FillRoundedRect(cr, w * 0.36, h * 0.07, w * 0.28, h * 0.05, 4, kBlueDark);
}

void TestTubes(cairo_t* cr, double w, double h) {
    const Rgb liquids[] = {Hex(0xff9ec4), Hex(0x9fe3ac), Hex(0x8fcaff), Hex(0xffdf85)};
    for (int i = 0; i < 4; ++i) {
        const double x = w * (0.17 + i * 0.19);
        Box(cr, x, h * 0.12, w * 0.1, h * 0.7, w * 0.05, Mix(kBlue, kSceneWhite, 0.7), kBlueDark, 3);
        // The start goes down by as much as the height shrinks, so all four levels differ in their
        // top and share a bottom at 0.8h, just inside the tube's end at 0.82h. The levels are
        // 0.42, 0.48, 0.54 and 0.42 again.
        FillRoundedRect(cr, x + 3, h * (0.42 + 0.06 * (i % 3)), w * 0.1 - 6, h * (0.38 - 0.06 * (i % 3)), w * 0.04, liquids[i]);
    }
    // The rails come after the tubes, so the upper one passes in front of them as if it held them.
    Box(cr, w * 0.06, h * 0.36, w * 0.88, h * 0.08, 5, kWood, kWoodDark);
    Box(cr, w * 0.06, h * 0.84, w * 0.88, h * 0.1, 5, kWood, kWoodDark);
    Line(cr, w * 0.1, h * 0.4, w * 0.1, h * 0.88, 7, kWoodDark);
    Line(cr, w * 0.9, h * 0.4, w * 0.9, h * 0.88, 7, kWoodDark);
}

void Microscope(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.15, h * 0.86, w * 0.7, h * 0.1, 10, kLilac, kLilacDark);
    cairo_new_sub_path(cr);
    // Runs from the upper right down to the point straight below the centre, at 0.52h + 0.3h =
    // 0.82h. The thick stroke brings that end close to the base at 0.86h.
    cairo_arc(cr, w * 0.4, h * 0.52, h * 0.3, -M_PI * 0.35, M_PI * 0.5);
    StrokeRound(cr, 18, kLilacDark);
    Box(cr, w * 0.3, h * 0.62, w * 0.5, h * 0.06, 4, kMetal, kMetalDark);          // stage
    // The tube and eyepiece are drawn around their own origin and tilted together. The negative
    // angle, about 26 degrees, leans the top to the left; the restore keeps the knob below out of
    // the tilt.
    cairo_save(cr);
    cairo_translate(cr, w * 0.58, h * 0.36);
    cairo_rotate(cr, -0.45);
    Box(cr, -w * 0.09, -h * 0.28, w * 0.18, h * 0.44, 8, kSceneWhite, kLilacDark);
    Box(cr, -w * 0.06, -h * 0.36, w * 0.12, h * 0.1, 4, kLilac, kLilacDark);
    cairo_restore(cr);
    FillCircle(cr, w * 0.38, h * 0.5, 9, kLilacDark);
}

void LabBench(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.04, h * 0.5, w * 0.92, h * 0.44, 8, kMetal, kMetalDark);
    Line(cr, w * 0.5, h * 0.56, w * 0.5, h * 0.9, 4, kMetalDark);
    FillCircle(cr, w * 0.44, h * 0.72, 5, kMetalDark);
    FillCircle(cr, w * 0.56, h * 0.72, 5, kMetalDark);
    // The worktop's upper edge at 0.44h is the line the burner and both jars stand on: 0.3 + 0.14
    // and 0.24 + 0.2 both come to 0.44. Moving the top means moving those three too.
    Box(cr, w * 0.02, h * 0.44, w * 0.96, h * 0.08, 5, Hex(0xf4f6fa), kMetalDark);
    Box(cr, w * 0.2, h * 0.3, w * 0.06, h * 0.14, 3, kMetalDark, kMetalDark, 2);  // burner
    // The flame's lowest point is at 0.3h, the burner's upper edge.
    Poly(cr, {{w * 0.23, h * 0.06}, {w * 0.28, h * 0.22}, {w * 0.23, h * 0.3}, {w * 0.18, h * 0.22}}, Hex(0x9fd0ff),
         kBlueDark, 3);
    Box(cr, w * 0.55, h * 0.24, w * 0.14, h * 0.2, 6, Mix(kPink, kSceneWhite, 0.3), kPinkDark);
    Box(cr, w * 0.74, h * 0.3, w * 0.12, h * 0.14, 6, Mix(kGreen, kSceneWhite, 0.3), kGreenDark);
}

void BottleCabinet(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.06, h * 0.04, w * 0.88, h * 0.9, 12, Hex(0xeef6ff), kBlueDark);
    const Rgb liquids[] = {Hex(0xff9ec4), Hex(0x9fe3ac), Hex(0x8fcaff), Hex(0xffdf85), Hex(0xc9aaff)};
    for (int row = 0; row < 3; ++row) {
        // Gives the shelf lines, at 0.32, 0.60 and 0.88 of the height; bottles are measured
        // upwards from them.
        const double y = h * (0.32 + row * 0.28);
        FillRoundedRect(cr, w * 0.1, y, w * 0.8, 6, 3, kBlueDark);
        for (int b = 0; b < 4; ++b) {
            // Heights cycle through 0.14h, 0.17h and 0.20h. With shelves 0.28h apart, even the
            // tallest with its cap, 64 of 78 in a cabinet 280 high, clears the shelf above.
            const double x = w * (0.16 + b * 0.19), bh = h * (0.14 + 0.03 * ((b + row) % 3));
            // Adding the row moves the colours on by one, so bottles directly above one another
            // differ. The remainder wraps at the five liquids: the last bottle of the third row is
            // the first colour again.
            Box(cr, x, y - bh, w * 0.12, bh, 6, liquids[(b + row) % 5], kBlueDark, 3);
            // Begins 8 above the bottle and is 10 high, so it overlaps the glass by 2 and leaves
            // no seam.
            FillRoundedRect(cr, x + w * 0.03, y - bh - 8, w * 0.06, 10, 2, kBlueDark);
        }
    }
    // The second bottle ends at 0.47w and the third starts at 0.54w, so the line between the doors
    // runs through the gap.
    Line(cr, w / 2, h * 0.06, w / 2, h * 0.92, 3, kBlueDark);
}

void AtomModel(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.3, h * 0.88, w * 0.4, h * 0.08, 8, kLilac, kLilacDark);
    Line(cr, w / 2, h * 0.7, w / 2, h * 0.88, 8, kLilacDark);
    const double cx = w / 2, cy = h * 0.4;
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * M_PI / 3);
        EllipsePath(cr, 0, 0, w * 0.42, w * 0.15);
        // Undoes the rotation but not the path, which cairo keeps outside the saved state. The
        // orbit stays where it was laid, turned by 0, 60 or 120 degrees, and is stroked in the
        // plain frame.
        cairo_restore(cr);
        StrokeRound(cr, 5, i == 0 ? kBlueDark : (i == 1 ? kPinkDark : kGreenDark));
    }
    Ellipse(cr, cx, cy, 20, 20, kPink, kPinkDark);
    // Sits on the right tip of the level orbit, 0.42w from the centre; the next one lies near the
    // upper left tip of the pink orbit. Both match their orbit's colour.
    FillCircle(cr, cx + w * 0.42, cy, 9, kBlueDark);
    FillCircle(cr, cx - w * 0.2, cy - w * 0.33, 9, kPinkDark);
}

// ---- library ----
void Bookcase(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.05, h * 0.03, w * 0.9, h * 0.92, 10, kWood, kWoodDark);
    for (int row = 0; row < 4; ++row) {
        // Compartments are 0.19h high at steps of 0.22h, which leaves 0.03h of wood between them.
        // The fourth ends at 0.92h, inside the case's edge at 0.95h.
        const double y = h * (0.07 + row * 0.22);
        FillRoundedRect(cr, w * 0.1, y, w * 0.8, h * 0.19, 4, Mix(kWoodDark, kSceneWhite, 0.5));
        // Even rows hold 6 books in 0.76w and odd rows 5 in 0.66w, so spines stay about equally
        // wide and odd rows end with a gap at the right. The offset 0.02h plus 0.17h puts their
        // feet on the compartment's bottom.
        Books(cr, w * 0.12, y + h * 0.02, w * (0.76 - 0.1 * (row % 2)), h * 0.17, 6 - row % 2);
    }
}

void Armchair(cairo_t* cr, double w, double h) {
    // The back, the seat and then the arms: later parts overlap earlier ones, which puts the arms
    // in front of the seat's ends.
    Box(cr, w * 0.16, h * 0.08, w * 0.68, h * 0.6, 40, Hex(0xc8b0e8), kLilacDark);
    Box(cr, w * 0.18, h * 0.5, w * 0.64, h * 0.26, 18, kLilac, kLilacDark);
    Box(cr, w * 0.04, h * 0.36, w * 0.2, h * 0.46, 20, Hex(0xc8b0e8), kLilacDark);
    Box(cr, w * 0.76, h * 0.36, w * 0.2, h * 0.46, 20, Hex(0xc8b0e8), kLilacDark);
    FillRoundedRect(cr, w * 0.14, h * 0.82, 14, h * 0.13, 5, kWoodDark);
    // The leg is 14 wide whatever the box, so 14 comes off here to end it at 0.86w, mirroring the
    // left leg's outer edge at 0.14w.
    FillRoundedRect(cr, w * 0.86 - 14, h * 0.82, 14, h * 0.13, 5, kWoodDark);
    Box(cr, w * 0.36, h * 0.4, w * 0.22, h * 0.14, 10, kYellow, kYellowDark, 3);  // cushion
}

void Lectern(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.3, h * 0.86, w * 0.4, h * 0.1, 8, kWoodDark, kWoodDark);
    Line(cr, w / 2, h * 0.4, w / 2, h * 0.86, 16, kWoodDark);
    Poly(cr, {{w * 0.08, h * 0.42}, {w * 0.92, h * 0.42}, {w * 0.82, h * 0.22}, {w * 0.18, h * 0.22}}, kWood, kWoodDark);
    // The two pages are mirror images around 0.5w and share the edge from 0.16h to 0.3h as the
    // fold. A point changed on one side needs its partner changed on the other, such as 0.18 and
    // 0.82.
    Poly(cr, {{w * 0.5, h * 0.3}, {w * 0.18, h * 0.36}, {w * 0.26, h * 0.12}, {w * 0.5, h * 0.16}}, kSceneWhite, kLilacDark, 3);
    Poly(cr, {{w * 0.5, h * 0.3}, {w * 0.82, h * 0.36}, {w * 0.74, h * 0.12}, {w * 0.5, h * 0.16}}, kSceneWhite, kLilacDark, 3);
    Line(cr, w * 0.3, h * 0.22, w * 0.44, h * 0.2, 2, kLilacDark);
    Line(cr, w * 0.56, h * 0.2, w * 0.7, h * 0.22, 2, kLilacDark);
}

void ReadingLamp(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.12, h * 0.62, w * 0.76, h * 0.08, 6, kWood, kWoodDark);         // side table
    Line(cr, w * 0.2, h * 0.7, w * 0.2, h * 0.95, 8, kWoodDark);
    Line(cr, w * 0.8, h * 0.7, w * 0.8, h * 0.95, 8, kWoodDark);
    // The glow is painted before the lamp, so the lamp stays clear in front of it, but after the
    // table, whose top it tints as well.
    FillCircle(cr, w / 2, h * 0.4, w * 0.4, kYellow, 0.35);
    Box(cr, w * 0.36, h * 0.56, w * 0.28, h * 0.06, 4, kYellowDark, kYellowDark);
    Line(cr, w / 2, h * 0.56, w / 2, h * 0.4, 6, kYellowDark);
    cairo_new_sub_path(cr);
    // The upper half circle; closing the path draws the shade's flat lower edge.
    cairo_arc(cr, w / 2, h * 0.4, w * 0.26, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x9fe3ac));
    // Keeps the path after filling so that the same shape can be stroked; a plain fill would leave
    // nothing to outline.
    cairo_fill_preserve(cr);
    StrokeRound(cr, 4, kGreenDark);
    Box(cr, w * 0.16, h * 0.55, w * 0.16, h * 0.07, 3, kPink, kPinkDark, 3);       // a book beside
}

void LibraryLadder(cairo_t* cr, double w, double h) {
    Line(cr, w * 0.3, h * 0.04, w * 0.14, h * 0.92, 10, kWoodDark);
    Line(cr, w * 0.7, h * 0.04, w * 0.86, h * 0.92, 10, kWoodDark);
    for (int i = 1; i <= 5; ++i) {
        const double t = i / 6.0;
        // Uses the rails' own end points, so the rungs end on the slanted rails: at t = 0.5 they
        // reach from 0.22w to 0.78w at 0.48h. Changing a rail means changing these numbers too.
        // Dividing by 6 with i from 1 to 5 leaves both rail ends free.
        Line(cr, w * (0.3 - 0.16 * t), h * (0.04 + 0.88 * t), w * (0.7 + 0.16 * t), h * (0.04 + 0.88 * t), 8, kWood);
    }
    FillCircle(cr, w * 0.14, h * 0.93, 10, kMetalDark);
    FillCircle(cr, w * 0.86, h * 0.93, 10, kMetalDark);
}

void BookCart(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.08, h * 0.22, w * 0.84, h * 0.56, 8, Mix(kBlue, kSceneWhite, 0.4), kBlueDark);
    // Painted after the cart, so the feet at 0.26h overlap the cart's upper edge at 0.22h.
    Books(cr, w * 0.12, h * 0.06, w * 0.76, h * 0.2, 7);
    FillRoundedRect(cr, w * 0.1, h * 0.48, w * 0.8, 6, 3, kBlueDark);
    // These books stand on the shelf line at 0.48h, since 0.28 + 0.2 = 0.48. Taking only 0.6w
    // leaves the right end of the shelf empty.
    Books(cr, w * 0.14, h * 0.28, w * 0.6, h * 0.2, 5);
    Line(cr, w * 0.92, h * 0.3, w * 0.98, h * 0.14, 7, kBlueDark);                  // handle
    FillCircle(cr, w * 0.2, h * 0.86, h * 0.08, kSceneInk);
    FillCircle(cr, w * 0.8, h * 0.86, h * 0.08, kSceneInk);
}

// ---- music room ----
void Piano(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.06, h * 0.08, w * 0.88, h * 0.5, 12, Hex(0xb894d8), Hex(0x7c5aa8));
    Box(cr, w * 0.02, h * 0.5, w * 0.96, h * 0.12, 6, Hex(0x7c5aa8), Hex(0x7c5aa8));
    FillRoundedRect(cr, w * 0.06, h * 0.52, w * 0.88, h * 0.08, 3, kSceneWhite);
    for (int k = 0; k < 14; ++k) {
        const double x = w * (0.06 + k * 0.88 / 14);
        Line(cr, x, h * 0.52, x, h * 0.6, 2, kMetalDark);
        // Skips the black key after the third and seventh white key of an octave, the pattern of a
        // keyboard that starts on C. Key 13 is one of those skipped, so no black key sticks out
        // past the right end.
        if (k % 7 != 2 && k % 7 != 6) FillRoundedRect(cr, x + w * 0.04, h * 0.52, w * 0.025, h * 0.045, 1, kSceneInk);
    }
    Box(cr, w * 0.1, h * 0.62, w * 0.8, h * 0.32, 8, Hex(0xb894d8), Hex(0x7c5aa8));
    Box(cr, w * 0.36, h * 0.16, w * 0.28, h * 0.2, 4, kSceneWhite, Hex(0x7c5aa8), 3); // sheet music
    Line(cr, w * 0.4, h * 0.22, w * 0.6, h * 0.22, 2, Hex(0x7c5aa8));
    Line(cr, w * 0.4, h * 0.28, w * 0.6, h * 0.28, 2, Hex(0x7c5aa8));
}

void Guitar(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.42, h * 0.04, w * 0.16, h * 0.5, 6, kWoodDark, kWoodDark);
    // Pegs alternate left, right, left while they move down the head.
    for (int i = 0; i < 3; ++i) FillCircle(cr, w * (i % 2 ? 0.64 : 0.36), h * (0.06 + i * 0.03), 5, kMetalDark);
    Ellipse(cr, w / 2, h * 0.62, w * 0.34, h * 0.14, Hex(0xffb08a), Hex(0xd07a56));
    Ellipse(cr, w / 2, h * 0.8, w * 0.44, h * 0.15, Hex(0xffb08a), Hex(0xd07a56));
    // Has no outline and the body's own colour, so it covers the outlines where the two round
    // halves overlap and merges them into one body. It must come after both and before the sound
    // hole.
    FillEllipse(cr, w / 2, h * 0.68, w * 0.28, h * 0.14, Hex(0xffb08a));
    FillCircle(cr, w / 2, h * 0.66, w * 0.12, Hex(0x8a5a44));
    Box(cr, w * 0.34, h * 0.82, w * 0.32, h * 0.04, 2, Hex(0x8a5a44), Hex(0x8a5a44), 2);
    // The strings go last to pass over the hole, and end at 0.84h, the middle of the bridge.
    for (int s = 0; s < 3; ++s) Line(cr, w * (0.46 + s * 0.04), h * 0.06, w * (0.46 + s * 0.04), h * 0.84, 1.5, kSceneWhite);
}

void DrumKit(cairo_t* cr, double w, double h) {
    Line(cr, w * 0.78, h * 0.2, w * 0.78, h * 0.92, 5, kMetalDark);
    Ellipse(cr, w * 0.78, h * 0.18, w * 0.18, h * 0.04, kYellow, kYellowDark);        // cymbal
    Box(cr, w * 0.12, h * 0.42, w * 0.56, h * 0.46, 14, Hex(0xff9ec4), kPinkDark);
    // Centred on the shell's upper edge and, with 0.28w to either side, exactly as wide as the
    // shell, so the box reads as a drum seen from slightly above.
    Ellipse(cr, w * 0.4, h * 0.42, w * 0.28, h * 0.06, kSceneWhite, kPinkDark);
    for (int i = 0; i < 5; ++i) {
        const double x = w * (0.16 + i * 0.12);
        Line(cr, x, h * 0.5, x + w * 0.06, h * 0.84, 3, Mix(kPinkDark, kSceneWhite, 0.3));
    }
    FillRoundedRect(cr, w * 0.12, h * 0.48, w * 0.56, 6, 3, kYellowDark);
    FillRoundedRect(cr, w * 0.12, h * 0.82, w * 0.56, 6, 3, kYellowDark);
    // Both sticks end at 0.4h, within the drum head, which spans 0.36h to 0.48h.
    Line(cr, w * 0.3, h * 0.3, w * 0.44, h * 0.4, 6, kWoodDark);                       // sticks
    Line(cr, w * 0.56, h * 0.28, w * 0.46, h * 0.4, 6, kWoodDark);
}

void MicStand(cairo_t* cr, double w, double h) {
    Ellipse(cr, w / 2, h * 0.93, w * 0.3, h * 0.03, kSceneInk, kSceneInk);
    Line(cr, w / 2, h * 0.3, w / 2, h * 0.92, 7, kMetalDark);
    Box(cr, w * 0.4, h * 0.16, w * 0.2, h * 0.16, 8, kSceneInk, kSceneInk);
    // Both radii come from the width, so the head stays round in this tall box. It is painted over
    // the top of the handle and hides the join.
    Ellipse(cr, w / 2, h * 0.13, w * 0.16, w * 0.16, kMetal, kMetalDark);
    // With i + 1 the lines fall at 0.44w, 0.50w and 0.56w, evenly around the middle.
    for (int i = -1; i <= 1; ++i) Line(cr, w * (0.44 + 0.06 * (i + 1)), h * 0.09, w * (0.44 + 0.06 * (i + 1)), h * 0.17, 2, kMetalDark);
}

void MusicStand(cairo_t* cr, double w, double h) {
    Line(cr, w / 2, h * 0.4, w / 2, h * 0.85, 6, kSceneInk);
    Line(cr, w / 2, h * 0.85, w * 0.16, h * 0.95, 6, kSceneInk);
    Line(cr, w / 2, h * 0.85, w * 0.84, h * 0.95, 6, kSceneInk);
    Box(cr, w * 0.06, h * 0.1, w * 0.88, h * 0.32, 6, kSceneInk, kSceneInk);
    // The sheet is shorter than the dark board behind it, so the strip from 0.38h to 0.42h stays
    // in view as the ledge it stands on.
    Box(cr, w * 0.12, h * 0.04, w * 0.76, h * 0.34, 4, kSceneWhite, kMetalDark, 3);
    for (int l = 0; l < 4; ++l) Line(cr, w * 0.18, h * (0.1 + l * 0.07), w * 0.82, h * (0.1 + l * 0.07), 2, kMetalDark);
    FillCircle(cr, w * 0.36, h * 0.16, 6, kSceneInk);
    FillCircle(cr, w * 0.58, h * 0.22, 6, kSceneInk);
    // An offset of 5 against a note radius of 6 puts the stem just inside the note's right edge,
    // so the two join.
    Line(cr, w * 0.36 + 5, h * 0.16, w * 0.36 + 5, h * 0.09, 2, kSceneInk);
}

void Speaker(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.1, h * 0.06, w * 0.8, h * 0.88, 16, Hex(0x8c84a8), Hex(0x5e5878));
    // Cones are sized by the width in both directions to stay round, and the smaller one sits
    // above the larger.
    Ellipse(cr, w / 2, h * 0.3, w * 0.2, w * 0.2, Hex(0x5e5878), kSceneInk);
    FillCircle(cr, w / 2, h * 0.3, w * 0.08, kLilac);
    Ellipse(cr, w / 2, h * 0.68, w * 0.3, w * 0.3, Hex(0x5e5878), kSceneInk);
    FillCircle(cr, w / 2, h * 0.68, w * 0.12, kLilac);
    for (int i = 0; i < 3; ++i) {
        cairo_new_sub_path(cr);
        // Three arcs with radii 14, 28 and 42 around one point just right of the cabinet, each
        // opening 0.6 radians up and down from straight right, show the sound leaving.
        cairo_arc(cr, w * 0.92, h * 0.2, 14 + i * 14, -0.6, 0.6);
        StrokeRound(cr, 4, kPinkDark, 0.8);
    }
}

// ---- infirmary ----
void SickBed(cairo_t* cr, double w, double h) {
    // The left post is the taller one, starting at 0.2h against 0.42h, which makes the left end
    // the head of the bed; the pillow has to stay on that side.
    Line(cr, w * 0.08, h * 0.2, w * 0.08, h * 0.9, 8, kMetalDark);
    Line(cr, w * 0.92, h * 0.42, w * 0.92, h * 0.9, 8, kMetalDark);
    Line(cr, w * 0.08, h * 0.28, w * 0.08, h * 0.28, 8, kMetalDark);
    Box(cr, w * 0.08, h * 0.5, w * 0.84, h * 0.14, 6, kMetal, kMetalDark);
    Box(cr, w * 0.1, h * 0.38, w * 0.82, h * 0.14, 12, kSceneWhite, kMetalDark, 3);
    // The blanket starts at 0.36w and the pillow ends at 0.32w, so a strip of white mattress shows
    // between them.
    Box(cr, w * 0.36, h * 0.34, w * 0.56, h * 0.2, 12, Hex(0xcfeef8), Hex(0x80c4d0));
    Cross(cr, w * 0.64, h * 0.44, h * 0.1, kRedCross);
    Box(cr, w * 0.12, h * 0.3, w * 0.2, h * 0.1, 10, kSceneWhite, kMetalDark, 3);
    FillCircle(cr, w * 0.14, h * 0.92, 9, kSceneInk);
    FillCircle(cr, w * 0.86, h * 0.92, 9, kSceneInk);
}

void FirstAidCabinet(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.08, h * 0.04, w * 0.84, h * 0.9, 14, kSceneWhite, Hex(0x80c4d0));
    Line(cr, w / 2, h * 0.06, w / 2, h * 0.6, 3, Hex(0x80c4d0));
    // Comes after the line between the doors, so the cross lies unbroken over it.
    Cross(cr, w * 0.5, h * 0.28, w * 0.3, kRedCross);
    FillRoundedRect(cr, w * 0.12, h * 0.62, w * 0.76, 6, 3, Hex(0x80c4d0));
    // The three items differ in height but all end at 0.86h: 0.7 + 0.16, 0.74 + 0.12 and 0.68 +
    // 0.18.
    Box(cr, w * 0.18, h * 0.7, w * 0.2, h * 0.16, 6, Hex(0xffd0dc), kPinkDark, 3);
    Box(cr, w * 0.44, h * 0.74, w * 0.14, h * 0.12, 5, Hex(0xcfeef8), Hex(0x80c4d0), 3);
    Box(cr, w * 0.64, h * 0.68, w * 0.18, h * 0.18, 6, kYellow, kYellowDark, 3);
}

void FoldingScreen(cairo_t* cr, double w, double h) {
    for (int i = 0; i < 3; ++i) {
        // Panels are 0.3w wide at steps of 0.31w, so a gap of 0.01w parts them and the third ends
        // at 0.96w, matching the margin of 0.04w on the left.
        const double x = w * (0.04 + i * 0.31);
        Line(cr, x + 6, h * 0.06, x + 6, h * 0.94, 8, kMetalDark);
        Line(cr, x + w * 0.3 - 6, h * 0.06, x + w * 0.3 - 6, h * 0.94, 8, kMetalDark);
        // The cloth stops 8 short of the panel's sides, which leaves part of both posts showing,
        // and ends above their feet.
        Box(cr, x + 8, h * 0.08, w * 0.3 - 16, h * 0.74, 6, Hex(0xd8f4f8), Hex(0x80c4d0));
        for (int f = 1; f < 3; ++f) Line(cr, x + w * 0.1 * f, h * 0.12, x + w * 0.1 * f, h * 0.78, 2, Hex(0x80c4d0));
    }
    // Drawn after the loop because it belongs only to the middle panel, which runs from 0.35w to
    // 0.65w and so has its centre at 0.5w.
    Cross(cr, w * 0.5, h * 0.4, w * 0.12, kRedCross);
}

void WeighingScale(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.12, h * 0.86, w * 0.76, h * 0.1, 10, kMetal, kMetalDark);
    Box(cr, w * 0.6, h * 0.06, w * 0.12, h * 0.82, 5, kSceneWhite, kMetalDark);
    // Ten marks from 0.1h down to 0.775h, all within the column, which spans 0.06h to 0.88h.
    for (int t = 0; t < 10; ++t) Line(cr, w * 0.62, h * (0.1 + t * 0.075), w * 0.67, h * (0.1 + t * 0.075), 2, kPinkDark);
    Box(cr, w * 0.3, h * 0.12, w * 0.42, h * 0.04, 2, kMetalDark, kMetalDark, 2);
    Ellipse(cr, w * 0.4, h * 0.56, w * 0.22, w * 0.22, kSceneWhite, kMetalDark);
    Line(cr, w * 0.4, h * 0.56, w * 0.48, h * 0.5, 3, kRedCross);
    // The hub follows the pointer to cover the end that starts at the dial's centre.
    FillCircle(cr, w * 0.4, h * 0.56, 4, kSceneInk);
}

void Wheelchair(cairo_t* cr, double w, double h) {
    Line(cr, w * 0.3, h * 0.1, w * 0.34, h * 0.58, 7, kMetalDark);
    Line(cr, w * 0.3, h * 0.1, w * 0.2, h * 0.08, 7, kMetalDark);                    // handle
    Box(cr, w * 0.32, h * 0.16, w * 0.1, h * 0.4, 5, kBlue, kBlueDark);              // back rest
    Box(cr, w * 0.34, h * 0.5, w * 0.44, h * 0.08, 5, kBlue, kBlueDark);             // seat
    Line(cr, w * 0.74, h * 0.58, w * 0.86, h * 0.82, 6, kMetalDark);
    Line(cr, w * 0.82, h * 0.82, w * 0.94, h * 0.82, 6, kMetalDark);
    cairo_new_sub_path(cr);
    // Sized by the height so that the wheel comes down to 0.93h, nearly level with the small front
    // wheel, which reaches 0.94h.
    cairo_arc(cr, w * 0.42, h * 0.68, h * 0.25, 0, 2 * M_PI);
    StrokeRound(cr, 9, kSceneInk);
    for (int s = 0; s < 4; ++s) {
        // Four lines through the hub at steps of 45 degrees make eight spokes. They stop at 0.24h,
        // just short of the rim's radius of 0.25h.
        const double a = s * M_PI / 4;
        Line(cr, w * 0.42 - std::cos(a) * h * 0.24, h * 0.68 - std::sin(a) * h * 0.24, w * 0.42 + std::cos(a) * h * 0.24,
             h * 0.68 + std::sin(a) * h * 0.24, 2, kMetalDark);
    }
    FillCircle(cr, w * 0.86, h * 0.88, h * 0.06, kSceneInk);
}

void DripStand(cairo_t* cr, double w, double h) {
    // Stepping by 2 gives only -1 and 1, the left and the right leg, mirrored around the pole.
    for (int leg = -1; leg <= 1; leg += 2) Line(cr, w / 2, h * 0.86, w / 2 + leg * w * 0.36, h * 0.94, 6, kMetalDark);
    Line(cr, w / 2, h * 0.06, w / 2, h * 0.9, 6, kMetalDark);
    Line(cr, w * 0.24, h * 0.08, w * 0.76, h * 0.08, 6, kMetalDark);
    Box(cr, w * 0.56, h * 0.1, w * 0.3, h * 0.24, 14, Hex(0xd8f4f8), Hex(0x80c4d0));
    FillRoundedRect(cr, w * 0.6, h * 0.2, w * 0.22, h * 0.12, 10, Hex(0xa8dcff), 0.8);
    cairo_move_to(cr, w * 0.71, h * 0.34);
    // Starts under the middle of the bag, 0.56 + 0.15 = 0.71 of the width. The first control point
    // pulls right and the second left, which bends the tube into an S.
    cairo_curve_to(cr, w * 0.8, h * 0.5, w * 0.3, h * 0.5, w * 0.36, h * 0.7);
    StrokeRound(cr, 3, Hex(0x80c4d0));
}

// ---- office ----
void ComputerDesk(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.04, h * 0.5, w * 0.92, h * 0.08, 6, kWood, kWoodDark);
    // The drawers span 0.58h to 0.94h; the divider at 0.76h halves them, and the knobs at 0.67h
    // and 0.85h sit in the middle of the halves.
    Box(cr, w * 0.66, h * 0.58, w * 0.26, h * 0.36, 6, kWood, kWoodDark);           // drawers
    Line(cr, w * 0.66, h * 0.76, w * 0.92, h * 0.76, 3, kWoodDark);
    FillCircle(cr, w * 0.79, h * 0.67, 4, kWoodDark);
    FillCircle(cr, w * 0.79, h * 0.85, 4, kWoodDark);
    Line(cr, w * 0.1, h * 0.58, w * 0.1, h * 0.94, 9, kWoodDark);
    // The screen, its neck and its foot are all centred on 0.43w, so they have to be moved
    // sideways together.
    Box(cr, w * 0.22, h * 0.08, w * 0.42, h * 0.3, 10, Hex(0x5e5878), Hex(0x5e5878));
    FillRoundedRect(cr, w * 0.25, h * 0.11, w * 0.36, h * 0.24, 6, Hex(0xbfe0ff));
    FillRoundedRect(cr, w * 0.28, h * 0.15, w * 0.16, h * 0.05, 3, kSceneWhite);
    Line(cr, w * 0.43, h * 0.38, w * 0.43, h * 0.46, 10, Hex(0x5e5878));
    Box(cr, w * 0.32, h * 0.45, w * 0.22, h * 0.04, 3, Hex(0x5e5878), Hex(0x5e5878), 2);
    Box(cr, w * 0.06, h * 0.42, w * 0.12, h * 0.08, 4, kPink, kPinkDark, 3);          // mug
}

void SwivelChair(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.2, h * 0.06, w * 0.6, h * 0.46, 30, Hex(0x8c84a8), Hex(0x5e5878));
    Box(cr, w * 0.14, h * 0.5, w * 0.72, h * 0.12, 14, Hex(0x8c84a8), Hex(0x5e5878));
    Line(cr, w / 2, h * 0.62, w / 2, h * 0.82, 10, kMetalDark);
    Line(cr, w * 0.14, h * 0.86, w * 0.86, h * 0.86, 8, kMetalDark);
    // The castors stand under both ends and the middle of the base bar, which runs from 0.14w to
    // 0.86w.
    for (double x : {0.14, 0.5, 0.86}) FillCircle(cr, w * x, h * 0.92, 9, kSceneInk);
}

void FilingCabinet(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.1, h * 0.04, w * 0.8, h * 0.9, 8, kMetal, kMetalDark);
    for (int d = 0; d < 3; ++d) {
        // Drawers are 0.25h high at steps of 0.29h; the third ends at 0.91h, inside the cabinet's
        // lower edge at 0.94h.
        const double y = h * (0.08 + d * 0.29);
        Box(cr, w * 0.16, y, w * 0.68, h * 0.25, 6, Hex(0xeef1f6), kMetalDark, 3);
        FillRoundedRect(cr, w * 0.38, y + h * 0.05, w * 0.24, h * 0.03, 3, kMetalDark);
        FillRoundedRect(cr, w * 0.42, y + h * 0.11, w * 0.16, h * 0.06, 2, kSceneWhite);
    }
    // Begins 2 below the top of the box and, at 280 high, ends at 16, past the cabinet's upper
    // edge at about 11, so the papers touch it.
    Box(cr, w * 0.26, h * 0.0 + 2, w * 0.3, h * 0.05, 2, kYellow, kYellowDark, 2);   // papers on top
}

void WaterCooler(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.14, h * 0.4, w * 0.72, h * 0.54, 10, kSceneWhite, kMetalDark);
    // The bottle ends at 0.4h, exactly where the body begins.
    Box(cr, w * 0.22, h * 0.04, w * 0.56, h * 0.36, 24, Hex(0xbfe6ff), kBlueDark);
    FillRoundedRect(cr, w * 0.28, h * 0.16, w * 0.44, h * 0.2, 18, Hex(0x8fcaff), 0.7);
    // The blue and the red tap mirror each other around 0.5w, with the cup centred below them.
    FillRoundedRect(cr, w * 0.3, h * 0.54, w * 0.12, h * 0.05, 3, kBlueDark);
    FillRoundedRect(cr, w * 0.58, h * 0.54, w * 0.12, h * 0.05, 3, kRedCross);
    Box(cr, w * 0.38, h * 0.64, w * 0.24, h * 0.08, 4, kSceneWhite, kMetalDark, 3);   // cup
}

void Printer(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.16, h * 0.66, w * 0.68, h * 0.28, 6, kWood, kWoodDark);            // stand
    // Must come before the printer's body, which hides the sheet below 0.24h and makes it look fed
    // in from above. The outgoing sheet comes after the body for the opposite reason.
    Box(cr, w * 0.3, h * 0.1, w * 0.4, h * 0.2, 3, kSceneWhite, kMetalDark, 3);       // paper in
    Box(cr, w * 0.08, h * 0.24, w * 0.84, h * 0.38, 14, kMetal, kMetalDark);
    FillRoundedRect(cr, w * 0.2, h * 0.34, w * 0.6, h * 0.05, 3, kMetalDark);
    Box(cr, w * 0.28, h * 0.44, w * 0.44, h * 0.16, 3, kSceneWhite, kMetalDark, 3);   // paper out
    FillCircle(cr, w * 0.8, h * 0.3, 6, Hex(0x9fe3ac));
}

void CoatRack(cairo_t* cr, double w, double h) {
    for (int leg = -1; leg <= 1; leg += 2) Line(cr, w / 2, h * 0.84, w / 2 + leg * w * 0.34, h * 0.95, 8, kWoodDark);
    Line(cr, w / 2, h * 0.06, w / 2, h * 0.9, 10, kWoodDark);
    Line(cr, w / 2, h * 0.12, w * 0.22, h * 0.06, 7, kWoodDark);
    Line(cr, w / 2, h * 0.12, w * 0.78, h * 0.06, 7, kWoodDark);
    Poly(cr, {{w * 0.56, h * 0.12}, {w * 0.88, h * 0.2}, {w * 0.84, h * 0.56}, {w * 0.56, h * 0.56}}, kLilac, kLilacDark);
    // The hat covers the end of the left arm; its brim, from 0.04w to 0.40w, is centred on the
    // same 0.22w.
    FillCircle(cr, w * 0.22, h * 0.1, w * 0.14, kPink);                                // hat
    FillRoundedRect(cr, w * 0.04, h * 0.12, w * 0.36, h * 0.03, 3, kPinkDark);
}

// ---- corridor ----
void Lockers(cairo_t* cr, double w, double h) {
    // Doors and lines are read with the same index, so a fill and its outline have to keep the
    // same place in both lists.
    const Rgb doors[] = {kBlue, Hex(0xffd6a8), kGreen};
    const Rgb lines[] = {kBlueDark, Hex(0xe0a060), kGreenDark};
    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.04 + i * 0.31);
        Box(cr, x, h * 0.04, w * 0.3, h * 0.9, 6, doors[i], lines[i]);
        for (int v = 0; v < 3; ++v) Line(cr, x + w * 0.08, h * (0.1 + v * 0.04), x + w * 0.22, h * (0.1 + v * 0.04), 3, lines[i]);
        FillRoundedRect(cr, x + w * 0.22, h * 0.44, w * 0.04, h * 0.1, 2, lines[i]);
    }
    // Drawn after the doors and centred on the middle one, which runs from 0.35w to 0.65w.
    StarShape(cr, w * 0.5, h * 0.3, w * 0.05, kYellow, kYellowDark);
}

void NoticeBoard(cairo_t* cr, double w, double h) {
    Line(cr, w * 0.16, h * 0.5, w * 0.12, h * 0.95, 9, kWoodDark);
    Line(cr, w * 0.84, h * 0.5, w * 0.88, h * 0.95, 9, kWoodDark);
    Box(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.6, 8, Hex(0xe8c08a), kWoodDark, 8);
    const Rgb notes[] = {kSceneWhite, kPink, kYellow, kBlue, kGreen};
    // Colours, xs and ys run in step, one entry per note, and the loop's 5 has to match their
    // length. Notes are 0.22w by 0.2h, so an x above 0.72 or a y above 0.46 would hang over the
    // board's edge.
    const double xs[] = {0.14, 0.42, 0.66, 0.2, 0.52}, ys[] = {0.12, 0.14, 0.1, 0.38, 0.4};
    for (int i = 0; i < 5; ++i) {
        FillRoundedRect(cr, w * xs[i], h * ys[i], w * 0.22, h * 0.2, 3, notes[i]);
        // Adding 0.11, half the note's width, centres the pin.
        FillCircle(cr, w * (xs[i] + 0.11), h * (ys[i] + 0.02), 5, kRedCross);
        Line(cr, w * (xs[i] + 0.04), h * (ys[i] + 0.1), w * (xs[i] + 0.18), h * (ys[i] + 0.1), 2, kMetalDark);
    }
}

void CorridorBench(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.04, h * 0.42, w * 0.92, h * 0.16, 8, kWood, kWoodDark);
    // With a leg width of 0.06 these starting points leave 0.12w free at both ends of the box.
    for (double x : {0.12, 0.82}) Box(cr, w * x, h * 0.58, w * 0.06, h * 0.36, 4, kMetalDark, kMetalDark, 2);
    // Ends at 0.42h, the seat's upper edge, so the bag stands on the bench.
    Box(cr, w * 0.62, h * 0.22, w * 0.2, h * 0.2, 10, kGreen, kGreenDark);           // a bag on it
    Line(cr, w * 0.66, h * 0.24, w * 0.72, h * 0.12, 4, kGreenDark);
}

void Extinguisher(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.24, h * 0.26, w * 0.52, h * 0.68, w * 0.24, Hex(0xff8f9f), Hex(0xd9435a));
    Box(cr, w * 0.36, h * 0.12, w * 0.28, h * 0.16, 4, kSceneInk, kSceneInk);
    Line(cr, w * 0.5, h * 0.14, w * 0.86, h * 0.1, 6, kSceneInk);
    cairo_move_to(cr, w * 0.36, h * 0.16);
    // The control points at 0.04w draw the hose out past the tank's left edge at 0.24w; the curve
    // itself gets only to about 0.1w, so it stays within the box.
    cairo_curve_to(cr, w * 0.04, h * 0.24, w * 0.04, h * 0.56, w * 0.2, h * 0.64);
    StrokeRound(cr, 6, kSceneInk);
    Box(cr, w * 0.32, h * 0.5, w * 0.36, h * 0.18, 4, kSceneWhite, Hex(0xd9435a), 3);
}

void DrinkingFountain(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.3, h * 0.4, w * 0.4, h * 0.54, 8, kMetal, kMetalDark);
    Box(cr, w * 0.06, h * 0.3, w * 0.88, h * 0.14, 12, Hex(0xeef1f6), kMetalDark);
    cairo_move_to(cr, w * 0.36, h * 0.3);
    // Control points at 0.08h lift the jet to only about 0.135h, as a curve stops short of its
    // control points. It leaves and meets the basin at the basin's upper edge, 0.3h.
    cairo_curve_to(cr, w * 0.4, h * 0.08, w * 0.6, h * 0.08, w * 0.66, h * 0.3);
    StrokeRound(cr, 5, Hex(0x8fcaff));
    FillCircle(cr, w * 0.36, h * 0.28, 6, kMetalDark);
    FillCircle(cr, w * 0.8, h * 0.37, 6, kBlueDark);
}

void TrophyCase(cairo_t* cr, double w, double h) {
    Box(cr, w * 0.06, h * 0.04, w * 0.88, h * 0.9, 10, kWood, kWoodDark);
    FillRoundedRect(cr, w * 0.12, h * 0.08, w * 0.76, h * 0.8, 6, Hex(0xe4f2ff));
    FillRoundedRect(cr, w * 0.12, h * 0.46, w * 0.76, 6, 3, kWoodDark);
    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.26 + i * 0.24);
        // The cups use fixed offsets of 18 and 10 around x, so a wider case spreads them out
        // without widening them.
        Poly(cr, {{x - 18, h * 0.18}, {x + 18, h * 0.18}, {x + 10, h * 0.34}, {x - 10, h * 0.34}}, Hex(0xffdf85), kYellowDark, 3);
        FillRoundedRect(cr, x - 4, h * 0.34, 8, h * 0.06, 2, kYellowDark);
        // The foot ends at 0.45h, just above the shelf line at 0.46h.
        FillRoundedRect(cr, x - 14, h * 0.4, 28, h * 0.05, 2, kYellowDark);
    }
    FillCircle(cr, w * 0.32, h * 0.66, w * 0.08, Hex(0xffdf85));
    FillRoundedRect(cr, w * 0.3, h * 0.5, w * 0.04, h * 0.1, 2, Hex(0x8fcaff));
    StarShape(cr, w * 0.66, h * 0.68, w * 0.1, Hex(0xffdf85), kYellowDark);
    // A short slanting stroke near the upper left corner, painted last so that it lies over the
    // contents like a gleam on glass.
    cairo_move_to(cr, w * 0.16, h * 0.2);
    cairo_line_to(cr, w * 0.22, h * 0.12);
    StrokeRound(cr, 4, kSceneWhite, 0.8);
}

} // namespace

// Rows give category, caption, box width, box height and drawing. Order within a category counts:
// ScenePropIds numbers by it, so the wheelchair, fifth of category 12, is 701205, and the tab
// icons pick their prop by the same count. A row put in the middle shifts those after it.
std::vector<PropArt> SchoolProps() {
    return {
        {1, "desk", 300, 220, SchoolDesk}, {1, "globe", 180, 240, Globe}, {1, "chalkboard", 300, 300, Chalkboard},
        {1, "backpack", 180, 200, Backpack}, {1, "book stack", 200, 200, BookStack}, {1, "abacus", 220, 220, Abacus},
        {7, "flask", 160, 220, Flask}, {7, "test tubes", 240, 180, TestTubes}, {7, "microscope", 180, 240, Microscope},
        {7, "lab bench", 300, 220, LabBench}, {7, "bottle cabinet", 240, 280, BottleCabinet}, {7, "atom model", 200, 240, AtomModel},
        {9, "bookcase", 260, 320, Bookcase}, {9, "armchair", 240, 220, Armchair}, {9, "lectern", 200, 240, Lectern},
        {9, "reading lamp", 180, 240, ReadingLamp}, {9, "library ladder", 160, 320, LibraryLadder}, {9, "book cart", 260, 220, BookCart},
        {10, "piano", 320, 260, Piano}, {10, "guitar", 140, 300, Guitar}, {10, "drum kit", 240, 240, DrumKit},
        {10, "microphone", 120, 300, MicStand}, {10, "music stand", 160, 280, MusicStand}, {10, "speaker", 180, 220, Speaker},
        {12, "sick bed", 340, 220, SickBed}, {12, "first-aid cabinet", 200, 280, FirstAidCabinet}, {12, "folding screen", 300, 260, FoldingScreen},
        {12, "weighing scale", 160, 320, WeighingScale}, {12, "wheelchair", 240, 240, Wheelchair}, {12, "drip stand", 140, 320, DripStand},
        {13, "computer desk", 320, 240, ComputerDesk}, {13, "swivel chair", 180, 260, SwivelChair}, {13, "filing cabinet", 180, 280, FilingCabinet},
        {13, "water cooler", 140, 300, WaterCooler}, {13, "printer", 220, 220, Printer}, {13, "coat rack", 140, 320, CoatRack},
        {14, "lockers", 300, 320, Lockers}, {14, "notice board", 300, 300, NoticeBoard}, {14, "bench", 300, 160, CorridorBench},
        {14, "fire extinguisher", 120, 220, Extinguisher}, {14, "drinking fountain", 160, 240, DrinkingFountain}, {14, "trophy case", 240, 300, TrophyCase},
    };
}

} // namespace assetgen
