#pragma once
// Test doubles: a renderer that records draw calls, a text rasterizer with fixed glyph widths,
// and a sprite source over a map.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/ui/sprite_source.h"

namespace engine::test {

class FakeTexture : public Texture {
public:
    FakeTexture(int w, int h, std::string label = {}) : m_w(w), m_h(h), label(std::move(label)) {}
    int Width() const override { return m_w; }
    int Height() const override { return m_h; }

private:
    int m_w, m_h;

public:
    std::string label;
};

struct DrawCall {
    const Texture* texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    Material material;
    std::optional<Rect> clip;
    // Bounding box of the vertices in pixels.
    Rect Bounds() const;
};

class RecordingRenderer : public Renderer {
public:
    RecordingRenderer(int w, int h) : m_w(w), m_h(h) {}
    int Width() const override { return m_w; }
    int Height() const override { return m_h; }
    TexturePtr CreateTexture(int w, int h, const uint8_t*) override { return std::make_shared<FakeTexture>(w, h); }
    TexturePtr LoadPng(std::span<const uint8_t>) override { return nullptr; }
    void BeginFrame(Color) override { calls.clear(); }
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       Material material) override {
        calls.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, material, m_clip});
    }
    void SetClip(std::optional<Rect> clip) override { m_clip = clip; }
    void EndFrame() override {}
    std::vector<uint8_t> ReadPixels() override { return {}; }
    bool SaveScreenshot(const std::string&) override { return false; }

    std::vector<DrawCall> calls;

private:
    int m_w, m_h;
    std::optional<Rect> m_clip;
};

// Each code point below U+2E80 is 0.5 em wide, wider ones (CJK) 1 em; lines are 1.25 em apart.
class FakeRasterizer : public TextRasterizer {
public:
    bool HasFont(std::string_view name) const override { return name == "Rounded" || name == "Other"; }
    float MeasureWidth(std::string_view, int size, std::string_view utf8) override;
    float LineHeight(std::string_view, int size) override { return 1.25f * static_cast<float>(size); }
    TextImage RenderLine(std::string_view font, int size, std::string_view utf8) override;

    std::vector<std::string> rendered;
};

class MapSprites : public SpriteSource {
public:
    SpritePtr FindSprite(std::string_view name) override {
        auto it = sprites.find(std::string(name));
        return it == sprites.end() ? nullptr : it->second;
    }
    // Adds a w x h sprite on its own w x h texture.
    SpritePtr Add(const std::string& name, int w, int h, Insets border = {});
    std::map<std::string, SpritePtr> sprites;
};

} // namespace engine::test
