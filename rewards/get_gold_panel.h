#pragma once
// Gold for a rewarded ad. The offer is the global "adGetCoin" plus "coinAdd" for each gold ad
// rewarded today; the count lives in the value store ("getGoldTimes", with "getGoldDay" the local
// date as yyyymmdd) and starts again when the calendar passes the stored date. A clock set back
// keeps count and date. The reward grants the offer shown at the OK tap, counts, closes the dialog
// and shows the reward popup; a reward arriving after the dialog is gone does all but the close.
// The close button needs one or two taps, drawn from the gameplay random stream per opening.
#include <optional>

#include "engine/tween/tween.h"
#include "framework/panels/panel_base.h"

namespace engine {
class CanvasGroup;
class Node;
class Text;
class ValueStore;
} // namespace engine

class GetGoldPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "GetGoldPanel";
    static constexpr const char* kDayKey = "getGoldDay";
    static constexpr const char* kTimesKey = "getGoldTimes";
    // A stored count above this is damaged data and reads as 0.
    static constexpr double kMaxTimes = 10000;

    void OnInit() override;
    void Inited() override;
    void OnShow() override;
    void OpenAnimation() override;
    void Destroy(const std::string& name) override;

    void OnWatchClick();
    void checkClose();
    int Offer() const { return goldNum; }
    int MaxClick() const { return maxClick; }

    // The stored count of today's gold ads: a value that is not a finite whole number from 0 to
    // kMaxTimes reads as 0 (logged once).
    static int ReadTimes(engine::ValueStore& store);
    // Local date as yyyymmdd.
    static int Today();
    // The reward of one gold ad: gold, count, the dialog closed while it is the one that asked
    // (alive), the popup.
    static void GrantReward(int offer, engine::LifetimeRef dialog);

private:
    engine::CanvasGroup* AGroup = nullptr;
    engine::CanvasGroup* BGroup = nullptr;
    engine::Text* goldNumTxt = nullptr;
    engine::Text* nextNumTxt = nullptr;
    engine::Node* okButton = nullptr;
    int goldNum = 0;
    int maxClick = 0;
    int targetClick = 0;
    engine::Sequence okTw;
    engine::Sequence m_openTw;
};
