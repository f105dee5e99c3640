#pragma once
// The program's icon: a dress on a hanger on the palette's pink, as a PNG (the window shows it).
#include <cstdint>
#include <vector>

namespace assetgen {

// Draws the icon at size x size pixels and encodes it as PNG; empty when Cairo fails.
std::vector<uint8_t> DrawAppIcon(int size);

} // namespace assetgen
