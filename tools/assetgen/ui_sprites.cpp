/*
 * Builds the shared UI sprite list, where each entry pairs a name, a pixel size and stretch insets
 * with a closure that paints it through cairo. UiSprites only collects the entries; the painting
 * happens when a closure is called with a context. The closures draw back to front, usually a dark
 * base, then a coloured face, then a translucent white highlight, using one small palette. Some
 * helpers paint outright, while Chevron, CheckPath and DrawStar only add a path that the caller
 * must stroke or fill.
 */
#include "tools/assetgen/ui_sprites.h"

#include <cmath>

#include "tools/assetgen/painter.h"
#include "tools/assetgen/reward_art.h"

namespace assetgen {
namespace {

// One row of the button palette. The name becomes part of the sprite names, so "pink" yields
// btn_pink and btn_pink_pressed, and renaming a row renames both.
struct NamedSwatch {
    const char* name;
    Swatch swatch;
};

const NamedSwatch kButtonColors[] = {
    {"pink", {Hex(0xff9ec4), Hex(0xe5719f), Hex(0xffd3e4)}},
    {"blue", {Hex(0x8fcaff), Hex(0x5f9fe0), Hex(0xd2eaff)}},
    {"green", {Hex(0x9fe3ac), Hex(0x62bd79), Hex(0xd8f6de)}},
    {"yellow", {Hex(0xffdf85), Hex(0xe3b447), Hex(0xfff3c8)}},
    {"purple", {Hex(0xc9aaff), Hex(0x9a78de), Hex(0xe8dcff)}},
    {"grey", {Hex(0xd6d6de), Hex(0xa2a2ae), Hex(0xf0f0f4)}},
};

// These pick rows by position, so reordering kButtonColors would silently recolour everything
// drawn with them. They must also stay below the table, since they copy from it during
// initialisation.
const Swatch kPink = kButtonColors[0].swatch;
const Swatch kBlue = kButtonColors[1].swatch;
const Swatch kGreen = kButtonColors[2].swatch;
const Rgb kWhite = Hex(0xffffff);
const Rgb kCream = Hex(0xfffaf6);
const Rgb kRed = Hex(0xff5f75);
const Rgb kRedDark = Hex(0xd9435a);
const Rgb kInk = Hex(0x6b4a5e); // the soft dark used where black would be harsh

// A pill button: a darker lip under a coloured face, a soft highlight on top. Pressed: the face
// sinks onto the lip and darkens a little.
void DrawButton(cairo_t* cr, double w, double h, const Swatch& s, bool pressed) {
    const double radius = h * 0.4;
    FillRoundedRect(cr, 2, 3, w - 4, h - 5, radius, s.dark);
    // The lip is the strip of dark base left visible under the face. For h = 96 the base spans y 3
    // to 94. The released face spans 5 to 85 and shows 9 px of it, while the pressed face spans 9
    // to 91 and shows 3 px, so the button seems to move down without changing its outer shape.
    const double lip = pressed ? 3 : 9;
    const double top = pressed ? 9 : 5;
    const Rgb face = pressed ? Mix(s.face, s.dark, 0.25) : s.face;
    FillRoundedRect(cr, 5, top, w - 10, h - 5 - top - lip + 3, radius - 3, face);
    if (!pressed) {
        FillRoundedRect(cr, 16, top + 5, w - 32, (h - top - lip) * 0.28, (h - top - lip) * 0.14, kWhite, 0.4);
    } else {
        // Follows the face down through top, but is flatter and fainter than the released
        // highlight, so the pressed button looks less lit.
        FillRoundedRect(cr, 16, top + 5, w - 32, (h - top - lip) * 0.22, (h - top - lip) * 0.11, kWhite, 0.18);
    }
}

// A round icon button (close, back): the same lip and face as buttons, a white glyph drawn by glyph.
void DrawRoundButton(cairo_t* cr, double size, const Swatch& s, const std::function<void(double cx, double cy, double r)>& glyph) {
    const double cx = size / 2;
    const double r = size / 2 - 3;
    FillCircle(cr, cx, cx + 2, r, s.dark);
    FillCircle(cr, cx, cx - 2, r - 3, s.face);
    // The highlight circle reaches beyond the face: at size 96 its top is at y = -1.5 while the
    // face starts at 4. The clip trims it to the face, and the restore lifts the clip again before
    // the glyph is drawn.
    cairo_save(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cx - 2, r - 3, 0, 2 * M_PI);
    cairo_clip(cr);
    FillCircle(cr, cx - r * 0.25, cx - r * 0.55, r * 0.55, kWhite, 0.25);
    cairo_restore(cr);
    // The glyph gets the centre and radius of the raised face, not of the whole button, so it sits
    // 2 px above the middle of the box.
    glyph(cx, cx - 2, r - 3);
}

// A chevron pointing right, centred on (cx, cy).
void Chevron(cairo_t* cr, double cx, double cy, double size) {
    cairo_move_to(cr, cx - size * 0.35, cy - size * 0.6);
    cairo_line_to(cr, cx + size * 0.35, cy);
    cairo_line_to(cr, cx - size * 0.35, cy + size * 0.6);
}

// A rounded triangle arrow pointing right inside a size x size box, rotated by angle.
void DrawArrow(cairo_t* cr, double size, double angle) {
    // Rotation is about the centre of the box. With y pointing down, positive angles turn
    // clockwise, so M_PI / 2 points the arrow down. The save and restore keep the transform from
    // leaking to the caller.
    cairo_save(cr);
    cairo_translate(cr, size / 2, size / 2);
    cairo_rotate(cr, angle);
    auto path = [&](double grow) {
        cairo_move_to(cr, -size * 0.22 - grow, -size * 0.32 - grow);
        cairo_line_to(cr, size * 0.3 + grow, 0);
        cairo_line_to(cr, -size * 0.22 - grow, size * 0.32 + grow);
        cairo_close_path(cr);
    };
    path(0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline comes from two strokes on the same triangle. At size 64 the dark one is 12.8 px
    // wide and the pink one 6.4, so they reach 6.4 and 3.2 px outside the path and leave a 3.2 px
    // dark rim. Round joins soften the corners.
    cairo_set_line_width(cr, size * 0.2);
    SetColor(cr, kPink.dark);
    cairo_stroke_preserve(cr);
    SetColor(cr, kPink.dark);
    cairo_fill(cr);
    // The fill above consumed the path, so it has to be built again for the lighter layer.
    path(0);
    cairo_set_line_width(cr, size * 0.1);
    SetColor(cr, kPink.face);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}


void DrawClover(cairo_t* cr, double size) {
    const double c = size / 2;
    const Rgb leaf = Hex(0x86d694);
    const Rgb dark = Hex(0x4fa866);
    // Stem.
    cairo_move_to(cr, c, c);
    cairo_curve_to(cr, c + 4, c + 14, c + 10, c + 22, c + 18, c + 30);
    StrokeRound(cr, 6, dark);
    // Four heart-shaped leaves: each two circles and a point at the centre.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_translate(cr, c, c - 2);
            // Starts at 45 degrees and steps by 90, which puts the leaves on the diagonals.
            cairo_rotate(cr, M_PI / 4 + i * M_PI / 2);
            const double r = size * 0.135;
            const double d = size * 0.235;
            // Without a new sub-path, cairo would join the current point to the start of the arc
            // with a straight line. Both lobes run in the same direction, so their overlap stays
            // filled under the default winding rule.
            cairo_new_sub_path(cr);
            cairo_arc(cr, d, -r * 0.75, r, M_PI * 0.9, M_PI * 2.25);
            cairo_line_to(cr, 2, 0);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_arc(cr, d, r * 0.75, r, -M_PI * 0.25, M_PI * 1.1);
            cairo_line_to(cr, 2, 0);
            cairo_close_path(cr);
            if (pass == 0) {
                // Half of the stroke lies inside the leaf and is later covered by the fill,
                // leaving about 2.5 px of dark edge.
                cairo_set_line_width(cr, 5);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                SetColor(cr, dark);
                cairo_stroke(cr);
            } else {
                SetColor(cr, leaf);
                cairo_fill(cr);
                cairo_move_to(cr, 4, 0);
                cairo_line_to(cr, d * 1.1, 0);
                StrokeRound(cr, 2, kWhite, 0.55);
            }
            cairo_restore(cr);
        }
    }
}

void DrawLock(cairo_t* cr, double w, double h) {
    const Rgb steel = Hex(0xb3adc2);
    const Rgb steelDark = Hex(0x8a839c);
    const Rgb body = Hex(0xffc870);
    const Rgb bodyDark = Hex(0xdb9a3c);
    // Shackle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h * 0.36, w * 0.24, M_PI, 2 * M_PI);
    cairo_line_to(cr, w / 2 + w * 0.24, h * 0.5);
    cairo_move_to(cr, w / 2 - w * 0.24, h * 0.5);
    cairo_line_to(cr, w / 2 - w * 0.24, h * 0.36);
    StrokeRound(cr, 11, steelDark);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h * 0.36, w * 0.24, M_PI, 2 * M_PI);
    cairo_line_to(cr, w / 2 + w * 0.24, h * 0.5);
    cairo_move_to(cr, w / 2 - w * 0.24, h * 0.5);
    cairo_line_to(cr, w / 2 - w * 0.24, h * 0.36);
    StrokeRound(cr, 6, steel);
    // Body.
    FillRoundedRect(cr, 4, h * 0.42, w - 8, h * 0.56, 12, bodyDark);
    FillRoundedRect(cr, 7, h * 0.42 + 2, w - 14, h * 0.56 - 7, 10, body);
    FillRoundedRect(cr, 12, h * 0.42 + 6, w - 24, 6, 3, kWhite, 0.45);
    // Keyhole.
    FillCircle(cr, w / 2, h * 0.66, 5.5, Hex(0x8c5a2b));
    cairo_move_to(cr, w / 2, h * 0.68);
    cairo_line_to(cr, w / 2, h * 0.8);
    StrokeRound(cr, 5, Hex(0x8c5a2b));
}

