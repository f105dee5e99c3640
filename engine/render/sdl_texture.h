#pragma once
// A texture of an SDL renderer. Keeps its texels (32-bit ARGB words) so the grey material can be
// made from them on first use and the software backends can draw from them directly. Safe to
// outlive its renderer: it then frees nothing.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/render/software_raster.h"
#include "engine/render/types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTexture final : public Texture {
public:
    // Takes ownership of texture. owner expires when the renderer is destroyed.
    SdlTexture(SDL_Renderer* renderer, LifetimeRef owner, SDL_Texture* texture, int width, int height,
               std::vector<uint32_t> argb);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    SDL_Renderer* Owner() const { return m_renderer; }
    // A number no other texture of this run has had, for caches of what is drawn from it.
    uint64_t Serial() const { return m_serial; }
    SDL_Texture* Handle() const { return m_texture; }
    // The desaturated copy, made on first call and kept. Returns nullptr if it cannot be made.
    SDL_Texture* GreyHandle();

    // The texels as drawn with a material (the grey ones are made on first call).
    ConstPixelBuffer Texels(Material material);
    // The one colour of a region's texels (as drawn with the material), or nothing; remembered per
    // region, since the same sprites are drawn every frame.
    std::optional<uint32_t> UniformColour(const PixelRect& region, Material material);

private:
    void MakeGreyTexels();

    SDL_Renderer* m_renderer;
    LifetimeRef m_owner;
    uint64_t m_serial;
    SDL_Texture* m_texture;
    SDL_Texture* m_grey = nullptr;
    bool m_greyFailed = false;
    int m_width;
    int m_height;
    std::vector<uint32_t> m_argb;
    std::vector<uint32_t> m_greyArgb;
    struct UniformEntry {
        PixelRect region;
        std::optional<uint32_t> colour;
    };
    std::vector<UniformEntry> m_uniform;
};

// Makes an SDL texture from ARGB words (blending on, linear filtering).
SDL_Texture* CreateSdlTexture(SDL_Renderer* renderer, int width, int height, const uint32_t* argb);

// Straight RGBA8 bytes as ARGB words.
std::vector<uint32_t> RgbaToArgb(const uint8_t* rgba, size_t pixelCount);

} // namespace engine
