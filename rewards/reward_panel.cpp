/*
 * Runs one reward popup from opening to destruction. OnShow copies what the later steps need out
 * of the record and lets the card display it; the clip's event then reaches showOkbtn, and a tap
 * on OK runs the stored action and closes the popup. Announcements wait until Destroy, so they
 * follow the OK action.
 */
#include "rewards/reward_panel.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/panels/panel_controller.h"

void RewardPanel::OnInit() {
    PanelPath = "Windows/RewardPanel";
    panelOrder = WQ::PanelOrder::Canvas;
    cacheType = WQ::CacheType::RealTime;
}

void RewardPanel::Inited() {
    m_card.Bind(*Root(), PanelPath, Lifetime());
    m_card.Ok().OnClicked().AddListener([this] { OnOkBtnClick(); }, Lifetime());
    WQ::EventCenter::AddListener<EventType::ShowRewardOkBtn>(WQ::Bind(this, &RewardPanel::showOkbtn, m_listening.Ref()));
}

void RewardPanel::OnShow(const Args& args) {
    PanelBase::OnShow();
    const RewardPanelPtr& record = args.record;
    mIsShowAnim = record.isShowRoleAnim;
    mRoleAnimId = record.roleAnimID;
    mIsCallBySignPanel = record.isCallBySignPanel;
    // A record without an action leaves a pending one in place, which matters when the popup is
    // opened again while still open.
    if (record.callBack) callBack = record.callBack;
    // An absent action becomes an empty function, which Destroy tests for and skips.
    mCallback = args.mCallback.value_or(nullptr);
    m_card.Show(record, true);
}

void RewardPanel::showOkbtn() { m_card.ShowOk(); }

void RewardPanel::OnOkBtnClick() {
    // Cleared before it runs, so a second tap or a throw cannot run it twice; the popup closes
    // whatever the action does.
    std::function<void()> action = std::move(callBack);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    callBack = nullptr;
    try {
        if (action) action();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("RewardPanel: the OK action failed: ") + error.what());
    }
    WQ::PanelController::Instance().Close(kTypeName);
}

void RewardPanel::OnClosed() {
    PanelBase::OnClosed();
    // The pulse loops without end, so closing has to stop it.
    m_card.KillPulse();
}

void RewardPanel::Destroy(const std::string& name) {
    PanelBase::Destroy(name);
    // Ended before the broadcasts below, so no OK event raised by their handlers can reach the
    // card of a destroyed popup.
    m_listening.End();
    if (mIsShowAnim) WQ::EventCenter::Broadcast<EventType::UnlockRoleAnim>(mRoleAnimId);
    if (mIsCallBySignPanel) WQ::EventCenter::Broadcast<EventType::ShowNoticePartnerPanel>();
    if (RewardTextAction action = std::move(mCallback)) action("name");
}
