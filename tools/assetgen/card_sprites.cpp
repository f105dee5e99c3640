/*
 * Defines the card artwork as a list of named sprites, each with a size, a slicing border and a
 * draw callback. CardSprites only records the callbacks; the shapes appear when a callback is
 * later run with a Cairo context. Inside a callback, layers go from back to front, and a rim is
 * made by laying a smaller shape over a larger one. The small helpers share the button base,
 * hearts, sparkles and figure between sprites.
 */
#include "tools/assetgen/card_sprites.h"

#include <cmath>
#include <functional>

#include "tools/assetgen/painter.h"

namespace assetgen {
namespace {

const Rgb kWhite = Hex(0xffffff);
const Rgb kShadow = Hex(0xc9a9c6);
const Rgb kPink = Hex(0xff9ec4);
const Rgb kPinkDark = Hex(0xe5719f);
const Rgb kGold = Hex(0xffd36b);
const Rgb kGoldDark = Hex(0xe0a93a);

// A round corner button: soft shadow, white rim, coloured disc with a highlight; glyph draws on it.
void CornerButton(cairo_t* cr, double size, Rgb face, Rgb dark, const std::function<void(double c, double r)>& glyph) {
    // For size 64 the centre is 32: the shadow has radius 30 around y = 34 and so just touches the
    // bottom edge, the rim has radius 29 and the face 25. The glyph receives 32 and 25 and scales
    // itself by them.
    const double c = size / 2;
    FillCircle(cr, c, c + 2, c - 2, dark, 0.4);
    FillCircle(cr, c, c, c - 3, kWhite);
    FillCircle(cr, c, c, c - 7, face);
    FillCircle(cr, c - 6, c - 9, c * 0.32, kWhite, 0.25);
    glyph(c, c - 7);
}

void Heart(cairo_t* cr, double cx, double cy, double s, Rgb colour, double alpha) {
    // Starts at the lower tip and returns to it by two mirrored curves that meet in the notch.
    // With cy = 20 and s = 8 the tip is at y = 27.2 and the notch at 17.2.
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy, cx - s * 0.7, cy - s * 1.0, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.7, cy - s * 1.0, cx + s * 1.3, cy, cx, cy + s * 0.9);
    cairo_close_path(cr);
    SetColor(cr, colour, alpha);
    cairo_fill(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double s, Rgb colour, double alpha) {
    // Four points at distance s from the centre. Both control points of a side coincide close to
    // the centre, which pulls the side inwards; moving them outwards would fatten the star towards
    // a diamond.
    cairo_move_to(cr, cx, cy - s);
    cairo_curve_to(cr, cx + s * 0.15, cy - s * 0.15, cx + s * 0.15, cy - s * 0.15, cx + s, cy);
    cairo_curve_to(cr, cx + s * 0.15, cy + s * 0.15, cx + s * 0.15, cy + s * 0.15, cx, cy + s);
    cairo_curve_to(cr, cx - s * 0.15, cy + s * 0.15, cx - s * 0.15, cy + s * 0.15, cx - s, cy);
    cairo_curve_to(cr, cx - s * 0.15, cy - s * 0.15, cx - s * 0.15, cy - s * 0.15, cx, cy - s);
    cairo_close_path(cr);
    SetColor(cr, colour, alpha);
    cairo_fill(cr);
}

// A small standing figure (head and rounded body), for the place pill.
void Figure(cairo_t* cr, double cx, double feet, double h, Rgb colour) {
    // Sizes hang on the height above the feet. For feet = 36 and h = 30 the head spans y 7.2 to
    // 19.2 and the body 20.4 to 36, leaving a narrow gap as the neck.
    FillCircle(cr, cx, feet - h * 0.76, h * 0.2, colour);
    FillRoundedRect(cr, cx - h * 0.26, feet - h * 0.52, h * 0.52, h * 0.52, h * 0.2, colour);
}

} // namespace

std::vector<SpriteDef> CardSprites() {
    std::vector<SpriteDef> sprites;
    // The callbacks run after this function has returned, so they must not capture its locals by
    // reference; those below capture nothing.
    auto add = [&sprites](std::string name, int w, int h, engine::Insets border, std::function<void(cairo_t*)> draw) {
        sprites.push_back({std::move(name), w, h, border, std::move(draw)});
    };
    // The card: drawn white with a soft lilac edge so that a tint (red when selected) colours it.
    add("card_frame", 96, 96, {36, 36, 36, 36}, [](cairo_t* cr) {
        // The borders of 36 are wider than the corner radius of 28, so slicing keeps the round
        // corners whole and stretches only the 24 pixels between them.
        FillRoundedRect(cr, 2, 5, 92, 89, 28, kShadow, 0.55);
        FillRoundedRect(cr, 2, 2, 92, 88, 28, Hex(0xf1e6f0));
        FillRoundedRect(cr, 5, 5, 86, 82, 25, kWhite);
    });
    // Behind an ordinary character: a pale lavender wall over a pink floor, sliced so both stretch.
    add("card_role_backdrop", 96, 128, {32, 44, 32, 32}, [](cairo_t* cr) {
        FillRoundedRect(cr, 0, 0, 96, 128, 22, Hex(0xeee4fb));
        cairo_save(cr);
        RoundedRect(cr, 0, 0, 96, 128, 22);
        // The floor is a plain rectangle; without the clip its square corners would stick out of
        // the rounded outline.
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 88, 96, 40);
        SetColor(cr, Hex(0xfbd9e6));
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 86, 96, 4);
        SetColor(cr, kWhite, 0.7);
        cairo_fill(cr);
        cairo_restore(cr);
        // Both dots lie inside the unstretched corners, so they stay round when the backdrop is
        // resized.
        FillCircle(cr, 14, 14, 4, kWhite, 0.8);
        FillCircle(cr, 82, 20, 3, kWhite, 0.8);
    });
    // Behind a partner: warm peach with gold hearts and sparkles in its corners.
    add("card_partner_backdrop", 96, 128, {36, 44, 36, 40}, [](cairo_t* cr) {
        FillRoundedRect(cr, 0, 0, 96, 128, 22, kGoldDark);
        // Inset by 4 on every side, which leaves the darker gold visible as a rim; the radius
        // shrinks with it from 22 to 19.
        FillRoundedRect(cr, 4, 4, 88, 120, 19, Hex(0xfff0d8));
        cairo_save(cr);
        RoundedRect(cr, 4, 4, 88, 120, 19);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 88, 96, 40);
        SetColor(cr, Hex(0xffdcb8));
        cairo_fill(cr);
        cairo_restore(cr);
        // The ornaments are kept within the sliced corners. Moved towards the middle, they would
        // be stretched with the backdrop.
        Heart(cr, 18, 20, 8, kPink, 0.9);
        Sparkle(cr, 78, 18, 8, kGold, 1);
        Sparkle(cr, 16, 108, 6, kGold, 1);
        Heart(cr, 80, 110, 7, kPink, 0.9);
    });
    // Edit: a yellow pencil on blue.
    add("card_pencil", 64, 64, {}, [](cairo_t* cr) {
        CornerButton(cr, 64, Hex(0x8fcaff), Hex(0x5f9fe0), [cr](double c, double r) {
            cairo_save(cr);
            cairo_translate(cr, c, c);
            // The pencil is drawn lying along the x axis around the button's centre; with y down,
            // the negative turn lifts its tip to the upper right.
            cairo_rotate(cr, -M_PI / 4);
            FillRoundedRect(cr, -r * 0.75, -r * 0.2, r * 1.1, r * 0.4, 2, kGold);
            // Drawn over the left end of the body as the rubber.
            FillRoundedRect(cr, -r * 0.75, -r * 0.2, r * 0.25, r * 0.4, 2, kPink);
            cairo_move_to(cr, r * 0.35, -r * 0.2);
            cairo_line_to(cr, r * 0.75, 0);
            cairo_line_to(cr, r * 0.35, r * 0.2);
            cairo_close_path(cr);
            SetColor(cr, Hex(0xfff2dc));
            cairo_fill(cr);
            FillCircle(cr, r * 0.68, 0, r * 0.07, Hex(0x5a4a6a));
            cairo_restore(cr);
        });
    });
    // Delete: a white bin on pink.
    add("card_bin", 64, 64, {}, [](cairo_t* cr) {
        CornerButton(cr, 64, Hex(0xff8aa5), Hex(0xe0587a), [cr](double c, double r) {
            FillRoundedRect(cr, c - r * 0.45, c - r * 0.25, r * 0.9, r * 0.85, 4, kWhite);
            FillRoundedRect(cr, c - r * 0.6, c - r * 0.5, r * 1.2, r * 0.18, 3, kWhite);
            FillRoundedRect(cr, c - r * 0.18, c - r * 0.66, r * 0.36, r * 0.2, 3, kWhite);
            // The two slots use the button's face colour, so they look cut through the bin. A
            // changed face colour has to be repeated here.
            for (double dx : {-0.2, 0.05})
                FillRoundedRect(cr, c + r * dx, c - r * 0.1, r * 0.12, r * 0.55, 2, Hex(0xff8aa5), 0.8);
        });
    });
    // Place: a green pill with a figure and a plus.
    add("card_place_pill", 132, 44, {}, [](cairo_t* cr) {
        FillRoundedRect(cr, 1, 3, 130, 40, 20, Hex(0x62bd79), 0.6);
        FillRoundedRect(cr, 1, 1, 130, 40, 20, kWhite);
        FillRoundedRect(cr, 4, 4, 124, 34, 17, Hex(0x7fd493));
        FillRoundedRect(cr, 10, 7, 112, 10, 5, kWhite, 0.25);
        Figure(cr, 50, 36, 30, kWhite);
        // The two bars of the plus share the centre (81, 22).
        FillRoundedRect(cr, 70, 19, 22, 6, 3, kWhite);
        FillRoundedRect(cr, 78, 11, 6, 22, 3, kWhite);
    });
    // The name plate under the preview: cream with a pink rim.
    add("card_name_plate", 96, 64, {28, 28, 28, 28}, [](cairo_t* cr) {
        FillRoundedRect(cr, 0, 0, 96, 64, 20, kPink);
        FillRoundedRect(cr, 3, 3, 90, 58, 17, Hex(0xfff8f0));
    });
    // The partner ribbon over the name plate: gold with folded ends and a heart.
    add("card_ribbon", 190, 30, {}, [](cairo_t* cr) {
        for (double side : {0.0, 1.0}) {
            // Each tail is 24 wide with a notch 8 deep at y = 17, halfway between its edges at 6
            // and 28. The right one mirrors the left, from 190 back to 166.
            const double x = side == 0 ? 0 : 190;
            const double in = side == 0 ? 24 : 166;
            cairo_move_to(cr, x, 6);
            cairo_line_to(cr, in, 6);
            cairo_line_to(cr, in, 28);
            cairo_line_to(cr, x, 28);
            cairo_line_to(cr, side == 0 ? x + 8 : x - 8, 17);
            cairo_close_path(cr);
            SetColor(cr, kGoldDark);
            cairo_fill(cr);
        }
        // Drawn after the tails, it covers their inner 8 pixels. It ends at y = 24 while they
        // reach 28, so they seem to fold behind it.
        FillRoundedRect(cr, 16, 2, 158, 22, 6, kGold);
        FillRoundedRect(cr, 20, 4, 150, 6, 3, kWhite, 0.35);
        Heart(cr, 95, 13, 7, kPinkDark, 1);
        Sparkle(cr, 60, 13, 5, kWhite, 0.9);
        Sparkle(cr, 130, 13, 5, kWhite, 0.9);
    });
    return sprites;
}

} // namespace assetgen
