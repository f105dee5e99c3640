/*
 * Turns skeleton JSON into a filled SkeletonData or a reason for refusing it. Parse makes the
 * object and runs one SkeletonDataReader over the parsed document. The reader adds bones, slots,
 * skins and animations in that order, because later sections name things from earlier ones and
 * those names become indices. Event defaults stay in the reader and are copied into the animation
 * keys that use them. A broken rule throws DataError, which unwinds to Parse, so a half-read
 * object is dropped. A sprite that cannot be resolved is only listed in the result and does not
 * stop the read.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// A refusal with its reason; caught at the top of Parse.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An absent member and an explicit null both give the fallback. A value of another type is
// refused, not converted, so "12" in quotes does not pass as 12.
float Number(const Json& object, const char* key, float fallback) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw DataError(std::string("\"") + key + "\" is not a number");
    return it->get<float>();
}

// Absent, null and "" look the same to callers that give no fallback, so those that need a name
// test for the empty string.
std::string Text(const Json& object, const char* key, std::string fallback = {}) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    if (!it->is_string()) throw DataError(std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

// Returns a reference into the document or to empty, so empty must outlive the use of the result;
// that is why the caller supplies it. Callers pass a null value, which iterates as zero elements
// both directly and through items(), so a missing section needs no branch of its own.
const Json& Member(const Json& object, const char* key, Json::value_t type, const Json& empty) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return empty;
    if (it->type() != type) throw DataError(std::string("\"") + key + "\" has the wrong type");
    return *it;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The size test also makes the length even, which keeps hex[i + 1] in range. "FF8000" gives 15 *
// 16 + 15 = 255, then 8 * 16 + 0 = 128, then 0; the fourth channel keeps its initial 255, so six
// digits mean opaque.
Color ParseColor(const std::string& hex) {
    if (hex.size() != 6 && hex.size() != 8) throw DataError("colour \"" + hex + "\" is not RRGGBB or RRGGBBAA");
    uint8_t channels[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) throw DataError("colour \"" + hex + "\" is not hex");
        channels[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    return Color::FromRgba8(channels[0], channels[1], channels[2], channels[3]);
}

// A missing, null or empty colour is white here; it does not reach ParseColor, which would refuse
// an empty string.
Color ColorMember(const Json& object, const char* key) {
    const std::string text = Text(object, key);
    return text.empty() ? Color::White() : ParseColor(text);
}

// Absent, null and "linear" all return the default-constructed Curve, so that default has to stay
// the linear one.
Curve ParseCurve(const Json& key) {
    Curve curve;
    const auto it = key.find("curve");
    if (it == key.end() || it->is_null()) return curve;
    if (it->is_string()) {
        if (*it == "stepped") curve.kind = Curve::Kind::Stepped;
        else if (*it != "linear") throw DataError("unknown curve \"" + it->get<std::string>() + "\"");
        return curve;
    }
    if (!it->is_array() || it->size() != 4) throw DataError("a bezier curve needs four numbers");
    for (const Json& v : *it)
        if (!v.is_number()) throw DataError("a bezier curve needs four numbers");
    curve.kind = Curve::Kind::Bezier;
    // Only the x values are clamped, so 1.3 becomes 1. With both in 0..1 the bezier's x never runs
    // backwards and each moment has a single y. The y values stay free, which lets a curve
    // overshoot.
    curve.x1 = std::clamp((*it)[0].get<float>(), 0.f, 1.f);
    curve.y1 = (*it)[1].get<float>();
    curve.x2 = std::clamp((*it)[2].get<float>(), 0.f, 1.f);
    curve.y2 = (*it)[3].get<float>();
    return curve;
}

float KeyTime(const Json& key, float previous) {
    if (!key.is_object()) throw DataError("a key is not an object");
    const float time = Number(key, "time", 0);
    if (time < 0 || time < previous) throw DataError("keys are out of time order");
    return time;
}

} // namespace

RegionResolver SpriteSourceResolver(SpriteSource& source) {
    return [&source](std::string_view path) { return source.FindSprite(path); };
}

// Fills one SkeletonData in a single pass, writing its private members as a friend. The references
// are not owned, so the data, resolver and result must live until Read returns. m_events is not
// cleared between reads, so one reader serves one document.
class SkeletonDataReader {
public:
    SkeletonDataReader(SkeletonData& data, const RegionResolver& resolver, SkeletonDataResult& result)
        : m_data(data), m_resolver(resolver), m_result(result) {}

    // The order of the calls matters: slots look up bones, skins and animations look up slots, and
    // event keys look up m_events. A section read too early would refuse names that are defined. A
    // section left out reads as empty, so {} gives a skeleton with no bones.
    void Read(const Json& root) {
        if (!root.is_object()) throw DataError("the skeleton is not a JSON object");
        const Json empty;
        const Json& skeleton = Member(root, "skeleton", Json::value_t::object, empty);
        if (!skeleton.is_null()) m_data.m_name = Text(skeleton, "name");
        ReadBones(Member(root, "bones", Json::value_t::array, empty));
        ReadSlots(Member(root, "slots", Json::value_t::array, empty));
        ReadSkins(Member(root, "skins", Json::value_t::array, empty));
        ReadEvents(Member(root, "events", Json::value_t::object, empty));
        ReadAnimations(Member(root, "animations", Json::value_t::object, empty));
    }

private:
    // Turns the -1 of FindBoneIndex into a refusal, so callers can store the index without testing
    // it. SlotIndex does the same for slots.
    int Bone(const std::string& name) const {
        const int index = m_data.FindBoneIndex(name);
        if (index < 0) throw DataError("unknown bone \"" + name + "\"");
        return index;
    }
    int SlotIndex(const std::string& name) const {
        const int index = m_data.FindSlotIndex(name);
        if (index < 0) throw DataError("unknown slot \"" + name + "\"");
        return index;
    }

    // A bone's index is its place in m_bones, and its parent is looked up among the bones already
    // added, so a parent's index is smaller than the bone's own. For root, body under root and arm
    // under body the parents are -1, 0 and 1.
    void ReadBones(const Json& bones) {
        for (const Json& b : bones) {
            if (!b.is_object()) throw DataError("a bone is not an object");
            BoneData bone;
            bone.name = Text(b, "name");
            if (bone.name.empty()) throw DataError("a bone has no name");
            if (m_data.m_boneIndex.count(bone.name)) throw DataError("bone \"" + bone.name + "\" appears twice");
            const std::string parent = Text(b, "parent");
            if (!parent.empty()) {
                // The bone itself is not in the index yet, so naming itself as its parent is
                // refused too, and so is any parent given to the first bone.
                bone.parent = m_data.FindBoneIndex(parent);
                if (bone.parent < 0)
                    throw DataError("bone \"" + bone.name + "\" comes before its parent \"" + parent + "\"");
            } else if (!m_data.m_bones.empty()) {
                throw DataError("bone \"" + bone.name + "\" has no parent; only the first bone may be the root");
            }
            bone.length = Number(b, "length", 0);
            bone.x = Number(b, "x", 0);
            bone.y = Number(b, "y", 0);
            bone.rotation = Number(b, "rotation", 0);
            bone.scaleX = Number(b, "scaleX", 1);
            bone.scaleY = Number(b, "scaleY", 1);
            // The size before push_back is the index this bone is about to get. The name has to be
            // copied into the map before the bone is moved away.
            m_data.m_boneIndex.emplace(bone.name, static_cast<int>(m_data.m_bones.size()));
            m_data.m_bones.push_back(std::move(bone));
        }
    }

    void ReadSlots(const Json& slots) {
        for (const Json& s : slots) {
            if (!s.is_object()) throw DataError("a slot is not an object");
            SlotData slot;
            slot.name = Text(s, "name");
            if (slot.name.empty()) throw DataError("a slot has no name");
            if (m_data.m_slotIndex.count(slot.name)) throw DataError("slot \"" + slot.name + "\" appears twice");
            // An absent bone member gives an empty name, which no bone can have, so it ends in a
            // refusal.
            slot.bone = Bone(Text(s, "bone"));
            slot.color = ColorMember(s, "color");
            // Kept as a name and not checked, since the skins that could hold the attachment are
            // read after the slots.
            slot.attachment = Text(s, "attachment");
            m_data.m_slotIndex.emplace(slot.name, static_cast<int>(m_data.m_slots.size()));
            m_data.m_slots.push_back(std::move(slot));
        }
    }

    // An empty resolver gives null for every path. A missing path is listed once however many
    // attachments share it, and the list keeps the order in which paths were first missed.
    SpritePtr Resolve(const std::string& path) {
        SpritePtr sprite = m_resolver ? m_resolver(path) : nullptr;
        if (!sprite && std::find(m_result.missingRegions.begin(), m_result.missingRegions.end(), path) ==
                           m_result.missingRegions.end())
            m_result.missingRegions.push_back(path);
        return sprite;
    }

    AttachmentPtr ReadAttachment(const std::string& name, const Json& a) {
        if (!a.is_object()) throw DataError("attachment \"" + name + "\" is not an object");
        const std::string type = Text(a, "type", "region");
        const std::string path = Text(a, "path", name);
        const Color color = ColorMember(a, "color");
        if (type == "region") {
            RegionPlacement placement;
            placement.position = {Number(a, "x", 0), Number(a, "y", 0)};
            placement.rotation = Number(a, "rotation", 0);
            placement.scale = {Number(a, "scaleX", 1), Number(a, "scaleY", 1)};
            // Resolved before width and height are read because the sprite's rectangle supplies
            // their defaults. With a 100 by 200 sprite and only "width": 50 given, the placement
            // is 50 by 200; with no sprite and no sizes it is 0 by 0.
            SpritePtr region = Resolve(path);
            placement.width = Number(a, "width", region ? region->rect.w : 0);
            placement.height = Number(a, "height", region ? region->rect.h : 0);
            return std::make_shared<RegionAttachment>(name, path, std::move(region), color, placement);
        }
        if (type != "mesh") throw DataError("attachment \"" + name + "\" has unknown type \"" + type + "\"");
        const Json empty;
        auto floats = [&](const char* key) {
            std::vector<float> out;
            for (const Json& v : Member(a, key, Json::value_t::array, empty)) {
                if (!v.is_number()) throw DataError("mesh \"" + name + "\": \"" + key + "\" holds a non-number");
                out.push_back(v.get<float>());
            }
            return out;
        };
        const std::vector<float> uvs = floats("uvs");
        const std::vector<float> vertices = floats("vertices");
        // Both arrays are flat lists of pairs, so equal, even sizes let the loop below read both
        // with one counter: 8 and 8 numbers give 4 vertices. If both are absent the mesh has no
        // vertices, and any triangle index is then out of range.
        if (uvs.size() % 2 != 0 || uvs.size() != vertices.size())
            throw DataError("mesh \"" + name + "\": uvs and vertices do not pair up");
        std::vector<Vec2> positions, regionUvs;
        for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
            positions.push_back({vertices[i], vertices[i + 1]});
            regionUvs.push_back({uvs[i], uvs[i + 1]});
        }
        std::vector<int> triangles;
        for (const Json& v : Member(a, "triangles", Json::value_t::array, empty)) {
            // Compared in 64 bits before narrowing to int, as 4294967296 would narrow to 0 and
            // look valid. With 4 vertices the accepted indices are 0 to 3.
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() >= static_cast<int64_t>(positions.size()))
                throw DataError("mesh \"" + name + "\": a triangle index is out of range");
            triangles.push_back(v.get<int>());
        }
        if (triangles.size() % 3 != 0) throw DataError("mesh \"" + name + "\": triangles are not in threes");
        return std::make_shared<MeshAttachment>(name, path, Resolve(path), color, std::move(positions), regionUvs,
                                                std::move(triangles));
    }

    void ReadSkins(const Json& skins) {
        const Json empty;
        for (const Json& s : skins) {
            if (!s.is_object()) throw DataError("a skin is not an object");
            auto skin = std::make_unique<Skin>(Text(s, "name", "default"));
            // ordered_json hands over members as they were written, so attachments reach the skin
            // in file order.
            for (const auto& [slotName, attachments] : Member(s, "attachments", Json::value_t::object, empty).items()) {
                const int slot = SlotIndex(slotName);
                if (!attachments.is_object()) throw DataError("skin entry \"" + slotName + "\" is not an object");
                for (const auto& [name, a] : attachments.items()) skin->SetAttachment(slot, name, ReadAttachment(name, a));
            }
            m_data.m_skins.push_back(std::move(skin));
        }
        // The pointer is borrowed from m_skins, which owns the skin, so this runs once the list is
        // complete.
        for (const auto& skin : m_data.m_skins)
            if (skin->Name() == "default") m_data.m_defaultSkin = skin.get();
        if (!m_data.m_defaultSkin && !m_data.m_skins.empty()) m_data.m_defaultSkin = m_data.m_skins.front().get();
    }

    // Stores defaults only; time is left alone because it belongs to the key that uses the event.
    void ReadEvents(const Json& events) {
        for (const auto& [name, e] : events.items()) {
            if (!e.is_object()) throw DataError("event \"" + name + "\" is not an object");
            AnimationEvent event;
            event.name = name;
            event.intValue = static_cast<int>(Number(e, "int", 0));
            event.floatValue = Number(e, "float", 0);
            event.stringValue = Text(e, "string");
            m_events.emplace(name, std::move(event));
        }
    }

    // Both names and defaults need at least ValueCount() entries, and ValueCount() may not exceed
    // the 4 that values holds. A key that leaves a member out takes its default: {"time": 1, "x":
    // 5} gives 5 and 0 for translate, but 5 and 1 for scale.
    template <class T>
    void ReadCurveKeys(T& timeline, const Json& keys, const char* const* names, const float* defaults) {
        if (!keys.is_array()) throw DataError("a timeline is not an array");
        float previous = 0;
        for (const Json& key : keys) {
            const float time = KeyTime(key, previous);
            previous = time;
            float values[4] = {};
            for (int i = 0; i < timeline.ValueCount(); ++i) values[i] = Number(key, names[i], defaults[i]);
            timeline.AddKey(time, values, ParseCurve(key));
        }
    }

    void ReadAnimations(const Json& animations) {
        const Json empty;
        for (const auto& [name, a] : animations.items()) {
            if (!a.is_object()) throw DataError("animation \"" + name + "\" is not an object");
            // Puts the animation's name in front of the reason, as in: animation "Idle": unknown
            // bone "arm". Exceptions of the JSON library pass through to Parse without it.
            try {
                ReadAnimation(name, a, empty);
            } catch (const DataError& e) {
                throw DataError("animation \"" + name + "\": " + e.what());
            }
        }
    }

    // Timelines gather in a local list and the Animation is made last, because its duration
    // depends on all of them.
    void ReadAnimation(const std::string& name, const Json& a, const Json& empty) {
        std::vector<std::unique_ptr<Timeline>> timelines;
        static const char* const kAngle[] = {"angle"};
        static const char* const kXy[] = {"x", "y"};
        // Neutral values for omitted members: 0 adds nothing to the setup angle or position, and 1
        // leaves the setup scale as it is.
        static const float kZero[] = {0, 0};
        static const float kOne[] = {1, 1};
        for (const auto& [boneName, b] : Member(a, "bones", Json::value_t::object, empty).items()) {
            const int bone = Bone(boneName);
            if (!b.is_object()) throw DataError("bone timelines of \"" + boneName + "\" are not an object");
            for (const auto& [kind, keys] : b.items()) {
                if (kind == "rotate") {
                    auto t = std::make_unique<RotateTimeline>(bone);
                    ReadCurveKeys(*t, keys, kAngle, kZero);
                    timelines.push_back(std::move(t));
                } else if (kind == "translate") {
                    auto t = std::make_unique<TranslateTimeline>(bone);
                    ReadCurveKeys(*t, keys, kXy, kZero);
                    timelines.push_back(std::move(t));
                } else if (kind == "scale") {
                    auto t = std::make_unique<ScaleTimeline>(bone);
                    ReadCurveKeys(*t, keys, kXy, kOne);
                    timelines.push_back(std::move(t));
                } else {
                    throw DataError("unknown bone timeline \"" + kind + "\"");
                }
            }
        }
        for (const auto& [slotName, s] : Member(a, "slots", Json::value_t::object, empty).items()) {
            const int slot = SlotIndex(slotName);
            if (!s.is_object()) throw DataError("slot timelines of \"" + slotName + "\" are not an object");
            for (const auto& [kind, keys] : s.items()) {
                if (!keys.is_array()) throw DataError("a timeline is not an array");
                // Starts again for each timeline, as keys need to be in order only within their
                // own timeline.
                float previous = 0;
                if (kind == "attachment") {
                    auto t = std::make_unique<AttachmentTimeline>(slot);
                    for (const Json& key : keys) {
                        previous = KeyTime(key, previous);
                        const std::string attachment = Text(key, "name");
                        // A missing, null or empty name becomes nullopt, meaning no attachment.
                        // Other names are not checked against the skins.
                        t->AddKey(previous, attachment.empty() ? std::nullopt : std::optional(attachment));
                    }
                    timelines.push_back(std::move(t));
                } else if (kind == "color") {
                    auto t = std::make_unique<ColorTimeline>(slot);
                    for (const Json& key : keys) {
                        previous = KeyTime(key, previous);
                        // A key without a colour is white, not the slot's setup colour.
                        const Color c = ColorMember(key, "color");
                        const float values[4] = {c.r, c.g, c.b, c.a};
                        t->AddKey(previous, values, ParseCurve(key));
                    }
                    timelines.push_back(std::move(t));
                } else {
                    throw DataError("unknown slot timeline \"" + kind + "\"");
                }
            }
        }
        const Json& drawOrder = Member(a, "drawOrder", Json::value_t::array, empty);
        if (!drawOrder.empty()) {
            auto t = std::make_unique<DrawOrderTimeline>();
            float previous = 0;
            for (const Json& key : drawOrder) {
                previous = KeyTime(key, previous);
                t->AddKey(previous, ReadDrawOrder(Member(key, "offsets", Json::value_t::array, empty)));
            }
            timelines.push_back(std::move(t));
        }
        const Json& events = Member(a, "events", Json::value_t::array, empty);
        if (!events.empty()) {
            auto t = std::make_unique<EventTimeline>();
            float previous = 0;
            for (const Json& key : events) {
                previous = KeyTime(key, previous);
                const std::string eventName = Text(key, "name");
                const auto it = m_events.find(eventName);
                // The event must be defined in the events section even when the key gives every
                // value itself.
                if (it == m_events.end()) throw DataError("unknown event \"" + eventName + "\"");
                // Works on a copy, so one key's overrides do not leak into the next. If the
                // defaults are int 1 and float 0.5, a key with only "int": 3 carries 3 and 0.5.
                AnimationEvent event = it->second;
                event.time = previous;
                event.intValue = static_cast<int>(Number(key, "int", static_cast<float>(event.intValue)));
                event.floatValue = Number(key, "float", event.floatValue);
                event.stringValue = Text(key, "string", event.stringValue);
                t->AddKey(std::move(event));
            }
            timelines.push_back(std::move(t));
        }
        // Starting at 0 gives an animation without timelines a duration of 0; timelines of 0.8 and
        // 1.2 seconds give 1.2.
        float duration = 0;
        for (const auto& t : timelines) duration = std::max(duration, t->Duration());
        m_data.m_animations.push_back(std::make_unique<Animation>(name, std::move(timelines), duration));
    }

    // Offsets to a whole order: each named slot moves from its setup place by its offset; the
    // others fill the remaining places in setup order. An empty list is the setup order.
    std::vector<int> ReadDrawOrder(const Json& offsets) {
        if (offsets.empty()) return {};
        const int count = static_cast<int>(m_data.m_slots.size());
        // order goes from draw place to slot index, with -1 for a place still free; moved flags
        // the slots already placed. With 4 slots and slot 0 offset by 2, order[2] becomes 0, then
        // slots 1, 2 and 3 take places 0, 1 and 3, giving 1, 2, 0, 3.
        std::vector<int> order(count, -1);
        std::vector<bool> moved(count, false);
        for (const Json& o : offsets) {
            if (!o.is_object()) throw DataError("a draw-order offset is not an object");
            const int slot = SlotIndex(Text(o, "slot"));
            const int target = slot + static_cast<int>(Number(o, "offset", 0));
            // Refuses a place outside the list, a place claimed twice and a slot named twice. The
            // range tests come first because order[target] can only be read after them.
            if (target < 0 || target >= count || order[target] != -1 || moved[slot])
                throw DataError("draw-order offsets do not give a valid order");
            order[target] = slot;
            moved[slot] = true;
        }
        int next = 0;
        // There are as many free places as unmoved slots, so the inner search finds one before it
        // runs off the end. next only moves forward, which keeps the unmoved slots in setup order.
        for (int slot = 0; slot < count; ++slot) {
            if (moved[slot]) continue;
            while (order[next] != -1) ++next;
            order[next] = slot;
        }
        return order;
    }

    SkeletonData& m_data;
    const RegionResolver& m_resolver;
    SkeletonDataResult& m_result;
    // Event defaults by name, filled by ReadEvents and dropped with the reader; SkeletonData does
    // not keep them.
    std::map<std::string, AnimationEvent, std::less<>> m_events;
};

// The data goes into the result only after the whole read has worked, so after a refusal
// result.data is null while path and error are set. missingRegions may already hold entries by
// then.
SkeletonDataResult SkeletonData::Parse(std::string json, const RegionResolver& resolver, std::string path) {
    SkeletonDataResult result;
    result.path = std::move(path);
    // The constructor is private and make_shared cannot reach it, hence the plain new.
    std::shared_ptr<SkeletonData> data(new SkeletonData());
    try {
        const nlohmann::ordered_json root = nlohmann::ordered_json::parse(json);
        SkeletonDataReader(*data, resolver, result).Read(root);
    } catch (const nlohmann::ordered_json::exception& e) {
        result.error = std::string("malformed skeleton JSON: ") + e.what();
        return result;
    } catch (const DataError& e) {
        result.error = e.what();
        return result;
    }
    // Moved only after parsing has finished with the text; the parsed document holds its own
    // copies of the strings.
    data->m_json = std::move(json);
    result.data = std::move(data);
    return result;
}

// Searches in file order and returns the first match. The pointer is borrowed and lasts as long as
// this SkeletonData.
const Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& skin : m_skins)
        if (skin->Name() == name) return skin.get();
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& animation : m_animations)
        if (animation->Name() == name) return animation.get();
    return nullptr;
}

// The map's std::less<> lets a string_view be looked up without building a std::string. The reader
// calls this while bones are still being added, and then it knows only those read so far.
int SkeletonData::FindBoneIndex(std::string_view name) const {
    const auto it = m_boneIndex.find(name);
    return it == m_boneIndex.end() ? -1 : it->second;
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
    const auto it = m_slotIndex.find(name);
    return it == m_slotIndex.end() ? -1 : it->second;
}

} // namespace engine
