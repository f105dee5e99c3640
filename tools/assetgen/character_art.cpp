/*
 * Draws the base character from vector shapes and lists its parts and animations for a skeleton.
 * The figure has one coordinate space with y growing upwards, x = 0 on the body's middle line,
 * feet near y 20 and eyes near y 402; side -1 is "R" at negative x, side 1 is "L". Small helpers
 * lay paths, the Draw functions fill and stroke them, and BodyParts wraps those in callbacks with
 * a slot, a name and a box. BodyAnimations refers to the hand slots and attachments by the same
 * strings, so a rename must be made in both places.
 */
#include "tools/assetgen/character_art.h"

#include <array>
#include <cmath>
#include <string>

namespace assetgen {

const Rgb kSkinFace = Hex(0xfffaf8);
const Rgb kSkinLine = Hex(0xc9a39c);
const Rgb kSkinShade = Hex(0xf0dedb);
const Rgb kHairFace = Hex(0xf4f0f1);
const Rgb kHairLine = Hex(0x9a8c92);
const Rgb kHairShine = Hex(0xffffff);
const Rgb kInkLine = Hex(0x5b4152);

namespace {

const Rgb kWhite = Hex(0xffffff);
const Rgb kBlush = Hex(0xffb3c1);
const Rgb kBrowInk = Hex(0x7a5448);
const Rgb kLip = Hex(0xd9627a);
const Rgb kMouthIn = Hex(0xb8475f);
const Rgb kTongue = Hex(0xff95a6);

// Adds an ellipse to the path as a unit circle under a scale. The matrix is restored before the
// caller strokes, which keeps the outline evenly wide, while the points already laid stay where
// they are. Neither radius may be zero, because cairo rejects a matrix that cannot be inverted.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path the arc would be joined to the current point by a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

} // namespace

// Limbs run from the joint nearer the body to the farther one, with the width last. The end of an
// upper limb is the start of the lower one, (56, 228) at the elbow and (25, 96) at the knee, so
// move both together or the limb comes apart.
Limb UpperArm(int side) { return {side < 0 ? -44.0 : 44.0, 286, side < 0 ? -56.0 : 56.0, 228, 29}; }
Limb LowerArm(int side) { return {side < 0 ? -56.0 : 56.0, 228, side < 0 ? -62.0 : 62.0, 180, 26}; }
Limb UpperLeg(int side) { return {side < 0 ? -23.0 : 23.0, 168, side < 0 ? -25.0 : 25.0, 96, 38}; }
Limb LowerLeg(int side) { return {side < 0 ? -25.0 : 25.0, 96, side < 0 ? -26.0 : 26.0, 34, 33}; }

// The hand sits 14 below the end of LowerArm and 1 further out. With a radius of 15 or 16 it
// reaches back over y 180, so no gap shows at the wrist.
void HandCentre(int side, double& x, double& y) {
    x = side < 0 ? -63 : 63;
    y = 166;
}

// Draws the stretch of the limb between the fractions from and to, where 0 is the first joint and
// 1 the second. For example, 0 to 0.5 of an upper leg covers y 168 to 132. The value grow is added
// on both sides: an arm of width 29 with grow 2 gets an outline 33 wide and a face 27 wide.
void DrawLimb(cairo_t* cr, const Limb& l, double grow, Rgb face, Rgb outline, double from, double to) {
    const double ax = l.ax + (l.bx - l.ax) * from, ay = l.ay + (l.by - l.ay) * from;
    const double bx = l.ax + (l.bx - l.ax) * to, by = l.ay + (l.by - l.ay) * to;
    Line(cr, ax, ay, bx, by);
    StrokeRound(cr, l.width + 2 * grow, outline);
    Line(cr, ax, ay, bx, by);
    // The face goes over the outline and is 6 narrower, which leaves a border of 3 on either side.
    // The total width therefore has to stay above 6.
    StrokeRound(cr, l.width + 2 * grow - 6, face);
}

// Lays the closed torso outline: down the left side, through the lowest point at x = 0, and up the
// right side, mirrored. A larger g pushes the sides outwards, so the waist of 38 becomes 39 with g
// = 1, which lets a garment lie just outside the skin. The bottom value shapes just the two curves
// below y 172 and should stay under that height. The path is left for the caller to fill, stroke
// or clip.
void TorsoPath(cairo_t* cr, double g, double bottom) {
    cairo_move_to(cr, -30 - g, kShoulderY + 8 + g);
    cairo_curve_to(cr, -44 - g, kShoulderY + 6 + g, -50 - g, kShoulderY - 4, -48 - g, kShoulderY - 22);
    cairo_curve_to(cr, -44 - g, 250, -38 - g, 232, -38 - g, 220);
    cairo_curve_to(cr, -40 - g, 200, -46 - g, 186, -46 - g, 172);
    cairo_curve_to(cr, -46 - g, bottom - g, -30 - g, bottom - g, 0, bottom - g);
    cairo_curve_to(cr, 30 + g, bottom - g, 46 + g, bottom - g, 46 + g, 172);
    cairo_curve_to(cr, 46 + g, 186, 40 + g, 200, 38 + g, 220);
    cairo_curve_to(cr, 38 + g, 232, 44 + g, 250, 48 + g, kShoulderY - 22);
    cairo_curve_to(cr, 50 + g, kShoulderY - 4, 44 + g, kShoulderY + 6 + g, 30 + g, kShoulderY + 8 + g);
    // Closing the path draws the straight edge across the top between the two shoulder points.
    cairo_close_path(cr);
}

// Expects a finished path. The fill keeps it so that the same path can be stroked, and the stroke
// comes second so that the inner half of the line is not covered by the face. The outer half
// extends lineWidth / 2 beyond the shape, which a part's box has to allow for.
void FillOutlined(cairo_t* cr, Rgb face, Rgb outline, double lineWidth) {
    SetColor(cr, face);
    cairo_fill_preserve(cr);
    StrokeRound(cr, lineWidth, outline);
}

// ---- face ----

void DrawEyes(cairo_t* cr, int style) {
    // One iris colour for each of the styles 0 to 7. The entry for style 6 is not seen, as that
    // style closes both eyes.
    static const uint32_t kIris[8] = {0x7a4e3a, 0x4f8fd8, 0x6d5a8a, 0x5aa86e, 0x9a6ad6, 0xf06a9a, 0x7a4e3a, 0xd08a3a};
    const Rgb iris = Hex(kIris[style % 8]);
    const Rgb irisDark = Mix(iris, kInkLine, 0.55);
    for (int side : {-1, 1}) {
        const double x = side * 44.0;
        const double y = 402;
        // Style 6 shuts both eyes; style 7 winks, shutting just the eye at positive x.
        const bool closed = style == 6 || (style == 7 && side > 0);
        if (closed) {
            cairo_new_sub_path(cr);
            // With y upwards, the angles from 27 to 153 degrees pass over the top, so a closed eye
            // is an arch with its peak at y 414.
            cairo_arc(cr, x, y - 8, 20, 0.15 * M_PI, 0.85 * M_PI);
            StrokeRound(cr, 6, kInkLine);
            continue;
        }
        // The iris and pupil below are insets of these radii, at most 10 smaller. The smallest
        // case, style 2, still gives a pupil of 11 by 10; a much smaller eye would turn the inner
        // radii negative.
        const double ry = style == 2 ? 20 : (style == 3 ? 22 : 27);
        const double rx = style == 3 ? 24 : 21;
        Ellipse(cr, x, y, rx, ry);
        FillOutlined(cr, kWhite, kInkLine, 3);
        Ellipse(cr, x, y - 3, rx - 4, ry - 3);
        SetColor(cr, iris);
        cairo_fill(cr);
        Ellipse(cr, x, y - 1, rx - 10, ry - 10);
        SetColor(cr, irisDark);
        cairo_fill(cr);
        if (style == 3) {
            // A narrow upright slit, 4 by 14 for this style's ry of 22, laid over the round pupil.
            Ellipse(cr, x, y - 2, 4, ry - 8);
            SetColor(cr, kInkLine);
            cairo_fill(cr);
        }
        if (style == 5) { // heart pupils
            // The path starts at the lower tip, y - 12, and goes up the left lobe to the notch at
            // y + 4, then down the right lobe.
            cairo_move_to(cr, x, y - 12);
            cairo_curve_to(cr, x - 16, y, x - 8, y + 12, x, y + 4);
            cairo_curve_to(cr, x + 8, y + 12, x + 16, y, x, y - 12);
            SetColor(cr, Hex(0xffd6e4));
            cairo_fill(cr);
        }
        // lighter lower half
        cairo_save(cr);
        Ellipse(cr, x, y - 3, rx - 4, ry - 3);
        // The pale ellipse hangs below the iris, so it is clipped to the iris shape. In a default
        // eye it spans about y 365 to 389 while the iris starts at 375. A clip can otherwise only
        // shrink, so the restore below is what lets the highlights and lashes be drawn in full.
        cairo_clip(cr);
        Ellipse(cr, x, y - ry + 2, rx - 2, ry * 0.45);
        SetColor(cr, kWhite, 0.28);
        cairo_fill(cr);
        cairo_restore(cr);
        // highlights
        if (style == 4) {
            // A small star in place of the round highlight. Its points have radius 9 and its
            // notches radius 4, each notch 36 degrees after its point. Starting at 90 degrees puts
            // one point straight up.
            const double cx = x - 6, cy = y + 9;
            for (int k = 0; k < 5; ++k) {
                const double a0 = M_PI / 2 + k * 2 * M_PI / 5;
                const double a1 = a0 + M_PI / 5;
                if (k == 0) {
                    cairo_move_to(cr, cx + 9 * std::cos(a0), cy + 9 * std::sin(a0));
                } else {
                    cairo_line_to(cr, cx + 9 * std::cos(a0), cy + 9 * std::sin(a0));
                }
                cairo_line_to(cr, cx + 4 * std::cos(a1), cy + 4 * std::sin(a1));
            }
            cairo_close_path(cr);
            SetColor(cr, kWhite);
            cairo_fill(cr);
        } else {
            FillCircle(cr, x - 7, y + 9, style == 1 ? 8 : 6.5, kWhite);
        }
        // The highlights use plain offsets from x, not multiplied by side, so both eyes are lit
        // from the same direction instead of mirroring each other.
        FillCircle(cr, x + 7, y - 9, style == 1 ? 4.5 : 3, kWhite);
        if (style == 1) {
            FillCircle(cr, x + 9, y + 6, 2.5, kWhite);
        }
        // upper lashes
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y - 2, rx + 1, 0.12 * M_PI, 0.88 * M_PI);
        StrokeRound(cr, 6, kInkLine);
        // The lash flick is multiplied by side and so points away from the nose on both eyes. For
        // the default eye at x 44 it runs from about (63, 417) to (72, 421).
        Line(cr, x + side * (rx - 2), y + ry * 0.55, x + side * (rx + 7), y + ry * 0.7);
        StrokeRound(cr, 4, kInkLine);
        if (style == 2) { // sleepy lid
            cairo_new_sub_path(cr);
            // The closed arc is a skin-coloured cap from about y 403 up to 422, the top of this
            // style's eye. It comes last because it has to cover the upper iris and the highlight
            // at y + 9; the smaller highlight at y - 9 stays visible.
            cairo_arc(cr, x, y - 2, rx + 1, 0.05 * M_PI, 0.95 * M_PI);
            cairo_close_path(cr);
            FillOutlined(cr, kSkinShade, kInkLine, 4);
        }
    }
}

