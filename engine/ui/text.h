#pragma once
// A block of text in its node's rectangle: font, size, colour, 9-way alignment, wrapping,
// line spacing. Lines are laid out at the nominal size (node units) and drawn through the
// UiRoot's TextRasterizer at the pixel size the node has on screen, so text stays sharp when
// the canvas scales.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Wrap: lines break at the rectangle's width and may run past its bottom.
// Truncate: lines break at the width; lines that do not fit in the height are dropped.
// Overflow: no wrapping (only at '\n'); text may run past every edge.
enum class TextOverflow { Wrap, Truncate, Overflow };

// Made in code a text is white (as every graphic); made from a template it is black unless
// the template names a colour.
class Text : public Graphic {
public:
    static constexpr std::string_view kDefaultFont = "Rounded";

    Text() = default;
    explicit Text(std::string text) : m_text(std::move(text)) {}

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    const std::string& Font() const { return m_font; }
    void SetFont(std::string font);
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    TextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment alignment) { m_alignment = alignment; }
    TextOverflow Overflow() const { return m_overflow; }
    void SetOverflow(TextOverflow overflow);
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);

    // Width of the widest line without wrapping, in node units.
    float PreferredWidth();
    // Height of all lines wrapped at the current width (or at none when wrapping is off).
    float PreferredHeight();
    // Height of one line including line spacing, in node units.
    float LineHeight();

    struct Line {
        size_t begin = 0; // byte range in GetText()
        size_t end = 0;
        float width = 0;  // node units
    };
    // The laid-out lines for the current rectangle (what Draw shows, before truncation).
    const std::vector<Line>& Lines();
    // Left x of a line (node space) after alignment, and the top y of the first line.
    float LineLeft(const Line& line);
    float FirstLineTop();
    // Width in node units of the first `bytes` bytes of a line.
    float MeasurePrefix(const Line& line, size_t bytes);

    void Draw(DrawContext& context) override;

private:
    TextRasterizer* Rasterizer() const;
    void Relayout(float wrapWidth);
    float Measure(std::string_view s);

    std::string m_text;
    std::string m_font{kDefaultFont};
    int m_fontSize = 28;
    TextAlignment m_alignment = TextAlignment::UpperLeft;
    TextOverflow m_overflow = TextOverflow::Wrap;
    float m_lineSpacing = 1;

    std::vector<Line> m_lines;
    bool m_linesValid = false;
    float m_linesWidth = -1;
    float m_preferredWidth = -1; // cached; < 0 = stale
};

// Splits UTF-8 text into lines no wider than maxWidth (by measure); breaks at spaces, between CJK
// characters, at '\n', and inside words longer than a line. maxWidth <= 0 breaks only at '\n'.
template <class Measure>
std::vector<Text::Line> BreakLines(std::string_view text, float maxWidth, Measure&& measure);

// Byte length of the UTF-8 sequence starting with byte c (1 for invalid bytes).
size_t Utf8SequenceLength(unsigned char c);
// Decodes the code point at text[i] (U+FFFD for invalid bytes).
char32_t Utf8Decode(std::string_view text, size_t i);

} // namespace engine

#include "engine/ui/text_break.inl"
