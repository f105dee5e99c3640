#pragma once
// Text through SDL2_ttf. Faces: "Rounded" (Comfortaa Regular), "Rounded-Bold" (Comfortaa Bold) and
// "CJK" (WenQuanYi Micro Hei), found at run time in the standard font folders. Glyphs a face lacks
// are taken from the CJK face, per glyph: the line is split into runs by face, each run rendered,
// and the runs composed on one baseline. Unknown font names fall back to "Rounded" (logged once).
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/text.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlTextRasterizer final : public TextRasterizer {
public:
    // Textures are made through renderer, which must outlive this object.
    explicit SdlTextRasterizer(Renderer& renderer);
    // Looks for the font files in these folders only (tests; packaged builds with their own fonts).
    SdlTextRasterizer(Renderer& renderer, const std::vector<std::filesystem::path>& fontFolders);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    bool HasFont(std::string_view fontName) const override;
    float MeasureWidth(std::string_view fontName, int pixelSize, std::string_view utf8) override;
    float LineHeight(std::string_view fontName, int pixelSize) override;
    TextImage RenderLine(std::string_view fontName, int pixelSize, std::string_view utf8) override;

    // The names of the faces whose files were found.
    std::vector<std::string> FontNames() const;
    // Drops every cached line image (their textures live on while users hold them).
    void ClearCache();

private:
    struct Face {
        std::string name;
        std::filesystem::path path; // empty when not installed
        int index = 0;
    };
    struct Run {
        TTF_Font* font;
        std::string text;
    };
    struct Metrics {
        int ascent = 0;
        int descent = 0; // positive, below the baseline
    };

    int ResolveFace(std::string_view fontName) const;
    TTF_Font* Font(int face, int pixelSize);
    // Splits text into runs of one face each; an empty result when no face is usable.
    std::vector<Run> SplitRuns(int face, int pixelSize, std::string_view utf8);
    Metrics LineMetrics(int face, int pixelSize);
    int ClampSize(int pixelSize) const;

    Renderer& m_renderer;
    bool m_ttfReady = false;
    std::vector<Face> m_faces; // index 0 "Rounded", ..., last "CJK"
    int m_fallback = -1;
    std::map<std::pair<int, int>, TTF_Font*> m_fonts; // (face, size); null when opening failed

    using Key = std::tuple<int, int, std::string>;
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    std::unordered_map<Key, TextImage, KeyHash> m_images;
    std::unordered_map<Key, float, KeyHash> m_widths;
};

} // namespace engine
