/*
 * Fills the watch-an-ad dialog and turns its two buttons into a rewarded request or a declined
 * offer. Inited binds the nodes and the listeners, OnShow then copies the label and callbacks of
 * one offer into the fields, and the listeners read those fields at click time. Because the
 * listeners hold no offer data themselves, a later OnShow replaces what both buttons do.
 */
#include "ads/ads_ask_panel.h"

#include "ads/ads_controller.h"
#include "ads/ads_insert.h"
#include "engine/ui/button.h"
#include "engine/ui/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "state/game_data.h"

namespace {

// Turns its node by one degree a frame, clockwise as seen.
class Spin final : public engine::Component {
public:
    void Update(float) override { GetNode().SetRotation(GetNode().Rotation() - 1.f); }
};

} // namespace

void AdsAskPanel::OnInit() { PanelPath = "Windows/AdsAskPanel"; }

void AdsAskPanel::Inited() {
    m_show = &Bind<engine::Image>("BG/show");
    m_des = &Bind<engine::Text>("BG/Des");
    m_numText = &BindNode("BG/NumText");
    BindNode("BG/ef").AddComponent<Spin>();
    SetLanguageText("BG/title/Text", 10019);
    SetLanguageText("BG/YesButton/Text", 10043);
    SetLanguageText("BG/NoButton/Text", 10044);
    const engine::LifetimeRef life = Lifetime();
    Bind<engine::Button>("BG/YesButton").OnClicked().AddListener([this] { PlayAds(); }, life);
    Bind<engine::Button>("BG/NoButton").OnClicked().AddListener([this] {
        // The dialog closes first; the alternative may open another.
        std::function<void()> no = NocallBack;
        // The local copy stays callable after Close, whatever becomes of the panel and its fields.
        Close();
        if (no) no();
    }, life);
}

void AdsAskPanel::OnShow(const Args& args) {
    PanelBase::OnShow();
    const AdsAskPanelPtr& ptr = args.Get<0>();
    // Without a picture the template's stays.
    if (ptr.show) {
        m_show->SetSprite(ptr.show);
        m_show->SetNativeSize();
    }
    m_des->SetText(ptr.Des);
    AdsFrom = ptr.AdsFrom;
    callBack = ptr.adsCallBack;
    NocallBack = ptr.noCallBack;
    m_numText->SetActive(ptr.NumText > 1);
}

void AdsAskPanel::PlayAds() {
    // This location sends PlaySucceed down its "AdTransform" branch instead of "adcomp".
    AdsInsert::Instance()._RewardLocation = RewardLocation::adstranscoin;
    const bool sign = AdsFrom == "sign";
    if (sign) GameData::Instance().SetFirstRewardID(kSignRewardId);
    WQ::IAds* provider = WQ::AdsController::Instance().AdsInstance.get();
    // Before AdsController::Init there is no provider; the dialog then stays open.
    if (!provider) return;
    if (provider->PlayStimulateAds(callBack, AdsFrom, sign ? WQ::DontRequireLocation::Signin : WQ::DontRequireLocation::None))
        Close();
}
