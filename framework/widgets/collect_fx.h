#pragma once
// The fly-to-target effect: the images under an effect root appear one after another and fly on
// curved paths to a target. singlecallBack runs once per image, 0.85 s after its flight starts;
// allAnicallBack once every flying image has arrived. Owned by the screen that builds it; it may
// be played many times. Destroying it stops its routine and every callback still to come.
#include <functional>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/render/types.h"
#include "engine/ui/node.h"

namespace engine {
class Image;
}

namespace WQ {

class CollectFx {
public:
    using Callback = std::function<void()>;
    static constexpr float kHiddenScale = 1.4f;
    static constexpr double kAppearSeconds = 0.5;
    static constexpr double kFlightSeconds = 1.0;
    static constexpr double kSingleCallbackSeconds = 0.85;
    static constexpr float kMaxLaunchGap = 0.1f;

    // Collects every image of an active object under effect (effect's own included), in
    // hierarchy order, with its world position now; every image node is scaled to 1.4.
    CollectFx(engine::Node& effect, engine::Node& endTr, Callback singlecallBack = {}, Callback allAnicallBack = {},
              int dotCount = 15, float height = 3, float rate = 0.3f);
    CollectFx(const CollectFx&) = delete;
    CollectFx& operator=(const CollectFx&) = delete;

    // Lets only the first count images fly; the others are hidden (clear, scale 1.4). A count at
    // or above the number of images lets all fly. Kept for later plays.
    void HideChild(int count);
    // Starts a play on the launcher's routines (arrivals counted from 0).
    void PlayFx();

    // The flight path from start to end: dotCount points of the quadratic curve through the
    // control point (start + end) * rate + (0, height), from one step along it to end.
    static std::vector<engine::Vec2> FlightPath(engine::Vec2 start, engine::Vec2 end, int dotCount, float height,
                                                float rate);

    std::vector<engine::Image*> imgs;
    std::vector<engine::NodeHandle> rects;
    std::vector<engine::Vec2> posTr;
    engine::NodeHandle transform;
    float rate = 0.3f;
    float height = 3;
    int dotCount = 15;
    engine::NodeHandle endTr;
    int countTotal = 0;
    float scale = kHiddenScale;
    engine::Color recoverColor{1, 1, 1, 0};
    int currentCollectCount = 0;
    Callback allAnicallBack;
    Callback singlecallBack;

private:
    void Hide(size_t index);
    void Fly(size_t index);
    void OnArrived(size_t index);

    engine::Lifetime m_lifetime;
};

} // namespace WQ
