/*
 * Dresses one character by swapping the attachments in the slots of its base skeleton. The graphic
 * sits on a scene node that the character reaches only through a handle, so the skeleton is looked
 * up again for each operation and may be gone. Wearing an item fills its slots at once and starts
 * a clash check for each; the check empties conflicting slots and remembers what they held, and
 * taking off an item that uses coat_body can put remembered attachments back. Numeric ids are
 * recorded in SaveData along the way. Colours are set on slots, not on attachments.
 */
#include "state/rig/spine_item.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/routines.h"
#include "state/maker_common_data.h"
#include "state/rig/html_color.h"
#include "state/rig/rig_services.h"
#include "state/rig/spine_manager.h"

namespace {

constexpr std::string_view kIdleAnimation = "Idle";
constexpr std::string_view kEffectBone = "role";

// The whole text must be a number: "12" gives 12, while "12a", an empty text or a value too large
// for int gives nullopt.
std::optional<int> ParseId(std::string_view id) {
    int value = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (error != std::errc() || end != id.data() + id.size()) return std::nullopt;
    return value;
}

bool HoldsAttachment(engine::Slot* slot) { return slot != nullptr && slot->GetAttachment() != nullptr; }

// Marks a character's scene object with the character, for tools that start from the node.
class SpineItemLink final : public engine::Component {
public:
    SpineItemLink(const SpineItem& item, engine::LifetimeRef life) : m_item(&item), m_life(std::move(life)) {}
    // The node can outlive the character, so the raw pointer is handed out only while the lifetime
    // reference is still valid.
    const SpineItem* Item() const { return m_life.Expired() ? nullptr : m_item; }

private:
    const SpineItem* m_item;
    engine::LifetimeRef m_life;
};

} // namespace

const SpineItem* SpineItem::OnNode(const engine::Node& node) {
    const auto* link = node.GetComponent<SpineItemLink>();
    return link ? link->Item() : nullptr;
}

SpineItem::SpineItem(std::string_view dataPath, engine::Node* parent, bool PlayDefautAnim)
    : SpineItem(dataPath, parent, PlayDefautAnim, false) {}

// Creates the scene node first and the graphic second. When the skeleton is missing the node stays
// without a graphic, so the slot and colour calls on this character find no skeleton and change
// nothing.
SpineItem::SpineItem(std::string_view dataPath, engine::Node* parent, bool PlayDefautAnim, bool iscreateDressFx) {
    // The assert is gone in builds with NDEBUG, so a non-null parent is a precondition for the
    // caller to keep.
    assert(parent != nullptr && "SpineItem needs a parent node for its scene object");
    playerData = SpineManager::Instance().BaseSkeletonData(dataPath);
    engine::Node* object = parent->CreateChild("Role");
    m_sceneObject = object->Handle();
    // Added before the skeleton test, so OnNode finds the character even when its skeleton is
    // missing.
    object->AddComponent<SpineItemLink>(*this, m_life.Ref());
    if (!playerData) {
        engine::Log::Error("rig: the character skeleton \"" + std::string(dataPath) + "\" is missing");
        return;
    }
    engine::SkeletonGraphic* graphic = object->AddComponent<engine::SkeletonGraphic>(playerData);
    if (PlayDefautAnim) graphic->GetAnimationState().SetAnimation(0, kIdleAnimation, engine::Repeat::Loop);
    if (iscreateDressFx) {
        engine::Node* spawn = object->CreateChild("Spawn");
        spawn->SetLocalScale(1);
        spawn->SetLocalPosition({0, 0});
        spawn->AddComponent<engine::BoneFollower>(graphic, std::string(kEffectBone));
        m_followerNode = spawn->Handle();
    }
}

SpineItem::~SpineItem() = default;

// Fetched through the handle each time: once the node is destroyed this gives null instead of a
// stale pointer.
engine::SkeletonGraphic* SpineItem::_SkeletonGraphic() const {
    engine::Node* object = m_sceneObject.Get();
    return object ? object->GetComponent<engine::SkeletonGraphic>() : nullptr;
}

