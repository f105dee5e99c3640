#pragma once
// An on/off control. A click flips it; inside a toggle group, turning one on turns the others
// off, and the last one on stays on unless the group allows switching off. The graphic node
// (a checkmark) is shown while on.
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    bool IsOn() const { return m_isOn; }
    // Sets the state and notifies the value-changed listeners (when it changes).
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    // Shown while on; may be null.
    Node* GraphicNode() const { return m_graphic.Get(); }
    void SetGraphicNode(Node* node);
    ToggleGroup* Group() const;
    // Joins a group (null leaves it). A toggle that is on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);

    UiEvent<bool>& OnValueChanged() { return m_onValueChanged; }

    void OnAttached() override;

protected:
    void OnClick(PointerEventData&) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_isOn = false;
    NodeHandle m_graphic;
    NodeHandle m_groupNode;
    UiEvent<bool> m_onValueChanged;
};

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_allowSwitchOff = on; }
    // The toggles of the group that still exist, in the order they joined.
    std::vector<Toggle*> Toggles() const;
    // The first toggle that is on, or nullptr.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // A member turned on: the others turn off.
    void NotifyOn(Toggle& toggle, bool notify);

    bool m_allowSwitchOff = false;
    std::vector<NodeHandle> m_toggles;
};

} // namespace engine
