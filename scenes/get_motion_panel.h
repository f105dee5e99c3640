#pragma once
// A small tips popup about getting new motions: a title, a row of pictures that slide and fade in
// one after another (character card with a pulsing figure, arrow, video card, plus, motion star)
// and an OK button that counts down three seconds before it can be pressed; OK closes it. It
// takes no arguments and is destroyed on close, so every opening counts from 3 again.
#include "engine/core/routines.h"
#include "engine/tween/tween.h"
#include "framework/panels/panel_base.h"

namespace engine {
class Button;
class Text;
} // namespace engine

class GetMotionPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "GetMotionPanel";
    static constexpr int kTitleText = 10159;
    static constexpr int kOkText = 10102;

    void OnInit() override;
    void Inited() override;
    void OnShow() override;
    void Destroy(const std::string& name) override;

    int timer = 3;
    float mItemLeftTweenDuration = 0.5f;
    float mItemCenterTweenDuration = 0.3f;
    float mItemRightTweenDuration = 0.3f;
    float mArrowTweenDuration = 0.3f;
    float mAddTweenDuration = 0.3f;
    float offset = -30;
    float mItemLeftPersonTweenDuration = 0.17f;
    float mScaleValue = 1.5f;
    engine::Sequence scaleSeq;

private:
    // Shows the node shifted by `offset`, then slides it back and fades it in over `duration`;
    // `then` runs when the fade ends.
    void Enter(engine::Node& node, float duration, std::function<void()> then);
    void PlayEntries();
    void PulsePerson();
    void StartCountdown();
    void ShowOkLabel();

    engine::Button* btnOK = nullptr;
    engine::Text* okLabel = nullptr;
    engine::Node* item_left = nullptr;
    engine::Node* item_center = nullptr;
    engine::Node* item_right = nullptr;
    engine::Node* person = nullptr;
    engine::Node* symbol_arrow = nullptr;
    engine::Node* symbol_add = nullptr;
    engine::RoutineId m_countdown = engine::kNoRoutine;
};
