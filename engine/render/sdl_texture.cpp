#include "engine/render/sdl_texture.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

SDL_Texture* CreateSdlTexture(SDL_Renderer* renderer, int width, int height, const uint8_t* rgba) {
    // ARGB8888 is what the offscreen surface and most GPUs use: SDL's software blitter has its fast
    // blending path only when texture and target share the format.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        Log::Error(std::string("render: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> argb(static_cast<size_t>(width) * height * 4);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                      width * 4);
    SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SdlTexture::SdlTexture(SDL_Renderer* renderer, LifetimeRef owner, SDL_Texture* texture, int width,
                       int height, std::vector<uint8_t> rgba)
    : m_renderer(renderer), m_owner(owner), m_texture(texture), m_width(width), m_height(height),
      m_rgba(std::move(rgba)) {}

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

SDL_Texture* SdlTexture::GreyHandle() {
    if (m_grey != nullptr || m_greyFailed) {
        return m_grey;
    }
    std::vector<uint8_t> grey(m_rgba.size());
    for (size_t i = 0; i + 3 < m_rgba.size(); i += 4) {
        // Rec. 601 luma, in integers so every backend gets the same bytes.
        const int luma = (299 * m_rgba[i] + 587 * m_rgba[i + 1] + 114 * m_rgba[i + 2] + 500) / 1000;
        grey[i] = grey[i + 1] = grey[i + 2] = static_cast<uint8_t>(luma);
        grey[i + 3] = m_rgba[i + 3];
    }
    m_grey = CreateSdlTexture(m_renderer, m_width, m_height, grey.data());
    m_greyFailed = m_grey == nullptr;
    return m_grey;
}

} // namespace engine
