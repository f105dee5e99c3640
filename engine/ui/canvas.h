#pragma once
// A canvas: the top of one drawing layer, sized by its screen scaler. The canvas's own units are
// reference pixels: at the reference resolution one unit is one output pixel; elsewhere the
// scale factor blends the width and height ratios logarithmically by `match`
// (0 = follow the width, 1 = follow the height).
#include <cmath>

#include "engine/ui/component.h"

namespace engine {

struct ScreenScaler {
    Vec2 referenceResolution{1920, 1080};
    float match = 1; // 0 width .. 1 height

    // Output pixels per canvas unit for a screen of width x height pixels.
    float ScaleFactor(float width, float height) const {
        if (width <= 0 || height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
        const float logWidth = std::log2(width / referenceResolution.x);
        const float logHeight = std::log2(height / referenceResolution.y);
        return std::exp2(logWidth + (logHeight - logWidth) * match);
    }
};

class Canvas : public Component {
public:
    ScreenScaler& Scaler() { return m_scaler; }
    const ScreenScaler& Scaler() const { return m_scaler; }
    // The scale factor of the last layout (output pixels per canvas unit).
    float ScaleFactor() const { return m_scaleFactor; }

private:
    friend class UiRoot;
    ScreenScaler m_scaler;
    float m_scaleFactor = 1;
};

} // namespace engine
