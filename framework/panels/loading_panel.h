#pragma once
// The loading screen shown on the top layer while a heavy panel is built behind it. Its text
// "LoadingText" spells "LOADING.." one more character every 0.1 s, then starts again.
#include <string>

#include "framework/panels/panel_base.h"

namespace engine {
class Text;
}

namespace WQ {

class LoadingPanel : public PanelBase {
public:
    static constexpr const char* kTypeName = "WQ.LoadingPanel";
    static constexpr std::string_view load = "LOADING..";
    static constexpr float kStepSeconds = 0.1f;

    // [1.0]: the number is not used.
    using Args = PanelArgs<float>;

    void OnInit() override;
    void Inited() override;
    void OnShow(const Args&) { PanelBase::OnShow(); }
    // Advances the text by the frame time (at most one character per call).
    void Tick(float dt);
    const std::string& ShownText() const { return m_shown; }

private:
    engine::Text* m_text = nullptr;
    std::string m_shown;
    float m_elapsed = 0;
    size_t m_count = 0;
};

} // namespace WQ
