#pragma once
// Plain value types shared by the renderer, the UI and the skeletal runtime.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

// Straight (not premultiplied) colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
    static Color FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

// Axis-aligned rectangle; x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Edge insets (9-slice borders) in pixels.
struct Insets {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// One vertex of a textured triangle: position in output pixels (y down), uv in 0..1.
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// A texture owned by a renderer. Shared by every sprite and graphic that uses it; it is released
// when the last user lets go.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};
using TexturePtr = std::shared_ptr<Texture>;

// A region of a texture: atlas rectangle in texture pixels (y down), pivot in 0..1 of the region
// (0,0 = bottom left, as UI pivots are), 9-slice border in pixels.
struct Sprite {
    TexturePtr texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    Insets border;
    float pixelsPerUnit = 100;
    std::string name; // its name in its bundle ("" for pictures made at run time)
    float Width() const { return rect.w; }
    float Height() const { return rect.h; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

// How a graphic is shaded: as drawn, or desaturated (the "grey material" of locked items).
enum class Material { Normal, Grey };

} // namespace engine
