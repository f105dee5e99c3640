#pragma once
// An ad provider that records every rewarded and interstitial request and answers only when a test
// says so: Reward() runs the waiting reward callback (on the caller's frame), refuse makes rewarded
// requests fail. While installed it takes the place of the game's provider, which comes back when
// it goes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/analytics/i_ads.h"

class FakeAds final : public WQ::IAds {
public:
    struct Request {
        std::string id;
        WQ::DontRequireLocation location = WQ::DontRequireLocation::None;
    };
    void InitAds() override {}
    bool PlayStimulateAds(std::function<void()> callBack, const std::string& stimulateID,
                          WQ::DontRequireLocation location) override {
        rewarded.push_back({stimulateID, location});
        if (refuse) return false;
        waiting = std::move(callBack);
        return true;
    }
    void PlayInsertAds(std::function<void()>, const std::string& insertID) override { inserts.push_back(insertID); }
    void ShowBanner(int) override {}
    void HideBanner() override {}
    void JumpToPrivacyPolicyView() override {}
    void JumpToUserAgreementView() override {}
    void RequestAds() override {}

    // Pays out the waiting rewarded video, once.
    void Reward() {
        if (auto callBack = std::move(waiting)) callBack();
        waiting = {};
    }

    std::vector<Request> rewarded;
    std::vector<std::string> inserts;
    std::function<void()> waiting;
    bool refuse = false;
};