// Draws both brows from one description by measuring along side: inner is the end near the nose
// and outer the end near the temple. For side 1 they are x 28 and 60, for side -1 they are -28 and
// -60.
void DrawBrows(cairo_t* cr, int style) {
    for (int side : {-1, 1}) {
        const double x = side * 44.0;
        // Styles 7 and 5 lift the brows by 10 and 6 for a raised look.
        const double y = style == 7 ? 462 : (style == 5 ? 458 : 452);
        const double inner = x - side * 16, outer = x + side * 16;
        switch (style % 8) {
        case 0: cairo_move_to(cr, inner, y - 1); cairo_curve_to(cr, x - side * 4, y + 6, x + side * 8, y + 6, outer, y - 2); break;
        case 1: Line(cr, inner, y, outer, y); break;
        // The inner end is 10 higher than the outer one, which gives a worried slant; the next
        // case tips the other way, with the inner end 11 lower, for a stern one.
        case 2: Line(cr, inner, y + 6, outer, y - 4); break;
        case 3: Line(cr, inner, y - 6, outer, y + 5); break;
        case 4: Line(cr, inner + side * 4, y, outer - side * 4, y + 1); break;
        case 5: cairo_move_to(cr, inner, y - 3); cairo_curve_to(cr, x - side * 6, y + 9, x + side * 8, y + 9, outer + side * 2, y - 4); break;
        // This continue belongs to the for loop, not to the switch. The dot is already filled, so
        // it goes straight on to the other side and skips the shared stroke below.
        case 6: FillCircle(cr, x - side * 4, y, 7, kBrowInk); continue;
        default: cairo_move_to(cr, inner, y); cairo_curve_to(cr, x, y + 10, x + side * 8, y + 8, outer, y + 1); break;
        }
        StrokeRound(cr, style == 4 ? 11 : (style == 5 ? 4.5 : 7), kBrowInk);
    }
}

// Draws one mouth around the height y 356. As y grows upwards, arcs between 180 and 360 degrees
// are the lower part of a circle and read as smiles. For style 0 the middle lies at 352 and the
// corners near 358.
void DrawMouth(cairo_t* cr, int style) {
    const double y = 356;
    switch (style % 8) {
    case 0:
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, y + 10, 14, 1.2 * M_PI, 1.8 * M_PI);
        StrokeRound(cr, 4.5, kLip);
        break;
    case 1:
    case 5:
        // Styles 1 and 5 share an open mouth with a straight top edge at y 362. The curve's
        // control points are at 336, but the curve itself goes down only to 342.5.
        cairo_move_to(cr, -18, y + 6);
        cairo_line_to(cr, 18, y + 6);
        cairo_curve_to(cr, 18, y - 20, -18, y - 20, -18, y + 6);
        cairo_close_path(cr);
        FillOutlined(cr, kMouthIn, kLip, 3.5);
        // Style 1 keeps the tongue inside the mouth, from y 344 to 354. Style 5 puts it at 334 to
        // 354, so it sticks out about 8 below the lip and needs its own outline.
        if (style == 1) {
            Ellipse(cr, 0, y - 7, 9, 5);
            SetColor(cr, kTongue);
            cairo_fill(cr);
        } else {
            Ellipse(cr, 6, y - 12, 9, 10);
            FillOutlined(cr, kTongue, kLip, 3);
        }
        break;
    case 2:
        // Two bowls of radius 8, centred at -8 and 8, meet at x = 0 and form a cat-like mouth. The
        // second new sub-path keeps them as separate arcs under a single stroke.
        cairo_new_sub_path(cr);
        cairo_arc(cr, -8, y + 2, 8, 1.05 * M_PI, 1.95 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 8, y + 2, 8, 1.05 * M_PI, 1.95 * M_PI);
        StrokeRound(cr, 4.5, kLip);
        break;
    case 3:
        Ellipse(cr, 0, y, 8, 10);
        FillOutlined(cr, kMouthIn, kLip, 3.5);
        break;
    case 4:
        cairo_move_to(cr, -20, y + 6);
        cairo_curve_to(cr, -10, y - 12, 10, y - 12, 20, y + 6);
        cairo_close_path(cr);
        FillOutlined(cr, kWhite, kLip, 3.5);
        Line(cr, -16, y + 3, 16, y + 3);
        StrokeRound(cr, 2, Hex(0xe8c8d0));
        break;
    case 6:
        // The middle is higher than the corners, so this one turns down into a small pout.
        cairo_move_to(cr, -9, y);
        cairo_curve_to(cr, -4, y + 5, 4, y + 5, 9, y);
        StrokeRound(cr, 5, kLip);
        break;
    default:
        // The right end is 4 higher than the left, which makes the smile lopsided.
        cairo_move_to(cr, -14, y + 4);
        cairo_curve_to(cr, -4, y - 2, 8, y - 2, 16, y + 8);
        StrokeRound(cr, 4.5, kLip);
        break;
    }
}

