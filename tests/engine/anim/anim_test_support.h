#pragma once
// Shared pieces of the skeletal runtime tests: fixture loading, a texture and a renderer that only
// record what they are given.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/render/renderer.h"

namespace engine::test {

class FakeTexture final : public Texture {
public:
    FakeTexture(int width, int height) : m_width(width), m_height(height) {}
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

private:
    int m_width, m_height;
};

// Records every DrawTriangles call.
class RecordingRenderer final : public Renderer {
public:
    struct Batch {
        const Texture* texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    int Width() const override { return 200; }
    int Height() const override { return 200; }
    TexturePtr CreateTexture(int width, int height, const uint8_t*) override {
        return std::make_shared<FakeTexture>(width, height);
    }
    TexturePtr LoadPng(std::span<const uint8_t>) override { return nullptr; }
    void BeginFrame(Color) override { batches.clear(); }
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       Material) override {
        batches.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }
    void SetClip(std::optional<Rect>) override {}
    void EndFrame() override {}
    std::vector<uint8_t> ReadPixels() override { return {}; }
    bool SaveScreenshot(const std::string&) override { return false; }

    std::vector<Batch> batches;
};

// Sprites by name over one texture; a resolver that hands them out.
struct SpriteSheet {
    TexturePtr texture;
    std::map<std::string, SpritePtr, std::less<>> sprites;

    // cells: names of 1x1-pixel cells left to right on a texture of that many pixels.
    static SpriteSheet Make(TexturePtr texture, const std::vector<std::string>& cells);
    RegionResolver Resolver() const;
};

std::string ReadFixture(const std::string& name);
// Parses a fixture and fails the test when it does not load.
std::shared_ptr<const SkeletonData> LoadFixture(const std::string& name, const RegionResolver& resolver);

} // namespace engine::test
