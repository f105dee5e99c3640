#pragma once
// A texture of an SDL renderer. It keeps its texels (32-bit ARGB words): the software backends
// draw from them directly, the grey material is made from them, and the SDL texture is made from
// them when SDL first draws it, again after the renderer was rebuilt (a new output size). A texture
// from PNG bytes decodes them when its texels are first needed, so images the screen never draws
// cost nothing. Safe to outlive its renderer: it then frees nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/software_raster.h"
#include "engine/render/types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The SDL renderer textures are made on, shared with them. The generation changes whenever the
// renderer is replaced; renderer is null once it is gone for good.
struct SdlDevice {
    SDL_Renderer* renderer = nullptr;
    uint64_t generation = 0;
};

class SdlTexture final : public Texture {
public:
    SdlTexture(std::shared_ptr<SdlDevice> device, int width, int height, std::vector<uint32_t> argb);
    // Decodes png (whose header gave width and height) on first use.
    SdlTexture(std::shared_ptr<SdlDevice> device, int width, int height, std::vector<uint8_t> png);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    const SdlDevice* Device() const { return m_device.get(); }
    // A number no other texture of this run has had, for caches of what is drawn from it.
    uint64_t Serial() const { return m_serial; }
    // The SDL texture for a material, made on first call for the device's current renderer.
    // Returns nullptr when it cannot be made.
    SDL_Texture* Handle(Material material);
    // A new SDL texture of the texels as drawn with a material on another renderer (one that
    // draws this texture without owning it); the caller frees it. Null when it cannot be made.
    SDL_Texture* MakeHandleOn(SDL_Renderer* renderer, Material material);

    // The texels as drawn with a material (the grey ones are made on first call).
    ConstPixelBuffer Texels(Material material);
    // The one colour of a region's texels (as drawn with the material), or nothing; remembered per
    // region, since the same sprites are drawn every frame.
    std::optional<uint32_t> UniformColour(const PixelRect& region, Material material);

private:
    const std::vector<uint32_t>& Argb();
    void ReleaseHandles();

    std::shared_ptr<SdlDevice> m_device;
    uint64_t m_serial;
    int m_width;
    int m_height;
    std::vector<uint8_t> m_png; // until decoded
    std::vector<uint32_t> m_argb;
    std::vector<uint32_t> m_greyArgb;
    SDL_Texture* m_handles[2] = {nullptr, nullptr}; // normal, grey
    uint64_t m_handleGeneration = 0;
    struct UniformEntry {
        PixelRect region;
        std::optional<uint32_t> colour;
    };
    std::vector<UniformEntry> m_uniform;
};

// Straight RGBA8 bytes as ARGB words.
std::vector<uint32_t> RgbaToArgb(const uint8_t* rgba, size_t pixelCount);

} // namespace engine
