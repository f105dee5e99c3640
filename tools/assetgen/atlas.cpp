/*
 * Packs sprites in rows, then renders them one at a time into a shared image and encodes it as
 * PNG. Placement is finished before anything is drawn, because the image height depends on it.
 * Each sprite gets a canvas of its own, is copied to its place and has its border extruded. The
 * early returns leave png empty, which is how callers recognise failure.
 */
#include "tools/assetgen/atlas.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

namespace assetgen {
namespace {

// Counted on both sides: a 100 pixel wide sprite takes 104, and two neighbours are 4 pixels apart.
constexpr int kPadding = 2; // around each sprite: one pixel of repeated edge, one transparent

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Repeats the border pixels of the rectangle one pixel outwards.
void Extrude(uint32_t* pixels, int stride, int x, int y, int w, int h) {
    auto at = [&](int px, int py) -> uint32_t& { return pixels[py * stride + px]; };
    for (int py = y; py < y + h; ++py) {
        at(x - 1, py) = at(x, py);
        at(x + w, py) = at(x + w - 1, py);
    }
    // Runs after the columns and from x - 1 to x + w inclusive, so the corners copy pixels the
    // first loop has just written.
    for (int px = x - 1; px <= x + w; ++px) {
        at(px, y - 1) = at(px, y);
        at(px, y + h) = at(px, y + h - 1);
    }
}

} // namespace

Atlas BuildAtlas(const std::vector<SpriteDef>& sprites, int width) {
    Atlas atlas;
    // Tallest first, then by name: a stable, tight row packing.
    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sprites[a].height != sprites[b].height) {
            return sprites[a].height > sprites[b].height;
        }
        return sprites[a].name < sprites[b].name;
    });
    std::vector<engine::Rect> places(sprites.size());
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (size_t index : order) {
        const int w = sprites[index].width + 2 * kPadding;
        const int h = sprites[index].height + 2 * kPadding;
        if (w > width) {
            std::fprintf(stderr, "assetgen: sprite %s is wider than the atlas\n", sprites[index].name.c_str());
            return atlas;
        }
        if (x + w > width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        // The rectangle leaves out the padding, so users of the atlas address the artwork alone.
        places[index] = {static_cast<float>(x + kPadding), static_cast<float>(y + kPadding),
                         static_cast<float>(sprites[index].width), static_cast<float>(sprites[index].height)};
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    const int used = y + rowHeight;
    // Rounds up to a multiple of 16: 100 becomes 112. An empty list gives 0 and is rejected below.
    const int height = (used + 15) / 16 * 16;
    if (height > 4096 || height <= 0) {
        std::fprintf(stderr, "assetgen: sprites do not fit in a %dx4096 atlas\n", width);
        return atlas;
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteDef& def = sprites[i];
        // The canvas has the sprite's exact size, so strokes that run over its edge are cut off
        // before they can reach a neighbour.
        cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, def.width, def.height);
        cairo_t* cr = cairo_create(canvas);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
        def.draw(cr);
        cairo_destroy(cr);
        cairo_surface_flush(canvas);

        cairo_t* target = cairo_create(surface);
        // SOURCE replaces the target pixels, alpha included, instead of blending.
        cairo_set_operator(target, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(target, canvas, places[i].x, places[i].y);
        cairo_rectangle(target, places[i].x, places[i].y, def.width, def.height);
        cairo_fill(target);
        cairo_destroy(target);
        cairo_surface_destroy(canvas);

        // Cairo must finish its drawing before the pixels are touched directly, and must be told
        // afterwards that they changed.
        cairo_surface_flush(surface);
        auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
        // The stride is in bytes; Extrude counts in 4-byte pixels.
        Extrude(pixels, cairo_image_surface_get_stride(surface) / 4, static_cast<int>(places[i].x),
                static_cast<int>(places[i].y), def.width, def.height);
        cairo_surface_mark_dirty(surface);
        atlas.sprites.push_back({def.name, places[i], def.border});
    }
    cairo_surface_write_to_png_stream(surface, AppendBytes, &atlas.png);
    cairo_surface_destroy(surface);
    atlas.width = width;
    atlas.height = height;
    return atlas;
}

} // namespace assetgen
