// Line breaking for engine::Text (included by text.h).
namespace engine {

template <class Measure>
std::vector<Text::Line> BreakLines(std::string_view text, float maxWidth, Measure&& measure) {
    std::vector<Text::Line> lines;
    auto isCjk = [](char32_t c) { return c >= 0x2E80; };
    size_t lineBegin = 0;
    size_t pos = 0;
    auto finish = [&](size_t begin, size_t end) {
        // Trailing spaces do not count toward a wrapped line's width.
        size_t visibleEnd = end;
        while (visibleEnd > begin && text[visibleEnd - 1] == ' ') --visibleEnd;
        lines.push_back({begin, end, measure(text.substr(begin, visibleEnd - begin))});
    };
    while (true) {
        // Find the end of the current hard line.
        size_t hardEnd = text.find('\n', lineBegin);
        if (hardEnd == std::string_view::npos) hardEnd = text.size();
        if (maxWidth <= 0) {
            finish(lineBegin, hardEnd);
        } else {
            size_t begin = lineBegin;
            while (true) {
                if (measure(text.substr(begin, hardEnd - begin)) <= maxWidth || begin >= hardEnd) {
                    finish(begin, hardEnd);
                    break;
                }
                // Greedy: the last break opportunity that still fits.
                size_t lastBreak = std::string_view::npos;
                size_t lastFit = begin;
                pos = begin;
                while (pos < hardEnd) {
                    const size_t len = Utf8SequenceLength(static_cast<unsigned char>(text[pos]));
                    const size_t next = std::min(pos + len, hardEnd);
                    const char32_t c = Utf8Decode(text, pos);
                    if (measure(text.substr(begin, next - begin)) > maxWidth && c != U' ') break;
                    lastFit = next;
                    if (c == U' ') lastBreak = next;
                    else if (isCjk(c)) lastBreak = next;
                    else if (next < hardEnd && isCjk(Utf8Decode(text, next))) lastBreak = next;
                    pos = next;
                }
                size_t cut = lastBreak != std::string_view::npos && lastBreak > begin ? lastBreak : lastFit;
                if (cut <= begin) // not even one character fits: take one anyway
                    cut = std::min(begin + Utf8SequenceLength(static_cast<unsigned char>(text[begin])), hardEnd);
                finish(begin, cut);
                begin = cut;
                while (begin < hardEnd && text[begin] == ' ') ++begin;
                if (begin >= hardEnd) break;
            }
        }
        if (hardEnd >= text.size()) break;
        lineBegin = hardEnd + 1;
    }
    return lines;
}

} // namespace engine
