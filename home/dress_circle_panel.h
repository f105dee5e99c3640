#pragma once
// The celebration after a character is saved, a component of the editor screen's "Circle" node.
// The character plays one of the nine celebration actions, the editor's controls go, the character
// moves aside and grows, and the thumbnails of what it wears in the shown categories ("displayType")
// pop out of the centre onto a ring with a star burst. When the action ends (at 4 s at the latest)
// a yellow veil fades in, the interstitial is asked for and the editor hands over to the home screen.
//
// The end runs once per celebration, whoever raises it first (the action's end or the 4 s timer);
// the timer starts before the action is looked up, so an action the tables lack still ends.
//
// Template key "dressCirclePanel": {"playerBG", "playerBg", "UI", "dressPanel", "fx_star",
// "yellowMask", "BG", "player": paths from the template's root; "radius": 330; "startAngle": 0}.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/render/types.h"
#include "engine/ui/component.h"
#include "engine/ui/node.h"
#include "framework/events/event_args.h"
#include "state/equip_types.h"

namespace engine {
class ClipPlayer;
class Image;
class TemplateLibrary;
} // namespace engine

class DressCirclePanel : public engine::Component {
public:
    // The end's event key, raised and heard only here.
    enum class CircleType { circle = 0 };

    static constexpr const char* kItemTemplate = "prefabs/CircleItem";
    static constexpr int kFirstAction = 516001;
    static constexpr int kActionCount = 9;
    static constexpr double kFallbackSeconds = 4;
    static constexpr float kVeilAlpha = 0.4f;

    // One thumbnail on the ring, over a node made from the item template.
    class CircleItem {
    public:
        // Shows the item's thumbnail, keeps the target, and starts at the centre at scale 0 with
        // its bobbing switched off.
        CircleItem(engine::Node& node, int itemId, engine::Vec2 target);
        // The pop-out: grows to 0.8 (out-back, 0.4 s) while moving to its place (linear, 0.5 s);
        // it bobs once there.
        void Show();

        engine::NodeHandle m_rectTransform;
        engine::NodeHandle show;
        engine::Vec2 targetPos;
        engine::ClipPlayer* m_animator = nullptr;
    };

    // The screen's parts the celebration works on.
    struct Parts {
        engine::NodeHandle playerBG;   // the character's chest: the ring's centre
        engine::NodeHandle playerBg;   // the spotlight behind the character
        engine::NodeHandle UI;         // the editor's controls
        engine::NodeHandle dressPanel; // the character's area
        engine::NodeHandle fx_star;    // the star burst
        engine::NodeHandle yellowMask; // the veil
        engine::NodeHandle BG;         // the backdrop
        engine::NodeHandle player;     // connected, not used
    };

    // The celebration of the open editor; nullptr when there is none.
    static DressCirclePanel* Instance();
    // Makes the template key "dressCirclePanel" known to the library.
    static void RegisterTemplateKey(engine::TemplateLibrary& library);

    void OnAttached() override;
    ~DressCirclePanel() override;
    // Connects the parts, puts the ring at the character's chest and listens for the end.
    void Wake(Parts parts);

    // Starts the celebration; leave runs after the veil (the editor closing itself for the home
    // screen).
    void CreateItemInit(std::function<void()> leave);
    // The ring position of an index: Angle * index + StartAngle degrees, counter-clockwise from +x.
    engine::Vec2 CurrentPosByIndex(int index) const;
    // Fades the image's alpha to the target, then runs the callback.
    static void SetAlpha(engine::Image& image, float alpha, double duration, std::function<void()> callback);
    // The end (the listener of CircleType::circle): veil, interstitial, leave; once.
    void SetYellowMaskAlpha();

    float radius = 330;
    float Angle = 0;
    float StartAngle = 0;
    std::vector<CircleItem> list_CircleItem;
    BigEquipType currentBigEquipType = BigEquipType::Anim;
    std::vector<int> dressIds;
    bool showAniCallBack = false;

    // Whether the end has started.
    bool Ended() const { return m_ended; }
    const Parts& GetParts() const { return m_parts; }

private:
    void PlayAction();
    void OnActionComplete();
    void CollectIds();
    void CreateItems();
    engine::Routine Move();
    engine::Routine Collection();
    engine::Routine PopOut();
    engine::Routine FallbackTimer();

    Parts m_parts;
    bool m_listening = false;
    bool m_ended = false;
    std::function<void()> m_leave;
};

template <>
struct WQ::EventArgs<DressCirclePanel::CircleType::circle> : WQ::Carries<> {};
