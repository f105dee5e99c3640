/*
 * Shows one line of text, slides it up and closes it through the controller. Inited has to bind
 * the text before OnShow writes to it, and OpenAnimation then starts the rise, whose end starts
 * the closing delay.
 */
#include "framework/panels/toast_tip.h"

#include "engine/core/log.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/tools.h"

namespace WQ {

namespace {

std::string TextForm(const std::variant<std::string, int, float>& content) {
    if (const auto* text = std::get_if<std::string>(&content)) return *text;
    if (const auto* number = std::get_if<int>(&content)) return std::to_string(*number);
    // std::to_string writes six decimals, so 1.5f becomes "1.500000", while the int 7 becomes "7".
    return std::to_string(std::get<float>(content));
}

} // namespace

void ToastTip::OnInit() {
    PanelPath = "Windows/Toast";
    panelOrder = PanelOrder::CanvasTips;
    cacheType = CacheType::Always;
}

void ToastTip::Inited() { m_text = &Bind<engine::Text>("Text"); }

void ToastTip::OnShow(const Args& args) {
    PanelBase::OnShow();
    if (!args.type) {
        engine::Log::Error("WQ.ToastTip: no ToastType given; the text is left as it was");
        return;
    }
    if (!args.content) return;
    if (*args.type == ToastType::Text) {
        m_text->SetText(TextForm(*args.content));
    } else if (*args.type == ToastType::LangID) {
        if (const int* id = std::get_if<int>(&*args.content)) m_text->SetText(Tools::GetLanguage(*id));
    }
}

void ToastTip::OpenAnimation() {
    PanelBase::OpenAnimation();
    // Stops the timers of an earlier toast, which would otherwise close the new one too soon.
    m_close.Kill();
    m_rise.Kill();
    engine::Node* node = Root();
    engine::TweenManager* tweens = PanelController::Instance().Tweens();
    if (!node) return;
    node->SetLocalPosition({0, kStartY});
    if (!tweens) return;
    const engine::LifetimeRef life = Lifetime();
    // Rises from -300 to 0 in 0.1 s and then stays 1.0 s, so the close comes about 1.1 s after
    // opening. Both callbacks test the lifetime before they touch this.
    m_rise = engine::TweenLocalPositionY(*tweens, *node, 0, kRiseSeconds);
    m_rise.OnComplete([this, tweens, life] {
        if (life.Expired()) return;
        m_close = tweens->DelayedCall(kStaySeconds, [this, life] {
            if (!life.Expired()) Delet();
        });
    });
}

void ToastTip::Delet() { PanelController::Instance().Close(kTypeName); }

} // namespace WQ
