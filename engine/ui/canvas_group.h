#pragma once
// Alpha, interactability and raycast blocking for a whole subtree. Groups cascade: a node's
// effective alpha is the product of the groups above it, and it is interactable / blocks
// raycasts only if every group above allows it (up to a group that ignores its parents).
#include <algorithm>

#include "engine/ui/component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = std::clamp(alpha, 0.f, 1.f); }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

class Node;
// Effective values for a node from the enabled groups on it and above it.
bool GroupsAllowInteraction(const Node& node);
bool GroupsBlockRaycasts(const Node& node);

} // namespace engine