// ---- hair ----

namespace {

// The hair cap over the head's top, down to sideY at the sides; the fringe edge runs through pts
// (right to left).
void CapPath(cairo_t* cr, double sideY, const std::vector<std::pair<double, double>>& fringe) {
    // The cap is wider and taller than the head, so hair shows all round the skull. The outline
    // goes up the left side, over the crown, down the right side to sideY and back along the
    // fringe. That is why the fringe points must run from right to left; the other order would
    // make the outline cross itself.
    const double cy = kHeadY + 6, rx = kHeadRx + 12, ry = kHeadRy + 22;
    cairo_move_to(cr, -rx, sideY);
    cairo_line_to(cr, -rx, cy);
    cairo_save(cr);
    cairo_translate(cr, 0, cy);
    cairo_scale(cr, rx, ry);
    // Going from 180 degrees to 0 in the negative direction passes through 90, over the crown;
    // cairo_arc would go round below instead. There is no new sub-path here because the arc starts
    // exactly at the current point and has to continue the same outline.
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
    cairo_line_to(cr, rx, sideY);
    for (const auto& p : fringe) {
        cairo_line_to(cr, p.first, p.second);
    }
    cairo_close_path(cr);
}

// Appends a zigzag of 2 * count + 1 points that starts and ends at yTop, with the odd points at
// yTip. For example, 128 to -128 with a count of 5 gives 11 points 25.6 apart. The count must be
// at least 1, since it is a divisor.
void Scallops(std::vector<std::pair<double, double>>& pts, double x0, double x1, double yTop, double yTip, int count) {
    for (int i = 0; i <= count * 2; ++i) {
        const double x = x0 + (x1 - x0) * i / (count * 2);
        pts.push_back({x, (i % 2) ? yTip : yTop});
    }
}

// Strokes a shallow arch, 2 * w long, whose middle is 7.5 above its ends.
void Shine(cairo_t* cr, double x, double y, double w) {
    cairo_move_to(cr, x - w, y - 4);
    cairo_curve_to(cr, x - w / 2, y + 6, x + w / 2, y + 6, x + w, y - 4);
    StrokeRound(cr, 7, kHairShine);
}

} // namespace

// Each style chooses the fringe points and sideY, the height where the cap's sides stop; the path,
// fill and strands after the switch are shared. As y grows upwards, a lower point means longer
// hair over the forehead. The points run from positive to negative x, as CapPath needs.
void DrawBangs(cairo_t* cr, int style) {
    std::vector<std::pair<double, double>> pts;
    double sideY = 400;
    switch (style % 8) {
    case 0: Scallops(pts, 128, -128, 448, 420, 5); break;
    case 1: pts = {{128, 430}, {60, 470}, {20, 436}, {-30, 462}, {-90, 430}, {-128, 380}}; sideY = 360; break;
    // The middle point at 500 is the highest and the sides fall to 360, so the fringe is parted in
    // the centre.
    case 2: pts = {{128, 360}, {90, 420}, {30, 470}, {0, 500}, {-30, 470}, {-90, 420}, {-128, 360}}; sideY = 330; break;
    case 3: Scallops(pts, 128, -128, 455, 412, 7); break;
    case 4: pts = {{128, 400}, {110, 436}, {-110, 436}, {-128, 400}}; sideY = 380; break;
    // The points at y 300 draw two long locks beside the face, while the fringe between them stays
    // near 420 to 440. Here sideY is 300 as well, so that the cap's sides come down to the tips of
    // the locks.
    case 5: pts = {{150, 300}, {112, 306}, {100, 420}, {40, 440}, {0, 424}, {-40, 440}, {-100, 420}, {-112, 306}, {-150, 300}}; sideY = 300; break;
    case 6: Scallops(pts, 128, -128, 446, 424, 4); break;
    default: pts = {{128, 420}, {70, 486}, {0, 500}, {-70, 486}, {-128, 420}}; sideY = 380; break;
    }
    CapPath(cr, sideY, pts);
    // The filled cap has to come first, because the cowlick, strands and shine are lines on top of
    // it.
    FillOutlined(cr, kHairFace, kHairLine, 4);
    if (style == 6) { // cowlick
        cairo_move_to(cr, -6, 534);
        cairo_curve_to(cr, -20, 560, 10, 566, 18, 552);
        StrokeRound(cr, 6, kHairLine);
    }
    // strands
    for (int i = -2; i <= 2; ++i) {
        // Five strands fan out from the crown. Their starts are 26 apart and their ends 36, and a
        // start is 6 lower for each step from the centre, which follows the round head. The strand
        // for i = 2 runs from (52, 508) to (72, 454).
        cairo_move_to(cr, i * 26.0, 520 - std::abs(i) * 6);
        cairo_curve_to(cr, i * 30.0, 490, i * 34.0, 470, i * 36.0, 454);
        StrokeRound(cr, 2.5, Mix(kHairFace, kHairLine, 0.45));
    }
    Shine(cr, -52, 500, 22);
    Shine(cr, 40, 506, 14);
}

