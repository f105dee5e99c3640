/*
 * Builds one click burst node at start-up, keeps pointers to its images and ties a listener to the
 * mouse-down event. Init fills the members, SetActive works through the weak handle, and OnRelease
 * undoes the listener before it lets the instance go.
 */
#include "framework/widgets/click_effect.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"
#include "framework/events/event_center.h"
#include "framework/events/frame_event_type.h"
#include "framework/panels/panel_controller.h"

namespace WQ {

void ClickEffect::Init() {
    const PanelEngine& engine = PanelController::Engine();
    engine::Node* layer = PanelController::Instance().Layer(PanelOrder::CanvasTips);
    if (engine.templates && engine.ui && layer) {
        if (engine::Node* burst = engine.templates->Instantiate(kTemplate, *layer)) {
            m_clickPtc = burst->Handle();
            if (engine::Node* ring = burst->TryFind("img_1")) clickEff_1 = ring->GetComponent<engine::Image>();
            if (engine::Node* ring = burst->TryFind("img_2")) clickEff_2 = ring->GetComponent<engine::Image>();
            // Starts at the third direct child, leaving the first two out of the star list. A
            // child without an image is passed over.
            for (int i = 2; i < burst->ChildCount(); ++i)
                if (auto* star = burst->Child(i)->GetComponent<engine::Image>()) clickStars.push_back(star);
            // Out of sight: the world point (screen height, screen height) in pixels.
            const float height = static_cast<float>(engine.ui->ScreenHeight());
            // On a screen 1080 pixels high the burst goes to (1080, 1080).
            burst->SetWorldPosition({height, height});
        }
    } else {
        engine::Log::Warning("WQ.ClickEffect.Init: no UI or templates registered; no click burst");
    }
    EventCenter::AddListener<FrameEventType::OnMouseClickDown>(
        Callback<>::Make(this, 0, [this] { PlayEffect(); }, m_lifetime.Ref()));
}

void ClickEffect::SetActive(bool isShow) {
    if (engine::Node* burst = m_clickPtc.Get()) burst->SetActive(isShow);
}

void ClickEffect::OnRelease() {
    if (!HasInstance()) return;
    ClickEffect& effect = Instance();
    // The callback is built again from the same object and the same 0 as in Init, with no
    // function, so those two values must stay equal in both places.
    EventCenter::RemoveListener<FrameEventType::OnMouseClickDown>(Callback<>::Make(&effect, 0, {}));
    SetInstance(nullptr);
}

} // namespace WQ
