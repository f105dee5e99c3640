#pragma once
// The bundle file layout, shared by the writer and the reader. All integers little-endian.
//
//   offset 0   magic "DRBN" (4 bytes)
//   offset 4   u32 version (1)
//   offset 8   u32 entry count
//   then per entry (the table of contents):
//              u8 type, u16 name length, name (UTF-8), u32 data offset, u32 data length
//   then the entries' data, at the offsets the table gives (from the start of the file).
//
// Data per type: texture = PNG bytes; skeleton, material, JSON = UTF-8 text; sprite =
//   u16 texture name length, texture name, then f32 rect x, y, w, h (texture pixels, y down),
//   pivot x, y (0..1, from the bottom left), border left, bottom, right, top, pixels per unit.
#include <cstdint>

namespace engine {

inline constexpr char kBundleMagic[4] = {'D', 'R', 'B', 'N'};
inline constexpr uint32_t kBundleVersion = 1;
inline constexpr uint32_t kBundleHeaderSize = 12;
inline constexpr uint32_t kBundleMaxNameLength = 1024;

enum class BundleEntryType : uint8_t { Texture = 1, Sprite = 2, Skeleton = 3, Material = 4, Json = 5 };

} // namespace engine
