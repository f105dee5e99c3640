#pragma once
// The watch-an-ad dialog (template "Windows/AdsAskPanel"): the reward's picture, a description, an
// optional count, Yes and No. [AdsAskPanelPtr]. Yes starts a rewarded video and closes the dialog
// only when the video started (the provider showed the no-ad toast otherwise); No closes it, then
// runs noCallBack. The glow behind the picture turns by one degree a frame.
#include <functional>
#include <string>

#include "engine/assets/sprite_library.h"
#include "framework/panels/panel_args.h"
#include "framework/panels/panel_base.h"

namespace engine {
class Image;
class Text;
} // namespace engine

struct AdsAskPanelPtr {
    engine::SpritePtr show;             // the reward's thumbnail
    std::string Des;                    // the description line
    int NumText = 1;                    // a count badge shows only above 1
    std::function<void()> adsCallBack;  // the reward callback of the rewarded request
    std::string AdsFrom;                // the request's label; "sign" marks the sign-in reward
    std::function<void()> noCallBack;   // run after No closed the dialog; may be empty
};

class AdsAskPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "AdsAskPanel";
    static constexpr int kSignRewardId = 777;
    using Args = WQ::PanelArgs<AdsAskPanelPtr>;

    void OnInit() override;
    void Inited() override;
    void OnShow(const Args& args);
    void PlayAds();

private:
    engine::Image* m_show = nullptr;
    engine::Text* m_des = nullptr;
    engine::Node* m_numText = nullptr;
    std::function<void()> callBack;
    std::function<void()> NocallBack;
    std::string AdsFrom;
};
