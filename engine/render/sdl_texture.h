#pragma once
// A texture of an SDL renderer. Keeps its straight RGBA pixels so the grey material can be made
// from them on first use. Safe to outlive its renderer: it then frees nothing.
#include <cstdint>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/render/types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTexture final : public Texture {
public:
    // Takes ownership of texture. owner expires when the renderer is destroyed.
    SdlTexture(SDL_Renderer* renderer, LifetimeRef owner, SDL_Texture* texture, int width, int height,
               std::vector<uint8_t> rgba);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    SDL_Renderer* Owner() const { return m_renderer; }
    SDL_Texture* Handle() const { return m_texture; }
    // The desaturated copy, made on first call and kept. Returns nullptr if it cannot be made.
    SDL_Texture* GreyHandle();

private:
    SDL_Renderer* m_renderer;
    LifetimeRef m_owner;
    SDL_Texture* m_texture;
    SDL_Texture* m_grey = nullptr;
    bool m_greyFailed = false;
    int m_width;
    int m_height;
    std::vector<uint8_t> m_rgba;
};

// Makes an SDL texture from straight RGBA8 pixels (blending on, linear filtering).
SDL_Texture* CreateSdlTexture(SDL_Renderer* renderer, int width, int height, const uint8_t* rgba);

} // namespace engine
