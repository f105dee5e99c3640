#pragma once
// The yes/no question before the data wipe. Arguments: [std::function<void(bool)> callback,
// message]. Yes calls the callback with true, No with false; the callback closes the panel.
#include <functional>
#include <optional>
#include <string>

#include "framework/panels/panel_base.h"

namespace engine {
class Text;
}

class RepairAskPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "RepairAskPanel";

    struct Args {
        std::function<void(bool)> callBack; // none: the panel keeps the callback it had
        std::optional<std::string> message; // none: the message label keeps its text
        static constexpr auto Fields() { return std::tuple{&Args::callBack, &Args::message}; }
    };

    void OnInit() override;
    void Inited() override;
    void OnShow(const Args& args);
    void OnSelect(bool yes);

private:
    std::function<void(bool)> callBack;
    engine::Text* toastText = nullptr;
};
