#pragma once
// The part of a renderer that every SDL backend shares: textures, triangles, the grey material,
// clipping and screenshots. It draws the textures of every SDL renderer (their texels are kept in
// memory), so one backend's pictures can be drawn again by another, such as an offscreen image. Backends supply the SDL renderer and read back their finished frame.
#include <vector>

#include <memory>

#include "engine/render/sdl_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/software_raster.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    TexturePtr CreateTexture(int width, int height, const uint8_t* rgba) override;
    TexturePtr LoadPng(std::span<const uint8_t> bytes) override;
    void BeginFrame(Color clear) override;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, Material material = Material::Normal) override;
    void SetClip(std::optional<Rect> clip) override;
    void EndFrame() override;
    // Between BeginFrame and EndFrame there is no finished frame to read: these log and fail.
    std::vector<uint8_t> ReadPixels() override;
    bool SaveScreenshot(const std::string& path) override;

    // Triangles drawn since BeginFrame (for statistics and tests).
    int TrianglesThisFrame() const { return m_triangles; }

protected:
    SdlRenderer() = default;
    // Takes ownership of renderer, replacing (and freeing) the one attached before; textures made
    // so far remake their SDL textures on the new one when it first draws them.
    void Attach(SDL_Renderer* renderer);
    // Frees the SDL renderer; textures still held by users become inert. Backends call it in their
    // destructor before freeing what the renderer draws into.
    void Detach();
    SDL_Renderer* Handle() const { return m_renderer; }

    // Called by BeginFrame before clearing (a backend may bind its target here).
    virtual void OnBeginFrame() {}
    // Called by EndFrame after the last draw (present, flush).
    virtual void OnEndFrame() {}
    // The finished frame as straight RGBA8, rows top to bottom.
    virtual std::vector<uint8_t> ReadFinishedFrame() = 0;
    // The memory the frame is drawn into, when it is an ARGB8888 surface SDL's software renderer
    // draws into too: axis-aligned rectangles are then drawn there directly. Null: all through SDL.
    virtual SDL_Surface* DirectSurface() { return nullptr; }

private:
    // An axis-aligned rectangle found among the triangles, drawn as one copy.
    struct RectangleDraw;
    void ApplyClip();
    void SubmitGeometry(SDL_Texture* texture, std::span<const int> indices);
    void DrawWithRectangles(SdlTexture* source, Material material, std::span<const int> indices);
    // The SDL texture to draw texture with (the normal one when the grey one cannot be made). A
    // texture of another SDL renderer is drawn from its texels through a copy kept for the frame.
    SDL_Texture* HandleFor(SdlTexture* texture, Material material);
    SDL_Texture* BorrowedHandle(SdlTexture& texture, Material material);
    void FreeBorrowed();
    void DrawRectangleDirectly(SDL_Surface& surface, SdlTexture* source, Material material, const SDL_Rect& destination,
                               const RectangleDraw& rectangle);
    bool MatchRectangle(const SdlTexture* texture, const int* six, RectangleDraw& out) const;

    SDL_Renderer* m_renderer = nullptr;
    std::shared_ptr<SdlDevice> m_device = std::make_shared<SdlDevice>();
    bool m_inFrame = false;
    std::optional<Rect> m_clip;
    PixelRect m_pixelClip; // the clip in whole pixels, within the output
    PreparedImageCache m_prepared;
    int m_triangles = 0;
    bool m_software = false;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_pending;
    struct Borrowed {
        uint64_t serial;
        Material material;
        SDL_Texture* handle;
    };
    std::vector<Borrowed> m_borrowed; // copies of other renderers' textures, freed at EndFrame
};

} // namespace engine
