/*
 * Converts between hex colour texts and engine colours. Parsing works on 8-bit channels and needs
 * the leading "#", while the writers start from float channels and leave the "#" out, so their
 * output needs one added before it can be parsed again.
 */
#include "state/rig/html_color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <cstdint>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<engine::Color> ParseHtmlColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    // Alpha keeps its 255 when the text has only three channels.
    std::array<uint8_t, 4> value{255, 255, 255, 255};
    for (size_t c = 0; c < channels; ++c) {
        if (shortForm) {
            const int d = HexDigit(text[c]);
            if (d < 0) return std::nullopt;
            // Multiplying by 17 repeats the digit, as 17 is 16 + 1: "8" becomes 136, the same as
            // "88", and "F" becomes 255.
            value[c] = static_cast<uint8_t>(d * 17);
        } else {
            const int hi = HexDigit(text[2 * c]);
            const int lo = HexDigit(text[2 * c + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            value[c] = static_cast<uint8_t>(hi * 16 + lo);
        }
    }
    return engine::Color::FromRgba8(value[0], value[1], value[2], value[3]);
}

namespace {

std::string HexChannels(std::initializer_list<float> channels) {
    static const char* const kDigits = "0123456789ABCDEF";
    std::string text;
    for (float channel : channels) {
        // Clamping first keeps the value within two digits, so the shift below can't index past
        // the digit table. 0.5 gives 127.5, rounds to 128 and is written "80".
        const int value = static_cast<int>(std::lround(std::clamp(channel, 0.f, 1.f) * 255));
        text += kDigits[value >> 4];
        text += kDigits[value & 15];
    }
    return text;
}

} // namespace

std::string ToHtmlStringRGBA(engine::Color color) { return HexChannels({color.r, color.g, color.b, color.a}); }
std::string ToHtmlStringRGB(engine::Color color) { return HexChannels({color.r, color.g, color.b}); }
