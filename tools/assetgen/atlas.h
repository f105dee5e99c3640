#pragma once
// Packs drawn sprites into one atlas image and encodes it as PNG. The same sprites give the same
// layout and the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/types.h"
#include "tools/assetgen/sprite_def.h"

namespace assetgen {

struct PackedSprite {
    std::string name;
    engine::Rect rect; // in atlas pixels, y down
    engine::Insets border;
};

struct Atlas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> png;
    std::vector<PackedSprite> sprites; // in the order of the definitions
};

// Draws every sprite and packs them in rows into an atlas of the given width (height: what they need, in
// steps of 16 rows). Each sprite's edge pixels are repeated one pixel outwards so filtering at its
// edges never picks up a neighbour. Returns an atlas with no PNG when they do not fit in 4096 rows.
Atlas BuildAtlas(const std::vector<SpriteDef>& sprites, int width);

} // namespace assetgen
