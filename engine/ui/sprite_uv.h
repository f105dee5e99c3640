#pragma once
// Texture coordinates of a sprite's atlas rectangle (the whole texture for no sprite), for the
// graphics that draw sprites.
#include <algorithm>

#include "engine/render/types.h"

namespace engine {

// u0..u1 left to right, vBottom..vTop bottom to top.
struct SpriteUv {
    float u0 = 0, u1 = 1, vBottom = 1, vTop = 0;
    float texWidth = 1, texHeight = 1;
};

inline SpriteUv UvOf(const SpritePtr& sprite) {
    SpriteUv uv;
    if (!sprite || !sprite->texture) return uv;
    uv.texWidth = static_cast<float>(std::max(1, sprite->texture->Width()));
    uv.texHeight = static_cast<float>(std::max(1, sprite->texture->Height()));
    uv.u0 = sprite->rect.x / uv.texWidth;
    uv.u1 = (sprite->rect.x + sprite->rect.w) / uv.texWidth;
    uv.vTop = sprite->rect.y / uv.texHeight;
    uv.vBottom = (sprite->rect.y + sprite->rect.h) / uv.texHeight;
    return uv;
}

} // namespace engine