engine::Skeleton* SpineItem::_Skeleton() const {
    engine::SkeletonGraphic* graphic = _SkeletonGraphic();
    return graphic ? &graphic->GetSkeleton() : nullptr;
}

engine::BoneFollower* SpineItem::_boneFollowerGraphic() const {
    engine::Node* node = m_followerNode.Get();
    return node ? node->GetComponent<engine::BoneFollower>() : nullptr;
}

// Caches slot pointers by name. The skeleton is tested before the cache because the cached
// pointers belong to it and must not be handed out after it is gone.
engine::Slot* SpineItem::GetSlot(std::string_view slotName) {
    engine::Skeleton* skeleton = _Skeleton();
    if (!skeleton) return nullptr;
    auto it = m_Slot.find(slotName);
    // A name the skeleton lacks is cached as null too, so it is searched for only once.
    if (it == m_Slot.end()) it = m_Slot.emplace(std::string(slotName), skeleton->FindSlot(slotName)).first;
    return it->second;
}

// Takes the attachments from the default skin of the item's own skeleton and puts them into the
// same-named slots of the character. An id with no skeleton data or no attachment list returns
// early and is not added to SaveData.
void SpineItem::WearOn(std::string_view id) {
    std::shared_ptr<const engine::SkeletonData> data = SpineManager::Instance().ItemSkeletonData(id);
    if (!data) {
        if (RigServices::IsDebug()) engine::Log::Error("spine not find:" + std::string(id));
        return;
    }
    const auto& lists = MakerCommonData::Instance().SpineJsonDataDict;
    const auto list = lists.find(id);
    if (list == lists.end()) return;
    const engine::Skin* skin = data->DefaultSkin();
    for (const AttachJsonData& entry : list->second.attachList) {
        engine::AttachmentPtr attachment;
        const int index = data->FindSlotIndex(entry.soltname);
        if (skin && index >= 0) attachment = skin->GetAttachment(index, entry.attachname);
        // When the item's skin has no such attachment the pointer is null, and the slot is emptied
        // rather than left as it was.
        if (engine::Slot* slot = GetSlot(entry.soltname)) slot->SetAttachment(std::move(attachment));
        StartClashCheck(entry.soltname);
    }
    if (const std::optional<int> value = ParseId(id)) {
        // Recorded even if some slots were not found on the character, so SaveData tells what was
        // put on, not what is visible.
        SaveData.Add(*value, true);
    } else {
        engine::Log::Warning("rig: worn id \"" + std::string(id) + "\" is not a number; it is not remembered");
    }
}

// The name is taken by value because the coroutine is suspended for a frame, and a view of the
// caller's text could be dangling by then.
engine::Routine SpineItem::ClashAfterFrame(std::string slotName) {
    // By the next frame WearOn has filled all the slots of its list, so the rule sees the whole
    // item and not half of it.
    co_await engine::NextFrame();
    ClashCheck(slotName);
}

void SpineItem::StartClashCheck(std::string slotName) {
    engine::Routines* routines = RigServices::Routines();
    if (!routines) {
        engine::Log::Once(engine::LogLevel::Warning, "rig.no-routines",
                          "rig: no routine host is registered; clash rules apply at once");
        // Here the check runs inside WearOn's loop, before the list's later entries are set, so a
        // later entry can fill a slot that this check has just emptied.
        ClashCheck(slotName);
        return;
    }
    // Bound to the character: a check whose character is gone never runs. The scene object is
    // checked when it runs (GetSlot gives nothing once it is destroyed).
    routines->Start(ClashAfterFrame(std::move(slotName)), Lifetime());
}

// Applies the rule filed under the slot that was just dressed. If the rule's condition holds, each
// slot in its unload list is emptied and its attachment kept in slotUnload, where RestoreArms
// finds it.
void SpineItem::ClashCheck(std::string_view slotName) {
    const auto& rules = MakerCommonData::Instance().ClashTable;
    const auto rule = rules.find(slotName);
    if (rule == rules.end()) return;
    const ClashObject& clash = rule->second;
    // The text "null" means the rule has no condition. Otherwise the slot it names must hold an
    // attachment; an unknown slot counts as empty.
    if (clash.equipped != "null" && !HoldsAttachment(GetSlot(clash.equipped))) return;
    for (const std::string& name : clash.unload) {
        engine::Slot* slot = GetSlot(name);
        if (!slot) continue;
        slotUnload[name] = slot->GetAttachment();
        slot->SetAttachment(nullptr);
    }
}

