#pragma once
// The title screen: the pulsing start button opens the home screen; the repair button wipes the
// saved data after a yes/no question; an invisible corner area ("BG/GM") opens the debug panel once.
#include <functional>
#include <vector>

#include "engine/tween/tween.h"
#include "framework/panels/panel_base.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class StartPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "StartPanel";
    static constexpr float kPulseScale = 1.2f;
    static constexpr double kPulseSeconds = 1.0;

    void OnInit() override;
    void Inited() override;
    void Destroy(const std::string& name) override;

    void OnClickStart();
    void OnClickRepair();
    void clearAllDataAskCallBack(bool yes);
    // The tip's fade in, 3 s on screen, fade out.
    void initTipAni();
    // Deletes every preference.
    static void clearAllPlayerPrefs();

private:
    std::vector<engine::Image*> AllImage;
    engine::Node* startButtonAnim = nullptr;
    engine::Node* Tip = nullptr;
    engine::Image* TipImg = nullptr;
    engine::Node* mRepairBtn = nullptr;
    engine::Text* mRepairText = nullptr;
    std::function<void(bool)> mRepairCallBack;
    engine::Tween m_pulse;
};
