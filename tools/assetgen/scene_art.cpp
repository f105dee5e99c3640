/*
 * Gathers the scene pictures into one list of sprites named by numeric id: a bedroom painted here,
 * the room backgrounds, the props, speech bubbles and word art. SceneBackgrounds merges the indoor
 * and outdoor sets once and keeps them sorted, and ScenePictures wraps each piece in a function
 * with its size bound in. Those functions hold copies of what they draw, because they outlive the
 * loops that create them.
 */
#include "tools/assetgen/scene_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/scene_backgrounds.h"
#include "tools/assetgen/scene_props.h"
#include "tools/assetgen/scene_shapes.h"

namespace assetgen {
namespace {

void Bedroom(cairo_t* cr, double w, double h) {
    // Wall and floor meet here, at 712.8 for a height of 1080. Furniture is placed against this
    // line, and everything is painted from the wall forwards.
    const double floorY = h * 0.66;
    SetColor(cr, Hex(0xfbe3ea));
    cairo_paint(cr);
    for (double x = 40; x < w; x += 120) FillRoundedRect(cr, x, 0, 48, floorY, 0, Hex(0xf7d6e0), 0.6);
    FillRoundedRect(cr, 0, floorY, w, h - floorY, 0, Hex(0xe9c9a8));
    for (double y = floorY + 40; y < h; y += 70) FillRoundedRect(cr, 0, y, w, 4, 2, Hex(0xd9b48e), 0.7);
    // The skirting board runs from 16 above the floor line to 6 below it and so covers the seam.
    FillRoundedRect(cr, 0, floorY - 16, w, 22, 0, Hex(0xfff6f0));
    // Window with curtains, the evening light warm behind it.
    const double wx = w * 0.38, wy = h * 0.1, ww = w * 0.24, wh = h * 0.36;
    FillRoundedRect(cr, wx - 14, wy - 14, ww + 28, wh + 28, 18, Hex(0xfff6f0));
    FillRoundedRect(cr, wx, wy, ww, wh, 10, Hex(0xffd9a8));
    FillCircle(cr, wx + ww * 0.7, wy + wh * 0.35, wh * 0.16, Hex(0xfff3c8));
    FillRoundedRect(cr, wx + ww / 2 - 5, wy, 10, wh, 4, Hex(0xfff6f0));
    FillRoundedRect(cr, wx, wy + wh / 2 - 5, ww, 10, 4, Hex(0xfff6f0));
    for (int side = 0; side < 2; ++side) {
        // Both curtains use one shape shifted sideways, not mirrored. Their tops start at wy - 30,
        // and the rod painted after them reaches down to wy - 24, which hides the cut edge.
        const double cx = side == 0 ? wx - 40 : wx + ww - 30;
        cairo_move_to(cr, cx, wy - 30);
        cairo_curve_to(cr, cx + 90, wy + wh * 0.4, cx - 20, wy + wh * 0.8, cx + 40, wy + wh + 40);
        cairo_line_to(cr, cx + 70, wy + wh + 40);
        cairo_curve_to(cr, cx + 40, wy + wh * 0.6, cx + 110, wy + wh * 0.3, cx + 70, wy - 30);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xff9ec4));
        cairo_fill(cr);
    }
    FillRoundedRect(cr, wx - 60, wy - 40, ww + 120, 16, 8, Hex(0xc4a27a));
    // Shelves on the left wall.
    for (int i = 0; i < 2; ++i) {
        const double y = h * (0.22 + i * 0.16);
        FillRoundedRect(cr, w * 0.08, y, w * 0.2, 14, 6, Hex(0xc4a27a));
        // Books stand on the shelf because odd ones start 14 lower and are 14 shorter, so each
        // ends at y. Their 48 pixel step doesn't scale with w: at 1920 the last ends near 449 and
        // the shelf at about 538.
        for (int b = 0; b < 6; ++b) {
            const Rgb c = b % 3 == 0 ? Hex(0xa8dcff) : (b % 3 == 1 ? Hex(0xffc4d6) : Hex(0xc8eea0));
            FillRoundedRect(cr, w * 0.09 + b * 48, y - 70 + (b % 2) * 14, 36, 70 - (b % 2) * 14, 6, c);
        }
    }
    // Warm glow of a lamp and the bed on the right, a rug in the middle.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w - 90, floorY - 200, 0, w - 90, floorY - 200, h * 0.4);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.9, 0.66, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.66, 0);
    cairo_set_source(cr, glow);
    // The circle has the gradient's radius, where alpha is zero, so its edge can't be seen. Its
    // centre w - 90 is also the middle of the 140 wide lamp placed at w - 160 below.
    cairo_arc(cr, w - 90, floorY - 200, h * 0.4, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_save(cr);
    cairo_translate(cr, w * 0.47, h * 0.84);
    Rug(cr, {Hex(0xd6c8ff), Hex(0x9a84e0), Hex(0xfff0b3)}, w * 0.36, h * 0.16);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.6, h * 0.42);
    // The scale enlarges line widths and details as well, so the 360 by 220 bed comes out 576 by
    // 352 pixels.
    cairo_scale(cr, 1.6, 1.6);
    Bed(cr, {Hex(0xffc4d6), Hex(0xe58aa8), Hex(0xfff0b3)}, 360, 220);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w - 160, floorY - 230);
    Lamp(cr, {Hex(0xfff0a8), Hex(0xd8b850), Hex(0xffe6a8)}, 140, 260);
    cairo_restore(cr);
}

} // namespace

