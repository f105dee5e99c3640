#pragma once
// The debug provider's stand-in for an ad on screen (template "Prefabs/Panel/TestAdPanel", top
// layer, destroyed on close). [TestADType]: Video and Insert show "Video" with the ad's name and
// two buttons: finish completes the ad (reward or interstitial callback), early abandons it
// (nothing granted or counted). Banner shows "Banner" unless a video is up.
#include "ads/ads_test_sdk.h"
#include "framework/panels/panel_args.h"
#include "framework/panels/panel_base.h"

namespace engine {
class Text;
}

class TestAdPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "TestAdPanel";
    static constexpr const char* kVideoName = "激励视频";
    static constexpr const char* kInsertName = "插屏广告";
    using Args = WQ::PanelArgs<TestADType>;

    void OnInit() override;
    void Inited() override;
    void OnShow(const Args& args);

    void onFinish();
    void onEarlyBtn();
    void closeHandle();
    void hideBanner();

    TestADType viewType = TestADType::Video;
    // The provider when it is the debug one, else null.
    ADS_TestSDK* sdkInstance = nullptr;

private:
    engine::Node* m_video = nullptr;
    engine::Node* m_banner = nullptr;
    engine::Text* m_adName = nullptr;
};