// Adds an open tick of three points, about 0.86 * s wide, around (cx, cy). It neither strokes nor
// clears, so callers build it again for each layer.
void CheckPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.42, cy + s * 0.02);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.3);
    cairo_line_to(cr, cx + s * 0.44, cy - s * 0.3);
}

void DrawSpinner(cairo_t* cr, double size) {
    const double c = size / 2;
    const int dots = 8;
    for (int i = 0; i < dots; ++i) {
        const double angle = -M_PI / 2 + i * 2 * M_PI / dots;
        // Runs from 0 at the top dot to exactly 1 at the last one, clockwise, which is why it
        // divides by dots - 1. At size 96 the radius grows from 5.28 to 9.6 px while opacity rises
        // from 0.35 to 1, giving a trail that ends just left of the top.
        const double t = static_cast<double>(i) / (dots - 1);
        const double r = size * (0.055 + 0.045 * t);
        FillCircle(cr, c + std::cos(angle) * size * 0.36, c + std::sin(angle) * size * 0.36, r,
                   Mix(kPink.light, kPink.dark, t), 0.35 + 0.65 * t);
    }
}

void DrawGlow(cairo_t* cr, double size) {
    const double c = size / 2;
    cairo_pattern_t* gradient = cairo_pattern_create_radial(c, c, 0, c, c, c - 1);
    // A smooth falloff: several stops along an eased curve.
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        // Falls quickly at first and flattens towards the rim: halfway out the alpha is already
        // down to about 0.22. It reaches 0 at the last stop, and the gradient extends that stop
        // outwards, so painting the whole surface leaves the corners transparent.
        const double alpha = std::pow(1 - t, 2.2);
        cairo_pattern_add_color_stop_rgba(gradient, t, 1, 1, 1, alpha);
    }
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    // The context holds its own reference to the source, so this releases only the one created
    // here.
    cairo_pattern_destroy(gradient);
}

} // namespace

