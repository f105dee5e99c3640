#pragma once
// A bounce on every click of the button on its own node: the scale goes to 1.15 in 0.1 s
// (out-back) and back to 1 in 0.1 s (linear). A click during a bounce stops it and starts again
// from the current scale. Hooks the button when it starts (its first update), so the button may
// be added after it; destroying the component stops the node's tweens.
#include "engine/core/lifetime.h"
#include "engine/ui/component.h"
#include "engine/ui/node.h"

namespace WQ {

class ButtonScale : public engine::Component {
public:
    static constexpr float kPeakScale = 1.15f;
    static constexpr double kHalfSeconds = 0.1;

    ~ButtonScale() override;
    void Update(float dt) override;
    // Hooks the click of the button on this node (once; also called by the first update).
    void Start();
    void OnClick();

private:
    bool m_started = false;
    const void* m_tweenKey = nullptr;
    engine::Lifetime m_lifetime;
};

} // namespace WQ
