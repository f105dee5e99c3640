#pragma once
// The debug ad provider (launcher's debug flag on): no SDK is called; a rewarded video or an
// interstitial is simulated by TestAdPanel, whose finish button completes the ad and whose early
// button abandons it. The reward callback runs in the finish button's handler.
#include <functional>
#include <string>

#include "framework/analytics/i_ads.h"

// The argument of TestAdPanel.
enum class TestADType { Video = 0, Insert = 1, Banner = 2 };

class ADS_TestSDK final : public WQ::IAds {
public:
    void InitAds() override {}
    // Always true: the broadcasts, the flags, the attribution event, then TestAdPanel [Video].
    bool PlayStimulateAds(std::function<void()> callBack, const std::string& stimulateID,
                          WQ::DontRequireLocation dontRequireLocation) override;
    // Only while CommonData.canPlayInsert; always counted as shown; TestAdPanel [Insert].
    void PlayInsertAds(std::function<void()> callBack, const std::string& insertID) override;
    void ShowBanner(int) override {}
    void HideBanner() override {}
    void JumpToPrivacyPolicyView() override {}
    void JumpToUserAgreementView() override {}
    void RequestAds() override {}

    // The early and finish buttons' close work.
    void onVideoClose();
    void onInterstitialClose();

    std::function<void(const std::string&)> tempStimulateAction;
    std::function<void(const std::string&)> tempIntersAction;
    std::string stimulateID;
};
