#pragma once
// The card both reward popups share ("Ani/BG/..."): picture, count, description, title, the OK
// button that appears when the opening clip on "Ani" raises "ShowRewardOKBtn" (EventType 33), and
// the OK button's pulse.
//
// A template whose clip is missing, lacks the OK event or has no animation-event hook could never
// show OK: Bind logs naming the template and the card then shows OK at once on every card.
#include <string>

#include "engine/tween/tween.h"
#include "rewards/reward_records.h"

namespace engine {
class Button;
class ClipPlayer;
class Image;
class Node;
class Text;
} // namespace engine

class RewardCard {
public:
    // The opening clip's name on "Ani" and the event that shows OK.
    static constexpr const char* kOpenClip = "Open";
    static constexpr const char* kOkEvent = "ShowRewardOKBtn";

    // Binds the children of the panel's root (throws WQ::PanelBindError naming the template for a
    // missing one), sets the title (text 10014) and its Chinese or English decoration, hides OK and
    // the count. Tweens end with owner.
    void Bind(engine::Node& root, const std::string& templatePath, engine::LifetimeRef owner);

    // Shows a record: picture at its natural size (null hides it), description and its backing,
    // count "X<num>" when above 1. With growBacking the picture's backing becomes the picture's
    // size plus 50 each way, else it keeps its size. Hides OK and replays the opening clip.
    void Show(const RewardPanelPtr& record, bool growBacking);
    // OK becomes visible; the pulse starts unless it runs already.
    void ShowOk();
    void KillPulse();

    engine::Button& Ok() const { return *m_okButton; }
    engine::Node& Body() const { return *m_body; }
    bool PulseRunning() const { return m_pulse.IsActive(); }

private:
    engine::Node* m_body = nullptr; // "Ani/BG"
    engine::Image* m_show = nullptr;
    engine::Node* m_bgRect = nullptr;
    engine::Image* m_desBg = nullptr;
    engine::Text* m_des = nullptr;
    engine::Text* m_num = nullptr;
    engine::Node* m_ok = nullptr;
    engine::Button* m_okButton = nullptr;
    engine::ClipPlayer* m_ani = nullptr;
    engine::Sequence m_pulse;
    engine::LifetimeRef m_owner;
    bool m_okAtOnce = false;
};
