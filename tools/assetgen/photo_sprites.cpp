/*
 * Describes the photo screen's pictures as a list of sprites, each with a name, a size, a border
 * and a callback that draws it. Nothing is painted while the list is built; the callbacks run
 * later, so they carry their own copies of what they need. The round buttons share RoundButton for
 * their base and place their glyphs in fractions of the face radius r around the centre c, which
 * lets a glyph scale with its button. The tab icons have no base and use plain pixel positions on
 * an 80 x 80 canvas.
 */
#include "tools/assetgen/photo_sprites.h"

#include <cmath>

#include "tools/assetgen/painter.h"

namespace assetgen {
namespace {

const Rgb kWhite = Hex(0xffffff);
const Rgb kInk = Hex(0x6b4a7a);

// A frame-shape icon: a rounded outline of w x h (fractions of r) with corner ticks.
void FrameGlyph(cairo_t* cr, double c, double r, double w, double h) {
    // On a 120 button, c is 60 and r is 48, so 1.3 by 0.8 gives a 62.4 x 38.4 outline starting at
    // (28.8, 40.8). The stroke lies half outside it, about 2.9 pixels on each side.
    RoundedRect(cr, c - r * w / 2, c - r * h / 2, r * w, r * h, r * 0.12);
    StrokeRound(cr, r * 0.12, kWhite);
    FillCircle(cr, c, c, r * 0.12, kWhite);
}

} // namespace

std::vector<SpriteDef> PhotoSprites() {
    std::vector<SpriteDef> sprites;
    // Holding sprites by reference is fine here because add runs only inside this function; a draw
    // callback must not do the same with locals, as it outlives the call.
    auto add = [&sprites](std::string name, int w, int h, engine::Insets border, std::function<void(cairo_t*)> draw) {
        sprites.push_back({std::move(name), w, h, border, std::move(draw)});
    };
    auto button = [&add](std::string name, int size, Rgb face, Rgb dark, std::function<void(cairo_t*, double, double)> glyph) {
        // The outer lambda copies size, colours and glyph because it runs after PhotoSprites has
        // returned. The inner one may use references, since RoundButton calls it at once.
        add(std::move(name), size, size, {}, [=](cairo_t* cr) {
            RoundButton(cr, size, face, dark, [&](double c, double r) { glyph(cr, c, r); });
        });
    };
    // The shutter: a camera on pink with a lens ring.
    button("photo_btn_shutter", 160, Hex(0xff8fb8), Hex(0xe0608f), [](cairo_t* cr, double c, double r) {
        FillRoundedRect(cr, c - r * 0.62, c - r * 0.36, r * 1.24, r * 0.86, r * 0.16, kWhite);
        // Reaches from 0.5 r to 0.3 r above the centre, overlapping the body's top edge at 0.36 r
        // so that no seam shows.
        FillRoundedRect(cr, c - r * 0.24, c - r * 0.5, r * 0.48, r * 0.2, r * 0.08, kWhite);
        // The body runs from 0.36 r above the centre to 0.5 r below, so its middle, and the lens,
        // sit 0.07 r down. The face colour makes the lens look cut out, and the white disc on top
        // leaves a ring 0.12 r wide.
        FillCircle(cr, c, c + r * 0.07, r * 0.3, Hex(0xff8fb8));
        FillCircle(cr, c, c + r * 0.07, r * 0.18, kWhite);
        FillCircle(cr, c + r * 0.42, c - r * 0.2, r * 0.06, Hex(0xff8fb8));
    });
    // The frame choice: full screen, square, two by three on lilac.
    button("photo_icon_full", 120, Hex(0xc9aaff), Hex(0x9a78de), [](cairo_t* cr, double c, double r) { FrameGlyph(cr, c, r, 1.3, 0.8); });
    button("photo_icon_square", 120, Hex(0xc9aaff), Hex(0x9a78de), [](cairo_t* cr, double c, double r) { FrameGlyph(cr, c, r, 0.95, 0.95); });
    button("photo_icon_tall", 120, Hex(0xc9aaff), Hex(0x9a78de), [](cairo_t* cr, double c, double r) { FrameGlyph(cr, c, r, 0.7, 1.05); });
    // A gallery picture with a plus, on mint.
    button("photo_btn_pickup", 120, Hex(0x9fe3ac), Hex(0x62bd79), [](cairo_t* cr, double c, double r) {
        FillRoundedRect(cr, c - r * 0.6, c - r * 0.45, r * 1.1, r * 0.85, r * 0.12, kWhite);
        cairo_move_to(cr, c - r * 0.5, c + r * 0.3);
        cairo_line_to(cr, c - r * 0.2, c - r * 0.05);
        cairo_line_to(cr, c + r * 0.05, c + r * 0.2);
        cairo_line_to(cr, c + r * 0.25, c + r * 0.02);
        cairo_line_to(cr, c + r * 0.4, c + r * 0.3);
        cairo_close_path(cr);
        SetColor(cr, Hex(0x62bd79));
        cairo_fill(cr);
        // Drawn after the picture so that the badge covers its lower right corner.
        FillCircle(cr, c + r * 0.45, c + r * 0.42, r * 0.3, Hex(0xff8fb8));
        // Both bars go into one path and are painted by a single stroke. They cross at the badge's
        // centre, 0.45 r right and 0.42 r down.
        Line(cr, c + r * 0.3, c + r * 0.42, c + r * 0.6, c + r * 0.42);
        Line(cr, c + r * 0.45, c + r * 0.27, c + r * 0.45, c + r * 0.57);
        StrokeRound(cr, r * 0.09, kWhite);
    });
    // Share: three joined dots on blue.
    button("photo_btn_share", 120, Hex(0x8fcaff), Hex(0x5f9fe0), [](cairo_t* cr, double c, double r) {
        Line(cr, c + r * 0.35, c - r * 0.4, c - r * 0.35, c);
        Line(cr, c - r * 0.35, c, c + r * 0.35, c + r * 0.4);
        StrokeRound(cr, r * 0.1, kWhite);
        // The dots come after the links and hide their ends.
        FillCircle(cr, c + r * 0.35, c - r * 0.4, r * 0.2, kWhite);
        FillCircle(cr, c - r * 0.35, c, r * 0.2, kWhite);
        FillCircle(cr, c + r * 0.35, c + r * 0.4, r * 0.2, kWhite);
    });
    // Slides: a strip of film on yellow.
    button("photo_btn_slide", 120, Hex(0xffd36e), Hex(0xe3a93f), [](cairo_t* cr, double c, double r) {
        FillRoundedRect(cr, c - r * 0.65, c - r * 0.4, r * 1.3, r * 0.8, r * 0.1, kWhite);
        for (int i = 0; i < 4; ++i) {
            // The holes start at -0.52, -0.19, 0.14 and 0.47 r from the centre, inside the strip's
            // 0.65 r on either side.
            const double x = c - r * 0.52 + i * r * 0.33;
            FillRoundedRect(cr, x, c - r * 0.34, r * 0.13, r * 0.1, r * 0.03, Hex(0xe3a93f));
            FillRoundedRect(cr, x, c + r * 0.24, r * 0.13, r * 0.1, r * 0.03, Hex(0xe3a93f));
        }
        FillRoundedRect(cr, c - r * 0.45, c - r * 0.18, r * 0.4, r * 0.36, r * 0.06, Hex(0xffd36e));
        FillRoundedRect(cr, c + r * 0.05, c - r * 0.18, r * 0.4, r * 0.36, r * 0.06, Hex(0xffd36e));
    });
    // The backdrop tools: remove, mirror, turn.
    button("photo_btn_delete", 112, Hex(0xff8aa5), Hex(0xe0587a), [](cairo_t* cr, double c, double r) {
        FillRoundedRect(cr, c - r * 0.42, c - r * 0.2, r * 0.84, r * 0.8, r * 0.12, kWhite);
        FillRoundedRect(cr, c - r * 0.56, c - r * 0.42, r * 1.12, r * 0.16, r * 0.06, kWhite);
        FillRoundedRect(cr, c - r * 0.16, c - r * 0.58, r * 0.32, r * 0.18, r * 0.06, kWhite);
        // Subtracting half a rib's width, 0.04 r, centres the ribs at -0.22, 0 and 0.22 r.
        for (int i = -1; i <= 1; ++i) FillRoundedRect(cr, c + i * r * 0.22 - r * 0.04, c - r * 0.08, r * 0.08, r * 0.56, r * 0.04, Hex(0xff8aa5));
    });
    button("photo_btn_mirror", 112, Hex(0x9fe3ac), Hex(0x62bd79), [](cairo_t* cr, double c, double r) {
        Line(cr, c, c - r * 0.65, c, c + r * 0.65);
        // The axis must be stroked before the triangle is begun, or the next fill would take its
        // line into the path and drop it unstroked.
        StrokeRound(cr, r * 0.08, kWhite);
        cairo_move_to(cr, c - r * 0.12, c - r * 0.45);
        cairo_line_to(cr, c - r * 0.6, c + r * 0.4);
        cairo_line_to(cr, c - r * 0.12, c + r * 0.4);
        cairo_close_path(cr);
        SetColor(cr, kWhite);
        cairo_fill(cr);
        cairo_move_to(cr, c + r * 0.12, c - r * 0.45);
        cairo_line_to(cr, c + r * 0.6, c + r * 0.4);
        cairo_line_to(cr, c + r * 0.12, c + r * 0.4);
        cairo_close_path(cr);
        StrokeRound(cr, r * 0.08, kWhite);
    });
    button("photo_btn_rotate", 112, Hex(0x8fcaff), Hex(0x5f9fe0), [](cairo_t* cr, double c, double r) {
        // Angles grow clockwise because y points down: the arc runs from -63 to 225 degrees, 288
        // in all, leaving a gap of 72 at the top.
        cairo_arc(cr, c, c, r * 0.45, -M_PI * 0.35, M_PI * 1.25);
        StrokeRound(cr, r * 0.13, kWhite);
        // Arrowhead has no colour argument and fills with the current source.
        SetColor(cr, kWhite);
        // The first two values repeat the arc's starting point, so a change to its radius or start
        // angle has to be made here as well.
        Arrowhead(cr, c + r * 0.45 * std::cos(-M_PI * 0.35), c + r * 0.45 * std::sin(-M_PI * 0.35), M_PI * 0.15 + M_PI / 2, r * 0.3);
    });
    // The picker's tab icons: an action (a running figure), a pose (arms raised), a face.
    add("photo_tab_action", 80, 80, {}, [](cairo_t* cr) {
        FillCircle(cr, 46, 16, 9, kInk);
        // The limbs share end points, such as the hip at (34, 50), and are stroked as one path, so
        // the round caps merge at the joints.
        Line(cr, 43, 27, 34, 50);
        Line(cr, 34, 50, 20, 66);
        Line(cr, 34, 50, 50, 60);
        Line(cr, 50, 60, 52, 74);
        Line(cr, 18, 34, 40, 32);
        Line(cr, 40, 32, 60, 44);
        StrokeRound(cr, 7, kInk);
    });
    add("photo_tab_pose", 80, 80, {}, [](cairo_t* cr) {
        FillCircle(cr, 40, 16, 9, kInk);
        Line(cr, 40, 28, 40, 52);
        // The arms meet on the body at (40, 36) and rise to y 16, as smaller y is higher; the
        // figure mirrors around x 40.
        Line(cr, 16, 16, 40, 36);
        Line(cr, 40, 36, 64, 16);
        Line(cr, 40, 52, 26, 74);
        Line(cr, 40, 52, 54, 74);
        StrokeRound(cr, 7, kInk);
    });
    add("photo_tab_face", 80, 80, {}, [](cairo_t* cr) {
        cairo_arc(cr, 40, 40, 30, 0, 2 * M_PI);
        StrokeRound(cr, 6, kInk);
        FillCircle(cr, 29, 33, 5, kInk);
        FillCircle(cr, 51, 33, 5, kInk);
        // The smile is the lower part of a circle, from 27 to 153 degrees, lowest at y 59. The
        // eyes' fills have emptied the path, so no line leads into it.
        cairo_arc(cr, 40, 44, 15, M_PI * 0.15, M_PI * 0.85);
        StrokeRound(cr, 6, kInk);
    });
    return sprites;
}

} // namespace assetgen