// Places ten points 36 degrees apart, starting at the top and alternating between the outer and
// inner radius. They are appended to whatever path the context already holds, so callers should
// start with an empty one.
void DrawStar(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
        } else {
            cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
        }
    }
    cairo_close_path(cr);
}

// The rings are inset by fixed pixel amounts while the star scales with size, so proportions
// change with the size. At 80 the inner disc has radius 28, but at 24 or less nothing would remain
// of it.
void DrawCoin(cairo_t* cr, double size) {
    const double c = size / 2;
    const Rgb rim = Hex(0xe0a22c);
    const Rgb gold = Hex(0xffcf4d);
    const Rgb inner = Hex(0xffe28c);
    FillCircle(cr, c, c + 1.5, c - 3, rim);
    FillCircle(cr, c, c - 1, c - 5, gold);
    FillCircle(cr, c, c - 1, c - 12, inner);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c - 1, c - 12, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, rim, 0.6);
    cairo_stroke(cr);
    DrawStar(cr, c, c, c * 0.42, c * 0.19);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    SetColor(cr, rim);
    // The path is kept so that the gold fill can cover the inner half of the stroke, leaving a 1.5
    // px rim around the star.
    cairo_stroke_preserve(cr);
    SetColor(cr, gold);
    cairo_fill(cr);
    // Shine.
    cairo_new_sub_path(cr);
    // From 198 to 261 degrees, which is the upper left with y down. Its radius falls in the gold
    // band between the inner disc and the rim.
    cairo_arc(cr, c, c - 1, c - 9, M_PI * 1.1, M_PI * 1.45);
    StrokeRound(cr, 3.5, kWhite, 0.7);
}

