/*
 * Keeps an image's texels in memory and derives from them, on first use, what drawing needs. Argb
 * decodes the PNG bytes if there are any, Texels adds a grey copy, and Handle uploads either to
 * the current SDL renderer. The generation in the shared SdlDevice tells whether uploaded handles
 * still exist: a replaced renderer has freed them, so they are dropped and made again.
 * MakeHandleOn serves other renderers and leaves ownership with the caller.
 */
#include "engine/render/sdl_texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

// Atomic, so textures made on different threads still get different numbers; counting starts at 1.
uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Makes an SDL texture from ARGB words (blending on, linear filtering).
SDL_Texture* CreateSdlTexture(SDL_Renderer* renderer, int width, int height, const uint32_t* argb) {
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

// Decodes PNG bytes into ARGB words of the expected size; nothing on failure (logged).
std::vector<uint32_t> DecodePng(const std::vector<uint8_t>& png, int width, int height) {
    // The stream reads png in place, so png must outlive the decoding; the 1 passed below makes
    // SDL_image close the stream, on failure too.
    SDL_RWops* stream = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* decoded = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
    if (decoded == nullptr) {
        Log::Error(std::string("render: cannot decode a PNG: ") + IMG_GetError());
        return {};
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    // The copy below relies on width and height, so a smaller image would be read past its end.
    if (argb == nullptr || argb->w != width || argb->h != height) {
        Log::Error("render: a PNG decoded to another size than its header gave");
        if (argb != nullptr) SDL_FreeSurface(argb);
        return {};
    }
    // Rows may be padded; the texels are packed.
    std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        std::memcpy(texels.data() + static_cast<size_t>(y) * width,
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(width) * 4);
    }
    SDL_FreeSurface(argb);
    return texels;
}

} // namespace

// Built with shifts, so the result does not depend on byte order: bytes 10 20 30 FF give
// 0xFF102030.
std::vector<uint32_t> RgbaToArgb(const uint8_t* rgba, size_t pixelCount) {
    std::vector<uint32_t> argb(pixelCount);
    for (size_t i = 0; i < pixelCount; ++i) {
        const uint8_t* p = rgba + i * 4;
        argb[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    return argb;
}

SdlTexture::SdlTexture(std::shared_ptr<SdlDevice> device, int width, int height, std::vector<uint32_t> argb)
    : m_device(std::move(device)), m_serial(NextSerial()), m_width(width), m_height(height), m_argb(std::move(argb)) {}

SdlTexture::SdlTexture(std::shared_ptr<SdlDevice> device, int width, int height, std::vector<uint8_t> png)
    : m_device(std::move(device)), m_serial(NextSerial()), m_width(width), m_height(height), m_png(std::move(png)) {}

SdlTexture::~SdlTexture() { ReleaseHandles(); }

// Destroys the handles only while the renderer that made them is the current one, and clears them
// either way. The shared device record can still be read here after the renderer is gone.
void SdlTexture::ReleaseHandles() {
    // A renderer frees every texture it made when it goes; freeing one again would be a crash.
    const bool live = m_device->renderer != nullptr && m_handleGeneration == m_device->generation;
    for (SDL_Texture*& handle : m_handles) {
        if (handle != nullptr && live) SDL_DestroyTexture(handle);
        handle = nullptr;
    }
}

// An empty m_argb means not decoded yet. Once filled it is not changed, so the returned reference
// and pointers into it hold as long as the texture.
const std::vector<uint32_t>& SdlTexture::Argb() {
    if (m_argb.empty()) {
        if (!m_png.empty()) m_argb = DecodePng(m_png, m_width, m_height);
        // Dropped after a failure too, so bad bytes are decoded and logged once.
        m_png = {};
        // Undecodable bytes draw as nothing rather than failing every frame.
        if (m_argb.empty()) m_argb.assign(static_cast<size_t>(m_width) * m_height, 0);
    }
    return m_argb;
}

ConstPixelBuffer SdlTexture::Texels(Material material) {
    if (material == Material::Grey) {
        if (m_greyArgb.empty()) {
            const std::vector<uint32_t>& argb = Argb();
            m_greyArgb.resize(argb.size());
            for (size_t i = 0; i < argb.size(); ++i) {
                const uint32_t p = argb[i];
                // Rec. 601 luma, in integers so every backend gets the same bytes.
                const uint32_t luma = (299 * ((p >> 16) & 0xFF) + 587 * ((p >> 8) & 0xFF) + 114 * (p & 0xFF) + 500) / 1000;
                // The weights total 1000 and the 500 rounds to nearest: white stays 255, pure red
                // becomes (299 * 255 + 500) / 1000 = 76. Alpha is kept.
                m_greyArgb[i] = (p & 0xFF000000u) | (luma << 16) | (luma << 8) | luma;
            }
        }
        return {m_greyArgb.data(), m_width, m_height, m_width};
    }
    return {Argb().data(), m_width, m_height, m_width};
}

SDL_Texture* SdlTexture::Handle(Material material) {
    if (m_device->renderer == nullptr) return nullptr;
    if (m_handleGeneration != m_device->generation) {
        // Made on a renderer that has been replaced, which freed them.
        m_handles[0] = m_handles[1] = nullptr;
        m_handleGeneration = m_device->generation;
    }
    SDL_Texture*& handle = m_handles[material == Material::Grey ? 1 : 0];
    // A handle that could not be made stays null and is tried again on the next call.
    if (handle == nullptr) handle = CreateSdlTexture(m_device->renderer, m_width, m_height, Texels(material).pixels);
    return handle;
}

SDL_Texture* SdlTexture::MakeHandleOn(SDL_Renderer* renderer, Material material) {
    if (renderer == nullptr) return nullptr;
    return CreateSdlTexture(renderer, m_width, m_height, Texels(material).pixels);
}

std::optional<uint32_t> SdlTexture::UniformColour(const PixelRect& region, Material material) {
    std::optional<uint32_t> colour;
    // Kept apart from colour because a region with mixed texels is remembered too, as an empty
    // result.
    bool known = false;
    for (const UniformEntry& entry : m_uniform) {
        if (entry.region.x0 == region.x0 && entry.region.y0 == region.y0 && entry.region.x1 == region.x1 &&
            entry.region.y1 == region.y1) {
            colour = entry.colour;
            known = true;
            break;
        }
    }
    if (!known) {
        // The normal texels decide for both materials: one colour there means one grey, which is
        // then read from the region's first texel.
        colour = engine::UniformColour(Texels(Material::Normal), region);
        // A texture is drawn by a handful of regions (its sprites); past that, stop remembering.
        if (m_uniform.size() < 64) m_uniform.push_back({region, colour});
    }
    if (colour && material == Material::Grey)
        return Texels(Material::Grey).pixels[static_cast<size_t>(region.y0) * m_width + region.x0];
    return colour;
}

} // namespace engine