// Puts back what ClashCheck stored for the given slots. A slot with no stored entry keeps its
// present attachment, and the entries are not erased, so they can be used again.
template <size_t N>
void SpineItem::RestoreArms(const std::array<std::string_view, N>& slots) {
    for (std::string_view name : slots) {
        engine::Slot* slot = GetSlot(name);
        const auto stored = slotUnload.find(name);
        if (slot && stored != slotUnload.end()) slot->SetAttachment(stored->second);
    }
}

// Empties the slots named in the first skin of the item's JSON, not those of the attachment list
// WearOn used. A slot is emptied whichever item filled it.
void SpineItem::TakeOff(std::string_view id) {
    std::shared_ptr<const engine::SkeletonData> data = SpineManager::Instance().ItemSkeletonData(id);
    if (data) {
        // Parsing without exceptions gives a discarded value for bad text, which fails the
        // is_object test below. The ordered type keeps the slots in file order, and that affects
        // the result: a slot listed after coat_body is emptied after the arms have been restored.
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(data->Json(), nullptr, false);
        const nlohmann::ordered_json* attachments = nullptr;
        if (json.is_object()) {
            const auto skins = json.find("skins");
            if (skins != json.end() && skins->is_array() && !skins->empty() && skins->front().is_object()) {
                const auto found = skins->front().find("attachments");
                if (found != skins->front().end() && found->is_object()) attachments = &*found;
            }
        }
        if (attachments) {
            for (const auto& [slotName, unused] : attachments->items()) {
                if (engine::Slot* slot = GetSlot(slotName)) slot->SetAttachment(nullptr);
                if (slotName != "coat_body") continue;
                // Only the first match counts: with both dress_body and lsts_body filled, just the
                // dress slots are restored. With none of the three filled, nothing is.
                if (HoldsAttachment(GetSlot("dress_body"))) {
                    RestoreArms(dress);
                } else if (HoldsAttachment(GetSlot("lsts_body"))) {
                    RestoreArms(lsts_body);
                } else if (HoldsAttachment(GetSlot("ssts"))) {
                    RestoreArms(ssts);
                }
            }
        }
    }
    // Done even when the item's skeleton data is missing, so an id that can't be shown can still
    // be removed from the record.
    if (const std::optional<int> value = ParseId(id)) SaveData.Remove(*value);
}

// The slots that make up the bare figure: ClearAllSlot leaves them filled, and BodySlots collects
// them for the skin colour. A name added here changes both.
const std::array<std::string_view, 21>& SpineItem::BodySlotNames() {
    static constexpr std::array<std::string_view, 21> s_names{
        "armR_up",    "armR_down",  "handR",      "legR_up",    "legR_down",  "legL_up",    "legL_down",
        "body",       "neck",       "armL_up",    "head",       "armL_down",  "handL",      "handshape1",
        "handshape2", "handshape3", "handshape4", "handshape5", "handshape6", "handshape7", "handshape8"};
    return s_names;
}

// Strips the character down to its body slots, taking the slot names from the base skeleton's own
// JSON. SaveData and slotUnload are not changed, so the worn ids stay recorded.
void SpineItem::ClearAllSlot() {
    if (!playerData || !_Skeleton()) return;
    const nlohmann::json json = nlohmann::json::parse(playerData->Json(), nullptr, false);
    if (!json.is_object()) return;
    const auto slots = json.find("slots");
    if (slots == json.end() || !slots->is_array()) return;
    const auto& bodyNames = BodySlotNames();
    for (const nlohmann::json& element : *slots) {
        if (!element.is_object()) continue;
        const auto name = element.find("name");
        if (name == element.end() || !name->is_string()) continue;
        const std::string& slotName = name->get_ref<const std::string&>();
        if (std::find(bodyNames.begin(), bodyNames.end(), slotName) != bodyNames.end()) continue;
        engine::Log::Debug("test: " + slotName);
        if (engine::Slot* slot = GetSlot(slotName)) slot->SetAttachment(nullptr);
    }
}