std::vector<SpriteDef> UiSprites() {
    std::vector<SpriteDef> sprites;
    // The size given here and the coordinates inside each draw closure are separate numbers, so
    // resizing a sprite means changing both.
    auto add = [&sprites](std::string name, int w, int h, engine::Insets border, std::function<void(cairo_t*)> draw) {
        sprites.push_back({std::move(name), w, h, border, std::move(draw)});
    };

    for (const NamedSwatch& color : kButtonColors) {
        // Captured by value below, because the closures outlive this loop iteration and a
        // reference to the local would dangle.
        const Swatch swatch = color.swatch;
        // Both states share one size and one set of insets, so swapping them keeps the button's
        // slicing unchanged.
        const engine::Insets border{44, 44, 44, 40};
        add(std::string("btn_") + color.name, 192, 96, border,
            [swatch](cairo_t* cr) { DrawButton(cr, 192, 96, swatch, false); });
        add(std::string("btn_") + color.name + "_pressed", 192, 96, border,
            [swatch](cairo_t* cr) { DrawButton(cr, 192, 96, swatch, true); });
    }

    // The insets must enclose the rounded corners, or these would be distorted by stretching. Here
    // the lowest top corner ends at 5 + 48 = 53, inside 60, and a plain 40 px middle remains.
    add("frame_panel", 160, 160, {60, 60, 60, 60}, [](cairo_t* cr) {
        FillRoundedRect(cr, 2, 5, 156, 153, 48, kPink.dark, 0.35); // soft drop shadow
        FillRoundedRect(cr, 2, 2, 156, 152, 48, Hex(0xf7b6cf));
        FillRoundedRect(cr, 9, 9, 142, 138, 41, kCream);
        // A solid inner line (a dashed one would stretch unevenly in the sliced middle).
        RoundedRect(cr, 17, 17, 126, 122, 34);
        StrokeRound(cr, 3, Hex(0xfadbe7));
    });
    add("frame_inner", 96, 96, {32, 32, 32, 32}, [](cairo_t* cr) {
        FillRoundedRect(cr, 1.5, 1.5, 93, 93, 26, Hex(0xf4d9e5));
        // Sits lower than its base, leaving a 4 px edge above but 2 px below, which makes the
        // frame look sunken.
        FillRoundedRect(cr, 4.5, 5.5, 87, 87, 23, Hex(0xfdf0f5));
    });
    add("frame_title", 240, 80, {48, 36, 48, 36}, [](cairo_t* cr) {
        FillRoundedRect(cr, 2, 4, 236, 74, 36, kPink.dark);
        FillRoundedRect(cr, 5, 2, 230, 68, 33, kPink.face);
        FillRoundedRect(cr, 22, 9, 196, 14, 7, kWhite, 0.35);
    });

    add("icon_close", 96, 96, {}, [](cairo_t* cr) {
        const Swatch red{Hex(0xff8aa5), Hex(0xe0587a), Hex(0xffd0dc)};
        DrawRoundButton(cr, 96, red, [cr](double cx, double cy, double r) {
            const double d = r * 0.36;
            cairo_move_to(cr, cx - d, cy - d);
            cairo_line_to(cr, cx + d, cy + d);
            cairo_move_to(cr, cx + d, cy - d);
            cairo_line_to(cr, cx - d, cy + d);
            StrokeRound(cr, 11, kWhite);
        });
    });
    add("icon_back", 96, 96, {}, [](cairo_t* cr) {
        DrawRoundButton(cr, 96, kBlue, [cr](double cx, double cy, double r) {
            cairo_save(cr);
            // Moves the glyph slightly left, about 2.5 px, to balance it by eye, and then mirrors
            // the right-pointing chevron. Points are transformed as they are added, so the shape
            // stays flipped when the restore comes before the stroke.
            cairo_translate(cr, cx - r * 0.06, cy);
            cairo_scale(cr, -1, 1);
            Chevron(cr, 0, 0, r * 0.75);
            cairo_restore(cr);
            StrokeRound(cr, 11, kWhite);
        });
    });

    add("tab_on", 160, 80, {36, 16, 36, 36}, [](cairo_t* cr) {
        TopRoundedRect(cr, 2, 2, 156, 78, 30);
        SetColor(cr, kPink.dark);
        cairo_fill(cr);
        // Both layers run to the bottom edge at y = 80, so there is no dark line below and the tab
        // can merge into a cream panel.
        TopRoundedRect(cr, 6, 6, 148, 74, 26);
        SetColor(cr, kCream);
        cairo_fill(cr);
        FillRoundedRect(cr, 30, 12, 100, 6, 3, kPink.face, 0.6);
    });
    add("tab_off", 160, 80, {36, 16, 36, 36}, [](cairo_t* cr) {
        // Starts 8 px lower than tab_on, so the selected tab stands taller.
        TopRoundedRect(cr, 4, 10, 152, 70, 28);
        SetColor(cr, Mix(kPink.dark, kWhite, 0.35));
        cairo_fill(cr);
        TopRoundedRect(cr, 8, 14, 144, 66, 24);
        SetColor(cr, kPink.light);
        cairo_fill(cr);
    });

    add("badge_dot", 36, 36, {}, [](cairo_t* cr) {
        FillCircle(cr, 18, 18, 16, kWhite);
        FillCircle(cr, 18, 18, 12, kRed);
        FillCircle(cr, 15, 14, 4, kWhite, 0.45);
    });
    add("badge_new", 88, 44, {}, [](cairo_t* cr) {
        FillRoundedRect(cr, 1, 1, 86, 42, 21, kWhite);
        FillRoundedRect(cr, 4, 4, 80, 36, 18, kRedDark);
        FillRoundedRect(cr, 4, 4, 80, 33, 16.5, kRed);
        DrawCenteredText(cr, "NEW", 44, 22, 21, kWhite);
    });

    add("icon_coin", 80, 80, {}, [](cairo_t* cr) { DrawCoin(cr, 80); });
    add("icon_clover", 80, 80, {}, [](cairo_t* cr) { DrawClover(cr, 80); });
    add("icon_lock", 72, 84, {}, [](cairo_t* cr) { DrawLock(cr, 72, 84); });
    add("icon_check", 72, 72, {}, [](cairo_t* cr) {
        // The dark tick is wider and 2 px lower than the green one, which makes its edge heavier
        // below than above.
        CheckPath(cr, 36, 38, 60);
        StrokeRound(cr, 16, kGreen.dark);
        CheckPath(cr, 36, 36, 60);
        StrokeRound(cr, 10, kGreen.face);
    });
    add("icon_check_round", 72, 72, {}, [](cairo_t* cr) {
        FillCircle(cr, 36, 37.5, 33, kGreen.dark);
        FillCircle(cr, 36, 35, 31, kGreen.face);
        CheckPath(cr, 36, 35, 38);
        StrokeRound(cr, 8, kWhite);
    });
    add("icon_spinner", 96, 96, {}, [](cairo_t* cr) { DrawSpinner(cr, 96); });

    add("arrow_right", 64, 64, {}, [](cairo_t* cr) { DrawArrow(cr, 64, 0); });
    add("arrow_down", 64, 64, {}, [](cairo_t* cr) { DrawArrow(cr, 64, M_PI / 2); });
    add("arrow_left", 64, 64, {}, [](cairo_t* cr) { DrawArrow(cr, 64, M_PI); });
    add("arrow_up", 64, 64, {}, [](cairo_t* cr) { DrawArrow(cr, 64, -M_PI / 2); });

    add("slider_track", 64, 28, {14, 13, 14, 13}, [](cairo_t* cr) {
        FillRoundedRect(cr, 1, 1, 62, 26, 13, Hex(0xe6d3de));
        FillRoundedRect(cr, 3, 4, 58, 22, 11, Hex(0xf6ebf1));
    });
    // Has the same outer shape and insets as slider_track, so it can cover the track exactly when
    // laid over it.
    add("slider_fill", 64, 28, {14, 13, 14, 13}, [](cairo_t* cr) {
        FillRoundedRect(cr, 1, 1, 62, 26, 13, kPink.dark);
        FillRoundedRect(cr, 3, 3, 58, 21, 10.5, kPink.face);
        FillRoundedRect(cr, 10, 6, 44, 5, 2.5, kWhite, 0.4);
    });
    add("slider_knob", 60, 60, {}, [](cairo_t* cr) {
        FillCircle(cr, 30, 32, 27, kPink.dark, 0.35);
        FillCircle(cr, 30, 30, 26, kPink.dark);
        FillCircle(cr, 30, 29, 22, kWhite);
        FillCircle(cr, 30, 29, 8, kPink.face);
    });

    add("input_box", 120, 72, {28, 28, 28, 28}, [](cairo_t* cr) {
        FillRoundedRect(cr, 1.5, 1.5, 117, 69, 22, Hex(0xdcc7d3));
        FillRoundedRect(cr, 4.5, 4.5, 111, 63, 19, kWhite);
        FillRoundedRect(cr, 6, 6, 108, 6, 3, Hex(0xf1e6ec), 0.9);
    });
    add("toast_bg", 160, 64, {32, 31, 32, 31}, [](cairo_t* cr) {
        FillRoundedRect(cr, 1, 1, 158, 62, 31, kInk, 0.85);
    });
    add("white", 8, 8, {}, [](cairo_t* cr) {
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_paint(cr);
    });
    add("glow_soft", 128, 128, {}, [](cairo_t* cr) { DrawGlow(cr, 128); });
    // Appends the reward sprites to the same set, moving them so that their names and closures are
    // not copied.
    for (SpriteDef& sprite : RewardUiSprites()) sprites.push_back(std::move(sprite));
    return sprites;
}

} // namespace assetgen
