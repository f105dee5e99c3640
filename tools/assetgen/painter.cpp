/*
 * Builds Cairo paths and paints them, and draws centred text in one bold font shared by all
 * threads. The path helpers only add to the current path; the fill and stroke helpers paint that
 * whole path and leave it empty, so a shape left pending is painted with the next one. The font is
 * loaded once, on the first text drawn, and a missing font is remembered in a flag for the caller
 * to read at the end. ReleaseFonts belongs after the last drawing, since a font already loaded is
 * not loaded again.
 */
#include "tools/assetgen/painter.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>

namespace assetgen {
namespace {

FT_Library s_library = nullptr;
FT_Face s_face = nullptr;
cairo_font_face_t* s_cairoFace = nullptr;
std::once_flag s_tried; // pictures may be drawn on several threads
// Atomic because several drawing threads may set it; nothing sets it back to false.
std::atomic<bool> s_missing = false;

// Takes the first candidate that opens. On any failure s_cairoFace stays null, which BoldFace
// passes on to its caller.
void LoadBoldFace() {
    const char* candidates[] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                                "/usr/local/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"};
    if (FT_Init_FreeType(&s_library) != 0) {
        return;
    }
    for (const char* path : candidates) {
        if (FT_New_Face(s_library, path, 0, &s_face) == 0) {
            break;
        }
        s_face = nullptr;
    }
    if (s_face == nullptr) {
        std::fprintf(stderr, "assetgen: Comfortaa-Bold.ttf not found (Debian package fonts-comfortaa)\n");
        return;
    }
    s_cairoFace = cairo_ft_font_face_create_for_ft_face(s_face, 0);
}

// Threads arriving during the load wait for it to finish. A failed load is not tried again.
cairo_font_face_t* BoldFace() {
    std::call_once(s_tried, LoadBoldFace);
    return s_cairoFace;
}

} // namespace

Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void SetColor(cairo_t* cr, Rgb color, double alpha) { cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha); }

// The radius is cut to half the shorter side so that the corner arcs cannot overlap: 44 x 12 with
// radius 20 gets 6, a capsule. The new sub-path stops Cairo from joining the first arc to an
// earlier point.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    radius = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void TopRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Only one corner lies on each vertical side, so the radius may use the full height: 40 x 15
    // with radius 30 gets 15.
    radius = std::min({radius, w / 2, h});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void FillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb color, double alpha) {
    RoundedRect(cr, x, y, w, h, radius);
    SetColor(cr, color, alpha);
    cairo_fill(cr);
}

// The restore undoes the scaling but keeps the path, so a later stroke has an even width. Neither
// radius may be 0, as Cairo rejects a scale that cannot be inverted.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void FillCircle(cairo_t* cr, double cx, double cy, double radius, Rgb color, double alpha) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    SetColor(cr, color, alpha);
    cairo_fill(cr);
}

void StrokeRound(cairo_t* cr, double width, Rgb color, double alpha) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, color, alpha);
    cairo_stroke(cr);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// Fills with the current source colour, so set that first. All three corners lie size away from
// (x, y): at the origin with angle 0 and size 10 they are (10, 0) and about (-7.4, 6.8) and (-7.4,
// -6.8).
void Arrowhead(cairo_t* cr, double x, double y, double angle, double size) {
    cairo_move_to(cr, x + std::cos(angle) * size, y + std::sin(angle) * size);
    cairo_line_to(cr, x + std::cos(angle + 2.4) * size, y + std::sin(angle + 2.4) * size);
    cairo_line_to(cr, x + std::cos(angle - 2.4) * size, y + std::sin(angle - 2.4) * size);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The layers are painted back to front. For size 120 the centre is 60, the rim radius 55.2 and the
// face radius 48, which is the r the glyph gets.
void RoundButton(cairo_t* cr, double size, Rgb face, Rgb dark, const std::function<void(double c, double r)>& glyph) {
    const Rgb white = Hex(0xffffff);
    const double c = size / 2;
    FillCircle(cr, c, c + size * 0.025, c - 2, dark, 0.45);
    FillCircle(cr, c, c, c - size * 0.04, white);
    FillCircle(cr, c, c, c - size * 0.1, face);
    FillCircle(cr, c - size * 0.1, c - size * 0.14, size * 0.16, white, 0.2);
    glyph(c, c - size * 0.1);
}

bool DrawCenteredText(cairo_t* cr, std::string_view text, double cx, double cy, double size, Rgb color) {
    cairo_font_face_t* face = BoldFace();
    if (face == nullptr) {
        s_missing = true;
        return false;
    }
    // A string_view need not end in a null character, but Cairo's text calls need one.
    const std::string owned(text);
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    // No hinting: the same outlines whatever the machine's font settings.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, owned.c_str(), &extents);
    // Centres the inked box, not the advance width. With width 40, x_bearing 2 and cx 100 the text
    // starts at 78 and its ink spans 80 to 120.
    cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing, cy - extents.height / 2 - extents.y_bearing);
    cairo_text_path(cr, owned.c_str());
    SetColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
}

bool FontWasMissing() { return s_missing; }

void ReleaseFonts() {
    // The order matters: the Cairo face uses the FreeType face without owning it, and Cairo's
    // caches may still refer to it until they are reset. The library goes last because the face
    // belongs to it.
    if (s_cairoFace != nullptr) {
        cairo_font_face_destroy(s_cairoFace);
        s_cairoFace = nullptr;
    }
    cairo_debug_reset_static_data();
    if (s_face != nullptr) {
        FT_Done_Face(s_face);
        s_face = nullptr;
    }
    if (s_library != nullptr) {
        FT_Done_FreeType(s_library);
        s_library = nullptr;
    }
}

} // namespace assetgen
