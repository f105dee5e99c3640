/*
 * Turns single lines of text into white textures whose alpha holds the glyph coverage, and
 * measures them. A request resolves its font name to a face index, clamps its size and tries a
 * cache before splitting the text into runs by face. Measuring and rendering share these steps, so
 * both agree on a line's width. Font handles are opened on first use, kept per face and size, and
 * closed before SDL_ttf is shut down.
 */
#include "engine/render/sdl_text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/font_locator.h"

namespace engine {
namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;
// Cached lines and widths; the caches are emptied when they grow past this (texts that change every
// frame, such as timers, would otherwise grow them without end).
constexpr size_t kCacheLimit = 2048;

struct FaceFile {
    const char* name;
    const char* relativePath;
    const char* package;
};
// The order matters: ResolveFace falls back to the first installed entry, and the constructor
// makes the last one the source of glyphs other faces lack. A new face therefore goes before the
// last.
constexpr FaceFile kFaceFiles[] = {
    {"Rounded", "truetype/comfortaa/Comfortaa-Regular.ttf", "fonts-comfortaa"},
    {"Rounded-Bold", "truetype/comfortaa/Comfortaa-Bold.ttf", "fonts-comfortaa"},
    {"CJK", "truetype/wqy/wqy-microhei.ttc", "fonts-wqy-microhei"},
};

// Decodes one UTF-8 code point; malformed bytes become U+FFFD and advance by one byte.
uint32_t NextCodePoint(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(pos);
    int length = 0;
    uint32_t cp = 0;
    // The lead byte gives the length and the top bits. E2 82 AC: length 3, cp 0x02, then 0x02 << 6
    // | 0x02 = 0x82, then 0x82 << 6 | 0x2C = 0x20AC.
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xe0) == 0xc0) {
        length = 2;
        cp = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        cp = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++pos;
        return 0xfffd;
    }
    if (pos + length > text.size()) {
        ++pos;
        return 0xfffd;
    }
    for (int i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xc0) != 0x80) {
            // One byte is skipped, so the byte that broke the sequence is read again as a lead: C3
            // 41 gives U+FFFD and then 'A'.
            ++pos;
            return 0xfffd;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3f);
    }
    // Smallest code point that needs each length. C0 80 would decode to 0, below 0x80, and is
    // rejected as overlong; the test below also refuses surrogates and values past 0x10FFFF. By
    // then pos has moved past the whole sequence, so it yields a single U+FFFD.
    static constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    pos += length;
    if (cp < kMinimum[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        return 0xfffd;
    }
    return cp;
}

// Inverse of NextCodePoint, whose results are in range and free of surrogates, so nothing is
// checked here. 0xE9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

int RunWidth(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

} // namespace

size_t SdlTextRasterizer::KeyHash::operator()(const Key& key) const {
    const size_t h = std::hash<std::string>()(std::get<2>(key));
    return h ^ (static_cast<size_t>(std::get<0>(key)) * 0x9e3779b97f4a7c15ull) ^
           (static_cast<size_t>(std::get<1>(key)) << 20);
}

SdlTextRasterizer::SdlTextRasterizer(Renderer& renderer) : SdlTextRasterizer(renderer, FontSearchFolders()) {}

// Each entry of kFaceFiles gets a face here, with an empty path when its file is missing, so face
// indices match the table. A failed TTF_Init leaves m_ttfReady false: Font then returns null and
// the destructor skips TTF_Quit.
SdlTextRasterizer::SdlTextRasterizer(Renderer& renderer, const std::vector<std::filesystem::path>& fontFolders)
    : m_renderer(renderer) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    } else {
        m_ttfReady = true;
    }
    for (const FaceFile& file : kFaceFiles) {
        Face face{file.name, {}, 0};
        if (auto path = FindFontFile(file.relativePath, fontFolders)) {
            face.path = *path;
        } else {
            Log::Error(std::string("text: font file ") + file.relativePath + " for \"" + file.name +
                       "\" is not installed (Debian package " + file.package + ")");
        }
        m_faces.push_back(std::move(face));
    }
    m_fallback = static_cast<int>(m_faces.size()) - 1;
}

