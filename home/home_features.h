#pragma once
// What the home screen asks of the seasonal events, the seven-day challenge and the tutorial, which
// live in layers above it. Those layers register an implementation at start-up; until one is
// registered the home screen sees no event running, no seven-day dot and the tutorial off, and the
// first question is logged once.
#include <memory>

namespace engine {
class Node;
} // namespace engine

class HomeFeatures {
public:
    virtual ~HomeFeatures() = default;

    // Seven-day challenge.
    virtual void SevenDayGetTargetUnlockDay() {}
    virtual bool SevenDayIsShowRed() { return false; }

    // Snowman event: whether its dates are on and it is open; the show type (2 = already shown by
    // the home screen in this showing, 1 = to be shown at the next build).
    virtual bool SnowManCheckTime() { return false; }
    virtual bool SnowManIsOpen() { return false; }
    virtual int SnowManIsShowType() { return 0; }
    virtual void SnowManIsShowType(int) {}

    // Christmas calendar: every reward taken; whether its notice still has to show once.
    virtual bool ChristmasIsGetAllReward() { return true; }
    virtual bool ChristmasIsFirst() { return false; }
    virtual void ChristmasIsFirst(bool) {}

    // Tutorial.
    virtual void GuideCheckGuide() {}
    virtual bool GuideIsOn() { return false; }
    virtual int GuideTargetStep() { return 0; }
    // Hands the step's target node to the tutorial panel (its clickRect) and sets the step.
    virtual void GuideSetStep(engine::Node&, int) {}
    // Shows or hides the tutorial panel when it exists.
    virtual void GuideShowPanel() {}
    virtual void GuideHidePanel() {}

    // The registered implementation, or the stand-in described at the top (logged once).
    static HomeFeatures& Get();
    // Takes over the implementation; nullptr goes back to the stand-in.
    static void Set(std::unique_ptr<HomeFeatures> features);
};
