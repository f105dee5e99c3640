#include "engine/render/sdl_texture.h"

#include <SDL.h>

#include <atomic>

#include "engine/core/log.h"

namespace engine {
namespace {

uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

} // namespace

std::vector<uint32_t> RgbaToArgb(const uint8_t* rgba, size_t pixelCount) {
    std::vector<uint32_t> argb(pixelCount);
    for (size_t i = 0; i < pixelCount; ++i) {
        const uint8_t* p = rgba + i * 4;
        argb[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    return argb;
}

SDL_Texture* CreateSdlTexture(SDL_Renderer* renderer, int width, int height, const uint32_t* argb) {
    // ARGB8888 is what the offscreen surface and most GPUs use.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        Log::Error(std::string("render: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, argb, width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SdlTexture::SdlTexture(SDL_Renderer* renderer, LifetimeRef owner, SDL_Texture* texture, int width,
                       int height, std::vector<uint32_t> argb)
    : m_renderer(renderer), m_owner(owner), m_serial(NextSerial()), m_texture(texture), m_width(width),
      m_height(height), m_argb(std::move(argb)) {}

SdlTexture::~SdlTexture() {
    // The renderer frees every texture it made when it goes; freeing one again would be a crash.
    if (m_owner.Expired()) {
        return;
    }
    if (m_grey != nullptr) {
        SDL_DestroyTexture(m_grey);
    }
    SDL_DestroyTexture(m_texture);
}

void SdlTexture::MakeGreyTexels() {
    if (!m_greyArgb.empty()) {
        return;
    }
    m_greyArgb.resize(m_argb.size());
    for (size_t i = 0; i < m_argb.size(); ++i) {
        const uint32_t p = m_argb[i];
        // Rec. 601 luma, in integers so every backend gets the same bytes.
        const uint32_t luma = (299 * ((p >> 16) & 0xFF) + 587 * ((p >> 8) & 0xFF) + 114 * (p & 0xFF) + 500) / 1000;
        m_greyArgb[i] = (p & 0xFF000000u) | (luma << 16) | (luma << 8) | luma;
    }
}

SDL_Texture* SdlTexture::GreyHandle() {
    if (m_grey != nullptr || m_greyFailed) {
        return m_grey;
    }
    MakeGreyTexels();
    m_grey = CreateSdlTexture(m_renderer, m_width, m_height, m_greyArgb.data());
    m_greyFailed = m_grey == nullptr;
    return m_grey;
}

ConstPixelBuffer SdlTexture::Texels(Material material) {
    if (material == Material::Grey) {
        MakeGreyTexels();
        return {m_greyArgb.data(), m_width, m_height, m_width};
    }
    return {m_argb.data(), m_width, m_height, m_width};
}

std::optional<uint32_t> SdlTexture::UniformColour(const PixelRect& region, Material material) {
    for (const UniformEntry& entry : m_uniform) {
        if (entry.region.x0 == region.x0 && entry.region.y0 == region.y0 && entry.region.x1 == region.x1 &&
            entry.region.y1 == region.y1) {
            if (!entry.colour || material == Material::Normal) return entry.colour;
            return Texels(Material::Grey).pixels[static_cast<size_t>(region.y0) * m_width + region.x0];
        }
    }
    // A texture is drawn by a handful of regions (its sprites); past that, stop remembering.
    const std::optional<uint32_t> colour = engine::UniformColour(Texels(Material::Normal), region);
    if (m_uniform.size() < 64) m_uniform.push_back({region, colour});
    if (colour && material == Material::Grey)
        return Texels(Material::Grey).pixels[static_cast<size_t>(region.y0) * m_width + region.x0];
    return colour;
}

} // namespace engine
