/*
 * Runs a popup whose pictures enter one after another while its OK button counts down. Inited
 * binds the parts and hides them, then OnShow starts the chain of entries, the pulsing figure and
 * the countdown, which run side by side. Tweens and the countdown routine are tied to the panel's
 * lifetime, and Destroy also stops the pulse and the countdown itself.
 */
#include "scenes/get_motion_panel.h"

#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/node.h"
#include "engine/ui/text.h"
#include "framework/assets/asset_path.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/tools.h"

void GetMotionPanel::OnInit() {
    PanelPath = AssetPath::GetMotionPanel;
    panelOrder = WQ::PanelOrder::CanvasTips;
    cacheType = WQ::CacheType::RealTime;
    isLoading = false;
}

void GetMotionPanel::Inited() {
    engine::Node& ok = BindNode("btnOK");
    btnOK = &Bind<engine::Button>("btnOK");
    okLabel = ok.GetComponentInChildren<engine::Text>();
    item_left = &BindNode("item_left");
    item_center = &BindNode("item_center");
    item_right = &BindNode("item_right");
    person = &BindNode("item_left/person");
    symbol_arrow = &BindNode("symbol_arrow");
    symbol_add = &BindNode("symbol_add");
    SetLanguageText("title", kTitleText);
    ok.SetActive(false);
    // Hidden until Enter shows each in its turn, so a picture is not seen at rest before it slides
    // in.
    for (engine::Node* node : {item_left, item_center, item_right, person, symbol_arrow, symbol_add}) node->SetActive(false);
    btnOK->OnClicked().AddListener([this] { Close(); }, Lifetime());
}

void GetMotionPanel::OnShow() {
    PanelBase::OnShow();
    PlayEntries();
    StartCountdown();
}

void GetMotionPanel::Enter(engine::Node& node, float duration, std::function<void()> then) {
    node.SetActive(true);
    engine::TweenManager* tweens = WQ::PanelController::Instance().Tweens();
    // The resting place must be read before the shift. With offset -30 and a home x of 100, the
    // node starts at 70 and slides right to 100.
    const engine::Vec2 home = node.LocalPosition();
    node.SetLocalPosition({home.x + offset, home.y});
    auto* image = node.GetComponent<engine::Image>();
    if (image) image->SetColor({1, 1, 1, 0});
    // Without tweens the node goes straight to its end state and the next entry runs at once, so
    // all the pictures still appear.
    if (!tweens) {
        node.SetLocalPosition(home);
        if (image) image->SetColor(engine::Color::White());
        if (then) then();
        return;
    }
    engine::TweenLocalPosition(*tweens, node, home, duration).SetOwner(Lifetime());
    // With no image there is no fade to wait for, so the next entry starts while this node is
    // still sliding.
    if (!image) {
        if (then) then();
        return;
    }
    engine::Tween fade = engine::TweenFade(*tweens, *image, 1, duration).SetOwner(Lifetime());
    if (then) fade.OnComplete(std::move(then));
}

void GetMotionPanel::PlayEntries() {
    // Each entry starts the next when its fade ends: 0.5 + 4 x 0.3 gives 1.7 seconds for the row
    // with the default durations.
    Enter(*item_left, mItemLeftTweenDuration, [this] {
        Enter(*symbol_arrow, mArrowTweenDuration, [this] {
            Enter(*item_center, mItemCenterTweenDuration, [this] {
                Enter(*symbol_add, mAddTweenDuration, [this] { Enter(*item_right, mItemRightTweenDuration, {}); });
            });
        });
    });
    PulsePerson();
}

void GetMotionPanel::PulsePerson() {
    person->SetActive(true);
    engine::TweenManager* tweens = WQ::PanelController::Instance().Tweens();
    if (!tweens) return;
    const double step = mItemLeftPersonTweenDuration;
    // An earlier pulse is stopped first, so two sequences never scale the same node.
    scaleSeq.Kill();
    scaleSeq = tweens->CreateSequence();
    scaleSeq.Append(engine::TweenLocalScale(*tweens, *person, mScaleValue, step));
    scaleSeq.AppendInterval(step);
    scaleSeq.Append(engine::TweenLocalScale(*tweens, *person, 1.0f, step));
    scaleSeq.AppendInterval(step);
    // Grow, hold, shrink and hold take 0.17 seconds each, so one beat lasts 0.68; -1 repeats it
    // without end.
    scaleSeq.SetLoops(-1).SetOwner(Lifetime());
}

void GetMotionPanel::StartCountdown() {
    btnOK->GetNode().SetActive(true);
    btnOK->SetInteractable(false);
    engine::RoutineSteps steps;
    // The loop just queues the steps; timer itself drops when they run. From 3 the label shows 3,
    // 2 and 1 for a second each, then the plain text as the button is enabled.
    for (int left = timer; left > 0; --left)
        steps.Call([this] { ShowOkLabel(); }).Wait(1).Call([this] { --timer; });
    steps.Call([this] {
        ShowOkLabel();
        btnOK->SetInteractable(true);
    });
    if (engine::Routines* routines = WQ::PanelController::Engine().routines) m_countdown = routines->Start(steps, Lifetime());
}

void GetMotionPanel::ShowOkLabel() {
    if (!okLabel) return;
    const std::string ok = WQ::Tools::GetLanguage(kOkText);
    okLabel->SetText(timer > 0 ? ok + "  (" + std::to_string(timer) + ")" : ok);
}

void GetMotionPanel::Destroy(const std::string& name) {
    // The button is null if Inited has not run, hence the check.
    if (btnOK) btnOK->OnClicked().RemoveAllListeners();
    scaleSeq.Kill();
    if (engine::Routines* routines = WQ::PanelController::Engine().routines) routines->Cancel(m_countdown);
    PanelBase::Destroy(name);
}
