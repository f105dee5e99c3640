#pragma once
// The framework's ad counters, kept in the preferences with a cached copy (-1 = not loaded).
#include "framework/base/single_ton.h"

namespace WQ {

class GameData : public SingleTon<GameData> {
public:
    // Rewarded ads completed (preference "StimulateAdsNum").
    int StimulateAdsNum();
    void StimulateAdsNum(int value);
    // Interstitials shown (preference "IntsertAdsNum").
    int IntsertAdsNum();
    void IntsertAdsNum(int value);

private:
    friend class WQ::SingleTon<GameData>;
    GameData() = default;
    int m_stimulateAdsNum = -1;
    int m_intsertAdsNum = -1;
};

} // namespace WQ
