#pragma once
// The drawing interface every backend implements (SDL window, offscreen surface).
// Everything is drawn as textured triangles so rotated quads, 9-slices and skeletal meshes are exact.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/types.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;

    // Output size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Creates a texture from straight RGBA8 pixels, rows top to bottom. Returns nullptr on failure.
    virtual TexturePtr CreateTexture(int width, int height, const uint8_t* rgba) = 0;
    // Decodes PNG bytes into a texture. Returns nullptr (and logs) when the bytes are not a PNG.
    virtual TexturePtr LoadPng(std::span<const uint8_t> bytes) = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Draws indexed triangles; texture may be null (solid colour from the vertices).
    virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices, Material material = Material::Normal) = 0;
    // Limits drawing to a rectangle in output pixels; nullopt draws everywhere.
    virtual void SetClip(std::optional<Rect> clip) = 0;
    virtual void EndFrame() = 0;

    // Reads back the last finished frame as straight RGBA8, rows top to bottom.
    virtual std::vector<uint8_t> ReadPixels() = 0;
    // Writes the last finished frame to a PNG file. Returns false (and logs) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    // A host that draws only the frames something looks at sets this: outside a frame, reading
    // pixels (ReadPixels, SaveScreenshot) first calls it, and it draws the current frame when that
    // has not been drawn yet.
    void SetBeforeRead(std::function<void()> hook) { m_beforeRead = std::move(hook); }

protected:
    void RunBeforeRead() {
        if (m_beforeRead) m_beforeRead();
    }

private:
    std::function<void()> m_beforeRead;
};

// Draws with the grey material by amount: 0 (or less) in own colours, 1 (or more) fully grey;
// between, the grey draw is laid over the own one at that opacity.
void DrawGreyed(Renderer& renderer, const Texture* texture, std::span<const Vertex> vertices,
                std::span<const int> indices, float greyAmount);

} // namespace engine
