/*
 * Paints the icon with Cairo on an ARGB surface and encodes it to a PNG held in memory.
 * DrawAppIcon works back to front: tile, rim, hanger, then dress, so later shapes cover earlier
 * ones. Coordinates and line widths are fractions of the side s, so the picture keeps its
 * proportions at different sizes. AppendBytes gathers the encoder's output in the returned vector,
 * with no temporary file.
 */
#include "tools/assetgen/app_icon.h"

#include <cairo.h>

#include <cmath>

#include "tools/assetgen/painter.h"

namespace assetgen {
namespace {

// Cairo hands over the PNG in consecutive chunks, so appending keeps the order. closure must be
// the vector passed to the write call.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The hanger: a hook over a rounded triangle, in unit coordinates of the icon.
void DrawHanger(cairo_t* cr, double s) {
    cairo_new_sub_path(cr);
    // With y down, the arc starts at the left, passes over the top and ends at the lower right,
    // where the line to the stem begins.
    cairo_arc(cr, s * 0.5, s * 0.2, s * 0.06, M_PI, M_PI * 2.25);
    cairo_line_to(cr, s * 0.5, s * 0.33);
    StrokeRound(cr, s * 0.035, Hex(0x8d6e63));
    cairo_move_to(cr, s * 0.5, s * 0.33);
    cairo_line_to(cr, s * 0.2, s * 0.45);
    cairo_line_to(cr, s * 0.8, s * 0.45);
    cairo_close_path(cr);
    StrokeRound(cr, s * 0.035, Hex(0x8d6e63));
}

// The dress: a fitted top and a flared skirt with a belt and a light hem.
void DrawDress(cairo_t* cr, double s) {
    const Swatch pink{Hex(0xff8fb8), Hex(0xd9577f), Hex(0xffc6da)};
    cairo_move_to(cr, s * 0.38, s * 0.42);
    cairo_line_to(cr, s * 0.62, s * 0.42);
    cairo_line_to(cr, s * 0.6, s * 0.58);
    cairo_curve_to(cr, s * 0.72, s * 0.7, s * 0.8, s * 0.8, s * 0.82, s * 0.86);
    cairo_curve_to(cr, s * 0.62, s * 0.92, s * 0.38, s * 0.92, s * 0.18, s * 0.86);
    cairo_curve_to(cr, s * 0.2, s * 0.8, s * 0.28, s * 0.7, s * 0.4, s * 0.58);
    cairo_close_path(cr);
    SetColor(cr, pink.face);
    // The path is preserved so that the outline follows exactly the filled shape.
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.025);
    SetColor(cr, pink.dark);
    cairo_stroke(cr);
    FillRoundedRect(cr, s * 0.39, s * 0.56, s * 0.22, s * 0.04, s * 0.02, pink.dark);
    cairo_move_to(cr, s * 0.25, s * 0.82);
    cairo_curve_to(cr, s * 0.42, s * 0.86, s * 0.58, s * 0.86, s * 0.75, s * 0.82);
    StrokeRound(cr, s * 0.025, pink.light);
}

} // namespace

std::vector<uint8_t> DrawAppIcon(int size) {
    std::vector<uint8_t> png;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    const double s = size;
    FillRoundedRect(cr, s * 0.04, s * 0.04, s * 0.92, s * 0.92, s * 0.2, Hex(0xfce4ec));
    RoundedRect(cr, s * 0.04, s * 0.04, s * 0.92, s * 0.92, s * 0.2);
    StrokeRound(cr, s * 0.03, Hex(0xf48fb1));
    DrawHanger(cr, s);
    DrawDress(cr, s);
    cairo_surface_flush(surface);
    // A Cairo context keeps its first error, so one check after all the drawing is enough; on an
    // error png stays empty.
    if (cairo_status(cr) == CAIRO_STATUS_SUCCESS) cairo_surface_write_to_png_stream(surface, AppendBytes, &png);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return png;
}

} // namespace assetgen
