#include "tools/assetgen/motion_sprites.h"

#include <cmath>
#include <functional>

#include "tools/assetgen/painter.h"

namespace assetgen {
namespace {

const Rgb kWhite = Hex(0xffffff);
const Rgb kShadow = Hex(0xc9a9c6);
const Rgb kPink = Hex(0xff9ec4);
const Rgb kPinkDark = Hex(0xe5719f);
const Rgb kLilac = Hex(0xb89cf0);
const Rgb kLilacDark = Hex(0x8f72d6);
const Rgb kGold = Hex(0xffd36b);
const Rgb kGoldDark = Hex(0xe0a93a);
const Rgb kInk = Hex(0x5a4a6a);

// A rounded card with a soft shadow and a coloured rim; the inside is left to the caller.
void Card(cairo_t* cr, double w, double h, Rgb rim, Rgb inside) {
    FillRoundedRect(cr, 4, 8, w - 8, h - 10, 26, kShadow, 0.5);
    FillRoundedRect(cr, 4, 4, w - 8, h - 10, 26, rim);
    FillRoundedRect(cr, 10, 10, w - 20, h - 22, 20, inside);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? inner : outer;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

} // namespace

std::vector<SpriteDef> MotionSprites() {
    std::vector<SpriteDef> sprites;
    auto add = [&sprites](std::string name, int w, int h, std::function<void(cairo_t*)> draw) {
        sprites.push_back({std::move(name), w, h, {}, std::move(draw)});
    };
    // The character card: a lavender wall over a pink floor in a pink rim; the figure stands on it.
    add("motion_card_role", 200, 240, [](cairo_t* cr) {
        Card(cr, 200, 240, kPink, Hex(0xeee4fb));
        cairo_save(cr);
        RoundedRect(cr, 10, 10, 180, 208, 20);
        cairo_clip(cr);
        cairo_rectangle(cr, 10, 160, 180, 60);
        SetColor(cr, Hex(0xfbd9e6));
        cairo_fill(cr);
        cairo_restore(cr);
        FillCircle(cr, 34, 36, 5, kWhite, 0.9);
        FillCircle(cr, 166, 44, 4, kWhite, 0.9);
    });
    // The figure: a chibi head with hair and a dress, arms out as if dancing.
    add("motion_person", 120, 170, [](cairo_t* cr) {
        FillRoundedRect(cr, 30, 86, 60, 66, 24, kPink);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int side : {-1, 1}) {
            cairo_move_to(cr, 60 + side * 26, 100);
            cairo_line_to(cr, 60 + side * 50, 78);
            StrokeRound(cr, 12, Hex(0xffe0cc));
            cairo_move_to(cr, 60 + side * 14, 150);
            cairo_line_to(cr, 60 + side * 16, 166);
            StrokeRound(cr, 12, Hex(0xffe0cc));
        }
        FillCircle(cr, 60, 52, 40, Hex(0x9a6a4a));
        FillCircle(cr, 60, 58, 32, Hex(0xffe0cc));
        FillRoundedRect(cr, 28, 20, 64, 24, 12, Hex(0x9a6a4a));
        FillCircle(cr, 48, 60, 4, kInk);
        FillCircle(cr, 72, 60, 4, kInk);
        FillCircle(cr, 42, 70, 5, kPink, 0.6);
        FillCircle(cr, 78, 70, 5, kPink, 0.6);
        cairo_arc(cr, 60, 72, 7, 0.2 * M_PI, 0.8 * M_PI);
        StrokeRound(cr, 3, kPinkDark);
    });
    // The video card: a lilac film frame with a white play arrow.
    add("motion_card_video", 200, 240, [](cairo_t* cr) {
        Card(cr, 200, 240, kLilac, Hex(0xf6f0ff));
        FillRoundedRect(cr, 36, 64, 128, 96, 16, kLilacDark);
        for (int i = 0; i < 4; ++i) {
            FillRoundedRect(cr, 46 + i * 30, 70, 16, 10, 3, kWhite, 0.8);
            FillRoundedRect(cr, 46 + i * 30, 144, 16, 10, 3, kWhite, 0.8);
        }
        cairo_move_to(cr, 88, 94);
        cairo_line_to(cr, 120, 112);
        cairo_line_to(cr, 88, 130);
        cairo_close_path(cr);
        SetColor(cr, kWhite);
        cairo_fill(cr);
    });
    // The plus sign between the video and the new motion.
    add("motion_plus", 80, 80, [](cairo_t* cr) {
        FillCircle(cr, 40, 42, 36, kPinkDark, 0.4);
        FillCircle(cr, 40, 40, 36, kPink);
        FillRoundedRect(cr, 18, 34, 44, 12, 6, kWhite);
        FillRoundedRect(cr, 34, 18, 12, 44, 6, kWhite);
    });
    // The new motion: a golden star with motion swooshes.
    add("motion_star", 200, 200, [](cairo_t* cr) {
        Star(cr, 104, 106, 82, 38);
        SetColor(cr, kGoldDark);
        cairo_fill(cr);
        Star(cr, 100, 100, 80, 36);
        SetColor(cr, kGold);
        cairo_fill_preserve(cr);
        StrokeRound(cr, 5, kWhite);
        FillCircle(cr, 84, 80, 12, kWhite, 0.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 8, 120 + i * 20);
            cairo_line_to(cr, 40 - i * 8, 120 + i * 20);
            StrokeRound(cr, 7, kLilac, 0.8);
        }
    });
    return sprites;
}

} // namespace assetgen
