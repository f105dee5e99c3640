/*
 * Draws textured triangles through an SDL renderer that Attach hands over and Detach destroys.
 * Between BeginFrame and EndFrame, DrawTriangles checks its input and converts the vertices into
 * the shared m_vertices; a hardware renderer then gets the indices as geometry. A software
 * renderer gets them pair by pair: pairs that form upright rectangles become copies or fills,
 * written straight to the surface if there is one, and the rest stay triangles. Textures that
 * belong to another renderer are drawn through borrowed handles, which live until the frame ends.
 * Pixels can be read only outside a frame.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/core/log.h"
#include "engine/render/png_writer.h"
#include "engine/render/sdl_texture.h"

namespace engine {
namespace {

// Clamps first, as converting a float outside the byte range is undefined; adding a half then
// rounds to nearest: 0.5 gives 127.5, then 128.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::clamp(channel, 0.f, 1.f) * 255.f + 0.5f);
}

// Grey replaces the three channels with their weighted brightness and leaves alpha alone: pure red
// becomes 76, 76, 76. The weights add up to 1, so white stays white.
SDL_Color ToSdlColor(const Color& c, Material material) {
    if (material == Material::Grey) {
        const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        return {ToByte(luma), ToByte(luma), ToByte(luma), ToByte(c.a)};
    }
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Longest side accepted by both CreateTexture and LoadPng. Even a square of this side has 2^28
// pixels, so the pixel count still fits an int.
constexpr int kMaxTextureSide = 16384;

} // namespace

// What MatchRectangle finds out about a pair of triangles. The destination is still unrounded, the
// source is in whole texels and stays zero without a texture, and flip holds SDL_RendererFlip
// bits.
struct SdlRenderer::RectangleDraw {
    SDL_FRect destination{};
    SDL_Rect source{};
    SDL_Color color{};
    int flip = 0;
};

SdlRenderer::~SdlRenderer() { Detach(); }

// Takes ownership of the renderer: Detach destroys it, either here when another one is attached or
// in the destructor.
void SdlRenderer::Attach(SDL_Renderer* renderer) {
    if (m_renderer != nullptr) {
        Detach();
    }
    m_renderer = renderer;
    // Textures made on the previous renderer were freed with it; they remake theirs on first use.
    m_device->renderer = renderer;
    ++m_device->generation;
    // Fills and untextured geometry use this mode. SDL's default is no blending, with which
    // translucent colours would overwrite what lies below.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer, this stays false and drawing goes through
    // SDL_RenderGeometry.
    m_software = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderer::Detach() {
    if (m_renderer == nullptr) {
        return;
    }
    // Textures share m_device, so it stops naming the renderer before that is destroyed. The
    // borrowed handles go next, while m_renderer is still valid for the flush and for destroying
    // them.
    m_device->renderer = nullptr;
    FreeBorrowed();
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
    return std::make_shared<SdlTexture>(m_device, width, height, RgbaToArgb(rgba, static_cast<size_t>(width) * height));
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
    // PNG stores numbers with the highest byte first. The width starts at byte 16, after the 8
    // byte signature and the length and type of the first chunk; the height follows at 20, which
    // is why 24 bytes were required above.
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
    // The chunks must be whole up to the end chunk; the pixels are decoded when first drawn.
    size_t at = 8;
    bool ended = false;
    // A chunk is a 4 byte length, a 4 byte type, the data and a 4 byte checksum, so each step is
    // 12 plus the length: a 13 byte IHDR at 8 leads to the next chunk at 33.
    while (!ended && at + 12 <= bytes.size()) {
        const size_t length = be32(at);
        ended = std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0;
        // Compared by subtraction, which cannot wrap because the loop condition guarantees 12
        // bytes from here; adding a huge length to the position could overflow where size_t has 32
        // bits.
        if (length > bytes.size() - at - 12) {
            break;
        }
        at += 12 + length;
    }
    if (!ended || at > bytes.size()) {
        Log::Error("render: PNG is truncated");
        return nullptr;
    }
    return std::make_shared<SdlTexture>(m_device, static_cast<int>(pngWidth), static_cast<int>(pngHeight),
                                        std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void SdlRenderer::BeginFrame(Color clear) {
    if (m_inFrame) {
        Log::Once(LogLevel::Error, "render.nested-frame", "render: BeginFrame called twice without EndFrame");
    }
    // Runs before Width and Height are read, so a size changed by this hook already counts for the
    // pixel clip and the clear.
    OnBeginFrame();
    m_inFrame = true;
    m_triangles = 0;
    m_clip.reset();
    m_pixelClip = {0, 0, Width(), Height()};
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
    // Checked before anything is drawn, so one bad index drops the whole call. MatchRectangle
    // later uses the indices on m_vertices without checking them again.
    for (int index : indices) {
        if (index < 0 || index >= count) {
            Log::Once(LogLevel::Error, "render.index-range", "render: triangle index out of range");
            return;
        }
    }
    // Needed because ApplyClip turns SDL's clipping off for an empty rectangle; without this
    // return an empty clip would draw everywhere.
    if (m_clip && (m_clip->w <= 0 || m_clip->h <= 0)) {
        return; // an empty clip shows nothing
    }

    SdlTexture* sdlTexture = nullptr;
    if (texture != nullptr) {
        sdlTexture = const_cast<SdlTexture*>(dynamic_cast<const SdlTexture*>(texture));
        if (sdlTexture == nullptr) {
            Log::Once(LogLevel::Error, "render.foreign-texture",
                      "render: a texture of another kind of renderer was drawn; skipped");
            return;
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
    if (!m_software) {
        SubmitGeometry(HandleFor(sdlTexture, material), indices);
    } else {
        DrawWithRectangles(sdlTexture, material, indices);
    }
    // Counts submitted triangles, whichever way they were drawn: a quad of six indices adds 2 even
    // if it became a single rectangle copy.
    m_triangles += static_cast<int>(indices.size() / 3);
}

// Picks the SDL texture for a draw; null means untextured. SDL textures work only on the renderer
// that made them, so a texture of another device goes through BorrowedHandle. When no grey handle
// can be had, the normal one is used with the vertex tint already greyed.
SDL_Texture* SdlRenderer::HandleFor(SdlTexture* texture, Material material) {
    if (texture == nullptr) {
        return nullptr;
    }
    if (texture->Device() != m_device.get()) {
        return BorrowedHandle(*texture, material);
    }
    SDL_Texture* handle = texture->Handle(material);
    return handle != nullptr ? handle : texture->Handle(Material::Normal);
}

// Makes a copy of another device's texture on this renderer, once per serial and material until
// FreeBorrowed. A failed attempt is not stored, so the next draw tries again.
SDL_Texture* SdlRenderer::BorrowedHandle(SdlTexture& texture, Material material) {
    for (const Borrowed& b : m_borrowed) {
        if (b.serial == texture.Serial() && b.material == material) {
            return b.handle;
        }
    }
    SDL_Texture* handle = texture.MakeHandleOn(m_renderer, material);
    if (handle != nullptr) {
        m_borrowed.push_back({texture.Serial(), material, handle});
    }
    return handle;
}

void SdlRenderer::FreeBorrowed() {
    // Drawn textures may be queued in SDL's command list until the frame is flushed.
    if (m_renderer != nullptr && !m_borrowed.empty()) {
        SDL_RenderFlush(m_renderer);
    }
    for (const Borrowed& b : m_borrowed) {
        SDL_DestroyTexture(b.handle);
    }
    m_borrowed.clear();
}

void SdlRenderer::SubmitGeometry(SDL_Texture* texture, std::span<const int> indices) {
    if (indices.empty()) {
        return;
    }
    // The whole vertex array is passed even for a few leftover triangles, since their indices keep
    // the numbering of the original call.
    if (SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                           indices.data(), static_cast<int>(indices.size())) != 0) {
        Log::Once(LogLevel::Error, "render.geometry", std::string("render: drawing failed: ") + SDL_GetError());
    }
}

// Tests six indices, two triangles, and fills out only as far as the checks succeed, so its
// contents count only when the result is true. A typical match is 0,1,2 and 0,2,3: four distinct
// corners, with 0 and 2 as the shared diagonal.
bool SdlRenderer::MatchRectangle(const SdlTexture* texture, const int* six, RectangleDraw& out) const {
    // Two triangles are an axis-aligned rectangle when they share a diagonal and their four
    // corners take two x and two y values (within a hundredth of a pixel: transforms leave
    // rounding noise), with u following x, v following y, and one colour.
    constexpr float kEpsilon = 0.01f;
    int corners[4];
    int distinct = 0;
    for (int i = 0; i < 6; ++i) {
        bool seen = false;
        for (int j = 0; j < distinct; ++j) {
            seen = seen || corners[j] == six[i];
        }
        if (!seen) {
            if (distinct == 4) {
                return false;
            }
            corners[distinct++] = six[i];
        }
    }
    if (distinct != 4) {
        return false;
    }
    const SDL_Vertex& first = m_vertices[corners[0]];
    float xs[2] = {first.position.x, first.position.x};
    float ys[2] = {first.position.y, first.position.y};
    for (int corner : corners) {
        const SDL_Vertex& v = m_vertices[corner];
        if (std::memcmp(&v.color, &first.color, sizeof v.color) != 0) {
            return false;
        }
        xs[0] = std::min(xs[0], v.position.x);
        xs[1] = std::max(xs[1], v.position.x);
        ys[0] = std::min(ys[0], v.position.y);
        ys[1] = std::max(ys[1], v.position.y);
    }
    // Besides dropping slivers, this keeps the two x values and the two y values more than noise
    // apart, so a corner can be assigned to a column and a row below.
    if (xs[1] - xs[0] < kEpsilon || ys[1] - ys[0] < kEpsilon) {
        return false;
    }
    float us[2] = {0, 0};
    float vs[2] = {0, 0};
    bool haveU[2] = {false, false};
    bool haveV[2] = {false, false};
    bool covered[2][2] = {{false, false}, {false, false}};
    for (int corner : corners) {
        const SDL_Vertex& v = m_vertices[corner];
        int column = -1;
        int row = -1;
        for (int k = 0; k < 2; ++k) {
            column = std::abs(v.position.x - xs[k]) < kEpsilon ? k : column;
            row = std::abs(v.position.y - ys[k]) < kEpsilon ? k : row;
        }
        // Each corner must land in a free cell of the 2x2 grid. Four corners that pass therefore
        // fill all four cells, and both u and both v values are known after the loop.
        if (column < 0 || row < 0 || covered[column][row]) {
            return false;
        }
        covered[column][row] = true;
        if (haveU[column] && std::abs(us[column] - v.tex_coord.x) > 1e-5f) {
            return false;
        }
        if (haveV[row] && std::abs(vs[row] - v.tex_coord.y) > 1e-5f) {
            return false;
        }
        us[column] = v.tex_coord.x;
        vs[row] = v.tex_coord.y;
        haveU[column] = haveV[row] = true;
    }
    // The shared edge must be a diagonal, or the triangles overlap instead of tiling the rectangle.
    int shared[2];
    int sharedCount = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 3; j < 6; ++j) {
            if (six[i] == six[j] && sharedCount < 2) {
                shared[sharedCount++] = six[i];
            }
        }
    }
    if (sharedCount != 2) {
        return false;
    }
    const SDL_Vertex& a = m_vertices[shared[0]];
    const SDL_Vertex& b = m_vertices[shared[1]];
    // The shared corners must differ in both x and y. If they share either, the common edge is a
    // side of the rectangle.
    if (std::abs(a.position.x - b.position.x) < kEpsilon || std::abs(a.position.y - b.position.y) < kEpsilon) {
        return false;
    }
    out.destination = {xs[0], ys[0], xs[1] - xs[0], ys[1] - ys[0]};
    out.color = first.color;
    out.flip = 0;
    if (texture != nullptr) {
        const int textureWidth = texture->Width();
        const int textureHeight = texture->Height();
        // Texture coordinates become texel edges, smaller one first. On a 64 texel wide texture u
        // 0.25 is edge 16 and passes, while 0.26 is 16.64 and is refused.
        const float left = std::min(us[0], us[1]) * textureWidth;
        const float right = std::max(us[0], us[1]) * textureWidth;
        const float top = std::min(vs[0], vs[1]) * textureHeight;
        const float bottom = std::max(vs[0], vs[1]) * textureHeight;
        // A copy takes whole texels; regions that start or end inside a texel stay triangles.
        for (float edge : {left, right, top, bottom}) {
            if (std::abs(edge - std::round(edge)) > kEpsilon) {
                return false;
            }
        }
        out.source = {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                      static_cast<int>(std::lround(right - left)), static_cast<int>(std::lround(bottom - top))};
        // Coordinates outside 0 to 1 would repeat or stretch the texture, which a plain copy does
        // not do, so such pairs are left as triangles.
        if (out.source.w <= 0 || out.source.h <= 0 || out.source.x < 0 || out.source.y < 0 ||
            out.source.x + out.source.w > textureWidth || out.source.y + out.source.h > textureHeight) {
            return false;
        }
        // The first entry belongs to the left column or top row, so a larger value there means the
        // picture runs backwards along that axis.
        out.flip = (us[0] > us[1] ? SDL_FLIP_HORIZONTAL : 0) | (vs[0] > vs[1] ? SDL_FLIP_VERTICAL : 0);
    }
    return true;
}

void SdlRenderer::DrawWithRectangles(SdlTexture* source, Material material, std::span<const int> indices) {
    // SDL's software rasteriser is several times slower on triangles than on rectangle copies, and
    // UI quads come through transforms with rounding noise that SDL's own exact test rejects.
    // Where the backend draws into memory, the rectangles skip SDL altogether (software_raster.h).
    SDL_Surface* surface = DirectSurface();
    // The SDL texture is made only when SDL draws from it.
    SDL_Texture* texture = nullptr;
    // Triangles that match no rectangle gather in m_pending to be submitted together. They must go
    // out before the next rectangle is drawn, or they would cover something submitted after them.
    const auto flushPending = [&] {
        if (!m_pending.empty()) {
            texture = texture != nullptr ? texture : HandleFor(source, material);
            SubmitGeometry(texture, m_pending);
            m_pending.clear();
        }
    };
    m_pending.clear();
    for (size_t i = 0; i < indices.size(); i += 3) {
        RectangleDraw rectangle;
        // A failed match advances by one triangle only, so a rectangle is found even when a single
        // loose triangle precedes it.
        if (i + 6 <= indices.size() && MatchRectangle(source, indices.data() + i, rectangle)) {
            flushPending();
            // Edges rounded to whole pixels, each edge the same way for both rectangles that share
            // it, so the slices of a 9-slice meet without gaps or double-blended seams.
            const SDL_FRect& f = rectangle.destination;
            // Width comes from the rounded edges, not from rounding the width. Slices from 0 to
            // 10.4 and from 10.4 to 20.8 become 0 to 10 and 10 to 21; rounding the second width by
            // itself would give 10 and end at 20.
            const int x0 = static_cast<int>(std::lround(f.x));
            const int y0 = static_cast<int>(std::lround(f.y));
            const SDL_Rect d{x0, y0, static_cast<int>(std::lround(f.x + f.w)) - x0,
                             static_cast<int>(std::lround(f.y + f.h)) - y0};
            if (d.w > 0 && d.h > 0 && surface != nullptr) {
                DrawRectangleDirectly(*surface, source, material, d, rectangle);
            } else if (d.w > 0 && d.h > 0) {
                texture = texture != nullptr ? texture : HandleFor(source, material);
                if (texture != nullptr) {
                    // Colour and alpha modulation stay on an SDL texture after a draw, so both are
                    // set for each copy, even for plain white.
                    SDL_SetTextureColorMod(texture, rectangle.color.r, rectangle.color.g, rectangle.color.b);
                    SDL_SetTextureAlphaMod(texture, rectangle.color.a);
                    SDL_RenderCopyEx(m_renderer, texture, &rectangle.source, &d, 0, nullptr,
                                     static_cast<SDL_RendererFlip>(rectangle.flip));
                } else {
                    SDL_SetRenderDrawColor(m_renderer, rectangle.color.r, rectangle.color.g, rectangle.color.b,
                                           rectangle.color.a);
                    SDL_RenderFillRect(m_renderer, &d);
                }
            }
            // Together with the loop's own step this skips all six indices of the pair.
            i += 3;
            continue;
        }
        m_pending.insert(m_pending.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                         indices.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    }
    flushPending();
}

void SdlRenderer::DrawRectangleDirectly(SDL_Surface& surface, SdlTexture* source, Material material,
                                        const SDL_Rect& destination, const RectangleDraw& rectangle) {
    // What SDL has queued lands first, so the drawing order stays as submitted.
    SDL_RenderFlush(m_renderer);
    // The surface is addressed as 32 bit pixels, so its pitch in bytes is divided by 4. PixelRect
    // holds edges, not sizes, hence the additions in the rectangles below.
    const PixelBuffer target{static_cast<uint32_t*>(surface.pixels), surface.w, surface.h, surface.pitch / 4};
    const PixelRect rect{destination.x, destination.y, destination.x + destination.w, destination.y + destination.h};
    const Tint tint{rectangle.color.r, rectangle.color.g, rectangle.color.b, rectangle.color.a};
    if (source == nullptr) {
        FillRectangle(target, m_pixelClip, rect, tint);
        return;
    }
    const SDL_Rect& s = rectangle.source;
    const PixelRect region{s.x, s.y, s.x + s.w, s.y + s.h};
    if (const std::optional<uint32_t> uniform = source->UniformColour(region, material)) {
        // A region of one colour (the plain white sprite, a flat panel centre) is a tinted fill.
        const auto channel = [](uint32_t texel, int shift, uint8_t by) {
            // Texels have alpha in the top byte, then red, green and blue. The product is scaled
            // back to a byte, rounding down: a texel of 200 under a tint of 128 gives 25600 / 255,
            // so 100.
            return static_cast<uint8_t>((((texel >> shift) & 0xFF) * by) / 255);
        };
        FillRectangle(target, m_pixelClip, rect,
                      {channel(*uniform, 16, tint.r), channel(*uniform, 8, tint.g), channel(*uniform, 0, tint.b),
                       channel(*uniform, 24, tint.a)});
        return;
    }
    // The key must hold everything that changes the prepared pixels; anything left out would let
    // one draw receive the image of another. Position is absent, so the same picture drawn
    // elsewhere at the same size shares an entry.
    PreparedImageCache::Key key;
    key.texture = source->Serial();
    key.region = region;
    key.width = rect.Width();
    key.height = rect.Height();
    // The cast relies on Mirror having the same values as SDL's flip bits, including both at once.
    key.mirror = static_cast<Mirror>(rectangle.flip);
    key.tint = tint;
    key.grey = material == Material::Grey;
    BlendImage(target, m_pixelClip, rect, m_prepared.Get(key, source->Texels(material)));
}

void SdlRenderer::SetClip(std::optional<Rect> clip) {
    m_clip = clip;
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    m_pixelClip = {0, 0, Width(), Height()};
    if (m_renderer == nullptr) {
        return;
    }
    if (!m_clip || m_clip->w <= 0 || m_clip->h <= 0) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // Pixels whose centres lie inside the rectangle are drawn.
    const int x0 = static_cast<int>(std::lround(m_clip->x));
    const int y0 = static_cast<int>(std::lround(m_clip->y));
    const int x1 = static_cast<int>(std::lround(m_clip->x + m_clip->w));
    const int y1 = static_cast<int>(std::lround(m_clip->y + m_clip->h));
    // A clip can be positive and still cover no pixel: x 10.1 with width 0.3 rounds to 10 on both
    // sides. It is stored as an empty one so that DrawTriangles skips its draws.
    if (x1 <= x0 || y1 <= y0) {
        m_clip = Rect{0, 0, 0, 0};
        return;
    }
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(m_renderer, &rect);
    // Direct drawing bypasses SDL's clipping and gets this rectangle instead, cut to the output
    // size because a clip may reach beyond it.
    m_pixelClip = m_pixelClip.Intersect({x0, y0, x1, y1});
}

void SdlRenderer::EndFrame() {
    if (!m_inFrame) {
        Log::Once(LogLevel::Error, "render.end-without-begin", "render: EndFrame without BeginFrame");
        return;
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // The hook runs with clipping off and before the borrowed textures are freed. The frame counts
    // as open until the last line, so ReadPixels called from the hook would return nothing.
    OnEndFrame();
    FreeBorrowed();
    m_prepared.EndFrame();
    m_inFrame = false;
}

std::vector<uint8_t> SdlRenderer::ReadPixels() {
    if (m_inFrame) {
        Log::Once(LogLevel::Error, "render.read-in-frame",
                  "render: pixels read while a frame is being drawn; read after EndFrame");
        return {};
    }
    // May draw a frame through the host's hook, so it comes after the check above and before the
    // pixels are fetched.
    RunBeforeRead();
    return ReadFinishedFrame();
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    // Read before the size is asked for, as the hook inside may draw a frame. Inside a frame the
    // result is empty, which the size check below turns into a failure.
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
        // An error here is not reported by itself; if the folder is missing, WritePng fails to
        // open the file and gives the reason.
        std::filesystem::create_directories(parent, error);
    }
    std::string reason;
    if (!WritePng(path, pixels, w, h, reason)) {
        Log::Error("render: cannot write " + path + ": " + reason);
        return false;
    }
    return true;
}

} // namespace engine
