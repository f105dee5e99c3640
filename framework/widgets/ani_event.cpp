/*
 * Forwards named events of a clip player to the event bus as broadcasts without arguments.
 * OnAttached subscribes to the player on the same node, and OnClipEvent picks the broadcast by
 * exact, case-sensitive name.
 */
#include "framework/widgets/ani_event.h"

#include "engine/ui/clip_player.h"
#include "engine/ui/node.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"

namespace WQ {

void AniEvent::OnAttached() {
    // The listener captures this, so it is registered with m_lifetime, a member that ends together
    // with the component.
    if (auto* player = GetNode().GetComponent<engine::ClipPlayer>())
        player->OnEvent().AddListener([this](const std::string& name) { OnClipEvent(name); }, m_lifetime.Ref());
}

bool AniEvent::OnClipEvent(const std::string& name) {
    if (name == "ShowRewardOKBtn") ShowRewardOKBtn();
    else if (name == "ShowRewardByFriend") ShowRewardByFriend();
    else if (name == "DrawAniCom") DrawAniCom();
    else return false;
    return true;
}

void AniEvent::ShowRewardOKBtn() { EventCenter::Broadcast<EventType::ShowRewardOkBtn>(); }
void AniEvent::ShowRewardByFriend() { EventCenter::Broadcast<EventType::ShowReward>(); }
void AniEvent::DrawAniCom() { EventCenter::Broadcast<EventType::DrawAniCom>(); }

} // namespace WQ
