#pragma once
// Hue, saturation and value, each 0..1 (hue 1 is a full turn, the same red as 0), and the
// conversions to and from straight RGB colours. The colour editor's tracks work in these.
#include "engine/render/types.h"

namespace engine {

struct Hsv {
    float h = 0, s = 0, v = 0;
};

// Hue of a grey is 0; saturation of black is 0. Alpha is ignored.
Hsv RgbToHsv(Color color);
// Hue wraps (1.25 is 0.25); saturation and value are clamped to 0..1. Alpha is 1.
Color HsvToRgb(Hsv hsv);

} // namespace engine
