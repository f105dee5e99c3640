/*
 * Produces the scene editor's small button and badge sprites as cairo drawings. RoomEditorSprites
 * pairs a name and a pixel size with a function for each; shapes used twice or needing several
 * steps have their own painter above, which takes a size and scales with it, except for the side
 * tab with its fixed 64 by 146 layout. Painters work with y down and lay later shapes over earlier
 * ones.
 */
#include "tools/assetgen/room_editor_art.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "tools/assetgen/catalogue.h"
#include "tools/assetgen/painter.h"
#include "tools/assetgen/scene_art.h"

namespace assetgen {
namespace {

const Rgb kWhite = Hex(0xffffff);
const Rgb kPink = Hex(0xff9ec4);
const Rgb kPinkDark = Hex(0xe5719f);
const Rgb kInk = Hex(0x8a5a74);
constexpr int kIcon = 150;
constexpr int kTab = 100;

struct Category {
    const char* path;
    const char* picName;
};
// Table/roomfilepath, by id 1 to 21.
const Category kCategories[] = {
    {"RoomClassroom", "room_classroom"},   {"RoomChristmas", "room_christmas"},
    {"RoomSwimmingPool", "room_swimmingpool"}, {"RoomPitch", "room_pitch"},
    {"RoomBasketballHall", "room_basketballhall"}, {"RoomFootball", "room_football"},
    {"RoomChemical", "room_chemical"},     {"RoomShop", "room_shop"},
    {"RoomLibrary", "room_library"},       {"RoomMusic", "room_music"},
    {"RoomDormitory", "room_dormitory"},   {"RoomInfirmary", "room_infirmary"},
    {"RoomOffice", "room_office"},         {"RoomCorridor", "room_corridor"},
    {"RoomStudio", "room_studio"},         {"RoomSchoolbus", "room_schoolbus"},
    {"RoomSquare", "room_square"},         {"RoomRoof", "room_roof"},
    {"RoomStage", "room_stage"},           {"RoomChat", "room_chat"},
    {"RoomWord", "room_word"},
};
constexpr int kCategoryCount = 21;



void Glyph(cairo_t* cr, double cx, double cy, double size, bool right) {
    // The sign mirrors the chevron around cx, so one path serves both directions. In FlexTab, with
    // size 40 around (32, 71), the right-pointing one runs (20, 51), (44, 71), (20, 91).
    const double d = right ? 1 : -1;
    cairo_move_to(cr, cx - d * size * 0.3, cy - size * 0.5);
    cairo_line_to(cr, cx + d * size * 0.3, cy);
    cairo_line_to(cr, cx - d * size * 0.3, cy + size * 0.5);
    StrokeRound(cr, size * 0.22, kWhite);
}

void FlexTab(cairo_t* cr, bool out) {
    // The shadow is the face's shape 4 pixels lower and ends exactly at the sprite's height of
    // 146. The arrow is centred on the face (142 / 2 = 71), not on the whole sprite.
    FillRoundedRect(cr, 0, 4, 64, 142, 26, kPinkDark, 0.5);
    FillRoundedRect(cr, 0, 0, 64, 142, 26, kPink);
    FillRoundedRect(cr, 8, 10, 20, 122, 10, kWhite, 0.25);
    Glyph(cr, 32, 71, 40, out);
}

void Bin(cairo_t* cr, double s) {
    const Rgb face = Hex(0xb8a6e8), dark = Hex(0x8a74c8);
    FillRoundedRect(cr, s * 0.2, s * 0.3, s * 0.6, s * 0.62, s * 0.1, face);
    // Traces the filled shape again for its outline, so both calls need the same numbers.
    RoundedRect(cr, s * 0.2, s * 0.3, s * 0.6, s * 0.62, s * 0.1);
    StrokeRound(cr, s * 0.04, dark);
    for (int k = 0; k < 3; ++k) {
        // Puts the three ribs at 0.35, 0.5 and 0.65 of the width, evenly around the middle.
        const double x = s * (0.35 + k * 0.15);
        cairo_move_to(cr, x, s * 0.42);
        cairo_line_to(cr, x, s * 0.8);
        StrokeRound(cr, s * 0.04, kWhite, 0.8);
    }
    // The lid's lower edge at 0.28 s meets the outer edge of the body's outline, which is centred
    // on 0.3 s and 0.04 s wide. The handle reaches 0.02 s into the lid so that no gap opens
    // between them.
    FillRoundedRect(cr, s * 0.12, s * 0.18, s * 0.76, s * 0.1, s * 0.05, dark);
    FillRoundedRect(cr, s * 0.4, s * 0.08, s * 0.2, s * 0.12, s * 0.05, dark);
}

void Gear(cairo_t* cr, double s) {
    const double c = s / 2;
    SetColor(cr, kWhite);
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        cairo_save(cr);
        // A tooth is centred 0.34 s from the middle and 0.18 s long, so it spans 0.25 s to 0.43 s.
        // The disc of radius 0.32 s painted later covers the inner ends and joins the teeth into
        // one wheel.
        cairo_translate(cr, c + std::cos(a) * s * 0.34, c + std::sin(a) * s * 0.34);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -s * 0.09, -s * 0.08, s * 0.18, s * 0.16);
        // Restoring before the fill is fine: cairo keeps the path outside the saved state, with
        // the rotation already applied to its points. The white set before the loop also survives.
        cairo_restore(cr);
        cairo_fill(cr);
    }
    FillCircle(cr, c, c, s * 0.32, kWhite);
    FillCircle(cr, c, c, s * 0.13, Hex(0xf5c842));
}

