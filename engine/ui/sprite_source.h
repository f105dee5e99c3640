#pragma once
// Where templates find sprites by name. The asset layer implements it over the bundle of UI
// sprites; tests implement it with a map.
#include <string_view>

#include "engine/render/types.h"

namespace engine {

class SpriteSource {
public:
    virtual ~SpriteSource() = default;
    // The sprite with this exact name, or nullptr when there is none.
    virtual SpritePtr FindSprite(std::string_view name) = 0;
};

} // namespace engine
