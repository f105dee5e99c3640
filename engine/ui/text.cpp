/*
 * Lays text out in node units and draws it at the pixel size it has on screen. Setters that can
 * move a line break drop two caches, the wrapped lines and the unwrapped preferred width, which
 * are rebuilt on the next request by measuring through the rasterizer of the node's UiRoot. Draw
 * takes those lines, places them by the alignment and submits a quad for each visible one, with
 * effect copies beneath it. Lines are byte ranges into m_text, so a line list is only good until
 * the text changes.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/node.h"
#include "engine/ui/text_effect.h"
#include "engine/ui/ui_root.h"

namespace engine {

size_t Utf8SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    // Stray continuation bytes and 0xF8 and above count as one byte, so a caller stepping by this
    // length still advances through broken text.
    return 1;
}

// text[i] is read before any check, so i must be less than text.size().
char32_t Utf8Decode(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t len = Utf8SequenceLength(c);
    // Length 1 covers both ASCII and invalid lead bytes; only values below 0x80 are real
    // characters.
    if (len == 1) return c < 0x80 ? c : 0xFFFD;
    if (i + len > text.size()) return 0xFFFD;
    // Keeps the payload bits of the lead byte: for a 3-byte sequence the mask is 0x7F >> 3 = 0x0F,
    // so 0xE4 leaves 4. Each continuation byte then adds 6 bits.
    char32_t cp = c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(text[i + k]);
        if ((cc & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (cc & 0x3F);
    }
    return cp;
}

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    m_linesValid = false;
    m_preferredWidth = -1;
}

void Text::SetFont(std::string font) {
    m_font = std::move(font);
    m_linesValid = false;
    m_preferredWidth = -1;
}

void Text::SetFontSize(int size) {
    m_fontSize = std::max(1, size);
    m_linesValid = false;
    m_preferredWidth = -1;
}

void Text::SetOverflow(TextOverflow overflow) {
    m_overflow = overflow;
    m_linesValid = false;
    m_preferredWidth = -1;
}

// Spacing only scales LineHeight, so line breaks and widths stay valid.
void Text::SetLineSpacing(float spacing) { m_lineSpacing = spacing; }

TextRasterizer* Text::Rasterizer() const {
    UiRoot* root = GetNode().GetUiRoot();
    TextRasterizer* rasterizer = root ? root->Rasterizer() : nullptr;
    if (!rasterizer)
        Log::Once(LogLevel::Warning, "ui.text.norasterizer",
                  "Text outside a UiRoot with a text rasterizer measures as empty: " + GetNode().Path());
    return rasterizer;
}

float Text::Measure(std::string_view s) {
    TextRasterizer* r = Rasterizer();
    return r && !s.empty() ? r->MeasureWidth(m_font, m_fontSize, s) : 0.f;
}

void Text::Relayout(float wrapWidth) {
    m_lines = BreakLines(m_text, wrapWidth, [this](std::string_view s) { return Measure(s); });
    m_linesWidth = wrapWidth;
    m_linesValid = true;
}

const std::vector<Text::Line>& Text::Lines() {
    // BreakLines reads 0 as "no wrapping", so a collapsed rectangle is held at 1 to keep it
    // wrapping.
    const float width = m_overflow == TextOverflow::Overflow ? 0.f : std::max(1.f, GetNode().Size().x);
    // The width comparison is what catches a resized node, since the setters only cover changes to
    // the text itself.
    if (!m_linesValid || width != m_linesWidth) Relayout(width);
    return m_lines;
}

float Text::LineHeight() {
    TextRasterizer* r = Rasterizer();
    return (r ? r->LineHeight(m_font, m_fontSize) : static_cast<float>(m_fontSize)) * m_lineSpacing;
}

float Text::PreferredWidth() {
    if (m_preferredWidth >= 0) return m_preferredWidth;
    float widest = 0;
    // Breaks separately at width 0 and leaves m_lines alone, so asking for the preferred width
    // does not disturb the wrapped layout.
    for (const Line& line : BreakLines(m_text, 0, [this](std::string_view s) { return Measure(s); }))
        widest = std::max(widest, line.width);
    m_preferredWidth = widest;
    return widest;
}

float Text::PreferredHeight() { return static_cast<float>(Lines().size()) * LineHeight(); }

float Text::LineLeft(const Line& line) {
    const Rect r = GetNode().LocalRect();
    switch (m_alignment) {
    case TextAlignment::UpperLeft: case TextAlignment::MiddleLeft: case TextAlignment::LowerLeft: return r.x;
    case TextAlignment::UpperCenter: case TextAlignment::MiddleCenter: case TextAlignment::LowerCenter:
        return r.x + (r.w - line.width) / 2;
    default: return r.x + r.w - line.width;
    }
}

float Text::FirstLineTop() {
    const Rect r = GetNode().LocalRect();
    const float total = static_cast<float>(Lines().size()) * LineHeight();
    switch (m_alignment) {
    case TextAlignment::UpperLeft: case TextAlignment::UpperCenter: case TextAlignment::UpperRight: return r.y + r.h;
    case TextAlignment::MiddleLeft: case TextAlignment::MiddleCenter: case TextAlignment::MiddleRight:
        // Puts equal space above and below the block: with r.y 0, height 100 and total 40 the top
        // is 70, leaving 30 above and 30 below.
        return r.y + (r.h + total) / 2;
    default: return r.y + total;
    }
}

float Text::MeasurePrefix(const Line& line, size_t bytes) {
    bytes = std::min(bytes, line.end - line.begin);
    return Measure(std::string_view(m_text).substr(line.begin, bytes));
}

void Text::Draw(DrawContext& context) {
    if (m_text.empty() || !context.text) return;
    // A copy, because FirstLineTop calls Lines() again and the loop should not depend on m_lines
    // staying as it is.
    const std::vector<Line> lines = Lines();
    const Rect rect = GetNode().LocalRect();
    const float lineHeight = LineHeight();
    // Pixels per node unit on screen: lines are rasterised at that size and scaled back.
    const float unitPixels = context.PixelsPerUnit() * GetNode().WorldScale().y;
    if (unitPixels <= 0) return;
    const float pixels = std::round(m_fontSize * unitPixels);
    // The negated comparison also returns for NaN, before the cast to int.
    if (!(pixels >= 1) || pixels > 2048) return; // too small to see, or absurdly large
    const int pixelSize = static_cast<int>(pixels);
    const Color color = FinalColor(context);
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    float top = FirstLineTop();
    for (const Line& line : lines) {
        // With y up, a 100-unit rectangle and 30-unit lines from the top, bottoms fall at 70, 40,
        // 10 and -20, so the fourth line is dropped. The 0.01 lets a line that fits exactly
        // survive rounding.
        if (m_overflow == TextOverflow::Truncate && top - lineHeight < rect.y - 0.01f) break;
        std::string_view content = std::string_view(m_text).substr(line.begin, line.end - line.begin);
        while (!content.empty() && content.back() == ' ') content.remove_suffix(1);
        if (!content.empty()) {
            const TextImage image = context.text->RenderLine(m_font, pixelSize, content);
            if (image.texture) {
                // The pixel size was rounded, so the image differs slightly from the nominal
                // measure (28 at scale 1.3 is 36.4, drawn at 36). Aligning by the image's own
                // width keeps the edges true.
                const float w = image.width / unitPixels;
                const float h = image.height / unitPixels;
                Line drawn = line;
                drawn.width = w;
                const float x = LineLeft(drawn);
                const float y = top - (lineHeight - h) / 2; // image top, centred in the line box
                auto quad = [&](Vec2 offset, Color c) {
                    std::vector<Vertex> v = {
                        {{x + offset.x, y - h + offset.y}, c, {0, 1}},
                        {{x + offset.x, y + offset.y}, c, {0, 0}},
                        {{x + w + offset.x, y + offset.y}, c, {1, 0}},
                        {{x + w + offset.x, y - h + offset.y}, c, {1, 1}},
                    };
                    Submit(context, image.texture.get(), v, kQuad);
                };
                // Copies go in before the text so that it covers them; several effects stack in
                // component order.
                for (const auto& component : GetNode().Components()) {
                    auto* effect = dynamic_cast<const TextEffect*>(component.get());
                    if (!effect || !effect->Enabled()) continue;
                    Color c = effect->EffectColor();
                    c.a *= color.a;
                    for (int i = 0; i < effect->CopyCount(); ++i) quad(effect->CopyOffset(i), c);
                }
                quad({}, color);
            }
        }
        // Outside the test for content, so blank lines still take up their height.
        top -= lineHeight;
    }
}

} // namespace engine