// Fonts are closed first, since TTF_CloseFont needs the library still running. m_fonts also holds
// null for fonts that failed to open.
SdlTextRasterizer::~SdlTextRasterizer() {
    for (auto& [key, font] : m_fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (m_ttfReady) {
        TTF_Quit();
    }
}

bool SdlTextRasterizer::HasFont(std::string_view fontName) const {
    for (const Face& face : m_faces) {
        if (face.name == fontName) {
            return !face.path.empty();
        }
    }
    return false;
}

std::vector<std::string> SdlTextRasterizer::FontNames() const {
    std::vector<std::string> names;
    for (const Face& face : m_faces) {
        if (!face.path.empty()) {
            names.push_back(face.name);
        }
    }
    return names;
}

void SdlTextRasterizer::ClearCache() {
    m_images.clear();
    m_widths.clear();
}

// Gives the named face when installed, else the first installed one, else -1. With CJK missing and
// Rounded present, "CJK" gives 0, without the unknown-name warning.
int SdlTextRasterizer::ResolveFace(std::string_view fontName) const {
    bool known = false;
    for (size_t i = 0; i < m_faces.size(); ++i) {
        if (m_faces[i].name == fontName) {
            if (!m_faces[i].path.empty()) {
                return static_cast<int>(i);
            }
            known = true; // not installed: reported when the faces were looked up
            break;
        }
    }
    if (!known) {
        Log::Once(LogLevel::Warning, "text.font." + std::string(fontName),
                  "text: no font \"" + std::string(fontName) + "\"; using \"Rounded\"");
    }
    // "Rounded" when installed, else the first face that is.
    for (size_t i = 0; i < m_faces.size(); ++i) {
        if (!m_faces[i].path.empty()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Callers clamp before building a cache key, so sizes 600 and 700 share the entries of 512.
int SdlTextRasterizer::ClampSize(int pixelSize) const {
    if (pixelSize < kMinSize || pixelSize > kMaxSize) {
        Log::Once(LogLevel::Warning, "text.size", "text: pixel size " + std::to_string(pixelSize) +
                                                      " clamped to 1..512");
    }
    return std::clamp(pixelSize, kMinSize, kMaxSize);
}

TTF_Font* SdlTextRasterizer::Font(int face, int pixelSize) {
    if (face < 0 || !m_ttfReady || m_faces[face].path.empty()) {
        return nullptr;
    }
    const auto key = std::make_pair(face, pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFontIndex(m_faces[face].path.c_str(), pixelSize, m_faces[face].index);
    if (font == nullptr) {
        Log::Error("text: cannot open " + m_faces[face].path.string() + ": " + TTF_GetError());
    }
    // A null is stored too, so a file that fails to open is tried and logged once per size.
    m_fonts[key] = font;
    return font;
}

// Walks the text by code point and starts a new run when the font changes. If the primary lacks
// U+4E2D and the fallback has it, "Hi " followed by that character becomes two runs, the space
// staying with "Hi".
std::vector<SdlTextRasterizer::Run> SdlTextRasterizer::SplitRuns(int face, int pixelSize,
                                                                 std::string_view utf8) {
    std::vector<Run> runs;
    TTF_Font* primary = Font(face, pixelSize);
    TTF_Font* fallback = face == m_fallback ? nullptr : Font(m_fallback, pixelSize);
    if (primary == nullptr) {
        primary = fallback;
        fallback = nullptr;
    }
    if (primary == nullptr) {
        return runs;
    }
    size_t pos = 0;
    while (pos < utf8.size()) {
        const uint32_t cp = NextCodePoint(utf8, pos);
        if (cp == 0) {
            continue; // SDL_ttf stops at a NUL
        }
        TTF_Font* font = primary;
        // Spaces stay with the run they are in, so a line is not cut into many runs.
        const bool space = cp == ' ' || cp == 0x3000;
        // A character missing from both faces stays with the primary.
        if (!space && fallback != nullptr && !TTF_GlyphIsProvided32(primary, cp) &&
            TTF_GlyphIsProvided32(fallback, cp)) {
            font = fallback;
        }
        if (space && !runs.empty()) {
            font = runs.back().font;
        }
        if (runs.empty() || runs.back().font != font) {
            runs.push_back({font, {}});
        }
        AppendUtf8(runs.back().text, cp);
    }
    return runs;
}

// Takes both faces into account whatever the text holds, so lines of one font and size have the
// same height and baseline. Ascents 20 and 22 with heights 26 and 27 give descents 6 and 5, hence
// 22 + 6 = 28 rows.
SdlTextRasterizer::Metrics SdlTextRasterizer::LineMetrics(int face, int pixelSize) {
    Metrics metrics;
    for (int f : {face, m_fallback}) {
        if (TTF_Font* font = Font(f, pixelSize)) {
            metrics.ascent = std::max(metrics.ascent, TTF_FontAscent(font));
            metrics.descent = std::max(metrics.descent, TTF_FontHeight(font) - TTF_FontAscent(font));
        }
    }
    return metrics;
}

// Adds up run widths exactly as RenderLine places its runs. With no font the sum is 0, and that is
// cached as well.
float SdlTextRasterizer::MeasureWidth(std::string_view fontName, int pixelSize, std::string_view utf8) {
    const int face = ResolveFace(fontName);
    pixelSize = ClampSize(pixelSize);
    Key key{face, pixelSize, std::string(utf8)};
    if (auto it = m_widths.find(key); it != m_widths.end()) {
        return it->second;
    }
    int width = 0;
    for (const Run& run : SplitRuns(face, pixelSize, utf8)) {
        width += RunWidth(run.font, run.text);
    }
    if (m_widths.size() >= kCacheLimit) {
        m_widths.clear();
    }
    m_widths.emplace(std::move(key), static_cast<float>(width));
    return static_cast<float>(width);
}

// The larger line skip of the face and the fallback; 0 when neither opens.
float SdlTextRasterizer::LineHeight(std::string_view fontName, int pixelSize) {
    const int face = ResolveFace(fontName);
    pixelSize = ClampSize(pixelSize);
    int skip = 0;
    for (int f : {face, m_fallback}) {
        if (TTF_Font* font = Font(f, pixelSize)) {
            skip = std::max(skip, TTF_FontLineSkip(font));
        }
    }
    return static_cast<float>(skip);
}

TextImage SdlTextRasterizer::RenderLine(std::string_view fontName, int pixelSize, std::string_view utf8) {
    const int face = ResolveFace(fontName);
    pixelSize = ClampSize(pixelSize);
    Key key{face, pixelSize, std::string(utf8)};
    if (auto it = m_images.find(key); it != m_images.end()) {
        return it->second;
    }
    const Metrics metrics = LineMetrics(face, pixelSize);
    TextImage image;
    image.height = metrics.ascent + metrics.descent;
    image.ascent = static_cast<float>(metrics.ascent);

    const std::vector<Run> runs = SplitRuns(face, pixelSize, utf8);
    // Empty text or no font: the image keeps its height and ascent but gets no texture, and it is
    // not cached.
    if (face < 0 || runs.empty()) {
        if (face < 0) {
            Log::Once(LogLevel::Error, "text.no-font", "text: no font is installed; text is not drawn");
        }
        return image;
    }
    // One rendered run, placed by its left column and top row in the line image. The surface is
    // owned here and must be freed on both ways out below.
    struct Piece {
        SDL_Surface* surface;
        int x;
        int top;
    };
    std::vector<Piece> pieces;
    int x = 0;
    for (const Run& run : runs) {
        const int width = RunWidth(run.font, run.text);
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (rendered != nullptr) {
            // The merge reads alpha as the top byte of a 32-bit word, so the format has to be
            // ARGB8888.
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(rendered);
            if (argb != nullptr) {
                // Lowers a run with a smaller ascent onto the common baseline: line ascent 22 and
                // run ascent 20 put its top at row 2.
                pieces.push_back({argb, x, metrics.ascent - TTF_FontAscent(run.font)});
            }
        }
        // Advances even when the run could not be drawn, keeping the width equal to
        // MeasureWidth's.
        x += width;
    }
    image.width = x;
    if (image.width <= 0 || image.height <= 0) {
        for (Piece& piece : pieces) {
            SDL_FreeSurface(piece.surface);
        }
        return image;
    }
    // White glyphs, coverage in alpha; overlapping runs keep the stronger coverage.
    std::vector<uint8_t> rgba(static_cast<size_t>(image.width) * image.height * 4, 0);
    // Transparent pixels are white too: with linear filtering, black ones would darken the glyph
    // edges when scaled.
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    }
    for (Piece& piece : pieces) {
        SDL_Surface* s = piece.surface;
        for (int y = 0; y < s->h; ++y) {
            const int ty = piece.top + y;
            // A surface may reach beyond the measured box; such pixels are dropped, as writing
            // them would leave the buffer.
            if (ty < 0 || ty >= image.height) {
                continue;
            }
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                                static_cast<size_t>(y) * s->pitch);
            for (int px = 0; px < s->w; ++px) {
                const int tx = piece.x + px;
                if (tx < 0 || tx >= image.width) {
                    continue;
                }
                const uint8_t alpha = static_cast<uint8_t>(row[px] >> 24);
                uint8_t& target = rgba[(static_cast<size_t>(ty) * image.width + tx) * 4 + 3];
                target = std::max(target, alpha);
            }
        }
        SDL_FreeSurface(s);
    }
    image.texture = m_renderer.CreateTexture(image.width, image.height, rgba.data());
    if (m_images.size() >= kCacheLimit) {
        m_images.clear();
    }
    m_images.emplace(std::move(key), image);
    return image;
}

} // namespace engine
