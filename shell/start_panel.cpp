/*
 * Runs the title screen: start leads to the maker panel, repair leads through a question to the
 * data wipe. Inited binds the nodes, starts the button's endless pulse and builds the callback
 * that OnClickRepair later hands to the repair dialog. The dialog's answer comes back through that
 * callback to clearAllDataAskCallBack, which wipes on yes and closes the dialog either way.
 */
#include "shell/start_panel.h"

#include "engine/store/preferences.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/analytics/event_analytics.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/tools.h"
#include "shell/data_repair.h"
#include "shell/repair_ask_panel.h"

void StartPanel::OnInit() {
    PanelPath = "Panel/StartPanel";
    panelOrder = WQ::PanelOrder::Canvas;
    cacheType = WQ::CacheType::RealTime;
}

void StartPanel::Inited() {
    const engine::LifetimeRef life = Lifetime();
    engine::Node& gm = BindNode("BG/GM");
    // The click handler keeps a weak handle, so it can test whether the node still exists after
    // the panel has been opened.
    engine::NodeHandle gmHandle = gm.Handle();
    Bind<engine::Button>("BG/GM").OnClicked().AddListener(
        [gmHandle] {
            WQ::PanelController::Instance().Open("GMPanel");
            if (engine::Node* node = gmHandle.Get()) node->SetActive(false);
        },
        life);

    startButtonAnim = &BindNode("BG/StartButton");
    Bind<engine::Button>("BG/StartButton").OnClicked().AddListener([this] { OnClickStart(); }, life);
    SetLanguageText("BG/StartButton/Text", 10001);
    if (engine::TweenManager* tweens = WQ::PanelController::Instance().Tweens()) {
        // -1 repeats without end and Yoyo reverses each pass: one second towards scale 1.2, one
        // second back. Nothing ends it but the Kill in Destroy.
        m_pulse = engine::TweenLocalScale(*tweens, *startButtonAnim, kPulseScale, kPulseSeconds)
                      .SetLoops(-1, engine::LoopType::Yoyo);
    }

    // Every image of the panel layers as the title screen is built.
    if (engine::Node* layer = WQ::PanelController::Instance().Layer(WQ::PanelOrder::Canvas))
        if (engine::Node* root = layer->Parent()) root->GetComponentsInChildren(AllImage);

    mRepairBtn = &BindNode("BG/ClearAllDataBtn");
    mRepairText = &Bind<engine::Text>("BG/ClearAllDataBtn/Text");
    mRepairText->SetText(WQ::Tools::GetLanguage(10262));
    Bind<engine::Button>("BG/ClearAllDataBtn").OnClicked().AddListener([this] { OnClickRepair(); }, life);
    // The dialog holds a copy of this callback and may answer after this panel is gone, so the
    // lifetime is tested before this is touched.
    mRepairCallBack = [this, life](bool yes) {
        if (!life.Expired()) clearAllDataAskCallBack(yes);
    };

    Tip = &BindNode("Tip");
    TipImg = &Bind<engine::Image>("Tip/Image");
}

void StartPanel::OnClickStart() {
    WQ::PanelController& controller = WQ::PanelController::Instance();
    // The main panel's name is set before Open, so it is already in place while the maker panel
    // opens.
    controller.MainPanelName = "MakerPanel";
    controller.Open("MakerPanel", {1});
    Close();
    WQ::EventAnalytics::Instance().EventTrack("GameStart", "game_start", std::string("game_start"));
}

void StartPanel::OnClickRepair() {
    WQ::PanelController::Instance().Open<RepairAskPanel>({mRepairCallBack, WQ::Tools::GetLanguage(10261)});
    WQ::EventAnalytics::Instance().EventTrack("fix");
}

void StartPanel::clearAllDataAskCallBack(bool yes) {
    if (yes) DataRepair::WipeAll();
    WQ::PanelController::Instance().Close(RepairAskPanel::kTypeName);
}

void StartPanel::initTipAni() {
    engine::TweenManager* tweens = WQ::PanelController::Instance().Tweens();
    if (!Tip || !TipImg || !tweens) return;
    Tip->SetActive(true);
    // Starts at alpha 0 so the first tween has something to fade in. The whole run takes 1 + 3 +
    // 0.5 = 4.5 seconds, after which the tip is switched off.
    TipImg->SetColor({1, 1, 1, 0});
    engine::NodeHandle tip = Tip->Handle();
    engine::TweenFade(*tweens, *TipImg, 1, 1.0).OnComplete([tweens, tip, image = TipImg] {
        // The image is a raw pointer to a node below the tip, so the tip's handle is checked
        // before the image is used again.
        if (!tip) return;
        engine::TweenFade(*tweens, *image, 0, 0.5).SetDelay(3.0).OnComplete([tip] {
            if (engine::Node* node = tip.Get()) node->SetActive(false);
        });
    });
}

void StartPanel::clearAllPlayerPrefs() {
    if (engine::Preferences* preferences = DataRepair::Targets().preferences) preferences->DeleteAll();
}

void StartPanel::Destroy(const std::string& name) {
    // The pulse is stopped before the base class tears the panel down, because it animates one of
    // the panel's nodes.
    m_pulse.Kill();
    PanelBase::Destroy(name);
    // The materials' textures belong to the sprites, shared with whatever still shows them.
    AllImage.clear();
}
