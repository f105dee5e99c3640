#pragma once
// Headless backend: SDL's software renderer drawing into a memory surface. Needs no display, no
// X and no SDL video initialisation; tests, scripts and --headless runs see exactly these pixels.
// The surface is made when the first frame begins (a run that draws nothing never allocates it)
// and made again at the new size after Resize.
#include <memory>

#include "engine/render/sdl_renderer.h"

struct SDL_Surface;

namespace engine {

class OffscreenRenderer final : public SdlRenderer {
public:
    // Returns nullptr (and logs) when the size is not positive or too large.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height);
    ~OffscreenRenderer() override;

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    // Changes the output size from the next frame on; sizes below 1x1 are taken as 1x1 and sizes
    // past the largest texture side as that side; Width() and Height() give the size taken.
    void Resize(int width, int height);

private:
    OffscreenRenderer(int width, int height);
    void OnBeginFrame() override;
    void OnEndFrame() override;
    std::vector<uint8_t> ReadFinishedFrame() override;
    SDL_Surface* DirectSurface() override { return m_surface; }

    SDL_Surface* m_surface = nullptr;
    int m_width;
    int m_height;
};

} // namespace engine
