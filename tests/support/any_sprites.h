#pragma once
// A sprite source for tests in which any sprite name resolves, to an untextured 64x64 sprite: the
// real templates load without their art.
#include <memory>
#include <string_view>

#include "engine/ui/sprite_source.h"

namespace test_support {

class AnySprites final : public engine::SpriteSource {
public:
    engine::SpritePtr FindSprite(std::string_view) override {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->rect = {0, 0, 64, 64};
        return sprite;
    }
};

} // namespace test_support
