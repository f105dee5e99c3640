/*
 * Wraps the list node through handles that are resolved at each use, so a call made after the list
 * is gone does nothing or returns null.
 */
#include "home/dress_vertical_group_item.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/scrollbar.h"
#include "framework/tables/helper.h"

DressVerticalGroupItem::DressVerticalGroupItem(engine::Node& node) : m_node(node.Handle()) {
    m_content = engine::NodeHandle(node.TryFind("Viewport/Content"));
    m_bar = engine::NodeHandle(node.TryFind("Scrollbar Vertical"));
    SetCanvasActive(true);
}

engine::Scrollbar* DressVerticalGroupItem::bar() const {
    engine::Node* node = m_bar.Get();
    return node ? node->GetComponent<engine::Scrollbar>() : nullptr;
}

// Visibility is switched through the CanvasGroup, not by deactivating the node here.
void DressVerticalGroupItem::SetCanvasActive(bool shown) {
    if (engine::Node* node = m_node.Get()) WQ::Helper::SetActive(node->GetComponent<engine::CanvasGroup>(), shown);
}

void DressVerticalGroupItem::SetScrollbarValue(float value) {
    if (engine::Scrollbar* scrollbar = bar()) scrollbar->SetValue(value);
}
