#pragma once
// The common yes/no dialog: a fixed heading, the caller's message, Yes and No. An answer never
// closes it: the caller's handler decides and closes "AskPanel" by name. Without a handler (the
// first element missing or of another type) the dialog logs and either answer closes it.
//
// Arguments: [action taking a bool, message, optional "hideBuyGoldPanel"]. The third shows the
// buy-gold tip, whose shop button leads to the gold shop.
#include <string>

#include "framework/panels/panel_base.h"
#include "rewards/reward_records.h"

namespace engine {
class Node;
class Text;
} // namespace engine

class AskPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "AskPanel";
    static constexpr const char* kShowBuyGoldTips = "hideBuyGoldPanel";

    struct Args {
        WQ::Lenient<AnswerAction> callBack;
        std::string message;
        WQ::Lenient<std::string> param;
        static constexpr auto Fields() { return std::tuple{&Args::callBack, &Args::message, &Args::param}; }
    };

    void OnInit() override;
    void Inited() override;
    void OnShow(const Args& args);

    void OnSelect(bool yes);
    void OnClickShopBtn();
    bool BuyGoldTipShown() const;

private:
    AnswerAction callBack;
    engine::Text* toastText = nullptr;
    engine::Node* mBuyGoldTips = nullptr;
    std::string param;
};
