/*
 * Decides whether a node accepts interaction or blocks raycasts by walking from it to the root and
 * stopping at the first enabled group that refuses.
 */
#include "engine/ui/canvas_group.h"

#include "engine/ui/node.h"

namespace engine {

namespace {

template <class Getter>
bool AllGroups(const Node& node, Getter get) {
    for (const Node* n = &node; n; n = n->Parent()) {
        for (const auto& c : n->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->Enabled()) continue;
            if (!get(*group)) return false;
            // Checked after the group's own answer, so a group that ignores its parents can still
            // refuse.
            if (group->IgnoreParentGroups()) return true;
        }
    }
    // With no enabled group on the way up, the answer is yes.
    return true;
}

} // namespace

bool GroupsAllowInteraction(const Node& node) {
    return AllGroups(node, [](const CanvasGroup& g) { return g.Interactable(); });
}

bool GroupsBlockRaycasts(const Node& node) {
    return AllGroups(node, [](const CanvasGroup& g) { return g.BlocksRaycasts(); });
}

} // namespace engine