// Collects the body slots once, on the first call that finds a skeleton; names the skeleton lacks
// are left out.
const std::vector<engine::Slot*>& SpineItem::BodySlots() {
    if (!m_bodySlotsBuilt && _Skeleton()) {
        // Set only when a skeleton exists, so a call without one does not fix the list as empty
        // for good.
        m_bodySlotsBuilt = true;
        for (std::string_view name : BodySlotNames())
            if (engine::Slot* slot = GetSlot(name)) bodySlots.push_back(slot);
    }
    // The collected pointers belong to the skeleton, so once it is gone an empty list is returned
    // in their place.
    if (!_Skeleton()) {
        static const std::vector<engine::Slot*> s_none;
        return s_none;
    }
    return bodySlots;
}

void SpineItem::TintSlot(engine::Slot* slot, engine::Color color) {
    if (slot) slot->SetColor(color);
}

namespace {

// The colour of a hex text without "#"; nullopt (after a warning) when it is null, empty or not hex.
std::optional<engine::Color> ColourOf(const std::optional<std::string>& value, std::string_view what) {
    // Null and empty texts return before parsing and cause no warning; only a text that fails to
    // parse is logged.
    if (!value || value->empty()) return std::nullopt;
    std::optional<engine::Color> color = ParseHtmlColor("#" + *value);
    if (!color) engine::Log::Warning("rig: " + std::string(what) + " colour \"" + *value + "\" is not a hex colour");
    return color;
}

} // namespace

// The text is kept even when it can't be used, so hairColorID may hold a value that was never
// shown; the slots then keep their earlier tint.
void SpineItem::SetHairColorID(std::optional<std::string> value) {
    hairColorID = std::move(value);
    const std::optional<engine::Color> color = ColourOf(hairColorID, "hair");
    if (!color || !_Skeleton()) return;
    // The skin setter writes the same field, so it holds whichever of the two colours was applied
    // last.
    outColor = *color;
    // The flag, not the pointers, marks the search as done, since a skeleton may lack either slot
    // and leave its pointer null.
    if (!m_hairSlotsFound) {
        m_hairSlotsFound = true;
        forntHairSlot = GetSlot("bangs");
        backHairSlot = GetSlot("hair");
    }
    TintSlot(forntHairSlot, *color);
    TintSlot(backHairSlot, *color);
}

void SpineItem::SetBodyColorID(std::optional<std::string> value) {
    bodyColorID = std::move(value);
    const std::optional<engine::Color> color = ColourOf(bodyColorID, "skin");
    if (!color || !_Skeleton()) return;
    outColor = *color;
    // Tints the slots themselves, so the colour does not depend on which attachment a slot holds.
    for (engine::Slot* slot : BodySlots()) TintSlot(slot, *color);
}

// Plays an animation once and then returns to the idle loop. It starts only while the idle
// animation is on the track: a call during another animation, or on an empty track, is ignored and
// not queued.
void SpineItem::SetAnimation(SpineItem& character, int track, std::string_view name) {
    engine::SkeletonGraphic* graphic = character._SkeletonGraphic();
    if (!graphic) return;
    engine::AnimationState& state = graphic->GetAnimationState();
    engine::TrackEntry current = state.GetCurrent(track);
    if (!current || current.AnimationName() != kIdleAnimation) return;
    engine::TrackEntry entry = state.SetAnimation(track, name, engine::Repeat::Once);
    SpineItem* self = &character;
    // The callback holds a raw pointer, so it is tied to the character's lifetime. The track is
    // captured too, so the idle loop resumes on the track that was interrupted.
    entry.OnComplete([self, track](engine::TrackEntry) { SetIdleAnimation(*self, track); }, character.Lifetime());
}

void SpineItem::SetIdleAnimation(SpineItem& character, int track) {
    if (engine::SkeletonGraphic* graphic = character._SkeletonGraphic())
        graphic->GetAnimationState().SetAnimation(track, kIdleAnimation, engine::Repeat::Loop);
}
