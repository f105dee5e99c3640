#pragma once
// Turns the animation events of screen animations into event-bus events. The clip player's events
// are routed by name (OnClipEvent); unknown names are ignored.
#include <string>

#include "engine/core/lifetime.h"
#include "engine/ui/component.h"

namespace WQ {

class AniEvent : public engine::Component {
public:
    // Listens to the clip player on this node when attached (if there is one).
    void OnAttached() override;
    // Runs the operation of that name; false for an unknown name.
    bool OnClipEvent(const std::string& name);

    // EventType::ShowRewardOkBtn, no argument.
    void ShowRewardOKBtn();
    // EventType::ShowReward, no argument.
    void ShowRewardByFriend();
    // EventType::DrawAniCom, no argument.
    void DrawAniCom();

private:
    engine::Lifetime m_lifetime;
};

} // namespace WQ
