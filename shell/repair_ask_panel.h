#pragma once
// The yes/no question before the data wipe. Arguments: [std::function<void(bool)> callback,
// message]. Yes calls the callback with true, No with false; the callback closes the panel.
#include <functional>

#include "framework/panels/panel_base.h"

namespace engine {
class Text;
}

class RepairAskPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "RepairAskPanel";

    void OnInit() override;
    void Inited() override;
    void OnShow(const WQ::PanelPara& para) override;
    void OnSelect(bool yes);

private:
    std::function<void(bool)> callBack;
    engine::Text* toastText = nullptr;
};
