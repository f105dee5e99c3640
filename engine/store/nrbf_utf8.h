#pragma once
// UTF-8 checks of the MS-NRBF readers: texts and Char values must be valid UTF-8 (overlong forms,
// surrogates and code points above U+10FFFF are invalid).
#include <cstddef>
#include <cstdint>

namespace engine {

// Length of a valid UTF-8 sequence starting at data[0], or 0 when it is not valid; the code point
// goes to *out.
std::size_t NrbfUtf8Sequence(const std::uint8_t* data, std::size_t size, std::uint32_t* out);

// Offset of the first byte that does not belong to valid UTF-8, or the size when all is valid.
std::size_t NrbfInvalidUtf8At(const std::uint8_t* data, std::size_t size);

} // namespace engine
