/*
 * Builds a list of sprite definitions, each with a name, a canvas size and a callback that paints
 * it with cairo when called, so nothing is drawn while the list is built. The callbacks paint from
 * back to front in absolute canvas units, so a new size needs new coordinates too.
 */
#include "tools/assetgen/celebration_sprites.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/painter.h"

namespace assetgen {
namespace {

const Rgb kWhite = Hex(0xffffff);
const Rgb kPinkFace = Hex(0xffc2da);
const Rgb kPinkDark = Hex(0xe5719f);
const Rgb kCream = Hex(0xfff6e8);
const Rgb kSun = Hex(0xffd84d);

// A five-pointed star around (cx, cy).
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    // Ten corners, 36 degrees apart, alternate between the two radii. Corner 0 lies at (cx, cy -
    // outer), the tip that points up where y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

} // namespace

std::vector<SpriteDef> CelebrationSprites() {
    std::vector<SpriteDef> sprites;
    // The plate: a soft shadow, a pink rim, a cream dish with a white shine and a dotted inner ring.
    sprites.push_back({"circle_plate", 180, 180, {}, [](cairo_t* cr) {
                           const double c = 90;
                           // The same radius as the rim, shifted by 6, leaves a crescent showing;
                           // it reaches 96 + 82 = 178 of 180.
                           FillCircle(cr, c, c + 6, 82, kPinkDark, 0.35);
                           FillCircle(cr, c, c, 82, kPinkFace);
                           FillCircle(cr, c, c, 70, kCream);
                           // Radius 76 is the middle of the rim between 70 and 82, so dots of 2.6
                           // stay inside it.
                           for (int i = 0; i < 24; ++i) {
                               const double a = i * std::numbers::pi / 12;
                               FillCircle(cr, c + 76 * std::cos(a), c + 76 * std::sin(a), 2.6, kWhite, 0.9);
                           }
                           cairo_save(cr);
                           cairo_arc(cr, c, c, 62, std::numbers::pi * 1.1, std::numbers::pi * 1.45);
                           cairo_set_line_width(cr, 7);
                           cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                           SetColor(cr, kWhite, 0.85);
                           cairo_stroke(cr);
                           cairo_restore(cr);
                       }});
    // A star spark for bursts: a sunny star with a white core.
    sprites.push_back({"star_spark", 48, 48, {}, [](cairo_t* cr) {
                           StarPath(cr, 24, 25, 22, 9.5);
                           SetColor(cr, kSun);
                           cairo_fill(cr);
                           // About half the size around the same centre, so a yellow border
                           // remains.
                           StarPath(cr, 24, 25, 11, 4.8);
                           SetColor(cr, kWhite, 0.8);
                           cairo_fill(cr);
                       }});
    return sprites;
}

} // namespace assetgen
