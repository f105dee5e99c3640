/*
 * Builds the wearable items and the ready-made faces as lists of parts, where a part has a slot, a
 * name, a bounding box and a stored drawing function. WearableItems walks the categories and calls
 * MakeItem, which sets the id, picks a swatch and hands over to one Add function per kind of
 * clothing; there the style index i chooses cut and ornament. FaceSets combines eye, brow and
 * mouth drawings in one item. Shapes share the character's coordinates: x 0 is the middle, y grows
 * upward and the soles are near 0. Both lists pass through LowerHeadParts at the end.
 */
#include "tools/assetgen/item_art.h"

#include <cmath>
#include <string>

#include "tools/assetgen/character_art.h"
#include "tools/assetgen/painter.h"

namespace assetgen {

// An entry's position must equal its number, because ThumbGroup uses the category as an index; new
// entries go at the end. The list is built once and lives until the program ends, so the reference
// stays valid.
const std::vector<CategoryInfo>& Categories() {
    static const std::vector<CategoryInfo> list = {
        {0, "Anim"}, {1, "Body"}, {2, "FrontHair"}, {3, "BackHair"}, {4, "Eye"}, {5, "Brow"}, {6, "Mouth"},
        {7, "Waistcoat"}, {8, "Coat"}, {9, "Trosers"}, {10, "Skirt"}, {11, "Dress"}, {12, "Sock"}, {13, "Shoes"},
        {14, "FaceDress"}, {15, "HeadDress"}, {16, "Package"}, {17, "Wing"}, {18, "Neck"}};
    return list;
}

// Category 9, for example, gives "DressTrosers", so respelling a table entry changes the group
// name. The index is not checked: it must be 0 to 18, and the -1 of a face set must not be passed.
std::string ThumbGroup(int category) { return std::string("Dress") + Categories()[category].name; }

const std::vector<const char*>& SkinTints() {
    static const std::vector<const char*> tints = {"FFF1E6", "FCE3D0", "F6D2B8", "EDBF9C", "D9A27C", "B98163", "FFE6EC", "E8F0FF"};
    return tints;
}

namespace {

const Rgb kWhite = Hex(0xffffff);

// Eight pastel cloth colours per category, offset so that neighbouring categories differ.
Swatch Cloth(int category, int index) {
    // The start moves on by 3 colours per category and wraps at 12. Category 7, index 0 gives 21 %
    // 12 = 9, and category 8 starts at 0. Categories four apart, such as 7 and 11, share the same
    // order.
    static const uint32_t kColors[] = {0xff9ec4, 0x8fcaff, 0x9fe3ac, 0xffdf85, 0xc9aaff, 0xffb995,
                                       0xff7f8f, 0xf6f1e7, 0x8b9ad6, 0xc49a7a, 0x7fd6d0, 0xf5a8e0};
    const Rgb face = Hex(kColors[(index + category * 3) % 12]);
    // Outline and highlight are mixed from the face colour, so a new cloth needs just one number
    // in the table.
    return {face, Mix(face, kInkLine, 0.42), Mix(face, kWhite, 0.55)};
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The unit circle is stretched while the path is built, and the scale is undone before
    // anything is stroked; otherwise the outline would be thicker along the longer axis. Both
    // radii must be above zero, since cairo rejects a scale of 0.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void HeartPath(cairo_t* cr, double x, double y, double s) {
    // Starts at the tip, which is the lowest point as y grows upward; the notch lies at y + 0.4 s.
    // Only the path is made, so the caller fills or strokes it.
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x - s * 1.6, y, x - s * 0.8, y + s * 1.1, x, y + s * 0.4);
    cairo_curve_to(cr, x + s * 0.8, y + s * 1.1, x + s * 1.6, y, x, y - s);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double x, double y, double r) {
    for (int k = 0; k < 10; ++k) {
        // The first point is straight up at +90 degrees, because y grows upward here. Ten corners
        // 36 degrees apart alternate between r and 0.45 r.
        const double a = M_PI / 2 + k * M_PI / 5;
        const double rr = (k % 2) ? r * 0.45 : r;
        if (k == 0) {
            cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
        } else {
            cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

// A small decoration on a chest or bag: 0 none, 1 heart, 2 stripes (needs a clip), 3 star, 4 dots.
void Decorate(cairo_t* cr, int kind, double x, double y, const Swatch& s) {
    switch (kind) {
    // Heart and star keep their own colours whatever the swatch, and their outlines are mixed from
    // those colours.
    case 1: HeartPath(cr, x, y, 11); FillOutlined(cr, Hex(0xff6f91), Mix(Hex(0xff6f91), kInkLine, 0.4), 2.5); break;
    case 3: StarPath(cr, x, y, 13); FillOutlined(cr, Hex(0xffe27a), Mix(Hex(0xffe27a), kInkLine, 0.4), 2.5); break;
    case 4:
        for (int k = 0; k < 3; ++k) {
            FillCircle(cr, x - 18 + k * 18, y + (k % 2) * 10, 4.5, s.light);
        }
        break;
    default: break;
    }
}

// The box is given as two corners, not as a corner and a size. The name joins id and slot, so slot
// "ssts" of item 70002 becomes "70002_ssts". The drawing function outlives the calling Add
// function, so its captures must be copies.
Part MakePart(const std::string& slot, int id, double x0, double y0, double x1, double y1, std::function<void(cairo_t*)> draw) {
    return Part{slot, std::to_string(id) + "_" + slot, x0, y0, x1, y1, std::move(draw), false};
}

// Side -1 is the negative x half and gets "R". The loops over {-1, 1} multiply x by side to mirror
// a shape and use this letter for the slot.
const char* SideName(int side) { return side < 0 ? "R" : "L"; }

// ---- tops (long or short sleeves) ----
void AddTop(ItemArt& item, int i, const Swatch& s) {
    // Even styles have long sleeves and make five parts: a body and two pieces per arm. Odd styles
    // make three: a body and one piece per arm. The slot names differ too, so the two kinds never
    // fill the same slots.
    const bool longSleeves = i % 2 == 0;
    const int id = item.id;
    const std::string bodySlot = longSleeves ? "lsts_body" : "ssts";
    item.parts.push_back(MakePart(bodySlot, id, -60, 176, 60, 312, [i, s](cairo_t* cr) {
        cairo_save(cr);
        // Cuts the torso shape off at y 186, which sets the length of the shirt. The clip is
        // lifted before the hem line is drawn.
        cairo_rectangle(cr, -70, 186, 140, 140);
        cairo_clip(cr);
        TorsoPath(cr, 3);
        SetColor(cr, s.face);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        if (i == 2 || i == 5) { // stripes
            for (double y = 196; y < 310; y += 18) {
                cairo_rectangle(cr, -70, y, 140, 7);
            }
            SetColor(cr, s.light);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        StrokeRound(cr, 3.5, s.dark);
        cairo_restore(cr);
        // The clipped torso has no outline along the cut, so this line at y 188 draws the bottom
        // edge.
        Line(cr, -48, 188, 48, 188);
        StrokeRound(cr, 4, s.dark);
        // neckline
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 0, 302, 16, M_PI, 0);
        // The neck opening is a patch of skin colour painted over the cloth, not a hole, so it has
        // to come after the torso.
        FillOutlined(cr, kSkinFace, s.dark, 3);
        if (i == 4 || i == 7) { // collar
            for (int side : {-1, 1}) {
                cairo_move_to(cr, 0, 288);
                cairo_line_to(cr, side * 26, 300);
                cairo_line_to(cr, side * 20, 276);
                cairo_close_path(cr);
                FillOutlined(cr, i == 7 ? Hex(0x7d8fc9) : kWhite, s.dark, 3);
            }
        }
        if (i == 6) {
            for (int k = 0; k < 4; ++k) {
                // Buttons at y 272, 250, 228 and 206, all above the hem line at 188.
                FillCircle(cr, 0, 272 - k * 22, 4, s.dark);
            }
        }
        Decorate(cr, i == 1 ? 1 : (i == 3 ? 3 : 0), 0, 246, s);
    }));
    for (int side : {-1, 1}) {
        const std::string sn = SideName(side);
        if (longSleeves) {
            // Upper and lower sleeve are separate parts, one for each arm segment. Their boxes
            // overlap between y 210 and 244, around the elbow.
            item.parts.push_back(MakePart("lsts_arm" + sn + "_up", id, side * 50 - 26, 210, side * 50 + 26, 304,
                                          [side, s](cairo_t* cr) { DrawLimb(cr, UpperArm(side), 3, s.face, s.dark); }));
            item.parts.push_back(MakePart("lsts_arm" + sn + "_down", id, side * 59 - 24, 172, side * 59 + 24, 244, [side, s](cairo_t* cr) {
                // The last two numbers are a start and an end as fractions of the limb. The sleeve
                // stops at 0.8 to leave the hand free, and the cuff covers 0.72 to 0.8 with a
                // padding of 4 against 3, so it stands out a little.
                DrawLimb(cr, LowerArm(side), 3, s.face, s.dark, 0, 0.8);
                DrawLimb(cr, LowerArm(side), 4, s.light, s.dark, 0.72, 0.8);
            }));
        } else {
            item.parts.push_back(MakePart("ssts_arm" + sn, id, side * 50 - 26, 236, side * 50 + 26, 304,
                                          [side, s](cairo_t* cr) { DrawLimb(cr, UpperArm(side), 4, s.face, s.dark, 0, 0.5); }));
        }
    }
}

// ---- coats ----
void AddCoat(ItemArt& item, int i, const Swatch& s) {
    const int id = item.id;
    // A smaller hem means a longer coat, as y grows upward. Styles 0, 3 and 6 end at 70, styles 1,
    // 4 and 7 at 130, and styles 2 and 5 at 100. The box follows the hem, so a new length needs no
    // other change there.
    const double hem = (i % 3 == 0) ? 70 : ((i % 3 == 1) ? 130 : 100);
    item.parts.push_back(MakePart("coat_body", id, -80, hem - 6, 80, 316, [i, s, hem](cairo_t* cr) {
        for (int side : {-1, 1}) {
            cairo_move_to(cr, side * 10, 300);
            cairo_line_to(cr, side * 36, 310);
            cairo_curve_to(cr, side * 54, 306, side * 58, 290, side * 56, 270);
            // Longer coats flare more: the outer corner is at 77 for hem 70, but at 68 for hem
            // 130. With half the outline added, 77 still fits the box edge at 80; a much lower hem
            // would not.
            cairo_curve_to(cr, side * 52, 230, side * 58, 180, side * (62 + (170 - hem) * 0.15), hem);
            cairo_line_to(cr, side * 14, hem);
            // The two fronts stop 14 units from the middle, so a strip 28 wide stays open and
            // shows what is worn beneath.
            cairo_line_to(cr, side * 14, 250);
            cairo_close_path(cr);
            FillOutlined(cr, s.face, s.dark, 3.5);
            // lapel
            cairo_move_to(cr, side * 12, 300);
            cairo_line_to(cr, side * 30, 292);
            cairo_line_to(cr, side * 16, 246);
            cairo_close_path(cr);
            FillOutlined(cr, i == 4 ? kWhite : s.light, s.dark, 3);
            // pocket
            RoundedRect(cr, side > 0 ? 24 : -48, hem + 30, 24, 18, 4);
            FillOutlined(cr, s.light, s.dark, 2.5);
        }
        for (int k = 0; k < 3; ++k) {
            // One row of buttons on the negative x front, at y 230, 202 and 174. Even the shortest
            // coat, with its hem at 130, reaches below them.
            FillCircle(cr, -20, 230 - k * 28, 4.5, s.dark);
        }
        if (i == 5) { // fur trim
            // Tufts follow both inner edges from just above the hem. Only style 5 comes here, with
            // hem 100, so y runs from 104 to 286 and gives 14 tufts per edge.
            for (double y = hem + 4; y < 300; y += 14) {
                FillCircle(cr, -14, y, 7, kWhite);
                FillCircle(cr, 14, y, 7, kWhite);
            }
        }
    }));
    for (int side : {-1, 1}) {
        const std::string sn = SideName(side);
        // Padding of 6 against 3 on the shirt sleeves makes the coat sleeves wider, so they can
        // cover a top worn underneath.
        item.parts.push_back(MakePart("coat_arm" + sn + "_up", id, side * 50 - 30, 206, side * 50 + 30, 308,
                                      [side, s](cairo_t* cr) { DrawLimb(cr, UpperArm(side), 6, s.face, s.dark); }));
        item.parts.push_back(MakePart("coat_arm" + sn + "_down", id, side * 59 - 28, 168, side * 59 + 28, 248, [side, s, i](cairo_t* cr) {
            DrawLimb(cr, LowerArm(side), 6, s.face, s.dark, 0, 0.82);
            DrawLimb(cr, LowerArm(side), 7, i == 5 ? kWhite : s.light, s.dark, 0.72, 0.84);
        }));
    }
}

// ---- trousers ----
void AddTrousers(ItemArt& item, int i, const Swatch& s) {
    const int id = item.id;
    // Odd styles are shorts. Overalls are style 6, an even number, so they always get full legs.
    const bool shorts = i % 2 == 1;
    const bool overalls = i == 6;
    item.parts.push_back(MakePart("trosers_body", id, -60, 140, 60, overalls ? 290 : 210, [s, overalls, i](cairo_t* cr) {
        cairo_save(cr);
        // Limits the torso shape to the hips, y 140 to 202, or lets it rise to 290 for overalls.
        // The clip is removed before the belt line and bib are drawn.
        cairo_rectangle(cr, -70, 140, 140, overalls ? 150 : 62);
        cairo_clip(cr);
        TorsoPath(cr, 4, 150);
        FillOutlined(cr, s.face, s.dark, 3.5);
        cairo_restore(cr);
        Line(cr, -50, 200, 50, 200);
        StrokeRound(cr, 4, s.dark);
        if (overalls) {
            RoundedRect(cr, -30, 196, 60, 60, 6);
            FillOutlined(cr, s.face, s.dark, 3);
            for (int side : {-1, 1}) {
                // The same line is stroked twice, 9 wide in the dark colour and then 5 wide in the
                // cloth colour, which leaves an outline of 2 on either side.
                Line(cr, side * 24, 252, side * 36, 296);
                StrokeRound(cr, 9, s.dark);
                Line(cr, side * 24, 252, side * 36, 296);
                StrokeRound(cr, 5, s.face);
                FillCircle(cr, side * 24, 250, 4.5, Hex(0xffe27a));
            }
        }
        if (i == 2) {
            Line(cr, 0, 198, 0, 156);
            StrokeRound(cr, 2, s.light);
        }
    }));
    for (int side : {-1, 1}) {
        const std::string sn = SideName(side);
        item.parts.push_back(MakePart("trosers_leg" + sn + "_up", id, side * 24 - 34, 82, side * 24 + 34, 184, [side, s, shorts](cairo_t* cr) {
            // Full trousers cover the whole upper leg and carry on in a second part below the
            // knee. Shorts stop at 0.55, and the turn-up from 0.5 to 0.56 overlaps that end and
            // hides it.
            DrawLimb(cr, UpperLeg(side), 4, s.face, s.dark, 0, shorts ? 0.55 : 1);
            if (shorts) {
                DrawLimb(cr, UpperLeg(side), 5, s.light, s.dark, 0.5, 0.56);
            }
        }));
        // Shorts add no lower leg part at all, so code that uses the parts cannot count on that
        // slot being present.
        if (!shorts) {
            item.parts.push_back(MakePart("trosers_leg" + sn + "_down", id, side * 26 - 32, 40, side * 26 + 32, 112, [side, s, i](cairo_t* cr) {
                // Ends at 0.78 of the lower leg to leave the foot free; the turn-up runs on to 0.8
                // and covers the edge.
                DrawLimb(cr, LowerLeg(side), 4, s.face, s.dark, 0, 0.78);
                DrawLimb(cr, LowerLeg(side), 5, i == 2 ? s.light : s.face, s.dark, 0.7, 0.8);
            }));
        }
    }
}

// ---- skirts (on the skirt bone, hip height) ----
void SkirtPath(cairo_t* cr, double top, double hem, double topW, double hemW) {
    // Needs top above hem. The lower edge sags: its control points lie 8 below the hem, so the
    // middle drops three quarters of that, 6 units. The box of the part has to leave room for it.
    cairo_move_to(cr, -topW, top);
    cairo_line_to(cr, topW, top);
    cairo_curve_to(cr, topW + 8, top - 30, hemW, hem + 20, hemW, hem);
    cairo_curve_to(cr, hemW * 0.5, hem - 8, -hemW * 0.5, hem - 8, -hemW, hem);
    cairo_curve_to(cr, -hemW, hem + 20, -topW - 8, top - 30, -topW, top);
    cairo_close_path(cr);
}

void DrawSkirt(cairo_t* cr, int i, const Swatch& s, double top, double hem) {
    // Half the width at the hem. AddSkirt's box reaches 112 to each side, which leaves 12 beside
    // the widest skirt, the tutu at 100.
    const double hemW = (i == 2) ? 100 : (i == 5 ? 74 : 82);
    if (i == 2) { // tutu layers
        for (int layer = 0; layer < 3; ++layer) {
            // The widest and longest layer is painted first. Half widths go 100, 86, 72 while the
            // lower edge rises by 12 each time, so all three edges stay visible.
            const double w = hemW - layer * 14;
            const double h = hem + layer * 12;
            cairo_move_to(cr, -46, top);
            cairo_line_to(cr, 46, top);
            cairo_line_to(cr, w, h);
            for (int k = 0; k <= 10; ++k) {
                // Walks the hem from +w to -w in ten steps and drops every odd step by 10, which
                // makes the zigzag. It must end at -w, because closing the path then runs up the
                // left side.
                const double x = w - 2 * w * k / 10.0;
                cairo_line_to(cr, x, h - ((k % 2) ? 10 : 0));
            }
            cairo_close_path(cr);
            FillOutlined(cr, layer == 1 ? s.light : s.face, s.dark, 3);
        }
    } else {
        SkirtPath(cr, top, hem, 46, hemW);
        FillOutlined(cr, s.face, s.dark, 3.5);
        cairo_save(cr);
        // The outline is built a second time to serve as a clip, so the patterns below may run
        // past the skirt's edges and are trimmed to its shape.
        SkirtPath(cr, top, hem, 46, hemW);
        cairo_clip(cr);
        if (i == 1) { // pleats
            for (int k = -3; k <= 3; ++k) {
                // Pleats are 12 apart at the waist and 22 apart at the hem, so they fan out with
                // the skirt: the outer ones run from 36 to 66.
                Line(cr, k * 12.0, top - 10, k * 22.0, hem - 4);
                StrokeRound(cr, 2.5, s.dark);
            }
        } else if (i == 3) { // hem band
            cairo_rectangle(cr, -120, hem - 10, 240, 22);
            SetColor(cr, s.light);
            cairo_fill(cr);
        } else if (i == 6) { // polka dots
            for (int k = 0; k < 14; ++k) {
                // Whole-number division gives two rows of seven. The second row is 28 higher and
                // shifted by 12, half the spacing of 24, so its dots sit between those of the
                // first.
                FillCircle(cr, -70 + (k % 7) * 24 + (k / 7) * 12, hem + 16 + (k / 7) * 28, 5, kWhite);
            }
        } else if (i == 7) { // plaid
            for (double x = -110; x < 110; x += 22) {
                cairo_rectangle(cr, x, hem - 10, 6, top - hem + 20);
            }
            for (double y = hem; y < top; y += 22) {
                cairo_rectangle(cr, -120, y, 240, 6);
            }
            // Both sets of bars are in one path and are filled once. Filling them separately at
            // this opacity would make the crossings darker.
            SetColor(cr, s.dark, 0.35);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        if (i == 4) { // ruffle
            for (int k = 0; k < 9; ++k) {
                // Drawn after the clip is lifted, so the frill can hang over the edge. Nine ovals
                // spread from one side to the other: with hemW 82 they are 19 apart and 24 wide,
                // so neighbours overlap.
                Ellipse(cr, -hemW + 6 + k * (2 * hemW - 12) / 8.0, hem + 2, 12, 8);
                FillOutlined(cr, kWhite, s.dark, 2.5);
            }
        }
    }
    // waistband
    RoundedRect(cr, -48, top - 10, 96, 14, 6);
    FillOutlined(cr, i == 0 ? s.light : s.dark, s.dark, 2.5);
    if (i == 0 || i == 5) {
        HeartPath(cr, 0, top - 4, 7);
        FillOutlined(cr, kWhite, s.dark, 2);
    }
}

void AddSkirt(ItemArt& item, int i, const Swatch& s) {
    // Style 3 reaches down to 60, style 5 ends high at 112 and the others at 98. The hem goes into
    // the box as well as the drawing, so both stay in step.
    const double hem = (i == 3) ? 60 : (i == 5 ? 112 : 98);
    item.parts.push_back(MakePart("skirt", item.id, -112, hem - 22, 112, 212, [i, s, hem](cairo_t* cr) { DrawSkirt(cr, i, s, 204, hem); }));
}

// ---- dresses ----
void AddDress(ItemArt& item, int i, const Swatch& s) {
    const int id = item.id;
    const double hem = (i == 2 || i == 6) ? 50 : 88;
    item.parts.push_back(MakePart("dress_body", id, -112, hem - 22, 112, 314, [i, s, hem](cairo_t* cr) {
        // Turns the dress style into a skirt style: 2 uses 0, 4 uses 4, 5 uses 6, 7 uses 1, and 0,
        // 1, 3 and 6 use 3, the hem band. The tutu, skirt style 2, is never chosen here.
        DrawSkirt(cr, i == 2 ? 0 : (i % 8 == 4 ? 4 : (i == 7 ? 1 : 3 + (i == 5 ? 3 : 0))), s, 206, hem);
        cairo_save(cr);
        // The bodice is cut off at y 196 and painted over the skirt, whose top is at 206. The belt
        // drawn later, from 198 to 212, hides the join, so this order must stay.
        cairo_rectangle(cr, -70, 196, 140, 130);
        cairo_clip(cr);
        TorsoPath(cr, 3);
        FillOutlined(cr, s.face, s.dark, 3.5);
        cairo_restore(cr);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 0, 302, 15, M_PI, 0);
        FillOutlined(cr, kSkinFace, s.dark, 3);
        RoundedRect(cr, -46, 198, 92, 14, 6);
        FillOutlined(cr, s.light, s.dark, 2.5);
        if (i % 2 == 0) { // bow at the waist
            for (int side : {-1, 1}) {
                // Each half of the bow is a triangle with its tip at the middle; the round knot is
                // drawn last and covers where the tips meet.
                cairo_move_to(cr, 0, 205);
                cairo_line_to(cr, side * 20, 216);
                cairo_line_to(cr, side * 20, 194);
                cairo_close_path(cr);
                FillOutlined(cr, Hex(0xff7f9f), Mix(Hex(0xff7f9f), kInkLine, 0.4), 2.5);
            }
            FillCircle(cr, 0, 205, 6, Hex(0xff9fb6));
        }
        if (i == 3) {
            Decorate(cr, 3, 0, 254, s);
        }
        if (i == 5) {
            Decorate(cr, 1, 0, 254, s);
        }
    }));
    // The sleeve repeats every four styles: 0 and 4 are puffed, 1 and 5 long, 2 and 6 short, 3 and
    // 7 puffed. Only the long sleeve adds a lower arm part.
    const int sleeve = i % 4; // 0 puff, 1 long, 2 short, 3 puff
    for (int side : {-1, 1}) {
        const std::string sn = SideName(side);
        if (sleeve == 0 || sleeve == 3) {
            item.parts.push_back(MakePart("dress_arm" + sn + "_up", id, side * 50 - 34, 236, side * 50 + 34, 314, [side, s](cairo_t* cr) {
                // The puff reaches x 72 and y 304 before its outline, more than a plain sleeve
                // needs, so this part has a wider and taller box than the one in the other branch.
                Ellipse(cr, side * 48.0, 278, 24, 26);
                FillOutlined(cr, s.face, s.dark, 3.5);
                cairo_move_to(cr, side * 32.0, 264);
                cairo_curve_to(cr, side * 44.0, 256, side * 56.0, 258, side * 66.0, 266);
                StrokeRound(cr, 3, s.dark);
            }));
        } else {
            item.parts.push_back(MakePart("dress_arm" + sn + "_up", id, side * 50 - 26, 210, side * 50 + 26, 304, [side, s, sleeve](cairo_t* cr) {
                DrawLimb(cr, UpperArm(side), 3, s.face, s.dark, 0, sleeve == 1 ? 1 : 0.6);
            }));
        }
        if (sleeve == 1) {
            item.parts.push_back(MakePart("dress_arm" + sn + "_down", id, side * 59 - 26, 172, side * 59 + 26, 244, [side, s](cairo_t* cr) {
                DrawLimb(cr, LowerArm(side), 3, s.face, s.dark, 0, 0.8);
                // The white cuff is clearly wider than the sleeve, with padding 6 against 3, and
                // runs on to 0.82 so that it covers the sleeve's end at 0.8.
                DrawLimb(cr, LowerArm(side), 6, kWhite, s.dark, 0.72, 0.82);
            }));
        }
    }
}

// ---- socks and shoes (on the lower legs) ----
void AddSocks(ItemArt& item, int i, const Swatch& s) {
    // A fraction of the lower leg counted from the knee, so a larger number means a shorter sock:
    // 0.55 for styles 0, 3 and 6, 0.1 for 1, 4 and 7, and 0.3 for 2 and 5.
    const double from = (i % 3 == 0) ? 0.55 : (i % 3 == 1 ? 0.1 : 0.3);
    for (int side : {-1, 1}) {
        item.parts.push_back(MakePart(std::string("sock_") + SideName(side), item.id, side * 28 - 36, 0, side * 28 + 36, 110,
                                      [side, s, i, from](cairo_t* cr) {
                                          DrawLimb(cr, LowerLeg(side), 2, s.face, s.dark, from, 1);
                                          // The limb shape alone does not cover the foot, so an
                                          // oval is added there in the same colours.
                                          Ellipse(cr, side * 30.0, 20, 24, 15);
                                          FillOutlined(cr, s.face, s.dark, 3);
                                          if (i == 2 || i == 5) { // stripes
                                              for (int k = 0; k < 3; ++k) {
                                                  // Both striped styles have from = 0.3, which puts
                                                  // the stripes at 0.38, 0.555 and 0.73. Spacing them
                                                  // by the length that is left keeps them on the sock
                                                  // if from changes.
                                                  const double t = from + 0.08 + k * (1 - from) / 4;
                                                  DrawLimb(cr, LowerLeg(side), 2.5, s.light, s.light, t, t + 0.05);
                                              }
                                          }
                                          DrawLimb(cr, LowerLeg(side), 4, i == 4 ? kWhite : s.light, s.dark, from, from + 0.06);
                                          if (i == 4) { // frill
                                              // The frill needs the limb's end points, to find the
                                              // spot at fraction from between them. Three dots are
                                              // then set there, 12 apart in x, across the top of
                                              // the sock.
                                              const Limb l = LowerLeg(side);
                                              for (int k = -1; k <= 1; ++k) {
                                                  FillCircle(cr, l.ax + (l.bx - l.ax) * from + k * 12, l.ay + (l.by - l.ay) * from, 7, kWhite);
                                              }
                                          }
                                      }));
    }
}

void AddShoes(ItemArt& item, int i, const Swatch& s) {
    for (int side : {-1, 1}) {
        item.parts.push_back(MakePart(std::string("shoe_") + SideName(side), item.id, side * 30 - 40, -2, side * 30 + 40, 100,
                                      [side, s, i](cairo_t* cr) {
                                          const double fx = side * 31.0;
                                          if (i == 2 || i == 6) { // boots
                                              // The shaft is drawn first so that the shoe covers
                                              // its lower end. It starts at 0.25 of the lower leg
                                              // for style 2 and at 0.45 for style 6, which makes
                                              // the latter shorter.
                                              DrawLimb(cr, LowerLeg(side), 5, s.face, s.dark, i == 2 ? 0.25 : 0.45, 1);
                                          }
                                          cairo_move_to(cr, fx - 26, 18);
                                          // The curves reach three quarters of the way to their
                                          // control points, so the upper spans about y 7.5 to
                                          // 34.5. The sole, up to y 12, then covers its rounded
                                          // underside.
                                          cairo_curve_to(cr, fx - 28, 40, fx + 28, 40, fx + 26, 18);
                                          cairo_curve_to(cr, fx + 28, 4, fx - 28, 4, fx - 26, 18);
                                          cairo_close_path(cr);
                                          FillOutlined(cr, s.face, s.dark, 3.5);
                                          RoundedRect(cr, fx - 28, 3, 56, 9, 4);
                                          FillOutlined(cr, i == 0 || i == 5 ? kWhite : s.dark, s.dark, 2.5);
                                          if (i == 0) { // laces
                                              // Line with these arguments only adds to the path,
                                              // so both laces are collected and stroked together
                                              // by the call after them.
                                              Line(cr, fx - 8, 28, fx + 8, 24);
                                              Line(cr, fx - 8, 22, fx + 8, 26);
                                              StrokeRound(cr, 2.5, kWhite);
                                          } else if (i == 1) { // strap
                                              Line(cr, fx - 16, 32, fx + 16, 32);
                                              StrokeRound(cr, 5, s.dark);
                                              // Multiplying by side puts the buckle on the outer
                                              // side of either foot.
                                              FillCircle(cr, fx + side * 12, 32, 3.5, Hex(0xffe27a));
                                          } else if (i == 3 || i == 7) { // bow
                                              HeartPath(cr, fx, 26, 7);
                                              FillOutlined(cr, s.light, s.dark, 2);
                                          } else if (i == 4) { // star
                                              StarPath(cr, fx, 24, 9);
                                              FillOutlined(cr, Hex(0xffe27a), s.dark, 2);
                                          }
                                      }));
    }
}

// ---- head and face ----
void AddFaceDress(ItemArt& item, int i, const Swatch& s) {
    item.parts.push_back(MakePart("face_dress", item.id, -130, 330, 130, 450, [i, s](cairo_t* cr) {
        switch (i) {
        case 0:
        case 1:
        case 4:
            // Three styles share the frame code and differ in lens shape: style 0 is round, 1
            // rectangular and 4 star shaped. The lens is filled and keeps its path, so the frame
            // can be stroked along the same edge.
            for (int side : {-1, 1}) {
                if (i == 4) {
                    StarPath(cr, side * 44.0, 402, 38);
                } else if (i == 1) {
                    RoundedRect(cr, side * 44.0 - 32, 380, 64, 46, 14);
                } else {
                    Ellipse(cr, side * 44.0, 402, 32, 32);
                }
                // Style 1 has dark lenses at 0.55 opacity; the others get a faint white at 0.18.
                // Either way the eyes remain visible behind them.
                SetColor(cr, i == 1 ? Hex(0x5b4152) : kWhite, i == 1 ? 0.55 : 0.18);
                cairo_fill_preserve(cr);
                StrokeRound(cr, 6, s.dark);
            }
            // The bridge spans -12 to 12, the inner edges of lenses centred at 44 with a half
            // width of 32. The side arms below start at 76, the outer edge, by the same sum.
            Line(cr, -12, 408, 12, 408);
            StrokeRound(cr, 5, s.dark);
            for (int side : {-1, 1}) {
                Line(cr, side * 76.0, 410, side * 114.0, 418);
                StrokeRound(cr, 5, s.dark);
            }
            break;
        case 2:
            for (int side : {-1, 1}) {
                HeartPath(cr, side * 72.0, 368, 11);
                FillOutlined(cr, Hex(0xff7f9f), Mix(Hex(0xff7f9f), kInkLine, 0.3), 2);
            }
            break;
        case 3: // plaster
            cairo_save(cr);
            // Moves the origin to the cheek and tilts it by about 29 degrees, so the strip and its
            // pad can be drawn around 0 and stay aligned with each other.
            cairo_translate(cr, 70, 372);
            cairo_rotate(cr, 0.5);
            RoundedRect(cr, -22, -8, 44, 16, 7);
            FillOutlined(cr, Hex(0xffd9b8), Hex(0xd0a080), 2.5);
            cairo_rectangle(cr, -7, -6, 14, 12);
            SetColor(cr, Hex(0xfff0e0));
            cairo_fill(cr);
            cairo_restore(cr);
            break;
        case 5: // freckles
            for (int side : {-1, 1}) {
                for (int k = 0; k < 4; ++k) {
                    // The distances from the middle come out as 62, 78, 70 and 86, with the second
                    // and fourth dots 8 higher, which gives an even zigzag mirrored on both
                    // cheeks.
                    FillCircle(cr, side * (62.0 + (k % 2) * 12 + k * 4), 374 + (k % 2) * 8, 3, Hex(0xc98a6a));
                }
            }
            break;
        case 6: // mask
            cairo_move_to(cr, -46, 382);
            // Control points at 340 pull the lower edge down to about 350, and closing the path
            // draws the straight upper edge at 382.
            cairo_curve_to(cr, -50, 340, 50, 340, 46, 382);
            cairo_close_path(cr);
            FillOutlined(cr, s.light, s.dark, 3);
            for (int side : {-1, 1}) {
                Line(cr, side * 46.0, 380, side * 112.0, 400);
                StrokeRound(cr, 3, s.dark);
            }
            break;
        default: // star sticker
            StarPath(cr, 74, 380, 14);
            FillOutlined(cr, Hex(0xffe27a), Mix(Hex(0xffe27a), kInkLine, 0.4), 2.5);
            FillCircle(cr, -74, 372, 6, Hex(0x8fcaff));
            break;
        }
    }));
}

void AddHeadDress(ItemArt& item, int i, const Swatch& s) {
    item.parts.push_back(MakePart("head_dress", item.id, -170, 420, 170, 640, [i, s](cairo_t* cr) {
        switch (i) {
        case 0: // bow on the side
            for (int side : {-1, 1}) {
                cairo_save(cr);
                // Each loop gets its own origin beside the knot at 80, 516 and a slight turn. Its
                // x values carry side as well, so the two loops mirror each other; the knot is
                // drawn last, over their inner ends.
                cairo_translate(cr, 80 + side * 26, 516 + side * 4);
                cairo_rotate(cr, side * 0.25);
                cairo_move_to(cr, -side * 22, 0);
                cairo_curve_to(cr, -side * 10, 30, side * 26, 34, side * 28, 8);
                cairo_curve_to(cr, side * 30, -20, -side * 8, -24, -side * 22, 0);
                cairo_close_path(cr);
                FillOutlined(cr, s.face, s.dark, 3.5);
                cairo_restore(cr);
            }
            FillCircle(cr, 80, 516, 13, s.dark);
            FillCircle(cr, 80, 516, 9.5, s.light);
            break;
        case 1: // beret
            Ellipse(cr, -10, 516, 128, 42);
            FillOutlined(cr, s.face, s.dark, 3.5);
            Line(cr, -10, 556, -4, 574);
            StrokeRound(cr, 6, s.dark);
            break;
        case 2: // crown
            cairo_move_to(cr, -56, 536);
            cairo_line_to(cr, -64, 596);
            cairo_line_to(cr, -30, 566);
            cairo_line_to(cr, 0, 606);
            cairo_line_to(cr, 30, 566);
            cairo_line_to(cr, 64, 596);
            cairo_line_to(cr, 56, 536);
            cairo_close_path(cr);
            // The crown keeps its gold whatever the swatch, so a change of colour index would not
            // show on this style.
            FillOutlined(cr, Hex(0xffe27a), Hex(0xd9a640), 3.5);
            FillCircle(cr, 0, 556, 8, Hex(0xff7f9f));
            FillCircle(cr, -36, 550, 5, Hex(0x8fcaff));
            FillCircle(cr, 36, 550, 5, Hex(0x9fe3ac));
            break;
        case 3: // cat ears
            for (int side : {-1, 1}) {
                cairo_move_to(cr, side * 40.0, 528);
                cairo_line_to(cr, side * 92.0, 600);
                cairo_line_to(cr, side * 110.0, 496);
                cairo_close_path(cr);
                FillOutlined(cr, s.face, s.dark, 3.5);
                cairo_move_to(cr, side * 60.0, 528);
                cairo_line_to(cr, side * 90.0, 576);
                cairo_line_to(cr, side * 100.0, 514);
                cairo_close_path(cr);
                SetColor(cr, Hex(0xffc2d4));
                cairo_fill(cr);
            }
            break;
        case 4: // flower
            for (int k = 0; k < 5; ++k) {
                const double a = k * 2 * M_PI / 5;
                // Each petal is a dark disc of 13 with a coloured one of 10.5 on top, leaving a
                // rim of 2.5. The five are 72 degrees apart, and the yellow centre hides where
                // they meet.
                FillCircle(cr, -86 + 16 * std::cos(a), 500 + 16 * std::sin(a), 13, s.dark);
                FillCircle(cr, -86 + 16 * std::cos(a), 500 + 16 * std::sin(a), 10.5, s.face);
            }
            FillCircle(cr, -86, 500, 9, Hex(0xffe27a));
            break;
        case 5: // cap
            cairo_move_to(cr, -118, 500);
            // The dome rises three quarters of the way to its control points, from 500 to 575,
            // which is why the button sits at y 576.
            cairo_curve_to(cr, -118, 600, 118, 600, 118, 500);
            cairo_close_path(cr);
            FillOutlined(cr, s.face, s.dark, 3.5);
            Ellipse(cr, -60, 498, 90, 16);
            FillOutlined(cr, s.dark, s.dark, 2);
            FillCircle(cr, 0, 576, 7, s.light);
            break;
        case 6: // hairband with a heart
            cairo_new_sub_path(cr);
            // Increasing angles run over the top of the head here, from near the right side to
            // near the left. The arc is stroked 14 wide and then 9 wide to leave an outline, so
            // both arcs must keep the same numbers.
            cairo_arc(cr, 0, 424, 120, 0.12 * M_PI, 0.88 * M_PI);
            StrokeRound(cr, 14, s.dark);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 424, 120, 0.12 * M_PI, 0.88 * M_PI);
            StrokeRound(cr, 9, s.face);
            // This point is about 121 from the band's centre at 0, 424, so the heart sits on the
            // band of radius 120. It has to move along if the arc changes.
            HeartPath(cr, 62, 528, 16);
            FillOutlined(cr, Hex(0xff7f9f), Mix(Hex(0xff7f9f), kInkLine, 0.4), 3);
            break;
        default: // witch hat, sitting low on the hair
            // Shifts all the shapes of this case, so their numbers are 22 higher than where they
            // land: the brim written at 520 ends up at 498.
            cairo_translate(cr, 0, -22);
            Ellipse(cr, 0, 520, 150, 26);
            FillOutlined(cr, s.face, s.dark, 3.5);
            cairo_move_to(cr, -76, 526);
            cairo_curve_to(cr, -40, 580, -10, 620, 40, 632);
            cairo_curve_to(cr, 20, 600, 60, 560, 76, 526);
            cairo_close_path(cr);
            FillOutlined(cr, s.face, s.dark, 3.5);
            cairo_rectangle(cr, -70, 528, 140, 16);
            SetColor(cr, s.light);
            cairo_fill(cr);
            StarPath(cr, 18, 572, 12);
            FillOutlined(cr, Hex(0xffe27a), Hex(0xd9a640), 2);
            break;
        }
    }));
}

// ---- bag, wings, neck ----
void AddPackage(ItemArt& item, int i, const Swatch& s) {
    item.parts.push_back(MakePart("package", item.id, -70, 110, 130, 306, [i, s](cairo_t* cr) {
        // strap from the right shoulder across to the left hip
        Line(cr, -34, 294, 74, 184);
        StrokeRound(cr, 9, s.dark);
        Line(cr, -34, 294, 74, 184);
        StrokeRound(cr, 5, s.light);
        // Centre of the bag. The strap ends at 74, 184, inside the bag's outline, and is painted
        // first so that the bag covers its end.
        const double x = 82, y = 162;
        // Here the cases only make a path, and the shared fill after the switch paints it. The
        // shape repeats after four styles, so 5 is the box of 1 with ears and a face added.
        switch (i % 4) {
        case 0: Ellipse(cr, x, y, 34, 30); break;
        case 1: RoundedRect(cr, x - 34, y - 28, 68, 54, 10); break;
        case 2: HeartPath(cr, x, y - 6, 30); break;
        default: StarPath(cr, x, y, 38); break;
        }
        FillOutlined(cr, s.face, s.dark, 3.5);
        if (i % 4 == 1) {
            // Flap line and clasp belong to the rectangular bag, so they appear on styles 1 and 5.
            cairo_move_to(cr, x - 34, y + 8);
            cairo_line_to(cr, x + 34, y + 8);
            StrokeRound(cr, 3, s.dark);
            FillCircle(cr, x, y + 6, 5, Hex(0xffe27a));
        }
        if (i >= 4) { // bunny ears and face on the second four
            for (int side : {-1, 1}) {
                Ellipse(cr, x + side * 14, y + 40, 8, 20);
                FillOutlined(cr, s.face, s.dark, 3);
            }
            FillCircle(cr, x - 10, y + 2, 3, kInkLine);
            FillCircle(cr, x + 10, y + 2, 3, kInkLine);
        }
    }));
}

void AddWing(ItemArt& item, int i, const Swatch& s) {
    item.parts.push_back(MakePart("wing", item.id, -200, 110, 200, 400, [i, s](cairo_t* cr) {
        for (int side : {-1, 1}) {
            const double sx = side;
            switch (i % 4) {
            case 0: // feathers
                for (int k = 0; k < 4; ++k) {
                    // Feathers step outward by 26 and down by 26 while getting 4 shorter, each
                    // overlapping the one before. The last one ends at 148 + 32 = 180, inside the
                    // box edge at 200.
                    Ellipse(cr, sx * (70 + k * 26), 300 - k * 26, 44 - k * 4, 20);
                    FillOutlined(cr, k % 2 ? s.light : kWhite, s.dark, 3);
                }
                break;
            case 1: // fairy
                Ellipse(cr, sx * 110, 300, 80, 48);
                // The wing is filled slightly transparent and its path kept, so the outline can be
                // stroked at full strength afterwards.
                SetColor(cr, s.light, 0.85);
                cairo_fill_preserve(cr);
                StrokeRound(cr, 3.5, s.dark);
                Ellipse(cr, sx * 90, 200, 50, 34);
                SetColor(cr, s.face, 0.85);
                cairo_fill_preserve(cr);
                StrokeRound(cr, 3.5, s.dark);
                break;
            case 2: // bat
                // The path runs from the shoulder to the tip and comes back through three curves
                // that make the scalloped lower edge. All x values carry sx, so the second pass
                // gives the mirror image.
                cairo_move_to(cr, sx * 30, 300);
                cairo_line_to(cr, sx * 190, 360);
                cairo_curve_to(cr, sx * 170, 320, sx * 180, 290, sx * 160, 260);
                cairo_curve_to(cr, sx * 140, 280, sx * 120, 270, sx * 110, 240);
                cairo_curve_to(cr, sx * 90, 260, sx * 60, 250, sx * 30, 250);
                cairo_close_path(cr);
                FillOutlined(cr, s.face, s.dark, 3.5);
                break;
            default: // butterfly
                Ellipse(cr, sx * 100, 310, 70, 62);
                FillOutlined(cr, s.face, s.dark, 3.5);
                Ellipse(cr, sx * 80, 200, 46, 42);
                FillOutlined(cr, s.light, s.dark, 3.5);
                FillCircle(cr, sx * 110, 320, 16, kWhite);
                break;
            }
            // The second four styles repeat the first four shapes and are told apart by a star on
            // either wing.
            if (i >= 4) {
                StarPath(cr, sx * 120, 280, 12);
                FillOutlined(cr, Hex(0xffe27a), Hex(0xd9a640), 2);
            }
        }
    }));
}

void AddNeck(ItemArt& item, int i, const Swatch& s) {
    item.parts.push_back(MakePart("necklace", item.id, -70, 190, 70, 316, [i, s](cairo_t* cr) {
        switch (i) {
        case 0: // bow tie
            for (int side : {-1, 1}) {
                cairo_move_to(cr, 0, 292);
                cairo_line_to(cr, side * 26, 306);
                cairo_line_to(cr, side * 26, 278);
                cairo_close_path(cr);
                FillOutlined(cr, s.face, s.dark, 3);
            }
            FillCircle(cr, 0, 292, 7, s.dark);
            break;
        case 1: // pendant
        case 5:
            cairo_new_sub_path(cr);
            // Angles from 1.1 pi to 1.9 pi give the lower part of the circle, as y grows upward,
            // so the chain hangs down to y 270. The pendant is placed around that point.
            cairo_arc(cr, 0, 300, 30, 1.1 * M_PI, 1.9 * M_PI);
            StrokeRound(cr, 3, Hex(0xd9a640));
            if (i == 1) {
                HeartPath(cr, 0, 262, 10);
            } else {
                StarPath(cr, 0, 264, 12);
            }
            // Heart and star leave only a path, so this one call paints whichever was chosen.
            FillOutlined(cr, s.face, s.dark, 2.5);
            break;
        case 2: // scarf
            RoundedRect(cr, -36, 280, 72, 28, 12);
            FillOutlined(cr, s.face, s.dark, 3.5);
            // The hanging end starts behind nothing: it is painted over the collar piece,
            // overlapping it from y 280 to 290, so the two read as one scarf.
            RoundedRect(cr, 10, 210, 22, 80, 8);
            FillOutlined(cr, s.face, s.dark, 3.5);
            for (int k = 0; k < 3; ++k) {
                Line(cr, 12, 226 + k * 18, 30, 226 + k * 18);
                StrokeRound(cr, 3, s.light);
            }
            break;
        case 3: // choker (low enough to show under the chin) with a drop
            RoundedRect(cr, -24, 282, 48, 11, 5);
            FillOutlined(cr, s.dark, s.dark, 2);
            HeartPath(cr, 0, 272, 8);
            FillOutlined(cr, s.face, s.dark, 2.5);
            break;
        case 4: // ribbon
            for (int side : {-1, 1}) {
                Ellipse(cr, side * 14.0, 296, 14, 9);
                FillOutlined(cr, s.face, s.dark, 2.5);
                Line(cr, side * 4.0, 292, side * 12.0, 264);
                StrokeRound(cr, 7, s.dark);
                // The second, narrower stroke lies on the first and leaves a dark edge of 1.75 on
                // both sides; the two lines must have the same end points.
                Line(cr, side * 4.0, 292, side * 12.0, 264);
                StrokeRound(cr, 3.5, s.face);
            }
            FillCircle(cr, 0, 296, 6, s.dark);
            break;
        case 6: // tie
            cairo_move_to(cr, -8, 300);
            cairo_line_to(cr, 8, 300);
            cairo_line_to(cr, 12, 220);
            cairo_line_to(cr, 0, 206);
            cairo_line_to(cr, -12, 220);
            cairo_close_path(cr);
            FillOutlined(cr, s.face, s.dark, 3);
            break;
        default: // pearls
            for (int k = 0; k < 9; ++k) {
                // Nine pearls cover the same lower arc in steps of 18 degrees. At radius 32 they
                // are about 10 apart but 12 wide, so they overlap without gaps.
                const double a = M_PI * (1.1 + 0.8 * k / 8.0);
                FillCircle(cr, 32 * std::cos(a), 302 + 32 * std::sin(a), 6, s.dark);
                FillCircle(cr, 32 * std::cos(a), 302 + 32 * std::sin(a), 4.5, kWhite);
            }
            break;
        }
    }));
}

// Item n (from 0) of a category; colour picks its swatch (n itself but for colour variants).
ItemArt MakeItem(int category, int i, int colour) {
    ItemArt item;
    item.category = category;
    // The number after the category comes from the colour, not the style, so variants of one style
    // get different ids. Category 11 with colour 4 gives 110005. A colour of 9999 or more would
    // run into the next category's range.
    item.id = category * 10000 + (colour == i ? i : colour) + 1;
    const Swatch s = Cloth(category, colour);
    const int id = item.id;
    switch (category) {
    case 2:
        // Marks both hair categories for tinting. Their drawing functions get only the style, so
        // the swatch picked above has no effect on them.
        item.hairTinted = true;
        item.parts.push_back(MakePart("bangs", id, kBangsBox[0], kBangsBox[1], kBangsBox[2], kBangsBox[3],
                                      [i](cairo_t* cr) { DrawBangs(cr, i); }));
        break;
    case 3:
        item.hairTinted = true;
        item.parts.push_back(MakePart("hair", id, kBackHairBox[0], kBackHairBox[1], kBackHairBox[2], kBackHairBox[3],
                                      [i](cairo_t* cr) { DrawBackHair(cr, i); }));
        break;
    // Eyes, brows and mouths likewise depend on the style alone. Their boxes are the constants
    // FaceSets uses too, so single features and whole faces line up.
    case 4: item.parts.push_back(MakePart("eye", id, kEyeBox[0], kEyeBox[1], kEyeBox[2], kEyeBox[3], [i](cairo_t* cr) { DrawEyes(cr, i); })); break;
    case 5: item.parts.push_back(MakePart("brow", id, kBrowBox[0], kBrowBox[1], kBrowBox[2], kBrowBox[3], [i](cairo_t* cr) { DrawBrows(cr, i); })); break;
    case 6: item.parts.push_back(MakePart("mouth", id, kMouthBox[0], kMouthBox[1], kMouthBox[2], kMouthBox[3], [i](cairo_t* cr) { DrawMouth(cr, i); })); break;
    case 7: AddTop(item, i, s); break;
    case 8: AddCoat(item, i, s); break;
    case 9: AddTrousers(item, i, s); break;
    case 10: AddSkirt(item, i, s); break;
    case 11: AddDress(item, i, s); break;
    case 12: AddSocks(item, i, s); break;
    case 13: AddShoes(item, i, s); break;
    case 14: AddFaceDress(item, i, s); break;
    case 15: AddHeadDress(item, i, s); break;
    case 16: AddPackage(item, i, s); break;
    case 17: AddWing(item, i, s); break;
    // Meant for category 18, but it takes any number without a case of its own, so 0 and 1 would
    // come out as neck items. Callers must stay within 2 to 18.
    default: AddNeck(item, i, s); break;
    }
    // Has to follow the switch, since it works on the list of parts and would find it empty any
    // earlier.
    LowerHeadParts(item.parts);
    return item;
}

} // namespace

std::vector<ItemArt> WearableItems() {
    std::vector<ItemArt> items;
    // Starts at 2 because MakeItem has no drawings for categories 0 and 1.
    for (int category = 2; category <= 18; ++category) {
        for (int i = 0; i < kItemsPerCategory; ++i) {
            items.push_back(MakeItem(category, i, i));
        }
        if (category == 11) { // a second colour of the fifth dress
            // Same cut as item 110005, as the style is still 4. The colour index is one past the
            // last regular one, so the id follows directly after the other dresses and cannot
            // clash with them.
            items.push_back(MakeItem(category, 4, kItemsPerCategory));
        }
    }
    return items;
}

std::vector<ItemArt> FaceSets() {
    // eye, brow, mouth styles of each set: a smile, a grin, surprise, sleepy, wink, cheeky, shy, cross.
    static const int kSets[8][3] = {{0, 0, 0}, {6, 0, 4}, {1, 7, 3}, {2, 1, 6}, {7, 0, 1}, {4, 5, 5}, {5, 2, 2}, {3, 3, 6}};
    std::vector<ItemArt> sets;
    for (int k = 0; k < kFaceSets; ++k) {
        ItemArt item;
        // Ids start at 190001, above the range of category 18. The category of -1 marks a set as
        // belonging to none, so it must not be used as an index into Categories.
        item.id = 190001 + k;
        item.category = -1;
        // Set 1, for example, reads {6, 0, 4}: eyes 6, brows 0 and mouth 4. The table has eight
        // rows, so kFaceSets must not be larger. The three values are copied into the drawing
        // functions, which are kept after the loop ends.
        const int e = kSets[k][0], b = kSets[k][1], m = kSets[k][2];
        item.parts.push_back(MakePart("eye", item.id, kEyeBox[0], kEyeBox[1], kEyeBox[2], kEyeBox[3], [e](cairo_t* cr) { DrawEyes(cr, e); }));
        item.parts.push_back(MakePart("brow", item.id, kBrowBox[0], kBrowBox[1], kBrowBox[2], kBrowBox[3], [b](cairo_t* cr) { DrawBrows(cr, b); }));
        item.parts.push_back(MakePart("mouth", item.id, kMouthBox[0], kMouthBox[1], kMouthBox[2], kMouthBox[3], [m](cairo_t* cr) { DrawMouth(cr, m); }));
        // The same final step as in MakeItem, so that features from a set end up where the single
        // eye, brow and mouth items do.
        LowerHeadParts(item.parts);
        sets.push_back(std::move(item));
    }
    return sets;
}

} // namespace assetgen
