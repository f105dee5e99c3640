#pragma once
// UI and calendar helpers: showing and hiding a group, switching a node only when needed, a picture
// of a whole texture, and the day-change test with its marker (a local date-time text per key in
// the preferences: "ShopGoldFreeDay", "DailyTaskDay", ...).
#include <string_view>

#include "engine/render/types.h"

namespace engine {
class CanvasGroup;
class Node;
} // namespace engine

namespace WQ {

class Helper {
public:
    // Shows (alpha 1, input on) or hides (alpha 0, input off) a whole subtree; a missing group is
    // ignored. Popups and lists are shown and hidden this way rather than by deactivating nodes.
    static void SetActive(engine::CanvasGroup* group, bool isShow);
    // Switches the node on or off when it exists and its own state differs.
    static void SetActiveIfNeed(engine::Node* node, bool state);
    // A picture of the whole texture with its pivot at the lower-left corner; null for null.
    static engine::SpritePtr ConvertToSprite(const engine::TexturePtr& texture);

    // True when the key's stored date lies on an earlier calendar day than today. A key never
    // stored is a new day: yesterday is stored and true returned (it stays true until SetNewDay).
    // Whole dates are compared, so a stored date later than today (the clock was set back) is not a
    // new day. A stored text that is not a date counts as a new day.
    static bool IsNewDay(std::string_view key);
    // Marks today: stores the current local date and time under the key.
    static void SetNewDay(std::string_view key);
};

} // namespace WQ
