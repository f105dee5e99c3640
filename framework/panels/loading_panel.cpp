/*
 * Animates the loading text: Inited binds it and puts a ticker on the panel's root, and the ticker
 * feeds frame time to Tick.
 */
#include "framework/panels/loading_panel.h"

#include "engine/ui/component.h"
#include "engine/ui/text.h"

namespace WQ {

namespace {

// Runs the loading text each frame while the loading screen exists.
class LoadingTicker final : public engine::Component {
public:
    explicit LoadingTicker(LoadingPanel& panel, engine::LifetimeRef life) : m_panel(panel), m_life(life) {}
    void Update(float dt) override {
        // The ticker belongs to the node, so it checks the panel's lifetime before using the
        // reference.
        if (!m_life.Expired()) m_panel.Tick(dt);
    }

private:
    LoadingPanel& m_panel;
    engine::LifetimeRef m_life;
};

} // namespace

void LoadingPanel::OnInit() {
    PanelPath = "Panel/LoadingPanel";
    panelOrder = PanelOrder::CanvasTips;
    cacheType = CacheType::RealTime;
}

void LoadingPanel::Inited() {
    m_text = &Bind<engine::Text>("LoadingText");
    m_text->SetText("");
    Root()->AddComponent<LoadingTicker>(*this, Lifetime());
}

void LoadingPanel::Tick(float dt) {
    m_elapsed += dt;
    if (m_elapsed <= kStepSeconds) return;
    m_elapsed = 0;
    // Cycles through 1 to 9 for the nine characters: after 9, 9 % 9 + 1 gives 1, so the text never
    // returns to empty.
    m_count = m_count % load.size() + 1;
    m_shown = std::string(load.substr(0, m_count));
    if (m_text) m_text->SetText(m_shown);
}

} // namespace WQ
