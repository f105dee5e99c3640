/*
 * Builds JSON by appending to the caller's string, which is not cleared first. AppendJsonObject
 * writes names through AppendJsonString and values through AppendJsonValue, which picks the writer
 * by the type held. Malformed UTF-8 and control characters are replaced or escaped on the way, so
 * the output stays on one line.
 */
#include "engine/sdk/json_text.h"

#include <charconv>
#include <cmath>

namespace engine::sdk {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Length of the valid UTF-8 sequence at the start of text, or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // text must hold at least one byte; AppendJsonString calls this with the current byte at the
    // front.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) return 1;
    // The lead byte's high bits give the length and its low bits start the code point; minimum is
    // the smallest value that needs that length. For C3 A9, 3 shifted left by 6 is 0xC0, and
    // joined with 0x29 it is 0xE9.
    if ((lead & 0xE0) == 0xC0) { length = 2; minimum = 0x80; code = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; minimum = 0x800; code = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; minimum = 0x10000; code = lead & 0x07; }
    else return 0;
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Rejects overlong forms, values past the Unicode range and surrogates. C0 AF decodes to 0x2F,
    // below the two-byte minimum of 0x80; ED A0 80 decodes to 0xD800.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

} // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text.substr(i));
            if (length == 0) {
                // Writes one U+FFFD and moves on a single byte, so a good character right after a
                // bad byte is kept. A cut-off E2 82 gives two of them.
                out.append("\xEF\xBF\xBD");
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default:
            if (c < 0x20 || c == 0x7F) {
                out.append("\\u00");
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0xF]);
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
        ++i;
    }
    out.push_back('"');
}

void AppendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out.append("null");
        return;
    }
    // The shortest form of a double needs at most 24 characters. to_chars writes no terminator, so
    // the length comes from result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view written(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // 1.0 arrives here as 1 and gets its .0 back below, while 0.5 and 1e+30 stay as they are.
    out.append(written);
    // Keep doubles recognisable as such for readers that tell 1 from 1.0.
    if (written.find_first_of(".eE") == std::string_view::npos) out.append(".0");
}

void AppendJsonNumber(std::string& out, std::int64_t value) {
    // The longest value, the lowest int64, takes 20 characters.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

namespace {

void AppendScalar(std::string& out, const PropertyScalar& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) out.append(v ? "true" : "false");
            else if constexpr (std::is_same_v<T, std::string>) AppendJsonString(out, v);
            else AppendJsonNumber(out, v);
        },
        value);
}

} // namespace

void AppendJsonValue(std::string& out, const PropertyValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, PropertyList>) {
                out.push_back('[');
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i > 0) out.push_back(',');
                    // AppendScalar has no list case, so arrays are one level deep.
                    AppendScalar(out, v[i]);
                }
                out.push_back(']');
            } else if constexpr (std::is_same_v<T, bool>) {
                out.append(v ? "true" : "false");
            } else if constexpr (std::is_same_v<T, std::string>) {
                AppendJsonString(out, v);
            } else {
                AppendJsonNumber(out, v);
            }
        },
        value);
}

// A repeated name stands at its last place: a=1, b=2, a=3 gives {"b":2,"a":3}.
void AppendJsonObject(std::string& out, const Properties& properties) {
    out.push_back('{');
    // Kept apart from i, since a skipped entry at index 0 must not leave a leading comma.
    bool first = true;
    for (std::size_t i = 0; i < properties.size(); ++i) {
        const auto& name = properties[i].first;
        // Duplicate names would make the object ambiguous to readers: keep the last one only.
        bool repeatedLater = false;
        for (std::size_t j = i + 1; j < properties.size() && !repeatedLater; ++j)
            repeatedLater = properties[j].first == name;
        if (repeatedLater) continue;
        if (!first) out.push_back(',');
        first = false;
        AppendJsonString(out, name);
        out.push_back(':');
        AppendJsonValue(out, properties[i].second);
    }
    out.push_back('}');
}

} // namespace engine::sdk
