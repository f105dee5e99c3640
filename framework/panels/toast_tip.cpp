#include "framework/panels/toast_tip.h"

#include <typeinfo>

#include "engine/core/log.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/tools.h"

namespace WQ {

namespace {

std::string TextForm(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* text = std::any_cast<const char*>(&value)) return *text ? *text : "";
    if (const auto* number = std::any_cast<int>(&value)) return std::to_string(*number);
    if (const auto* number = std::any_cast<float>(&value)) return std::to_string(*number);
    return {};
}

} // namespace

void ToastTip::OnInit() {
    PanelPath = "Windows/Toast";
    panelOrder = PanelOrder::CanvasTips;
    cacheType = CacheType::Always;
}

void ToastTip::Inited() { m_text = &Bind<engine::Text>("Text"); }

void ToastTip::OnShow(const PanelPara& para) {
    PanelBase::OnShow(para);
    const ToastType* type = para.empty() ? nullptr : std::any_cast<ToastType>(&para[0]);
    if (!type) {
        engine::Log::Error("WQ.ToastTip: the first argument is not a ToastType; the text is left as it was");
        return;
    }
    if (para.size() < 2) return;
    if (*type == ToastType::Text) {
        m_text->SetText(TextForm(para[1]));
    } else if (*type == ToastType::LangID) {
        if (const int* id = std::any_cast<int>(&para[1])) m_text->SetText(Tools::GetLanguage(*id));
    }
}

void ToastTip::OpenAnimation() {
    PanelBase::OpenAnimation();
    m_close.Kill();
    m_rise.Kill();
    engine::Node* node = Root();
    engine::TweenManager* tweens = PanelController::Instance().Tweens();
    if (!node) return;
    node->SetLocalPosition({0, kStartY});
    if (!tweens) return;
    const engine::LifetimeRef life = Lifetime();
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
