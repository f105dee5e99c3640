/*
 * Plays a two-step scale bounce on a node when its button is clicked. The first update hooks the
 * click, and each click replaces the node's running tweens with a new pair.
 */
#include "framework/widgets/button_scale.h"

#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "framework/panels/panel_controller.h"
#include "framework/platform/services.h"

namespace WQ {
namespace {

engine::TweenManager* BounceTweens() {
    if (engine::TweenManager* tweens = PanelController::Engine().tweens) return tweens;
    return Services::Tweens("ButtonScale");
}

} // namespace

ButtonScale::~ButtonScale() {
    // The key is still null when Start never ran, and then there are no tweens of this component
    // to stop.
    if (!m_tweenKey) return;
    if (engine::TweenManager* tweens = PanelController::Engine().tweens) tweens->KillTweensOf(m_tweenKey);
}

void ButtonScale::Update(float) {
    if (!m_started) Start();
}

void ButtonScale::Start() {
    if (m_started) return;
    // Set before the button is looked up, so a node without a button at this moment is not tried
    // again.
    m_started = true;
    m_tweenKey = &GetNode();
    if (auto* button = GetNode().GetComponent<engine::Button>())
        button->OnClicked().AddListener([this] { OnClick(); }, m_lifetime.Ref());
}

void ButtonScale::OnClick() {
    engine::TweenManager* tweens = BounceTweens();
    if (!tweens) return;
    engine::Node& node = GetNode();
    tweens->KillTweensOf(&node);
    // The node may be gone by the time the first half ends, so the second half looks it up again
    // through a handle.
    engine::NodeHandle handle = node.Handle();
    engine::TweenLocalScale(*tweens, node, kPeakScale, kHalfSeconds)
        .SetEase(engine::Ease::OutBack, 1.70158f)
        .OnComplete([tweens, handle] {
            if (engine::Node* n = handle.Get())
                engine::TweenLocalScale(*tweens, *n, 1, kHalfSeconds).SetEase(engine::Ease::Linear);
        });
}

} // namespace WQ
