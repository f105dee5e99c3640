#pragma once
// What the framework's services (language, tools) need of the panel controller. The panel
// controller implements it and registers itself with PanelGateway::Set at start-up; until then
// the calls do nothing and say so once in the log.
#include <string_view>

namespace WQ {

class PanelGateway {
public:
    virtual ~PanelGateway() = default;
    // Closes the main panel (PanelController.MainPanelName), as after a change of language.
    virtual void CloseMainPanel() = 0;
    // Opens the toast WQ.ToastTip with ToastType.Text and the content (never empty here).
    virtual void ShowTextToast(std::string_view content) = 0;

    // Not owned; pass nullptr to unregister.
    static void Set(PanelGateway* gateway);
    // The registered gateway, or nullptr after logging once that `what` was skipped.
    static PanelGateway* Get(std::string_view what);
};

} // namespace WQ
