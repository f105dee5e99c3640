#include "engine/render/offscreen_renderer.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("render: offscreen size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is out of range");
        return nullptr;
    }
    // ARGB8888 is the format SDL's software blitters are fastest at.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        Log::Error(std::string("render: cannot create an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::Error(std::string("render: cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<OffscreenRenderer> result(new OffscreenRenderer(surface, width, height));
    result->Attach(renderer);
    return result;
}

OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface, int width, int height)
    : m_surface(surface), m_width(width), m_height(height) {}

OffscreenRenderer::~OffscreenRenderer() {
    Detach();
    SDL_FreeSurface(m_surface);
}

void OffscreenRenderer::OnEndFrame() {
    // The software renderer may queue commands; the surface holds the frame once they have run.
    SDL_RenderFlush(Handle());
}

std::vector<uint8_t> OffscreenRenderer::ReadFinishedFrame() {
    std::vector<uint8_t> pixels(static_cast<size_t>(m_width) * m_height * 4);
    if (SDL_ConvertPixels(m_width, m_height, m_surface->format->format, m_surface->pixels,
                          m_surface->pitch, SDL_PIXELFORMAT_RGBA32, pixels.data(), m_width * 4) != 0) {
        Log::Error(std::string("render: cannot read the frame: ") + SDL_GetError());
        return {};
    }
    return pixels;
}

} // namespace engine
