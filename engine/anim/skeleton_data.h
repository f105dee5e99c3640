#pragma once
// Skeleton data: the immutable, shared description of a skeleton (bones, slots, skins,
// animations, events), read from our JSON skeleton format. Characters each make a Skeleton and an
// AnimationState over it.
//
// The JSON skeleton format (one object; members not named here are ignored; lengths in skeleton
// units, y up; angles in degrees, counter-clockwise; times in seconds; colours "RRGGBB" or
// "RRGGBBAA" hex, default "FFFFFFFF"):
//
// {
//   "skeleton": { "name": "maker", "width": 600, "height": 1200 },          (optional)
//   "bones": [                     parents come before their children; the first bone is the root
//     { "name": "root" },
//     { "name": "body", "parent": "root", "length": 120, "x": 0, "y": 300,
//       "rotation": 0, "scaleX": 1, "scaleY": 1 }                            (all but name optional)
//   ],
//   "slots": [                     setup draw order, back to front
//     { "name": "body", "bone": "body", "color": "FFFFFFFF", "attachment": "body" }
//   ],                             (color and attachment optional; no attachment = empty slot)
//   "skins": [                     the first skin, named "default", is the default skin
//     { "name": "default",
//       "attachments": {           slot name -> attachment name -> attachment, in file order
//         "body": {
//           "body": { "type": "region", "path": "maker/body", "x": 0, "y": 0, "rotation": 0,
//                     "scaleX": 1, "scaleY": 1, "width": 100, "height": 200, "color": "FFFFFFFF" },
//           "body_mesh": { "type": "mesh", "path": "maker/body",
//                          "uvs": [u0, v0, u1, v1, ...],      0..1 of the region, v down
//                          "vertices": [x0, y0, x1, y1, ...], bone space, one pair per uv pair
//                          "triangles": [0, 1, 2, ...] }
//         }
//       } }
//   ],                             type defaults to "region", path to the attachment name; the
//                                  path is the name of a sprite resolved by the loader's resolver
//   "events": { "step": { "int": 0, "float": 0, "string": "" } },          (optional defaults)
//   "animations": {
//     "Idle": {
//       "bones": { "body": {
//           "rotate":    [ { "time": 0, "angle": 0, "curve": "stepped" }, ... ],
//           "translate": [ { "time": 0, "x": 0, "y": 0, "curve": [cx1, cy1, cx2, cy2] }, ... ],
//           "scale":     [ { "time": 0, "x": 1, "y": 1 }, ... ] } },
//       "slots": { "body": {
//           "attachment": [ { "time": 0, "name": "body" }, { "time": 1, "name": null } ],
//           "color":      [ { "time": 0, "color": "FFFFFFFF" }, ... ] } },
//       "drawOrder": [ { "time": 0.5, "offsets": [ { "slot": "body", "offset": 2 } ] },
//                      { "time": 1 } ],                  no offsets = back to the setup order
//       "events": [ { "time": 0.3, "name": "step", "int": 1, "float": 0.5, "string": "x" } ]
//     }
//   }
// }
//
// Keys of a timeline are in time order. A key's "curve" shapes the move to the next key: absent
// (linear), "stepped" (hold until the next key) or four bezier control values in 0..1. Rotate
// angles add to the setup rotation, translations to the setup position, scales multiply the
// setup scale; colours replace the slot colour. A draw-order offset moves a slot that many places
// from its setup position (towards the front when positive).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/attachment.h"
#include "engine/anim/skin.h"
#include "engine/ui/sprite_source.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1; // index of an earlier bone; -1 for the root
    float length = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color;
    std::string attachment; // setup attachment name; empty = none
};

// Resolves an attachment's path to a sprite (texture and atlas rectangle); null when there is none.
using RegionResolver = std::function<SpritePtr(std::string_view path)>;
// Resolves paths as sprite names of a sprite source (a bundle's sprite library); the source must
// outlive the call to SkeletonData::Parse (attachments keep the sprites they were given).
RegionResolver SpriteSourceResolver(SpriteSource& source);

class SkeletonData;

// The outcome of reading skeleton data: the data, or the path and the reason it was refused.
struct SkeletonDataResult {
    std::shared_ptr<const SkeletonData> data;
    std::string path;
    std::string error;
    // Paths the resolver did not know (those attachments draw nothing); the data is still usable.
    std::vector<std::string> missingRegions;
    bool Ok() const { return data != nullptr; }
    std::string Describe() const { return path + ": " + error; }
};

class SkeletonData {
public:
    // Reads skeleton JSON. Never throws: malformed JSON, a wrong member type, a bone, slot or
    // event that is not defined, a parent after its child, a mesh with mismatched arrays or an index
    // out of range, or keys out of time order are refused with the reason. path is only used in
    // messages. resolver may be empty (no attachment then has a region).
    static SkeletonDataResult Parse(std::string json, const RegionResolver& resolver, std::string path);

    const std::string& Name() const { return m_name; }
    // The JSON text the data was read from, unchanged (callers walk it in file order).
    const std::string& Json() const { return m_json; }
    const std::vector<BoneData>& Bones() const { return m_bones; }
    const std::vector<SlotData>& Slots() const { return m_slots; }
    const std::vector<std::unique_ptr<Skin>>& Skins() const { return m_skins; }
    // The skin named "default" (or the first skin); null when there are no skins.
    const Skin* DefaultSkin() const { return m_defaultSkin; }
    const Skin* FindSkin(std::string_view name) const;
    const std::vector<std::unique_ptr<Animation>>& Animations() const { return m_animations; }
    // nullptr when there is no animation of that name.
    const Animation* FindAnimation(std::string_view name) const;
    // -1 when there is no bone or slot of that name.
    int FindBoneIndex(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;

private:
    friend class SkeletonDataReader;
    SkeletonData() = default;

    std::string m_name;
    std::string m_json;
    std::vector<BoneData> m_bones;
    std::vector<SlotData> m_slots;
    std::vector<std::unique_ptr<Skin>> m_skins;
    const Skin* m_defaultSkin = nullptr;
    std::vector<std::unique_ptr<Animation>> m_animations;
    std::map<std::string, int, std::less<>> m_boneIndex;
    std::map<std::string, int, std::less<>> m_slotIndex;
};

} // namespace engine
