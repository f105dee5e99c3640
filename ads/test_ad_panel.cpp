/*
 * Imitates full-screen and banner ads for the test provider in a single panel. OnShow chooses the
 * view from the ad type, and viewType records which kind of ad the buttons answer for. The finish
 * button runs the provider's stored action and then its close call, the early button makes the
 * close call alone. Both end in closeHandle, which closes the panel once neither view is visible.
 */
#include "ads/test_ad_panel.h"

#include "ads/ads_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/events/event_center.h"
#include "framework/events/frame_event_type.h"

void TestAdPanel::OnInit() {
    PanelPath = "Prefabs/Panel/TestAdPanel";
    panelOrder = WQ::PanelOrder::CanvasTips;
    cacheType = WQ::CacheType::RealTime;
}

void TestAdPanel::Inited() {
    m_video = &BindNode("Video");
    m_banner = &BindNode("Banner");
    m_adName = &Bind<engine::Text>("Video/adName");
    m_video->SetActive(false);
    m_banner->SetActive(false);
    // Null when the active provider is of another type; the buttons then only hide the view.
    sdkInstance = dynamic_cast<ADS_TestSDK*>(WQ::AdsController::Instance().AdsInstance.get());
    const engine::LifetimeRef life = Lifetime();
    Bind<engine::Button>("Video/earlyBtn").OnClicked().AddListener([this] { onEarlyBtn(); }, life);
    Bind<engine::Button>("Video/finishBtn").OnClicked().AddListener([this] { onFinish(); }, life);
    SetLanguageText("Video/earlyBtn/Text", 30500);
    SetLanguageText("Video/finishBtn/Text", 30501);
    WQ::EventCenter::AddListener<WQ::EventType::HideBanner>(WQ::Callback<>::Make(this, 1, [this] { hideBanner(); }, life));
}

void TestAdPanel::OnShow(const Args& args) {
    PanelBase::OnShow();
    const TestADType type = args.Get<0>();
    if (type == TestADType::Banner) {
        // A banner request changes nothing while the banner is already up.
        if (m_banner->ActiveSelf()) return;
        if (!m_video->ActiveSelf()) {
            viewType = TestADType::Banner;
            m_banner->SetActive(true);
            return;
        }
        // A video is up: it stays what the panel shows.
    } else {
        viewType = type;
    }
    m_video->SetActive(true);
    m_adName->SetText(viewType == TestADType::Insert ? kInsertName : kVideoName);
}

void TestAdPanel::onFinish() {
    if (sdkInstance) {
        if (viewType == TestADType::Insert) {
            // The stored action runs before the close call, and an empty one is skipped.
            if (sdkInstance->tempIntersAction) sdkInstance->tempIntersAction({});
            sdkInstance->onInterstitialClose();
        } else if (viewType == TestADType::Video) {
            if (sdkInstance->tempStimulateAction) sdkInstance->tempStimulateAction({});
            sdkInstance->onVideoClose();
        }
    }
    closeHandle();
}

void TestAdPanel::onEarlyBtn() {
    if (sdkInstance) {
        if (viewType == TestADType::Insert) sdkInstance->onInterstitialClose();
        else if (viewType == TestADType::Video) sdkInstance->onVideoClose();
    }
    closeHandle();
}

void TestAdPanel::closeHandle() {
    // With a video over a banner, only the video goes: the panel stays open and viewType returns
    // to Banner.
    if (viewType == TestADType::Video || viewType == TestADType::Insert) m_video->SetActive(false);
    if (!m_video->ActiveSelf() && !m_banner->ActiveSelf()) Close();
    if (m_banner->ActiveSelf()) viewType = TestADType::Banner;
}

// Leaves viewType and an open video as they are.
void TestAdPanel::hideBanner() { m_banner->SetActive(false); }
