/*
 * Converts colours by cutting the hue circle into six sectors, so both directions share a hue
 * scaled between 0..6 and 0..1.
 */
#include "engine/ui/hsv.h"

#include <algorithm>
#include <cmath>

namespace engine {

Hsv RgbToHsv(Color color) {
    const float high = std::max({color.r, color.g, color.b});
    const float low = std::min({color.r, color.g, color.b});
    const float chroma = high - low;
    Hsv hsv{0, high > 0 ? chroma / high : 0, high};
    if (chroma <= 0) return hsv;
    float sector = 0;
    if (high == color.r) sector = (color.g - color.b) / chroma;
    else if (high == color.g) sector = 2 + (color.b - color.r) / chroma;
    else sector = 4 + (color.r - color.g) / chroma;
    hsv.h = sector / 6;
    // Negative in the red branch when blue exceeds green: {1, 0, 0.5} gives sector -0.5, h about
    // -0.083, wrapped to 0.917.
    if (hsv.h < 0) hsv.h += 1;
    return hsv;
}

Color HsvToRgb(Hsv hsv) {
    const float h = hsv.h - std::floor(hsv.h);
    const float s = std::clamp(hsv.s, 0.f, 1.f);
    const float v = std::clamp(hsv.v, 0.f, 1.f);
    const float scaled = h * 6;
    // A tiny negative hue can round to h = 1 and scaled = 6; the modulo brings that back to sector
    // 0.
    const int sector = static_cast<int>(scaled) % 6;
    const float f = scaled - std::floor(scaled);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
    }
}

} // namespace engine
