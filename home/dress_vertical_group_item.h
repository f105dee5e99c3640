#pragma once
// The editor's item grid list ("Prefabs/DressVerticalGroupItem"): its visibility group, the cells'
// parent "Viewport/Content" and the scrollbar of "Scrollbar Vertical" (1 is the top).
#include "engine/ui/node.h"

namespace engine {
class CanvasGroup;
class Scrollbar;
} // namespace engine

class DressVerticalGroupItem {
public:
    static constexpr const char* kTemplate = "Prefabs/DressVerticalGroupItem";

    // Wraps the list node and shows it at once.
    explicit DressVerticalGroupItem(engine::Node& node);

    engine::Node* Node() const { return m_node.Get(); }
    engine::Node* CreateTransform() const { return m_content.Get(); }
    engine::Scrollbar* bar() const;
    void SetCanvasActive(bool shown);
    void SetScrollbarValue(float value);

private:
    engine::NodeHandle m_node;
    engine::NodeHandle m_content;
    engine::NodeHandle m_bar;
};
