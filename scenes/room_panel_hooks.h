#pragma once
// What the scene editor asks of screens built beside it: the word colour picker, the snowman
// event's state and the tutorial's switch. The layer that has them registers them; until then the
// picker is none (said once in the log), the snowman event is closed and the tutorial is off.
#include <functional>

namespace engine {
class Node;
}

// The snowman event as the editor reads and writes it.
struct RoomSnowMan {
    bool checkTime = false; // the event has begun
    bool IsOpen = false;    // and is still open
    int isShowType = 0;     // 1: the announcement is due on the next screen
};

struct RoomPanelHooks {
    // Shows the word colour picker of the editor's template (its "CustomColorPanel" node) for
    // RoomData.CurrentColorMoveItem.
    std::function<void(engine::Node& picker)> openWordCustom;
    // The snowman event's state; null: no event.
    std::function<RoomSnowMan*()> snowMan;
    // The tutorial: finished, and switched on.
    std::function<bool()> guideFinished;
    std::function<bool()> guideOpen;
};

class RoomPanelServices {
public:
    static void SetHooks(RoomPanelHooks hooks);
    static void Reset() { SetHooks({}); }
    static const RoomPanelHooks& Hooks();

    // False (said once) while no picker is registered.
    static bool OpenWordCustom(engine::Node& picker);
    static RoomSnowMan* SnowMan();
    static bool GuideFinished();
    static bool GuideOpen();
    // The tutorial's step report: analytics "guide2" with the step (sent while it is unfinished).
    static void ThinkHandle(int step);
};