void Palette(cairo_t* cr, double s) {
    FillCircle(cr, s * 0.5, s * 0.5, s * 0.44, kWhite);
    const Rgb dots[] = {Hex(0xff8aa5), Hex(0xffd36b), Hex(0x8fd9a8), Hex(0x8fcaff), Hex(0xc79bff)};
    for (int k = 0; k < 5; ++k) {
        // The dots start at -162 degrees, on the left slightly above the middle, and go clockwise
        // on screen in steps of 68.4 degrees to 111.6. The wider gap of 86.4 degrees is left
        // before the first one.
        const double a = -M_PI * 0.9 + k * M_PI * 0.38;
        FillCircle(cr, s * 0.5 + std::cos(a) * s * 0.26, s * 0.5 + std::sin(a) * s * 0.26, s * 0.08, dots[k]);
    }
    FillCircle(cr, s * 0.62, s * 0.68, s * 0.09, Hex(0xf0e4f0));
}

void Snowman(cairo_t* cr, double s) {
    FillCircle(cr, s * 0.5, s * 0.66, s * 0.26, kWhite);
    FillCircle(cr, s * 0.5, s * 0.32, s * 0.18, kWhite);
    // Outlines follow both fills, otherwise the head would paint over the body's line. cairo_arc
    // draws a line from a leftover current point, so the path has to be empty here and before the
    // second arc.
    cairo_arc(cr, s * 0.5, s * 0.66, s * 0.26, 0, 2 * M_PI);
    StrokeRound(cr, s * 0.03, Hex(0x9ec8ff));
    cairo_arc(cr, s * 0.5, s * 0.32, s * 0.18, 0, 2 * M_PI);
    StrokeRound(cr, s * 0.03, Hex(0x9ec8ff));
    FillCircle(cr, s * 0.44, s * 0.29, s * 0.025, kInk);
    FillCircle(cr, s * 0.56, s * 0.29, s * 0.025, kInk);
    // The scarf covers 0.44 s to 0.51 s and with it the bottom of the head's outline at 0.5 s,
    // where head and body overlap.
    FillRoundedRect(cr, s * 0.3, s * 0.44, s * 0.4, s * 0.07, s * 0.03, Hex(0xff8aa5));
    FillCircle(cr, s * 0.5, s * 0.36, s * 0.03, Hex(0xffa64d));
}

} // namespace

std::vector<SpriteDef> RoomEditorSprites() {
    std::vector<SpriteDef> sprites;
    // Holds the list by reference, so it must not outlive this call; name and function are taken
    // by value and moved into the entry.
    auto add = [&sprites](std::string name, int w, int h, std::function<void(cairo_t*)> draw) {
        sprites.push_back({std::move(name), w, h, {}, std::move(draw)});
    };
    add("room_badge_video", 52, 52, [](cairo_t* cr) {
        FillCircle(cr, 26, 27.5, 23, Hex(0x5f9fe0), 0.5);
        FillCircle(cr, 26, 26, 23, kWhite);
        FillCircle(cr, 26, 26, 19, Hex(0x8fcaff));
        // The play triangle spans x 21 to 35 around a centre of 26. Its weight lies near its left
        // side, so this shift to the right makes it look centred.
        cairo_move_to(cr, 21, 16);
        cairo_line_to(cr, 35, 26);
        cairo_line_to(cr, 21, 36);
        cairo_close_path(cr);
        SetColor(cr, kWhite);
        cairo_fill(cr);
    });
    add("room_flex_out", 64, 146, [](cairo_t* cr) { FlexTab(cr, true); });
    add("room_flex_in", 64, 146, [](cairo_t* cr) { FlexTab(cr, false); });
    add("room_bin", 110, 110, [](cairo_t* cr) { Bin(cr, 110); });
    add("room_bin_area", 200, 200, [](cairo_t* cr) {
        FillCircle(cr, 100, 100, 96, kWhite, 0.7);
        for (int k = 0; k < 24; ++k) {
            // Makes a dashed ring: a dash starts every 15 degrees and covers 9, leaving 6 open
            // before the round ends. Each dash is stroked on its own, since arcs in one path would
            // be joined by lines.
            const double a = k * M_PI / 12;
            cairo_arc(cr, 100, 100, 92, a, a + M_PI / 20);
            StrokeRound(cr, 5, Hex(0xc79bff));
        }
    });
    add("room_icon_gear", 60, 60, [](cairo_t* cr) { Gear(cr, 60); });
    add("room_icon_palette", 64, 64, [](cairo_t* cr) { Palette(cr, 64); });
    add("room_snowman", 110, 110, [](cairo_t* cr) {
        FillCircle(cr, 55, 57, 52, Hex(0x7aa8d8), 0.4);
        // The blue disc gives the white snowman something to stand out against.
        FillCircle(cr, 55, 55, 52, Hex(0xbfe0ff));
        Snowman(cr, 110);
    });
    return sprites;
}

} // namespace assetgen
