#pragma once
// Where the UI (templates, images) finds sprites by name. Implemented by the asset sprite library;
// tests may implement it with a few hand-made sprites.
#include <string_view>

#include "engine/render/types.h"

namespace engine {

class SpriteSource {
public:
    virtual ~SpriteSource() = default;
    // The sprite with exactly this name, or nullptr when there is none.
    virtual SpritePtr FindSprite(std::string_view name) = 0;
};

} // namespace engine
