#pragma once
// Headless backend: SDL's software renderer drawing into a memory surface. Needs no display, no
// X and no SDL video initialisation; tests, scripts and --headless runs see exactly these pixels.
#include <memory>

#include "engine/render/sdl_renderer.h"

struct SDL_Surface;

namespace engine {

class OffscreenRenderer final : public SdlRenderer {
public:
    // Returns nullptr (and logs) when the size is not positive or too large, or SDL fails.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height);
    ~OffscreenRenderer() override;

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

private:
    OffscreenRenderer(SDL_Surface* surface, int width, int height);
    void OnEndFrame() override;
    std::vector<uint8_t> ReadFinishedFrame() override;
    SDL_Surface* DirectSurface() override { return m_surface; }

    SDL_Surface* m_surface;
    int m_width;
    int m_height;
};

} // namespace engine