const std::vector<BackgroundArt>& SceneBackgrounds() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<BackgroundArt> backgrounds = [] {
        std::vector<BackgroundArt> all = IndoorBackgrounds();
        const std::vector<BackgroundArt> outdoor = OutdoorBackgrounds();
        all.insert(all.end(), outdoor.begin(), outdoor.end());
        // Sorts by category and then by id: (2, 5), (1, 9), (1, 3) becomes (1, 3), (1, 9), (2, 5).
        // Equal pairs stay in merge order, indoor first.
        std::stable_sort(all.begin(), all.end(), [](const BackgroundArt& a, const BackgroundArt& b) {
            return a.category != b.category ? a.category < b.category : a.id < b.id;
        });
        return all;
    }();
    return backgrounds;
}

std::vector<SpriteDef> ScenePictures() {
    std::vector<SpriteDef> pictures;
    pictures.push_back({"20016", 1920, 1080, {}, [](cairo_t* cr) { Bedroom(cr, 1920, 1080); }});
    for (const BackgroundArt& bg : SceneBackgrounds()) {
        // A copy, so that the stored function doesn't refer to the loop variable.
        auto draw = bg.draw;
        pictures.push_back({std::to_string(bg.id), kBackgroundWidth, kBackgroundHeight, {},
                            [draw](cairo_t* cr) { draw(cr, kBackgroundWidth, kBackgroundHeight); }});
    }
    const std::vector<int> ids = ScenePropIds();
    for (size_t i = 0; i < ids.size(); ++i) {
        // Ids and props are matched by position, so both lists need the same order, and SceneProps
        // at least as many entries as there are ids.
        const PropArt prop = SceneProps()[i];
        pictures.push_back({std::to_string(ids[i]), prop.width, prop.height, {}, [prop](cairo_t* cr) {
                                // The shadow is painted first so that the prop stands on top of
                                // it.
                                FloorShadow(cr, prop.width, prop.height);
                                prop.draw(cr, prop.width, prop.height);
                            }});
    }
    // Gives the ids 702001 to 702006, and the word art below 702101 to 702106. The number n is
    // captured by value, as the loop is over by the time a picture is drawn.
    for (int n = 1; n <= 6; ++n)
        pictures.push_back({std::to_string(702000 + n), kBubbleWidth, kBubbleHeight, {},
                            [n](cairo_t* cr) { SpeechBubble(cr, kBubbleWidth, kBubbleHeight, n); }});
    for (int n = 1; n <= 6; ++n)
        pictures.push_back({std::to_string(702100 + n), kWordWidth, kWordHeight, {},
                            [n](cairo_t* cr) { WordArt(cr, kWordWidth, kWordHeight, n, kSceneWhite, Hex(0xd8d8d8)); }});
    return pictures;
}

} // namespace assetgen
