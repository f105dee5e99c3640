#include "engine/render/offscreen_renderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kMaxSide = 16384;

} // namespace

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("render: offscreen size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is out of range");
        return nullptr;
    }
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(width, height));
}

OffscreenRenderer::OffscreenRenderer(int width, int height) : m_width(width), m_height(height) {}

OffscreenRenderer::~OffscreenRenderer() {
    Detach();
    SDL_FreeSurface(m_surface);
}

void OffscreenRenderer::Resize(int width, int height) {
    m_width = std::clamp(width, 1, kMaxSide);
    m_height = std::clamp(height, 1, kMaxSide);
}

void OffscreenRenderer::OnBeginFrame() {
    if (m_surface != nullptr && m_surface->w == m_width && m_surface->h == m_height) {
        return;
    }
    // ARGB8888 is the format the direct drawing and SDL's software blitters share.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        // Out of memory: the frame goes on at the old size rather than with nothing to draw into.
        Log::Once(LogLevel::Error, "render.offscreen-surface",
                  std::string("render: cannot create the offscreen surface: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        if (m_surface != nullptr) {
            m_width = m_surface->w;
            m_height = m_surface->h;
            return;
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        m_width = m_height = 1;
    }
    Attach(renderer);
    SDL_FreeSurface(m_surface);
    m_surface = surface;
}

void OffscreenRenderer::OnEndFrame() {
    // The software renderer may queue commands; the surface holds the frame once they have run.
    SDL_RenderFlush(Handle());
}

std::vector<uint8_t> OffscreenRenderer::ReadFinishedFrame() {
    if (m_surface == nullptr || m_surface->w != m_width || m_surface->h != m_height) {
        return {}; // nothing drawn yet at this size
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(m_width) * m_height * 4);
    if (SDL_ConvertPixels(m_width, m_height, m_surface->format->format, m_surface->pixels,
                          m_surface->pitch, SDL_PIXELFORMAT_RGBA32, pixels.data(), m_width * 4) != 0) {
        Log::Error(std::string("render: cannot read the frame: ") + SDL_GetError());
        return {};
    }
    return pixels;
}

} // namespace engine
