/*
 * Plays a queue of rewards on one card and reports to its callers at the end. OnShow collects
 * records and actions, ShowNext takes the front entry, and OnOkBtnClick either goes on to the next
 * one or calls Finish. m_showing stays set from the first card on, through the gaps too, so a
 * further OnShow only adds to the queue. The collected actions run in Destroy, even if cards are
 * still waiting.
 */
#include "rewards/queue_reward_panel.h"

#include "engine/core/log.h"
#include "engine/core/routine_steps.h"
#include "engine/core/routines.h"
#include "engine/ui/button.h"
#include "engine/ui/node.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/panels/panel_controller.h"
#include "state/maker_common_data.h"

void QueueRewardPanel::OnInit() {
    PanelPath = "Windows/QueueRewardPanel";
    panelOrder = WQ::PanelOrder::Canvas;
    cacheType = WQ::CacheType::RealTime;
    isLoading = false;
}

void QueueRewardPanel::Inited() {
    m_card.Bind(*Root(), PanelPath, Lifetime());
    m_card.Ok().OnClicked().AddListener([this] { OnOkBtnClick(); }, Lifetime());
    WQ::EventCenter::AddListener<EventType::ShowRewardOkBtn>(
        WQ::Bind(this, &QueueRewardPanel::showOkbtn, m_listening.Ref()));
}

void QueueRewardPanel::OnShow(const Args& args) {
    PanelBase::OnShow();
    if (args.record) {
        // The caller's queue is consumed: its entries move here.
        for (RewardPanelPtr& entry : args.record->ptrs) mPtrsQueue.push_back(std::move(entry));
        // Removes the moved-from entries, which would otherwise be queued again if the same record
        // came in twice.
        args.record->ptrs.clear();
        m_record = args.record;
    }
    // Empty functions are not stored, because Destroy calls each entry without testing it.
    if (args.mCallback && *args.mCallback) mCallbacks.push_back(*args.mCallback);
    if (args.mReceivedCallback && *args.mReceivedCallback) mReceivedCallbacks.push_back(*args.mReceivedCallback);
    if (m_showing) return;
    if (mPtrsQueue.empty()) {
        engine::Log::Warning("QueueRewardPanel: opened without rewards; closing");
        // Closed on the next frame, once the open has finished.
        if (engine::Routines* routines = WQ::PanelController::Engine().routines)
            routines->Start(engine::RoutineSteps().WaitFrames(1).Call([this] { Finish(); }), Lifetime());
        else
            Finish();
        return;
    }
    ShowNext();
}

// Needs a non-empty queue, as front() on an empty deque is undefined; both callers test for that
// first.
void QueueRewardPanel::ShowNext() {
    RewardPanelPtr entry = std::move(mPtrsQueue.front());
    mPtrsQueue.pop_front();
    m_showing = true;
    m_card.Show(entry, false);
}

void QueueRewardPanel::showOkbtn() { m_card.ShowOk(); }

// With three rewards, the first card leaves 2 in the queue, two taps bring that to 0, and the
// third tap finishes.
void QueueRewardPanel::OnOkBtnClick() {
    // The body is hidden during the gap, so a second tap then is ignored instead of scheduling
    // another ShowNext.
    if (!m_card.Body().ActiveSelf()) return;
    if (mPtrsQueue.empty()) {
        Finish();
        return;
    }
    m_card.Body().SetActive(false);
    engine::Routines* routines = WQ::PanelController::Engine().routines;
    auto next = [this] {
        m_card.Body().SetActive(true);
        ShowNext();
    };
    if (routines)
        routines->Start(engine::RoutineSteps().Wait(kCardGapSeconds).Call(next), Lifetime());
    else
        next();
}

void QueueRewardPanel::Finish() {
    if (m_finished) return;
    // Set before Close, so a repeated call, even one made while closing, does nothing.
    m_finished = true;
    WQ::PanelController& controller = WQ::PanelController::Instance();
    controller.Close(kTypeName);
    MakerCommonData& common = MakerCommonData::Instance();
    common.ExitGameID = 0;
    controller.Close("AppraisePanel");
    common.isPlayFriendAni = true;
}

void QueueRewardPanel::OnClosed() {
    PanelBase::OnClosed();
    m_listening.End();
    m_card.KillPulse();
}

void QueueRewardPanel::Destroy(const std::string& name) {
    PanelBase::Destroy(name);
    // Moved to locals so that an action reaching back into this popup cannot change the list being
    // walked.
    std::vector<RewardTextAction> callbacks = std::move(mCallbacks);
    std::vector<std::function<void()>> received = std::move(mReceivedCallbacks);
    for (const RewardTextAction& action : callbacks) action("name");
    for (const std::function<void()>& action : received) action();
    mPtrsQueue.clear();
    if (m_record) m_record->ptrs.clear();
    m_record.reset();
}
