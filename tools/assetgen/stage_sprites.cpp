/*
 * Builds a list of sprites to be painted with cairo: dashed lines, round buttons and two sliced
 * frames. StageSprites paints nothing itself; it stores each size and border with a function that
 * draws later, when handed a canvas. The buttons share CornerButton, which paints the disc and
 * gives the glyph its centre and radius. Other shapes use fixed pixels, which must change together
 * with the sprite's size.
 */
#include "tools/assetgen/stage_sprites.h"

#include <cmath>

#include "tools/assetgen/painter.h"

namespace assetgen {
namespace {

const Rgb kWhite = Hex(0xffffff);
const Rgb kPinkFace = Hex(0xff9ec4);
const Rgb kPinkDark = Hex(0xe5719f);

// A round corner button of the assist frame: white rim, coloured disc, a white glyph.
void CornerButton(cairo_t* cr, double size, Rgb face, Rgb dark, const std::function<void(double c, double r)>& glyph) {
    const double c = size / 2;
    // Painted back to front. At size 64 the centre is 32: the shadow has radius 30 and ends at
    // 63.5, the rim has 29 and the face 25, which leaves a 4 px white ring.
    FillCircle(cr, c, c + 1.5, c - 2, dark, 0.45);
    FillCircle(cr, c, c, c - 3, kWhite);
    FillCircle(cr, c, c, c - 7, face);
    FillCircle(cr, c - 6, c - 9, c * 0.35, kWhite, 0.22);
    // The glyph gets the face's radius, 25 at size 64 and 29 at 72. It runs before this returns,
    // while the captured cr is still valid.
    glyph(c, c - 7);
}

} // namespace

std::vector<SpriteDef> StageSprites() {
    std::vector<SpriteDef> sprites;
    auto add = [&sprites](std::string name, int w, int h, engine::Insets border, std::function<void(cairo_t*)> draw) {
        sprites.push_back({std::move(name), w, h, border, std::move(draw)});
    };
    // Assist line: 100 units long at scale 1, a dashed pink line with a white edge.
    add("stage_line", 100, 6, {}, [](cairo_t* cr) {
        FillRoundedRect(cr, 0, 0, 100, 6, 3, kWhite, 0.9);
        for (int x = 0; x < 100; x += 14) FillRoundedRect(cr, x + 1, 1.5, 9, 3, 1.5, kPinkDark);
    });
    add("stage_line_v", 6, 100, {}, [](cairo_t* cr) {
        FillRoundedRect(cr, 0, 0, 6, 100, 3, kWhite, 0.9);
        for (int y = 0; y < 100; y += 14) FillRoundedRect(cr, 1.5, y + 1, 3, 9, 1.5, kPinkDark);
    });
    add("stage_btn_delete", 64, 64, {}, [](cairo_t* cr) {
        CornerButton(cr, 64, Hex(0xff8aa5), Hex(0xe0587a), [cr](double c, double r) {
            // With r at 25 the body starts 6.25 px above the centre and the lid ends 8 px above
            // it, so a thin line of the face colour parts them.
            FillRoundedRect(cr, c - r * 0.45, c - r * 0.25, r * 0.9, r * 0.85, 4, kWhite);
            FillRoundedRect(cr, c - r * 0.6, c - r * 0.5, r * 1.2, r * 0.18, 3, kWhite);
            FillRoundedRect(cr, c - r * 0.18, c - r * 0.66, r * 0.36, r * 0.2, 3, kWhite);
        });
    });
    add("stage_btn_top", 64, 64, {}, [](cairo_t* cr) {
        CornerButton(cr, 64, Hex(0x8fcaff), Hex(0x5f9fe0), [cr](double c, double r) {
            FillRoundedRect(cr, c - r * 0.5, c + r * 0.05, r, r * 0.4, 4, kWhite, 0.6);
            FillRoundedRect(cr, c - r * 0.5, c - r * 0.45, r, r * 0.4, 4, kWhite);
            SetColor(cr, kWhite);
            Arrowhead(cr, c, c - r * 0.62, -M_PI / 2, r * 0.3);
        });
    });
    add("stage_btn_turn", 64, 64, {}, [](cairo_t* cr) {
        CornerButton(cr, 64, Hex(0x9fe3ac), Hex(0x62bd79), [cr](double c, double r) {
            cairo_move_to(cr, c, c - r * 0.7);
            cairo_line_to(cr, c, c + r * 0.7);
            StrokeRound(cr, 3, kWhite);
            SetColor(cr, kWhite);
            Arrowhead(cr, c - r * 0.45, c, M_PI, r * 0.38);
            Arrowhead(cr, c + r * 0.45, c, 0, r * 0.38);
        });
    });
    add("stage_btn_scale", 64, 64, {}, [](cairo_t* cr) {
        CornerButton(cr, 64, Hex(0xffdf85), Hex(0xe3b447), [cr](double c, double r) {
            const double d = r * 0.45;
            cairo_move_to(cr, c - d, c - d);
            cairo_line_to(cr, c + d, c + d);
            StrokeRound(cr, 5, kWhite);
            SetColor(cr, kWhite);
            // With y down, -3π/4 is up and left and π/4 is down and right, so the heads point away
            // from each other.
            Arrowhead(cr, c - d, c - d, -3 * M_PI / 4, r * 0.32);
            Arrowhead(cr, c + d, c + d, M_PI / 4, r * 0.32);
        });
    });
    // The Pose button: a little figure with raised arms.
    add("stage_btn_pose", 72, 72, {}, [](cairo_t* cr) {
        CornerButton(cr, 72, Hex(0xc9aaff), Hex(0x9a78de), [cr](double c, double r) {
            FillCircle(cr, c, c - r * 0.45, r * 0.2, kWhite);
            // Each move_to starts a new piece of the same path, so the one stroke at the end
            // paints body, arms and legs.
            cairo_move_to(cr, c, c - r * 0.2);
            cairo_line_to(cr, c, c + r * 0.3);
            cairo_move_to(cr, c - r * 0.5, c - r * 0.45);
            cairo_line_to(cr, c, c - r * 0.05);
            cairo_line_to(cr, c + r * 0.5, c - r * 0.45);
            cairo_move_to(cr, c - r * 0.35, c + r * 0.7);
            cairo_line_to(cr, c, c + r * 0.3);
            cairo_line_to(cr, c + r * 0.35, c + r * 0.7);
            StrokeRound(cr, 5, kWhite);
        });
    });
    // Picker cells: the selection frame (sliced).
    add("cell_selected", 96, 96, {34, 34, 34, 34}, [](cairo_t* cr) {
        // The pink stroke covers 0.5 to 7.5 px from the edge and the white one 6.75 to 9.25, over
        // its inner side. The corner curves end at 28, within the 34 px border, so slicing does
        // not stretch them.
        RoundedRect(cr, 4, 4, 88, 88, 24);
        StrokeRound(cr, 7, kPinkDark);
        RoundedRect(cr, 8, 8, 80, 80, 20);
        StrokeRound(cr, 2.5, kWhite, 0.9);
    });
    // Photo frame: white corners on a thin pink edge, transparent inside (sliced).
    add("photo_frame", 96, 96, {36, 36, 36, 36}, [](cairo_t* cr) {
        cairo_rectangle(cr, 2, 2, 92, 92);
        StrokeRound(cr, 3, kPinkFace);
        const double l = 30;
        cairo_move_to(cr, 4, 4 + l); cairo_line_to(cr, 4, 4); cairo_line_to(cr, 4 + l, 4);
        cairo_move_to(cr, 92 - l, 4); cairo_line_to(cr, 92, 4); cairo_line_to(cr, 92, 4 + l);
        cairo_move_to(cr, 92, 92 - l); cairo_line_to(cr, 92, 92); cairo_line_to(cr, 92 - l, 92);
        cairo_move_to(cr, 4 + l, 92); cairo_line_to(cr, 4, 92); cairo_line_to(cr, 4, 92 - l);
        // Painted after the pink edge and wider than it, so pink shows only between the corner
        // brackets.
        StrokeRound(cr, 7, kWhite);
    });
    return sprites;
}

} // namespace assetgen
