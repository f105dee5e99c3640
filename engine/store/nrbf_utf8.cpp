#include "engine/store/nrbf_utf8.h"

#include <bit>
#include <cstring>

namespace engine {

// Length of a valid UTF-8 sequence starting at data[0], or 0 when it is not valid (overlong forms,
// surrogates and code points above U+10FFFF are invalid); the code point goes to *out.
std::size_t NrbfUtf8Sequence(const std::uint8_t* data, std::size_t size, std::uint32_t* out) {
    if (size == 0) return 0;
    const std::uint8_t b0 = data[0];
    if (b0 < 0x80) {
        *out = b0;
        return 1;
    }
    std::size_t length;
    std::uint32_t c;
    std::uint32_t minimum;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, c = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, c = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, c = b0 & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (size < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((data[i] & 0xC0) != 0x80) return 0;
        c = (c << 6) | (data[i] & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *out = c;
    return length;
}

namespace {

// The length of a run of such three-byte sequences, four at a time: leads 1110xxxx other than E0
// and ED, each followed by two continuation bytes 10xxxxxx.
std::size_t ThreeByteRun(const std::uint8_t* data, std::size_t size) {
    if constexpr (std::endian::native != std::endian::little) return 0;
    std::size_t i = 0;
    for (; i + 12 <= size; i += 12) {
        std::uint64_t head;
        std::uint32_t tail;
        std::memcpy(&head, data + i, sizeof head);
        std::memcpy(&tail, data + i + 8, sizeof tail);
        if ((head & 0xC0F0C0C0F0C0C0F0ull) != 0x80E08080E08080E0ull || (tail & 0xC0C0F0C0u) != 0x8080E080u) break;
        auto plain = [](std::uint8_t lead) { return lead != 0xE0 && lead != 0xED; };
        if (!(plain(data[i]) && plain(data[i + 3]) && plain(data[i + 6]) && plain(data[i + 9]))) break;
    }
    return i;
}

} // namespace

// Offset of the first byte that does not belong to valid UTF-8, or the size when all is valid.
// Overlong forms, surrogates and code points above U+10FFFF are invalid.
std::size_t NrbfInvalidUtf8At(const std::uint8_t* data, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t b0 = data[i];
        if (b0 < 0x80) {
            // ASCII, eight bytes at a time while it lasts.
            ++i;
            std::uint64_t word;
            while (i + 8 <= size && (std::memcpy(&word, data + i, sizeof word), (word & 0x8080808080808080ull) == 0)) i += 8;
        } else if (b0 >= 0xE1 && b0 != 0xED && b0 <= 0xEF && i + 2 < size && (data[i + 1] & 0xC0) == 0x80 &&
                   (data[i + 2] & 0xC0) == 0x80) {
            // The common three-byte lead bytes (CJK text, full-width punctuation): with any
            // continuation bytes they form neither an overlong form nor a surrogate.
            i += 3;
            i += ThreeByteRun(data + i, size - i);
        } else {
            std::uint32_t c;
            const std::size_t n = NrbfUtf8Sequence(data + i, size - i, &c);
            if (n == 0) return i;
            i += n;
        }
    }
    return size;
}

} // namespace engine
