#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/core/log.h"
#include "engine/render/sdl_texture.h"

namespace engine {
namespace {

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::clamp(channel, 0.f, 1.f) * 255.f + 0.5f);
}

SDL_Color ToSdlColor(const Color& c, Material material) {
    if (material == Material::Grey) {
        const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        return {ToByte(luma), ToByte(luma), ToByte(luma), ToByte(c.a)};
    }
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

constexpr int kMaxTextureSide = 16384;

} // namespace

SdlRenderer::~SdlRenderer() { Detach(); }

void SdlRenderer::Attach(SDL_Renderer* renderer) {
    m_renderer = renderer;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Detach() {
    if (m_renderer == nullptr) {
        return;
    }
    m_lifetime.End();
    SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
}

TexturePtr SdlRenderer::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide ||
        rgba == nullptr) {
        Log::Error("render: cannot create a texture of " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    SDL_Texture* texture = CreateSdlTexture(m_renderer, width, height, rgba);
    if (texture == nullptr) {
        return nullptr;
    }
    std::vector<uint8_t> pixels(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return std::make_shared<SdlTexture>(m_renderer, m_lifetime.Ref(), texture, width, height,
                                        std::move(pixels));
}

TexturePtr SdlRenderer::LoadPng(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        Log::Error("render: texture bytes are not a PNG");
        return nullptr;
    }
    // The header gives the size: refuse what no texture can hold before decoding allocates it.
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        Log::Error("render: PNG has no header chunk");
        return nullptr;
    }
    const auto be32 = [&](size_t at) {
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
               uint32_t{bytes[at + 3]};
    };
    const uint32_t pngWidth = be32(16);
    const uint32_t pngHeight = be32(20);
    if (pngWidth == 0 || pngHeight == 0 || pngWidth > kMaxTextureSide || pngHeight > kMaxTextureSide) {
        Log::Error("render: PNG of " + std::to_string(pngWidth) + "x" + std::to_string(pngHeight) +
                   " is larger than a texture may be");
        return nullptr;
    }
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Log::Error("render: PNG too large");
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
    if (decoded == nullptr) {
        Log::Error(std::string("render: cannot decode a PNG: ") + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) {
        Log::Error(std::string("render: cannot convert a PNG: ") + SDL_GetError());
        return nullptr;
    }
    // Rows may be padded; CreateTexture wants them packed.
    std::vector<uint8_t> packed(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(packed.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    const int w = rgba->w;
    const int h = rgba->h;
    SDL_FreeSurface(rgba);
    return CreateTexture(w, h, packed.data());
}

void SdlRenderer::BeginFrame(Color clear) {
    if (m_inFrame) {
        Log::Once(LogLevel::Error, "render.nested-frame", "render: BeginFrame called twice without EndFrame");
    }
    OnBeginFrame();
    m_inFrame = true;
    m_triangles = 0;
    m_clip.reset();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const SDL_Color c = ToSdlColor(clear, Material::Normal);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_renderer);
}

void SdlRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices, Material material) {
    if (indices.empty() || vertices.empty()) {
        return;
    }
    if (indices.size() % 3 != 0) {
        Log::Once(LogLevel::Error, "render.index-count", "render: index count is not a multiple of 3");
        return;
    }
    const int count = static_cast<int>(vertices.size());
    for (int index : indices) {
        if (index < 0 || index >= count) {
            Log::Once(LogLevel::Error, "render.index-range", "render: triangle index out of range");
            return;
        }
    }
    if (m_clip && (m_clip->w <= 0 || m_clip->h <= 0)) {
        return; // an empty clip shows nothing
    }

    SDL_Texture* handle = nullptr;
    if (texture != nullptr) {
        auto* sdlTexture = const_cast<SdlTexture*>(dynamic_cast<const SdlTexture*>(texture));
        if (sdlTexture == nullptr || sdlTexture->Owner() != m_renderer) {
            Log::Once(LogLevel::Error, "render.foreign-texture",
                      "render: a texture from another renderer was drawn; skipped");
            return;
        }
        handle = material == Material::Grey ? sdlTexture->GreyHandle() : sdlTexture->Handle();
        if (handle == nullptr) {
            handle = sdlTexture->Handle();
        }
    }
    // A textured grey draw already uses grey texels; the vertex tint is greyed too so a coloured
    // tint does not bring the colour back.
    m_vertices.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        m_vertices[i].position = {v.position.x, v.position.y};
        m_vertices[i].color = ToSdlColor(v.color, material);
        m_vertices[i].tex_coord = {v.uv.x, v.uv.y};
    }
    if (SDL_RenderGeometry(m_renderer, handle, m_vertices.data(), count, indices.data(),
                           static_cast<int>(indices.size())) != 0) {
        Log::Once(LogLevel::Error, "render.geometry", std::string("render: drawing failed: ") + SDL_GetError());
        return;
    }
    m_triangles += static_cast<int>(indices.size() / 3);
}

void SdlRenderer::SetClip(std::optional<Rect> clip) {
    m_clip = clip;
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    if (!m_clip || m_clip->w <= 0 || m_clip->h <= 0) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // Pixels whose centres lie inside the rectangle are drawn.
    const int x0 = static_cast<int>(std::lround(m_clip->x));
    const int y0 = static_cast<int>(std::lround(m_clip->y));
    const int x1 = static_cast<int>(std::lround(m_clip->x + m_clip->w));
    const int y1 = static_cast<int>(std::lround(m_clip->y + m_clip->h));
    if (x1 <= x0 || y1 <= y0) {
        m_clip = Rect{0, 0, 0, 0};
        return;
    }
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(m_renderer, &rect);
}

void SdlRenderer::EndFrame() {
    if (!m_inFrame) {
        Log::Once(LogLevel::Error, "render.end-without-begin", "render: EndFrame without BeginFrame");
        return;
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    OnEndFrame();
    m_inFrame = false;
}

std::vector<uint8_t> SdlRenderer::ReadPixels() {
    if (m_inFrame) {
        Log::Once(LogLevel::Error, "render.read-in-frame",
                  "render: pixels read while a frame is being drawn; read after EndFrame");
        return {};
    }
    return ReadFinishedFrame();
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    std::vector<uint8_t> pixels = ReadPixels();
    const int w = Width();
    const int h = Height();
    if (pixels.size() != static_cast<size_t>(w) * h * 4 || w <= 0 || h <= 0) {
        Log::Error("render: no finished frame to save to " + path);
        return false;
    }
    std::error_code error;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error(std::string("render: cannot save a screenshot: ") + SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        Log::Error("render: cannot write " + path + ": " + IMG_GetError());
    }
    return saved;
}

} // namespace engine
