#pragma once
// One on-screen character: the base skeleton (every slot any item can fill) drawn by a UI skeleton
// graphic under a parent node, dressed by copying the default-skin attachments of each item's own
// skeleton into the character's slots of the same names. Clash rules empty the slots a newly
// filled slot hides, one frame later; hair and skin are tinted by colouring fixed sets of slots.
//
// The character and its scene object have separate lives: screens destroy the scene object (which
// owns the graphic, the skeleton and the animation state), and a character whose scene object is
// gone does nothing when called. Delayed clash checks are bound to the character's lifetime and to
// its scene object: they never touch either once destroyed.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/attachment.h"
#include "engine/anim/bone_follower.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/lifetime.h"
#include "engine/core/routine.h"
#include "engine/render/types.h"
#include "engine/ui/node.h"
#include "state/rig/worn_id_map.h"

class SpineItem {
public:
    // Builds the character on the skeleton of the bundle group dataPath (always "10001") as a new
    // child of parent, playing "Idle" looped on track 0 when PlayDefautAnim. When the group has no
    // skeleton data the scene object is still made (empty) and the error is logged.
    SpineItem(std::string_view dataPath, engine::Node* parent, bool PlayDefautAnim);
    // The same; with iscreateDressFx it also adds the dress-effect anchor "Spawn", a child of the
    // graphic's node following the bone "role".
    SpineItem(std::string_view dataPath, engine::Node* parent, bool PlayDefautAnim, bool iscreateDressFx);
    ~SpineItem();
    SpineItem(const SpineItem&) = delete;
    SpineItem& operator=(const SpineItem&) = delete;

    // Wears a dress item (or face) by id in decimal: its attachments go into the slots its attachment
    // list names, a clash check per slot is started for the next frame, and the id joins SaveData.
    // A missing skeleton or attachment list wears nothing and leaves SaveData as it was.
    void WearOn(std::string_view id);
    // Empties every slot named in the first skin of the item's skeleton (putting back the arms a
    // coat hid, on "coat_body") and removes the id from SaveData.
    void TakeOff(std::string_view id);
    // Empties every slot of the base skeleton except the 21 body slots; SaveData stays.
    void ClearAllSlot();

    // The character's slot of that name; nullptr when it has none (the miss is cached too) or the
    // scene object is gone.
    engine::Slot* GetSlot(std::string_view slotName);

    // Hex colour texts without "#". Setting keeps the text and tints "bangs" and "hair" (hair) or the
    // 21 body slots (skin). A null, empty or unparsable text tints nothing: the slots keep the look
    // they have (a new character's is the skeleton's setup look).
    const std::optional<std::string>& HairColorID() const { return hairColorID; }
    void SetHairColorID(std::optional<std::string> value);
    const std::optional<std::string>& BodyColorID() const { return bodyColorID; }
    void SetBodyColorID(std::optional<std::string> value);

    // The 21 body slots the skin colour tints, in their fixed order (those the skeleton has).
    const std::vector<engine::Slot*>& BodySlots();

    // The scene object carrying the graphic; nullptr once destroyed.
    engine::Node* SceneObject() const { return m_sceneObject.Get(); }
    // The skeleton and the graphic (which owns the animation state); nullptr once the scene object
    // is gone, or when the group had no skeleton data.
    engine::Skeleton* _Skeleton() const;
    engine::SkeletonGraphic* _SkeletonGraphic() const;
    // The dress-effect anchor; nullptr unless made by the second constructor (or once destroyed).
    engine::BoneFollower* _boneFollowerGraphic() const;

    // The character whose scene object is node; nullptr for any other node or once the character
    // is destroyed.
    static const SpineItem* OnNode(const engine::Node& node);

    // Expires when the character is destroyed: for callbacks and routines working on it.
    engine::LifetimeRef Lifetime() const { return m_life.Ref(); }

    // Only when track plays "Idle": plays name once there, then "Idle" looped again.
    static void SetAnimation(SpineItem& character, int track, std::string_view name);
    // Plays "Idle" looped on the track.
    static void SetIdleAnimation(SpineItem& character, int track);

    // The body slots the skin colour tints, in order.
    static const std::array<std::string_view, 21>& BodySlotNames();

    // The ids worn through WearOn, in the order a saved character stores them.
    WornIdMap SaveData;
    // The last colour parsed by a colour setter.
    engine::Color outColor = engine::Color::Clear();
    engine::Material mat = engine::Material::Normal;
    // The base skeleton's data (its JSON text is read by ClearAllSlot); null when missing.
    std::shared_ptr<const engine::SkeletonData> playerData;
    // Attachments removed by clash rules, by slot name, kept so that arms can be put back.
    std::map<std::string, engine::AttachmentPtr, std::less<>> slotUnload;
    // The player chose the hair colour (copied to and from saved characters).
    bool isSettedHairColor = false;

    static constexpr std::array<std::string_view, 4> dress{"dress_armR_down", "dress_armR_up", "dress_armL_up",
                                                           "dress_armL_down"};
    static constexpr std::array<std::string_view, 4> lsts_body{"lsts_armR_up", "lsts_armR_down", "lsts_armL_up",
                                                               "lsts_armL_down"};
    static constexpr std::array<std::string_view, 2> ssts{"ssts_armR", "ssts_armL"};

private:
    // Runs the clash rule of a slot: one frame later on the registered routine host.
    void StartClashCheck(std::string slotName);
    engine::Routine ClashAfterFrame(std::string slotName);
    void ClashCheck(std::string_view slotName);
    // Puts back the attachments stored in slotUnload for these slots.
    template <size_t N>
    void RestoreArms(const std::array<std::string_view, N>& slots);
    void TintSlot(engine::Slot* slot, engine::Color color);

    engine::NodeHandle m_sceneObject;
    engine::NodeHandle m_followerNode;
    std::optional<std::string> hairColorID;
    std::optional<std::string> bodyColorID;
    engine::Slot* forntHairSlot = nullptr;
    engine::Slot* backHairSlot = nullptr;
    bool m_hairSlotsFound = false;
    std::vector<engine::Slot*> bodySlots;
    bool m_bodySlotsBuilt = false;
    std::map<std::string, engine::Slot*, std::less<>> m_Slot;
    engine::Lifetime m_life;
};
