#include "tools/assetgen/studio_grid_sprites.h"

#include <functional>

#include "tools/assetgen/painter.h"

namespace assetgen {

std::vector<SpriteDef> StudioGridSprites() {
    std::vector<SpriteDef> sprites;
    auto add = [&sprites](std::string name, int w, int h, engine::Insets border, std::function<void(cairo_t*)> draw) {
        sprites.push_back({std::move(name), w, h, border, std::move(draw)});
    };
    // The cell: a cream card with a soft lilac shadow and a thin pink rim, a paler floor strip.
    add("studio_grid_cell", 96, 96, {34, 34, 34, 34}, [](cairo_t* cr) {
        FillRoundedRect(cr, 3, 6, 90, 88, 24, Hex(0xd9c4e8), 0.6);
        FillRoundedRect(cr, 3, 3, 90, 88, 24, Hex(0xffc9dc));
        FillRoundedRect(cr, 6, 6, 84, 82, 21, Hex(0xfff8ef));
        cairo_save(cr);
        RoundedRect(cr, 6, 6, 84, 82, 21);
        cairo_clip(cr);
        cairo_rectangle(cr, 6, 62, 84, 26);
        SetColor(cr, Hex(0xfdeaf1));
        cairo_fill(cr);
        cairo_restore(cr);
    });
    // The selection ring: a thick pink rim with a white inner line, hollow inside.
    add("studio_grid_select", 96, 96, {36, 36, 36, 36}, [](cairo_t* cr) {
        RoundedRect(cr, 5, 5, 86, 86, 26);
        StrokeRound(cr, 9, Hex(0xff5f9e));
        RoundedRect(cr, 11, 11, 74, 74, 20);
        StrokeRound(cr, 3, Hex(0xffffff), 0.9);
    });
    return sprites;
}

} // namespace assetgen
