#include "tools/assetgen/slide_sprites.h"

#include <cmath>

#include "tools/assetgen/painter.h"

namespace assetgen {
namespace {

const Rgb kWhite = Hex(0xffffff);
const Rgb kCream = Hex(0xfff8ee);
const Rgb kPink = Hex(0xff9ec4);
const Rgb kPinkDark = Hex(0xe36f9b);

// A rounded card: a soft shadow, a coloured rim and a light face, sliced by its corners.
void Card(cairo_t* cr, double w, double h, double radius, Rgb rim, Rgb face) {
    FillRoundedRect(cr, 4, 8, w - 8, h - 10, radius, rim, 0.35);
    FillRoundedRect(cr, 2, 2, w - 4, h - 8, radius, rim);
    FillRoundedRect(cr, 8, 8, w - 16, h - 20, radius - 6, face);
}

} // namespace

std::vector<SpriteDef> SlideSprites() {
    std::vector<SpriteDef> sprites;
    auto add = [&sprites](std::string name, int w, int h, engine::Insets border, std::function<void(cairo_t*)> draw) {
        sprites.push_back({std::move(name), w, h, border, std::move(draw)});
    };
    auto button = [&add](std::string name, int size, Rgb face, Rgb dark, std::function<void(cairo_t*, double, double)> glyph) {
        add(std::move(name), size, size, {}, [=](cairo_t* cr) {
            RoundButton(cr, size, face, dark, [&](double c, double r) { glyph(cr, c, r); });
        });
    };
    // The screen's backdrop: a blush sheet with soft dots, stretched over the screen.
    add("slide_bg", 320, 180, {}, [](cairo_t* cr) {
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 180);
        cairo_pattern_add_color_stop_rgb(sky, 0, 1.0, 0.93, 0.96);
        cairo_pattern_add_color_stop_rgb(sky, 1, 0.96, 0.9, 1.0);
        cairo_set_source(cr, sky);
        cairo_paint(cr);
        cairo_pattern_destroy(sky);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x) FillCircle(cr, 18 + x * 36 + (y % 2) * 18, 16 + y * 38, 5, kWhite, 0.55);
    });
    // The slide's card: cream on a pink rim, with room for the title and the buttons.
    add("slide_card", 128, 128, {48, 48, 48, 48}, [](cairo_t* cr) { Card(cr, 128, 128, 36, kPink, kCream); });
    // The frame's card: white on a lilac rim.
    add("slide_frame", 96, 96, {36, 36, 36, 36}, [](cairo_t* cr) { Card(cr, 96, 96, 26, Hex(0xc9b4f5), kWhite); });
    // The frame number: a pink disc.
    add("slide_badge", 64, 64, {}, [](cairo_t* cr) {
        FillCircle(cr, 32, 34, 29, kPinkDark, 0.5);
        FillCircle(cr, 32, 32, 29, kWhite);
        FillCircle(cr, 32, 32, 24, kPink);
    });
    // Download: an arrow into a tray, on mint.
    button("slide_btn_download", 140, Hex(0x9fe3ac), Hex(0x62bd79), [](cairo_t* cr, double c, double r) {
        Line(cr, c, c - r * 0.55, c, c + r * 0.15);
        StrokeRound(cr, r * 0.16, kWhite);
        cairo_move_to(cr, c - r * 0.34, c - r * 0.08);
        cairo_line_to(cr, c, c + r * 0.3);
        cairo_line_to(cr, c + r * 0.34, c - r * 0.08);
        StrokeRound(cr, r * 0.16, kWhite);
        cairo_move_to(cr, c - r * 0.55, c + r * 0.2);
        cairo_line_to(cr, c - r * 0.55, c + r * 0.5);
        cairo_line_to(cr, c + r * 0.55, c + r * 0.5);
        cairo_line_to(cr, c + r * 0.55, c + r * 0.2);
        StrokeRound(cr, r * 0.14, kWhite);
    });
    // Play: a triangle on pink.
    button("slide_btn_play", 160, kPink, kPinkDark, [](cairo_t* cr, double c, double r) {
        cairo_move_to(cr, c - r * 0.28, c - r * 0.45);
        cairo_line_to(cr, c + r * 0.5, c);
        cairo_line_to(cr, c - r * 0.28, c + r * 0.45);
        cairo_close_path(cr);
        SetColor(cr, kWhite);
        cairo_fill_preserve(cr);
        StrokeRound(cr, r * 0.12, kWhite);
    });
    // Share: three joined dots on blue.
    button("slide_btn_share", 140, Hex(0x8fcaff), Hex(0x5f9fe0), [](cairo_t* cr, double c, double r) {
        Line(cr, c + r * 0.35, c - r * 0.4, c - r * 0.35, c);
        Line(cr, c - r * 0.35, c, c + r * 0.35, c + r * 0.4);
        StrokeRound(cr, r * 0.1, kWhite);
        FillCircle(cr, c + r * 0.35, c - r * 0.4, r * 0.2, kWhite);
        FillCircle(cr, c - r * 0.35, c, r * 0.2, kWhite);
        FillCircle(cr, c + r * 0.35, c + r * 0.4, r * 0.2, kWhite);
    });
    // Pause: two bars on yellow.
    button("slide_btn_pause", 120, Hex(0xffd36e), Hex(0xe3a93f), [](cairo_t* cr, double c, double r) {
        FillRoundedRect(cr, c - r * 0.38, c - r * 0.45, r * 0.26, r * 0.9, r * 0.08, kWhite);
        FillRoundedRect(cr, c + r * 0.12, c - r * 0.45, r * 0.26, r * 0.9, r * 0.08, kWhite);
    });
    // The title's pencil, on lilac.
    button("slide_btn_edit", 96, Hex(0xc9aaff), Hex(0x9a78de), [](cairo_t* cr, double c, double r) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, -M_PI / 4);
        FillRoundedRect(cr, -r * 0.16, -r * 0.62, r * 0.32, r * 0.9, r * 0.06, kWhite);
        cairo_move_to(cr, -r * 0.16, r * 0.34);
        cairo_line_to(cr, 0, r * 0.62);
        cairo_line_to(cr, r * 0.16, r * 0.34);
        cairo_close_path(cr);
        SetColor(cr, kWhite);
        cairo_fill(cr);
        cairo_restore(cr);
    });
    return sprites;
}

} // namespace assetgen
