#pragma once
// Several rewards one after the other on the reward card: each OK with cards left hides the card
// body for 0.2 s, then shows the next card and replays the clip. After the last card the popup
// closes (destroy runs the text action with "name", then the received action), sets
// MakerCommonData.ExitGameID to 0, closes "AppraisePanel" and sets isPlayFriendAni.
//
// Arguments: [QueueRewardPanelRecord, optional action taking a text, optional action]. Opened
// again while showing, the new records join the end of the queue and every caller's actions run,
// in the order they came, after the last card. A null record or an empty queue logs a warning and
// the popup closes as after the last card.
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/lifetime.h"
#include "framework/panels/panel_base.h"
#include "rewards/reward_card.h"
#include "rewards/reward_records.h"

class QueueRewardPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "QueueRewardPanel";
    static constexpr double kCardGapSeconds = 0.2;

    struct Args {
        QueueRewardPanelRecord record;
        WQ::Lenient<RewardTextAction> mCallback;
        WQ::Lenient<std::function<void()>> mReceivedCallback;
        static constexpr auto Fields() {
            return std::tuple{&Args::record, &Args::mCallback, &Args::mReceivedCallback};
        }
    };

    void OnInit() override;
    void Inited() override;
    void OnShow(const Args& args);
    void OnClosed() override;
    void Destroy(const std::string& name) override;

    void OnOkBtnClick();
    const RewardCard& Card() const { return m_card; }
    size_t CardsLeft() const { return mPtrsQueue.size(); }

private:
    void showOkbtn();
    void ShowNext();
    void Finish();

    RewardCard m_card;
    std::deque<RewardPanelPtr> mPtrsQueue;
    QueueRewardPanelRecord m_record; // the caller's record, emptied as cards are shown
    std::vector<RewardTextAction> mCallbacks;
    std::vector<std::function<void()>> mReceivedCallbacks;
    bool m_showing = false; // a card is on screen or due after the gap
    bool m_finished = false;
    engine::Lifetime m_listening;
};
