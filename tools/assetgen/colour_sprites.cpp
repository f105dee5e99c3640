#include "tools/assetgen/colour_sprites.h"

#include <cmath>

#include "tools/assetgen/painter.h"

namespace assetgen {
namespace {

constexpr int kTrackWidth = 512;
constexpr int kTrackHeight = 40;
const Rgb kRim = Hex(0xe5719f);
const Rgb kInk = Hex(0x6b4a5e);

// The track's shape: a pill with a soft rim, filled by the pattern.
void DrawTrack(cairo_t* cr, cairo_pattern_t* fill) {
    const double r = kTrackHeight / 2.0 - 2;
    RoundedRect(cr, 2, 2, kTrackWidth - 4, kTrackHeight - 4, r);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, kInk, 0.25);
    cairo_stroke(cr);
}

Rgb HueColour(double hue) {
    const double h = hue * 6;
    const int sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    switch (sector) {
    case 0: return {1, f, 0};
    case 1: return {1 - f, 1, 0};
    case 2: return {0, 1, f};
    case 3: return {0, 1 - f, 1};
    case 4: return {f, 0, 1};
    default: return {1, 0, 1 - f};
    }
}

void DrawHueTrack(cairo_t* cr) {
    cairo_pattern_t* rainbow = cairo_pattern_create_linear(2, 0, kTrackWidth - 2, 0);
    for (int i = 0; i <= 12; ++i) {
        const Rgb c = HueColour(i / 12.0 >= 1 ? 0 : i / 12.0);
        cairo_pattern_add_color_stop_rgb(rainbow, i / 12.0, c.r, c.g, c.b);
    }
    DrawTrack(cr, rainbow);
    cairo_pattern_destroy(rainbow);
}

// A plain white track; the editor tints it (grey at the current value, or black).
void DrawPlainTrack(cairo_t* cr) {
    cairo_pattern_t* white = cairo_pattern_create_rgb(1, 1, 1);
    DrawTrack(cr, white);
    cairo_pattern_destroy(white);
}

// White fading in from the left, laid over a plain track and tinted with the strongest colour.
void DrawRamp(cairo_t* cr) {
    cairo_pattern_t* ramp = cairo_pattern_create_linear(2, 0, kTrackWidth - 2, 0);
    cairo_pattern_add_color_stop_rgba(ramp, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(ramp, 1, 1, 1, 1, 1);
    RoundedRect(cr, 2, 2, kTrackWidth - 4, kTrackHeight - 4, kTrackHeight / 2.0 - 2);
    cairo_set_source(cr, ramp);
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);
}

void DrawKnob(cairo_t* cr) {
    FillCircle(cr, 28, 31, 24, kInk, 0.2);
    FillCircle(cr, 28, 28, 24, Hex(0xffffff));
    cairo_arc(cr, 28, 28, 21, 0, 2 * M_PI);
    StrokeRound(cr, 5, kRim);
    FillCircle(cr, 22, 21, 5, Hex(0xffffff), 0.9);
}

// A white dot the preset's colour tints, with a light shine.
void DrawSwatch(cairo_t* cr) {
    FillCircle(cr, 32, 33, 29, kInk, 0.18);
    FillCircle(cr, 32, 32, 29, Hex(0xffffff));
    cairo_arc(cr, 32, 32, 28, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2);
    SetColor(cr, kInk, 0.2);
    cairo_stroke(cr);
}

void DrawSwatchRing(cairo_t* cr) {
    cairo_arc(cr, 40, 40, 35, 0, 2 * M_PI);
    StrokeRound(cr, 6, Hex(0xffffff));
    cairo_arc(cr, 40, 40, 35, 0, 2 * M_PI);
    StrokeRound(cr, 3, kRim);
}

} // namespace

std::vector<SpriteDef> ColourSprites() {
    return {
        {"hsv_hue", kTrackWidth, kTrackHeight, {}, DrawHueTrack},
        {"hsv_track", kTrackWidth, kTrackHeight, {}, DrawPlainTrack},
        {"hsv_ramp", kTrackWidth, kTrackHeight, {}, DrawRamp},
        {"hsv_knob", 56, 56, {}, DrawKnob},
        {"swatch_dot", 64, 64, {}, DrawSwatch},
        {"swatch_ring", 80, 80, {}, DrawSwatchRing},
    };
}

} // namespace assetgen
