#pragma once
// A value between min and max, set by pressing or dragging along the slider. The fill node
// stretches from the start to the value; the handle node sits at the value. Positions are taken
// in the handle's parent (or the fill's parent, or the slider itself).
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool on);
    float Value() const { return m_value; }
    // Clamped to the range (and rounded with whole numbers); notifies when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at min, 1 at max.
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    SliderDirection Direction() const { return m_direction; }
    void SetDirection(SliderDirection direction);

    Node* FillNode() const { return m_fill.Get(); }
    Node* HandleNode() const { return m_handle.Get(); }
    void SetFillNode(Node* node);
    void SetHandleNode(Node* node);

    UiEvent<float>& OnValueChanged() { return m_onValueChanged; }

    uint32_t PointerEventMask() const override;
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;
    void OnLayout() override { UpdateVisuals(); }

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& data);

    float m_min = 0;
    float m_max = 1;
    float m_value = 0;
    bool m_wholeNumbers = false;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    NodeHandle m_fill;
    NodeHandle m_handle;
    UiEvent<float> m_onValueChanged;
};

} // namespace engine
