#pragma once
// The house video ad (template "Prefabs/FakerVideo", top layer, destroyed on close): one of the
// game's own clips, picked at random by the weights of "Table/Advertisement" from the gameplay
// random stream, plays full height; a tap on it opens the clip's link; the close button shows
// after 5 s. Music stops while it plays and comes back on close only when the sound is on. The
// launcher opens it on the W key.
//
// Layout: the canvas height h gives the scale a = h / 1980; "Video" is 1080a x h, "Top" stays at
// the screen's top with the video's width, its "TimeBg" and "CloseBtn" scaled by a.
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "framework/panels/panel_base.h"

namespace engine {
class RandomStream;
class VideoPlayer;
} // namespace engine

class FakerVideoPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "FakerVideoPanel";
    static constexpr float kClipHeight = 1980;
    static constexpr float kClipWidth = 1080;

    // The stream picks come from; not owned. Registered by the ad layer.
    static void SetRandom(engine::RandomStream* random);
    // The weighted pick list of the table: each id as often as its Probability.
    static std::vector<int> BuildPickList();

    void OnInit() override;
    void Inited() override;
    void OnShow() override;
    void OnClosed() override;

    void OpenUrl();
    void OnCloseCallBack();
    // The layout above, for the canvas height h.
    void FitLayout(float h);

    float time = 5;
    std::string LinkUrl;
    std::vector<int> RadomList;
    int PickedId = 0;

private:
    engine::Node* m_video = nullptr;
    engine::Node* m_top = nullptr;
    engine::Node* m_timeBg = nullptr;
    engine::Node* m_close = nullptr;
    engine::VideoPlayer* m_player = nullptr;
    engine::Vec2 m_timeBgPos;
    engine::Vec2 m_closePos;
    engine::Tween m_closeTimer;
    bool m_empty = false;
};