// Draws the hair that hangs behind the head. The two lambdas fill and outline a complete shape at
// once, so the order of calls in the switch is the layering: a later shape covers an earlier one.
void DrawBackHair(cairo_t* cr, int style) {
    const double cy = kHeadY;
    // The main mass of hair: a dome over the crown, two sides down to bottom and a slightly
    // sagging lower edge. The sides are either one smooth curve or four waves, and both versions
    // end at the height bottom so that the same lower edge fits.
    auto blob = [&](double bottom, double width, bool wavy) {
        cairo_move_to(cr, -width, cy);
        cairo_save(cr);
        cairo_translate(cr, 0, cy);
        cairo_scale(cr, width, kHeadRy + 30);
        cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
        cairo_restore(cr);
        if (wavy) {
            const int waves = 4;
            for (int i = 0; i < waves; ++i) {
                // Wave i covers a quarter of the drop and starts where the one before it ended.
                // Its control points lie 14 outside and then 14 inside the width, so the edge
                // swings out and back in.
                const double y0 = cy - (cy - bottom) * i / waves, y1 = cy - (cy - bottom) * (i + 1) / waves;
                cairo_curve_to(cr, width + 14, y0 - 10, width - 14, y1 + 10, width, y1);
            }
        } else {
            cairo_curve_to(cr, width + 8, cy - 60, width, bottom + 40, width - 10, bottom);
        }
        cairo_curve_to(cr, width * 0.5, bottom - 14, -width * 0.5, bottom - 14, -width + 10, bottom);
        if (wavy) {
            const int waves = 4;
            // The left side is climbed from bottom to top, so the waves are taken in reverse; the
            // last one ends at the dome's starting point and the outline closes without a step.
            for (int i = waves - 1; i >= 0; --i) {
                const double y0 = cy - (cy - bottom) * (i + 1) / waves, y1 = cy - (cy - bottom) * i / waves;
                cairo_curve_to(cr, -width - 14, y0 + 10, -width + 14, y1 - 10, -width, y1);
            }
        } else {
            cairo_curve_to(cr, -width, bottom + 40, -width - 8, cy - 60, -width, cy);
        }
        cairo_close_path(cr);
        FillOutlined(cr, kHairFace, kHairLine, 4);
    };
    // A lock w wide at its root that swells and then narrows to a point at (x, bottom), with one
    // strand line down the middle. The control points reach 60 in from both ends, so top and
    // bottom should be well over 120 apart; the calls below use 250.
    auto tail = [&](double x, double top, double bottom, double w) {
        cairo_move_to(cr, x - w * 0.5, top);
        cairo_curve_to(cr, x - w * 1.2, top - 60, x - w * 0.9, bottom + 60, x, bottom);
        cairo_curve_to(cr, x + w * 0.9, bottom + 60, x + w * 1.2, top - 60, x + w * 0.5, top);
        cairo_close_path(cr);
        FillOutlined(cr, kHairFace, kHairLine, 4);
        cairo_move_to(cr, x, top - 20);
        cairo_curve_to(cr, x - 6, top - 80, x + 6, bottom + 80, x, bottom + 30);
        StrokeRound(cr, 2.5, Mix(kHairFace, kHairLine, 0.45));
    };
    switch (style % 8) {
    case 0: blob(330, kHeadRx + 16, false); break;
    case 1: blob(190, kHeadRx + 22, false); break;
    case 2:
        // The tails come before the main hair, which hides their roots, and the ties come after it
        // so that they stay on top.
        tail(-150, 450, 200, 44);
        tail(150, 450, 200, 44);
        blob(340, kHeadRx + 14, false);
        FillCircle(cr, -126, 462, 12, Hex(0xff8fb0));
        FillCircle(cr, 126, 462, 12, Hex(0xff8fb0));
        break;
    case 3:
        tail(150, 480, 230, 50);
        blob(330, kHeadRx + 14, false);
        break;
    case 4:
        // The bun is drawn first and its lower part disappears behind the crown, so it appears to
        // sit on the head.
        Ellipse(cr, 0, 540, 52, 44);
        FillOutlined(cr, kHairFace, kHairLine, 4);
        blob(340, kHeadRx + 12, false);
        break;
    case 5: blob(170, kHeadRx + 28, true); break;
    case 6:
        for (int side : {-1, 1}) {
            // Braids made of five beads per side, at y 360 down to 216. The spacing of 36 is less
            // than a bead's height of 44, so they overlap by 8, and a tie at y 200 ends the braid.
            for (int k = 0; k < 5; ++k) {
                Ellipse(cr, side * 128.0, 360 - k * 36.0, 22, 22);
                FillOutlined(cr, kHairFace, kHairLine, 3.5);
            }
            FillCircle(cr, side * 128.0, 200, 10, Hex(0x8fc8ff));
        }
        blob(330, kHeadRx + 12, false);
        break;
    default:
        // Ten curls lie on an arc from 9 to 171 degrees over the head, with every second one 6
        // lower so that the edge looks uneven. Dividing by 9.0 puts the last curl, k = 9, exactly
        // at the end of the arc.
        for (int k = 0; k < 10; ++k) {
            const double a = M_PI * (0.05 + 0.9 * k / 9.0);
            Ellipse(cr, std::cos(a) * 150, cy - 20 + std::sin(a) * 120 - (k % 2) * 6, 46, 46);
            FillOutlined(cr, kHairFace, kHairLine, 4);
        }
        for (int side : {-1, 1}) {
            Ellipse(cr, side * 156.0, cy - 90, 40, 42);
            FillOutlined(cr, kHairFace, kHairLine, 4);
        }
        blob(340, kHeadRx + 20, false);
        break;
    }
}

// ---- body ----

