/*
 * Implements the parts of the test doubles that compute something: bounds of recorded draws, text
 * sizes from fixed widths, and sprites on labelled textures. The sizes follow from simple
 * arithmetic, so tests can predict a layout without real fonts or images.
 */
#include "tests/engine/ui/ui_test_support.h"

#include <algorithm>

#include "engine/ui/text.h"

namespace engine::test {

// Without vertices the starting values remain, and the result has a negative width and height of
// about -2e30.
Rect DrawCall::Bounds() const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float FakeRasterizer::MeasureWidth(std::string_view, int size, std::string_view utf8) {
    float width = 0;
    // Steps by whole code points, not bytes. At size 40, one Latin letter and one CJK character
    // give 20 + 40 = 60.
    for (size_t i = 0; i < utf8.size(); i += Utf8SequenceLength(static_cast<unsigned char>(utf8[i])))
        width += (Utf8Decode(utf8, i) >= 0x2E80 ? 1.f : 0.5f) * static_cast<float>(size);
    return width;
}

TextImage FakeRasterizer::RenderLine(std::string_view font, int size, std::string_view utf8) {
    rendered.emplace_back(utf8);
    // Fractions are cut off: three narrow characters at size 15 measure 22.5 and give a 22 pixel
    // wide texture.
    const int w = static_cast<int>(MeasureWidth(font, size, utf8));
    const int h = static_cast<int>(LineHeight(font, size));
    return {std::make_shared<FakeTexture>(w, h, std::string(utf8)), w, h, 0.8f * static_cast<float>(size)};
}

SpritePtr MapSprites::Add(const std::string& name, int w, int h, Insets border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<FakeTexture>(w, h, name);
    sprite->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    sprite->border = border;
    // Adding a name again replaces the map entry; sprites already handed out stay alive through
    // their own pointers.
    sprites[name] = sprite;
    return sprite;
}

} // namespace engine::test
