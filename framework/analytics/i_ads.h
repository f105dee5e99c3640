#pragma once
// The ad provider interface. Two providers implement it (the mediation SDK's and the debug one);
// the ad layer picks one at start-up and hands it to WQ::AdsController::Init, which also links it
// here so that the launcher can ask it to reload when the network comes back.
#include <functional>
#include <string>
#include <string_view>

namespace WQ {

// Passed with every rewarded request; read by neither provider.
enum class DontRequireLocation {
    None = 0,
    Dressitem = 1,
    Roomitem = 2,
    Homepose = 3,
    Studioitem = 4,
    CoinAds = 5,
    Signin = 6,
    ChristmasCelebration = 7,
};
std::string_view EnumName(DontRequireLocation value);

class IAds {
public:
    virtual ~IAds() = default;
    // Starts the provider (listeners, first loads). Called once, by AdsController::Init.
    virtual void InitAds() = 0;
    // True when a rewarded video is now shown; callBack then runs once, on the main thread, when
    // the video earns its reward. False when refused: the no-ad toast has been shown and callBack
    // never runs.
    virtual bool PlayStimulateAds(std::function<void()> callBack, const std::string& stimulateID,
                                  DontRequireLocation dontRequireLocation) = 0;
    // Shows an interstitial when the pacing flag, the remote switch and the provider allow it;
    // callBack (may be empty) runs after it closes.
    virtual void PlayInsertAds(std::function<void()> callBack, const std::string& insertID) = 0;
    // The banner may show again (and shows if loaded); every caller passes 1.
    virtual void ShowBanner(int pos) = 0;
    // The banner is hidden and stays hidden when it reloads.
    virtual void HideBanner() = 0;
    virtual void JumpToPrivacyPolicyView() = 0;
    virtual void JumpToUserAgreementView() = 0;
    // (Re)loads the three ad kinds.
    virtual void RequestAds() = 0;
};

// The provider as the launcher reaches it (AdsController.AdsInstance); null until the ad layer
// started one. Main thread only.
class AdsProviderLink {
public:
    static void Set(IAds* provider);
    static IAds* Get();
};

} // namespace WQ
