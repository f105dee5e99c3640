#pragma once
// The common popup that shows what the player just received: picture, optional count and
// description, and an OK button that appears when the opening clip says so. It grants nothing.
//
// Arguments: [RewardPanelPtr, optional action taking a text]. OK runs the record's callBack once,
// then closes and destroys the popup in the same call; destroy announces UnlockRoleAnim (23) and
// ShowNoticePartnerPanel (25) as the record flagged, then runs the text action with "name".
// Opening it while open shows the new record on the same popup.
#include "engine/core/lifetime.h"
#include "framework/panels/panel_base.h"
#include "rewards/reward_card.h"
#include "rewards/reward_records.h"

class RewardPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "RewardPanel";

    struct Args {
        RewardPanelPtr record;
        WQ::Lenient<RewardTextAction> mCallback;
        static constexpr auto Fields() { return std::tuple{&Args::record, &Args::mCallback}; }
    };

    void OnInit() override;
    void Inited() override;
    void OnShow(const Args& args);
    void OnClosed() override;
    void Destroy(const std::string& name) override;

    void OnOkBtnClick();
    const RewardCard& Card() const { return m_card; }

private:
    void showOkbtn();

    RewardCard m_card;
    RewardTextAction mCallback;
    std::function<void()> callBack;
    bool mIsShowAnim = false;
    bool mIsCallBySignPanel = false;
    int mRoleAnimId = 0;
    engine::Lifetime m_listening; // the OK event's listener, ended on destroy
};
