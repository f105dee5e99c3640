/*
 * Builds the inputs of the skeletal runtime tests. A sheet lays named sprites over one texture and
 * hands them out through a resolver, which the fixture loader passes on to the skeleton parser.
 */
#include "tests/engine/anim/anim_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace engine::test {

// Cell i gets the rectangle {i, 0, 1, 1}, so the third name covers the pixel at x = 2.
SpriteSheet SpriteSheet::Make(TexturePtr texture, const std::vector<std::string>& cells) {
    SpriteSheet sheet;
    sheet.texture = texture;
    for (size_t i = 0; i < cells.size(); ++i) {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = texture;
        sprite->rect = {static_cast<float>(i), 0, 1, 1};
        sheet.sprites.emplace(cells[i], std::move(sprite));
    }
    return sheet;
}

// The lambda owns a copy of the map, so it may outlive the sheet. Unknown names give null.
RegionResolver SpriteSheet::Resolver() const {
    return [sprites = sprites](std::string_view path) -> SpritePtr {
        const auto it = sprites.find(path);
        return it == sprites.end() ? nullptr : it->second;
    };
}

// A missing file yields an empty string.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(DRESSUP_TEST_DIR) + "/engine/anim/fixtures/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<const SkeletonData> LoadFixture(const std::string& name, const RegionResolver& resolver) {
    // The expectation is not fatal: the caller still receives result.data after a failure.
    SkeletonDataResult result = SkeletonData::Parse(ReadFixture(name), resolver, name);
    EXPECT_TRUE(result.Ok()) << result.Describe();
    return result.data;
}

} // namespace engine::test
