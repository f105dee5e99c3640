#pragma once
// Outline and drop shadow for a Text on the same node: extra copies of each line in the effect
// colour, drawn under the text (an outline at four diagonal offsets, a shadow at one).
#include "engine/ui/component.h"

namespace engine {

class TextEffect : public Component {
public:
    Color EffectColor() const { return m_color; }
    void SetEffectColor(Color color) { m_color = color; }
    // Offset in node units (x right, y up).
    Vec2 EffectDistance() const { return m_distance; }
    void SetEffectDistance(Vec2 distance) { m_distance = distance; }
    // The offsets at which copies are drawn.
    virtual int CopyCount() const = 0;
    virtual Vec2 CopyOffset(int index) const = 0;

private:
    Color m_color{0, 0, 0, 0.5f};
    Vec2 m_distance{1, -1};
};

class Outline : public TextEffect {
public:
    int CopyCount() const override { return 4; }
    Vec2 CopyOffset(int index) const override {
        const Vec2 d = EffectDistance();
        return {index % 2 ? -d.x : d.x, index / 2 ? -d.y : d.y};
    }
};

class Shadow : public TextEffect {
public:
    int CopyCount() const override { return 1; }
    Vec2 CopyOffset(int) const override { return EffectDistance(); }
};

} // namespace engine
