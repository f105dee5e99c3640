#pragma once
// The framework's touch feedback: at start-up it creates the click burst ("Effect/clickPtc")
// out of sight on the top layer and listens to the press event. A press shows nothing: the
// burst stays where it was put.
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/ui/node.h"
#include "framework/base/single_ton.h"

namespace engine {
class Image;
}

namespace WQ {

class ClickEffect : public SingleTon<ClickEffect> {
public:
    static constexpr const char* kTemplate = "Effect/clickPtc";

    // The fourth start-up listener. A missing template is logged; the listener is added anyway.
    void Init();
    // The press listener; does nothing.
    void PlayEffect() {}
    void SetActive(bool isShow);
    // Drops the instance and the press listener.
    static void OnRelease();

    engine::Node* clickPtc() const { return m_clickPtc.Get(); }
    engine::Image* clickEff_1 = nullptr;
    engine::Image* clickEff_2 = nullptr;
    std::vector<engine::Image*> clickStars;

private:
    friend class WQ::SingleTon<ClickEffect>;
    ClickEffect() = default;

    engine::NodeHandle m_clickPtc;
    engine::Lifetime m_lifetime;
};

} // namespace WQ