namespace {

// Bundles a part's slot, attachment name, box and drawing callback. The box is given as left,
// bottom, right, top in the figure's own coordinates, and the callback draws in those same
// coordinates, not relative to the box.
Part MakePart(const char* slot, std::string name, double x0, double y0, double x1, double y1,
              std::function<void(cairo_t*)> draw, bool hidden = false) {
    Part p{slot, std::move(name), x0, y0, x1, y1, std::move(draw), hidden};
    return p;
}

// The ears come first so that the face covers their inner halves. The face is four curves that
// start at the left cheek and pass over the crown, the right cheek and the chin; it is widest at
// kHeadY + 10.
void DrawHead(cairo_t* cr) {
    for (int side : {-1, 1}) { // ears
        Ellipse(cr, side * (kHeadRx - 4), kHeadY - 10, 18, 24);
        FillOutlined(cr, kSkinFace, kSkinLine);
    }
    cairo_move_to(cr, -kHeadRx, kHeadY + 10);
    cairo_curve_to(cr, -kHeadRx, kHeadY + 80, -70, kHeadY + kHeadRy, 0, kHeadY + kHeadRy);
    cairo_curve_to(cr, 70, kHeadY + kHeadRy, kHeadRx, kHeadY + 80, kHeadRx, kHeadY + 10);
    cairo_curve_to(cr, kHeadRx, kHeadY - 70, 60, kHeadY - kHeadRy, 0, kHeadY - kHeadRy);
    cairo_curve_to(cr, -60, kHeadY - kHeadRy, -kHeadRx, kHeadY - 70, -kHeadRx, kHeadY + 10);
    cairo_close_path(cr);
    FillOutlined(cr, kSkinFace, kSkinLine, 4);
    for (int side : {-1, 1}) {
        Ellipse(cr, side * 70.0, 370, 20, 12);
        SetColor(cr, kBlush, 0.55);
        cairo_fill(cr);
    }
    cairo_move_to(cr, -3, 380);
    cairo_line_to(cr, 0, 376);
    StrokeRound(cr, 3, kSkinLine);
}

// Draws a hand around HandCentre. The shape numbers 0 to 3 are open, fist, peace and point, the
// order that the name tables in BodyParts and AnimBuilder::Hand also follow; change all three
// together.
void DrawHandShape(cairo_t* cr, int side, int shape) {
    double x, y;
    HandCentre(side, x, y);
    switch (shape) {
    case 0: // open palm, fingers up
        // The five outlines are laid before the five faces. At the base the fingers are 6.5 apart
        // but their outlines 9 wide, so drawing them one at a time would leave a neighbour's dark
        // line across a finger.
        for (int f = -2; f <= 2; ++f) {
            Line(cr, x + f * 6.5, y + 6, x + f * 8.5, y + 24 - std::abs(f) * 3);
            StrokeRound(cr, 9, kSkinLine);
        }
        for (int f = -2; f <= 2; ++f) {
            Line(cr, x + f * 6.5, y + 6, x + f * 8.5, y + 24 - std::abs(f) * 3);
            StrokeRound(cr, 4.5, kSkinFace);
        }
        // The palm goes on last to hide the roots of the fingers.
        FillCircle(cr, x, y, 16, kSkinLine);
        FillCircle(cr, x, y, 13, kSkinFace);
        break;
    case 1: // fist
        FillCircle(cr, x, y, 16, kSkinLine);
        FillCircle(cr, x, y, 13, kSkinFace);
        Line(cr, x - 8, y + 2, x + 8, y + 2);
        StrokeRound(cr, 2, kSkinLine);
        break;
    case 2: // peace sign
        for (int f : {-1, 1}) {
            Line(cr, x + f * 4, y + 6, x + f * 10, y + 30);
            StrokeRound(cr, 9, kSkinLine);
            Line(cr, x + f * 4, y + 6, x + f * 10, y + 30);
            StrokeRound(cr, 4.5, kSkinFace);
        }
        FillCircle(cr, x, y, 15, kSkinLine);
        FillCircle(cr, x, y, 12, kSkinFace);
        break;
    default: // pointing up
        // The finger ends at y + 32 = 198, which together with half its line width stays below the
        // top of the shape's box at 210.
        Line(cr, x, y + 6, x, y + 32);
        StrokeRound(cr, 9, kSkinLine);
        Line(cr, x, y + 6, x, y + 32);
        StrokeRound(cr, 4.5, kSkinFace);
        FillCircle(cr, x, y, 15, kSkinLine);
        FillCircle(cr, x, y, 12, kSkinFace);
        break;
    }
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Slots handshape1 to handshape4 belong to the right hand and 5 to 8 to the left. The
// underwear, hair and face slots used in BodyParts are not part of this list.
const std::vector<const char*>& BodySlotNames() {
    static const std::vector<const char*> names = {
        "armR_up", "armR_down", "handR", "legR_up", "legR_down", "legL_up", "legL_down", "body", "neck", "armL_up", "head",
        "armL_down", "handL", "handshape1", "handshape2", "handshape3", "handshape4", "handshape5", "handshape6",
        "handshape7", "handshape8"};
    return names;
}

// Builds the undressed figure: limbs and hands for both sides, then the torso, the underwear and
// the head with its default hair and face. Nothing is painted here. The callbacks capture side and
// shape by value because they may run after the loop variables are gone.
std::vector<Part> BodyParts() {
    std::vector<Part> parts;
    for (int side : {-1, 1}) {
        const char* s = side < 0 ? "R" : "L";
        const double sx = side;
        parts.push_back(MakePart(side < 0 ? "legR_up" : "legL_up", std::string("leg") + s + "_up", sx * 23 - 30, 86, sx * 23 + 30, 182,
                                 [side](cairo_t* cr) { DrawLimb(cr, UpperLeg(side), 0, kSkinFace, kSkinLine); }));
        parts.push_back(MakePart(side < 0 ? "legR_down" : "legL_down", std::string("leg") + s + "_down", sx * 26 - 36, 2, sx * 26 + 36, 110,
                                 [side](cairo_t* cr) {
                                     // The foot shares the lower leg's part and is drawn after it,
                                     // covering the ankle, so the two move as one piece.
                                     DrawLimb(cr, LowerLeg(side), 0, kSkinFace, kSkinLine);
                                     Ellipse(cr, side * 30.0, 20, 22, 14);
                                     FillOutlined(cr, kSkinFace, kSkinLine);
                                 }));
        parts.push_back(MakePart(side < 0 ? "armR_up" : "armL_up", std::string("arm") + s + "_up", sx * 50 - 24, 212, sx * 50 + 24, 302,
                                 [side](cairo_t* cr) { DrawLimb(cr, UpperArm(side), 0, kSkinFace, kSkinLine); }));
        parts.push_back(MakePart(side < 0 ? "armR_down" : "armL_down", std::string("arm") + s + "_down", sx * 59 - 22, 166, sx * 59 + 22, 242,
                                 [side](cairo_t* cr) { DrawLimb(cr, LowerArm(side), 0, kSkinFace, kSkinLine); }));
        // The hand normally shown is shape 1, the fist.
        parts.push_back(MakePart(side < 0 ? "handR" : "handL", std::string("hand") + s, sx * 63 - 22, 144, sx * 63 + 22, 188,
                                 [side](cairo_t* cr) { DrawHandShape(cr, side, 1); }));
        // The alternative hands are added with hidden set and a slot of their own, and
        // AnimBuilder::Hand brings them in. The right hand takes numbers 1 to 4 and the left 5 to
        // 8, so the left peace sign, shape 2, is "handL_peace" in handshape7.
        for (int shape = 0; shape < 4; ++shape) {
            const std::string slot = "handshape" + std::to_string((side < 0 ? 1 : 5) + shape);
            static const char* kShapeNames[4] = {"open", "fist", "peace", "point"};
            parts.push_back(MakePart("", "hand" + std::string(s) + "_" + kShapeNames[shape], sx * 63 - 26, 144, sx * 63 + 26, 210,
                                     [side, shape](cairo_t* cr) { DrawHandShape(cr, side, shape); }, true));
            // MakePart is given an empty slot above; the computed name is filled in here.
            parts.back().slot = slot;
        }
    }
    parts.push_back(MakePart("neck", "neck", -20, 280, 20, 330, [](cairo_t* cr) {
        RoundedRect(cr, -14, 284, 28, 42, 8);
        FillOutlined(cr, kSkinFace, kSkinLine);
    }));
    parts.push_back(MakePart("body", "body", -56, 150, 56, 308, [](cairo_t* cr) {
        TorsoPath(cr, 0);
        FillOutlined(cr, kSkinFace, kSkinLine, 4);
    }));
    parts.push_back(MakePart("underwear", "underwear", -56, 150, 56, 290, [](cairo_t* cr) {
        cairo_save(cr);
        // The torso path, one unit larger than the body, serves as a clip, so the two plain
        // rectangles take on the body's shape and cover the skin's edge.
        TorsoPath(cr, 1);
        cairo_clip(cr);
        cairo_rectangle(cr, -60, 150, 120, 118);
        SetColor(cr, Hex(0xfdf4f6));
        cairo_fill(cr);
        // The top was filled from y 150 to 268 and this second colour covers its lowest 34 units.
        // Their upper edges, y 268 and 184, are where the trim lines below are drawn.
        cairo_rectangle(cr, -60, 150, 120, 34);
        SetColor(cr, Hex(0xd9ecff));
        cairo_fill(cr);
        // Ends the clip, so that the trim and the bow's dot are not cut by it.
        cairo_restore(cr);
        Line(cr, -40, 268, 40, 268);
        StrokeRound(cr, 3, Hex(0xd7c4cc));
        Line(cr, -46, 184, 46, 184);
        StrokeRound(cr, 3, Hex(0xa9c4e0));
        FillCircle(cr, 0, 258, 5, Hex(0xffb3c8));
    }));
    parts.push_back(MakePart("head", "head", -140, 300, 140, 526, DrawHead));
    // The hair, fringe, eyes, brows and mouth use style 0 as the default look. Their boxes are
    // shared constants instead of numbers fitted to this one style.
    parts.push_back(MakePart("hair", "hair", kBackHairBox[0], kBackHairBox[1], kBackHairBox[2], kBackHairBox[3],
                             [](cairo_t* cr) { DrawBackHair(cr, 0); }));
    parts.push_back(MakePart("bangs", "bangs", kBangsBox[0], kBangsBox[1], kBangsBox[2], kBangsBox[3],
                             [](cairo_t* cr) { DrawBangs(cr, 0); }));
    parts.push_back(MakePart("eye", "eye", kEyeBox[0], kEyeBox[1], kEyeBox[2], kEyeBox[3], [](cairo_t* cr) { DrawEyes(cr, 0); }));
    parts.push_back(MakePart("brow", "brow", kBrowBox[0], kBrowBox[1], kBrowBox[2], kBrowBox[3], [](cairo_t* cr) { DrawBrows(cr, 0); }));
    parts.push_back(MakePart("mouth", "mouth", kMouthBox[0], kMouthBox[1], kMouthBox[2], kMouthBox[3], [](cairo_t* cr) { DrawMouth(cr, 0); }));
    // Works on the finished list, so it has to stay after the last push; a head part added below
    // this line would be missed.
    LowerHeadParts(parts);
    return parts;
}

// ---- animations ----

namespace {

// Collects the timelines of one animation. The methods return the builder itself, so calls can be
// chained, and the finished animation is read from anim at the end. Keys are stored in the order
// given and are not sorted, so write them with rising times.
struct AnimBuilder {
    SkelAnimation anim;
    // Finds the bone's timeline or adds an empty one, so that rotation, movement and scale of the
    // same bone end up together; twirl, for example, scales and moves "role" in one timeline. The
    // reference points into a vector and may dangle once another bone is added, so use it at once.
    BoneTimeline& Bone(const std::string& name) {
        for (BoneTimeline& t : anim.bones) {
            if (t.bone == name) {
                return t;
            }
        }
        anim.bones.push_back({name, {}, {}, {}});
        return anim.bones.back();
    }
    // Keys are pairs of time in seconds and angle in degrees. The stored key has room for two
    // values, and a rotation leaves the second at 0.
    AnimBuilder& Rotate(const std::string& bone, std::vector<std::pair<double, double>> keys) {
        for (auto& k : keys) {
            Bone(bone).rotate.push_back({k.first, k.second, 0});
        }
        return *this;
    }
    // Keys are time, x offset and y offset, where 0, 0 is the rest position and positive y moves
    // up. The keys are std::array values, which is why the call sites carry an additional pair of
    // braces.
    AnimBuilder& Move(const std::string& bone, std::vector<std::array<double, 3>> keys) {
        for (auto& k : keys) {
            Bone(bone).translate.push_back({k[0], k[1], k[2]});
        }
        return *this;
    }
    // Keys are time, x factor and y factor, with 1, 1 as the rest size. A negative x factor
    // mirrors the bone, which spin and twirl use to suggest turning.
    AnimBuilder& Scale(const std::string& bone, std::vector<std::array<double, 3>> keys) {
        for (auto& k : keys) {
            Bone(bone).scale.push_back({k[0], k[1], k[2]});
        }
        return *this;
    }
    AnimBuilder& Show(const std::string& slot, std::vector<std::pair<double, const char*>> keys) {
        SlotTimeline t{slot, {}};
        for (auto& k : keys) {
            t.attachment.push_back({k.first, k.second ? std::optional<std::string>(k.second) : std::nullopt});
        }
        anim.slots.push_back(t);
        return *this;
    }
    // Swaps a hand for one of its shapes from t0 to t1 (for the whole animation when t1 <= 0).
    AnimBuilder& Hand(int side, const char* shape, double t0, double t1) {
        const char* s = side < 0 ? "R" : "L";
        const std::string shapeName = std::string("hand") + s + "_" + shape;
        static const char* kShapes[4] = {"open", "fist", "peace", "point"};
        int index = 0;
        for (int i = 0; i < 4; ++i) {
            // The comparison goes through std::string because == on two C strings would compare
            // addresses, not text. Pass one of the four names, since the index found here picks
            // the slot.
            if (std::string(kShapes[i]) == shape) {
                index = i;
            }
        }
        const std::string slot = "handshape" + std::to_string((side < 0 ? 1 : 5) + index);
        // A swap needs two slot timelines: one empties the normal hand at t0, the other shows the
        // shape at the same moment. Hand(1, "peace", 0.15, 0) empties "handL" and shows
        // "handL_peace" in handshape7, the pair BodyParts set up.
        SlotTimeline hand{std::string("hand") + s, {{t0, std::nullopt}}};
        SlotTimeline shown{slot, {{t0, shapeName}}};
        // With an end time both slots are put back at t1. Without one there is no second key, so
        // the swap holds from t0 onwards, as the poses need.
        if (t1 > 0) {
            hand.attachment.push_back({t1, std::string("hand") + s});
            shown.attachment.push_back({t1, std::nullopt});
        }
        // Slot timelines are appended, not merged as Bone does for bones, so call this at most
        // once per side in an animation.
        anim.slots.push_back(hand);
        anim.slots.push_back(shown);
        return *this;
    }
};

// Starts a chain with the animation's name. The builder is a temporary that lives until the end of
// the full statement, long enough for push_back to copy its anim.
AnimBuilder Named(const char* name) {
    AnimBuilder b;
    b.anim.name = name;
    return b;
}

} // namespace

// Builds the named animations in seconds and degrees. Positive angles turn counterclockwise, so
// left and right limbs need opposite signs: 135 on armL_up and -135 on armR_up both raise the arm
// outwards. Movements that return to rest finish on the values they started with, which avoids a
// jump when they loop or end; poses stop on their final shape instead.
std::vector<SkelAnimation> BodyAnimations() {
    std::vector<SkelAnimation> out;
    // Breathing, a slow head tilt and arms swaying a little; loops over 2 s.
    out.push_back(Named("Idle")
                      .Move("hip", {{{0, 0, 0}}, {{1, 0, -3}}, {{2, 0, 0}}})
                      .Rotate("head", {{0, 0}, {0.5, 2}, {1.5, -2}, {2, 0}})
                      .Rotate("armR_up", {{0, 0}, {1, -3}, {2, 0}})
                      .Rotate("armL_up", {{0, 0}, {1, 3}, {2, 0}})
                      .Scale("body", {{{0, 1, 1}}, {{1, 1.015, 1.01}}, {{2, 1, 1}}})
                      .anim);
    // The arm is up by 0.25 s and the forearm then swings between 20 and -15 every quarter of a
    // second. The open hand appears at 0.2 and goes at 1.4, while the arm is in motion, which
    // makes the swap less noticeable.
    out.push_back(Named("wave")
                      .Rotate("armL_up", {{0, 0}, {0.25, 135}, {1.35, 135}, {1.6, 0}})
                      .Rotate("armL_down", {{0, 0}, {0.25, 20}, {0.5, -15}, {0.75, 20}, {1.0, -15}, {1.25, 20}, {1.6, 0}})
                      .Rotate("head", {{0, 0}, {0.3, -5}, {1.3, -5}, {1.6, 0}})
                      .Hand(1, "open", 0.2, 1.4)
                      .anim);
    // The body crouches to -14, peaks at 110 after half a second, lands at 0.8 and dips by 8
    // before settling. The limbs use the same key times, so shift them together when changing the
    // timing.
    out.push_back(Named("jump")
                      .Move("role", {{{0, 0, 0}}, {{0.2, 0, -14}}, {{0.5, 0, 110}}, {{0.8, 0, 0}}, {{0.9, 0, -8}}, {{1.0, 0, 0}}})
                      .Rotate("armR_up", {{0, 0}, {0.2, 20}, {0.5, -150}, {0.8, -10}, {1.0, 0}})
                      .Rotate("armL_up", {{0, 0}, {0.2, -20}, {0.5, 150}, {0.8, 10}, {1.0, 0}})
                      .Rotate("legR_up", {{0, 0}, {0.2, 10}, {0.5, -12}, {0.8, 0}})
                      .Rotate("legL_up", {{0, 0}, {0.2, -10}, {0.5, 12}, {0.8, 0}})
                      .Rotate("legR_down", {{0, 0}, {0.5, 20}, {0.8, 0}})
                      .Rotate("legL_down", {{0, 0}, {0.5, -20}, {0.8, 0}})
                      .Hand(-1, "open", 0.3, 0.8)
                      .Hand(1, "open", 0.3, 0.8)
                      .anim);
    // The x factor goes from 1 to -1 and back twice, passing through zero each time, which looks
    // like a flat figure turning round. The two hops of 20 peak when the figure is mirrored.
    out.push_back(Named("spin")
                      .Scale("role", {{{0, 1, 1}}, {{0.3, -1, 1}}, {{0.6, 1, 1}}, {{0.9, -1, 1}}, {{1.2, 1, 1}}})
                      .Move("role", {{{0, 0, 0}}, {{0.3, 0, 20}}, {{0.6, 0, 0}}, {{0.9, 0, 20}}, {{1.2, 0, 0}}})
                      .Rotate("armR_up", {{0, 0}, {0.2, -60}, {1.0, -60}, {1.2, 0}})
                      .Rotate("armL_up", {{0, 0}, {0.2, 60}, {1.0, 60}, {1.2, 0}})
                      .anim);
    // The second half mirrors the first: what the right arm does at 0.5 s, -140, the left does at
    // 1.5 s with 140, and the hip, head and legs swap in the same way. A change to one half needs
    // its opposite in the other.
    out.push_back(Named("dance")
                      .Rotate("hip", {{0, 0}, {0.5, 8}, {1.0, 0}, {1.5, -8}, {2.0, 0}})
                      .Move("role", {{{0, 0, 0}}, {{0.5, -14, 8}}, {{1.0, 0, 0}}, {{1.5, 14, 8}}, {{2.0, 0, 0}}})
                      .Rotate("armR_up", {{0, 0}, {0.5, -140}, {1.0, -30}, {1.5, -20}, {2.0, 0}})
                      .Rotate("armL_up", {{0, 0}, {0.5, 20}, {1.0, 30}, {1.5, 140}, {2.0, 0}})
                      .Rotate("armR_down", {{0, 0}, {0.5, -30}, {1.5, 40}, {2.0, 0}})
                      .Rotate("armL_down", {{0, 0}, {0.5, -40}, {1.5, 30}, {2.0, 0}})
                      .Rotate("head", {{0, 0}, {0.5, -6}, {1.5, 6}, {2.0, 0}})
                      .Rotate("legR_up", {{0, 0}, {0.5, -6}, {1.5, 12}, {2.0, 0}})
                      .Rotate("legL_up", {{0, 0}, {0.5, -12}, {1.5, 6}, {2.0, 0}})
                      .anim);
    // Lowers the whole figure by 92 and spreads the legs within 0.4 s, then keeps that shape. The
    // repeated values at 1.5 s extend the animation to that time, while the head still drifts from
    // 6 to 4 degrees.
    out.push_back(Named("pose1")
                      .Move("role", {{{0, 0, 0}}, {{0.4, 0, -92}}, {{1.5, 0, -92}}})
                      .Rotate("legR_up", {{0, 0}, {0.4, -62}, {1.5, -62}})
                      .Rotate("legL_up", {{0, 0}, {0.4, 62}, {1.5, 62}})
                      .Rotate("legR_down", {{0, 0}, {0.4, 30}, {1.5, 30}})
                      .Rotate("legL_down", {{0, 0}, {0.4, -30}, {1.5, -30}})
                      .Rotate("armR_up", {{0, 0}, {0.4, 18}, {1.5, 18}})
                      .Rotate("armL_up", {{0, 0}, {0.4, -18}, {1.5, -18}})
                      .Rotate("armR_down", {{0, 0}, {0.4, 40}, {1.5, 40}})
                      .Rotate("armL_down", {{0, 0}, {0.4, -40}, {1.5, -40}})
                      .Rotate("head", {{0, 0}, {0.6, 6}, {1.5, 4}})
                      .anim);
    // Two hops of 40, at 0.25 and 0.75 s. The last two movement keys are equal, so the body stands
    // still from 1.0 to 1.4 s while the arms come down.
    out.push_back(Named("cheer")
                      .Move("role", {{{0, 0, 0}}, {{0.25, 0, 40}}, {{0.5, 0, 0}}, {{0.75, 0, 40}}, {{1.0, 0, 0}}, {{1.4, 0, 0}}})
                      .Rotate("armR_up", {{0, 0}, {0.2, -160}, {0.5, -140}, {0.75, -165}, {1.1, -160}, {1.4, 0}})
                      .Rotate("armL_up", {{0, 0}, {0.2, 160}, {0.5, 140}, {0.75, 165}, {1.1, 160}, {1.4, 0}})
                      .Rotate("head", {{0, 0}, {0.25, 4}, {0.75, -4}, {1.4, 0}})
                      .Hand(-1, "open", 0.15, 1.2)
                      .Hand(1, "open", 0.15, 1.2)
                      .anim);
    // The forearms alternate between 62 and 84 degrees with opposite signs, so the hands close
    // together three times, at 0.35, 0.65 and 0.95 s, while the upper arms stay still.
    out.push_back(Named("clap")
                      .Rotate("armR_up", {{0, 0}, {0.2, 28}, {1.2, 28}, {1.4, 0}})
                      .Rotate("armL_up", {{0, 0}, {0.2, -28}, {1.2, -28}, {1.4, 0}})
                      .Rotate("armR_down", {{0, 0}, {0.2, 62}, {0.35, 84}, {0.5, 62}, {0.65, 84}, {0.8, 62}, {0.95, 84}, {1.2, 62}, {1.4, 0}})
                      .Rotate("armL_down", {{0, 0}, {0.2, -62}, {0.35, -84}, {0.5, -62}, {0.65, -84}, {0.8, -62}, {0.95, -84}, {1.2, -62}, {1.4, 0}})
                      .Rotate("head", {{0, 0}, {0.4, 3}, {0.9, -3}, {1.4, 0}})
                      .Hand(-1, "open", 0.15, 1.25)
                      .Hand(1, "open", 0.15, 1.25)
                      .anim);
    // A full turn on the spot: the body flips twice with the arms out, a little hop at the end.
    out.push_back(Named("twirl")
                      .Scale("role", {{{0, 1, 1}}, {{0.25, -1, 1}}, {{0.5, 1, 1}}, {{0.75, -1, 1}}, {{1.0, 1, 1}}})
                      .Move("role", {{{0, 0, 0}}, {{0.5, 0, 12}}, {{1.0, 0, 0}}, {{1.15, 0, 30}}, {{1.3, 0, 0}}})
                      .Rotate("armR_up", {{0, 0}, {0.2, -80}, {1.0, -80}, {1.3, 0}})
                      .Rotate("armL_up", {{0, 0}, {0.2, 80}, {1.0, 80}, {1.3, 0}})
                      .Rotate("skirt", {{0, 0}, {0.25, 6}, {0.5, -6}, {0.75, 6}, {1.0, 0}})
                      .Hand(-1, "open", 0.15, 1.1)
                      .Hand(1, "open", 0.15, 1.1)
                      .anim);
    // A curtsey-like bow: the upper body leans forward, one arm across, the knees dip.
    out.push_back(Named("bow")
                      .Rotate("body", {{0, 0}, {0.4, -18}, {1.0, -18}, {1.4, 0}})
                      .Rotate("head", {{0, 0}, {0.4, -10}, {1.0, -10}, {1.4, 0}})
                      .Rotate("armR_up", {{0, 0}, {0.4, 30}, {1.0, 30}, {1.4, 0}})
                      .Rotate("armR_down", {{0, 0}, {0.4, 70}, {1.0, 70}, {1.4, 0}})
                      .Rotate("armL_up", {{0, 0}, {0.4, 25}, {1.0, 25}, {1.4, 0}})
                      .Move("role", {{{0, 0, 0}}, {{0.4, 0, -10}}, {{1.0, 0, -10}}, {{1.4, 0, 0}}})
                      .anim);
    // Both arms up in a V with a big jump and a landing bounce.
    out.push_back(Named("hooray")
                      .Move("role", {{{0, 0, 0}}, {{0.15, 0, -12}}, {{0.45, 0, 90}}, {{0.75, 0, 0}}, {{0.85, 0, -6}}, {{1.0, 0, 0}}, {{1.5, 0, 0}}})
                      .Rotate("armR_up", {{0, 0}, {0.15, 10}, {0.4, -135}, {1.2, -135}, {1.5, 0}})
                      .Rotate("armL_up", {{0, 0}, {0.15, -10}, {0.4, 135}, {1.2, 135}, {1.5, 0}})
                      .Rotate("legR_up", {{0, 0}, {0.45, -14}, {0.75, 0}})
                      .Rotate("legL_up", {{0, 0}, {0.45, 14}, {0.75, 0}})
                      .Rotate("head", {{0, 0}, {0.45, 6}, {1.0, 0}})
                      .Hand(-1, "open", 0.3, 1.3)
                      .Hand(1, "open", 0.3, 1.3)
                      .anim);
    // The editor's test button (debug runs) loops these on track 1, over the idle.
    out.push_back(Named("action1").Rotate("head", {{0, 0}, {0.25, -8}, {0.5, 0}, {0.75, -8}, {1.0, 0}}).anim);
    out.push_back(Named("action2").Move("role", {{{0, 0, 0}}, {{0.25, 0, 40}}, {{0.5, 0, 0}}}).anim);
    out.push_back(Named("action3").Rotate("body", {{0, 0}, {0.4, 8}, {0.8, 0}, {1.2, -8}, {1.6, 0}}).anim);
    // The arms turn full circles in opposite directions. The quarter-turn keys spell out which way
    // to go, and 360 points the same way as 0, so the loop joins without a jump.
    out.push_back(Named("action4")
                      .Rotate("armR_up", {{0, 0}, {0.3, -90}, {0.6, -180}, {0.9, -270}, {1.2, -360}})
                      .Rotate("armL_up", {{0, 0}, {0.3, 90}, {0.6, 180}, {0.9, 270}, {1.2, 360}})
                      .anim);
    out.push_back(Named("action5")
                      .Rotate("legR_up", {{0, 0}, {0.3, 40}, {0.6, 0}})
                      .Rotate("legR_down", {{0, 0}, {0.3, -20}, {0.6, 0}})
                      .anim);
    // The neck sinks by 8 while both arms lift outwards, which reads as a shrug; the equal keys at
    // 0.3 and 0.7 s hold it for a moment.
    out.push_back(Named("action6")
                      .Move("neck", {{{0, 0, 0}}, {{0.3, 0, -8}}, {{0.7, 0, -8}}, {{1.0, 0, 0}}})
                      .Rotate("armR_up", {{0, 0}, {0.3, -30}, {0.7, -30}, {1.0, 0}})
                      .Rotate("armL_up", {{0, 0}, {0.3, 30}, {0.7, 30}, {1.0, 0}})
                      .Rotate("armR_down", {{0, 0}, {0.3, -60}, {0.7, -60}, {1.0, 0}})
                      .Rotate("armL_down", {{0, 0}, {0.3, 60}, {0.7, 60}, {1.0, 0}})
                      .anim);
    // A quick squash of the head (the eye slot is left alone: worn eyes replace its attachment).
    out.push_back(Named("other/blink")
                      .Scale("head", {{{0, 1, 1}}, {{1.5, 1.02, 0.95}}, {{1.62, 1, 1}}, {{2.0, 1, 1}}})
                      .anim);
    // Two flaps in 0.8 s, with the turn and the widening to 1.12 sharing their key times.
    // BodyParts has no wing of its own.
    out.push_back(Named("other/wings")
                      .Rotate("wing", {{0, 0}, {0.2, 8}, {0.4, 0}, {0.6, 8}, {0.8, 0}})
                      .Scale("wing", {{{0, 1, 1}}, {{0.2, 1.12, 1}}, {{0.4, 1, 1}}, {{0.6, 1.12, 1}}, {{0.8, 1, 1}}})
                      .anim);
    // Poses: reach their shape and hold it.
    out.push_back(Named("pose4")
                      .Rotate("armL_up", {{0, 0}, {0.3, 150}})
                      .Rotate("armL_down", {{0, 0}, {0.3, -120}})
                      .Rotate("head", {{0, 0}, {0.3, -6}})
                      .Hand(1, "peace", 0.15, 0)
                      .anim);
    out.push_back(Named("pose7")
                      .Rotate("armR_up", {{0, 0}, {0.3, -40}})
                      .Rotate("armR_down", {{0, 0}, {0.3, 100}})
                      .Rotate("armL_up", {{0, 0}, {0.3, 40}})
                      .Rotate("armL_down", {{0, 0}, {0.3, -100}})
                      .Rotate("hip", {{0, 0}, {0.3, 3}})
                      .anim);
    // The pointing hand has an end time of 0, so it stays for as long as the pose is held.
    out.push_back(Named("pose5")
                      .Rotate("armL_up", {{0, 0}, {0.3, 30}})
                      .Rotate("armL_down", {{0, 0}, {0.3, 120}})
                      .Rotate("head", {{0, 0}, {0.3, 8}})
                      .Hand(1, "point", 0.15, 0)
                      .anim);
    out.push_back(Named("pose15")
                      .Rotate("armR_up", {{0, 0}, {0.3, -165}})
                      .Rotate("armR_down", {{0, 0}, {0.3, -70}})
                      .Rotate("armL_up", {{0, 0}, {0.3, 165}})
                      .Rotate("armL_down", {{0, 0}, {0.3, 70}})
                      .anim);
    out.push_back(Named("pose13")
                      .Rotate("armR_up", {{0, 0}, {0.3, 16}})
                      .Rotate("armR_down", {{0, 0}, {0.3, 60}})
                      .Rotate("armL_up", {{0, 0}, {0.3, -16}})
                      .Rotate("armL_down", {{0, 0}, {0.3, -60}})
                      .Rotate("head", {{0, 0}, {0.3, -8}})
                      .Rotate("legR_up", {{0, 0}, {0.3, -4}})
                      .anim);
    out.push_back(Named("pose20")
                      .Rotate("armR_up", {{0, 0}, {0.3, -120}})
                      .Rotate("armR_down", {{0, 0}, {0.3, -110}})
                      .Hand(-1, "open", 0.15, 0)
                      .anim);
    return out;
}

} // namespace assetgen
