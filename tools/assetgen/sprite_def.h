#pragma once
// One sprite to draw: its name in the bundle, its size in pixels, its 9-slice border and a function
// that draws it into a cleared canvas of that size (origin top left, y down).
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/types.h"

namespace assetgen {

struct SpriteDef {
    std::string name;
    int width = 0;
    int height = 0;
    engine::Insets border; // left, bottom, right, top
    std::function<void(cairo_t*)> draw;
};

} // namespace assetgen
