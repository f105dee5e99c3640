#pragma once
// The skeleton data the generator writes: bones, slots in draw order, one default skin of region
// attachments, animations. ToJson gives the skeleton JSON text stored in the bundles' skeleton
// entries (format in CHARACTER_ART.md); objects keep the order of the vectors here, so the same
// skeleton gives the same bytes.
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct SkelBone {
    std::string name;
    std::string parent; // empty for the root
    double x = 0, y = 0; // relative to the parent, y up
    double length = 0;
};

struct SkelSlot {
    std::string name;
    std::string bone;
    std::string attachment; // shown in the setup pose; empty for none
    std::string color = "ffffffff"; // setup tint RRGGBBAA
};

struct SkelRegion {
    std::string slot;
    std::string name; // attachment name; also the sprite's name in the bundle
    double x = 0, y = 0; // centre of the picture in the bone's space
    double width = 0, height = 0;
};

struct BoneKey {
    double time = 0;
    double a = 0, b = 0; // rotate: a = angle; translate/scale: a = x, b = y
};

struct BoneTimeline {
    std::string bone;
    std::vector<BoneKey> rotate, translate, scale;
};

struct AttachmentKey {
    double time = 0;
    std::optional<std::string> name; // nullopt empties the slot
};

struct SlotTimeline {
    std::string slot;
    std::vector<AttachmentKey> attachment;
};

struct SkelAnimation {
    std::string name;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    double Duration() const;
};

struct Skeleton {
    std::string name;
    std::vector<SkelBone> bones;
    std::vector<SkelSlot> slots;
    std::vector<SkelRegion> regions; // the default skin, grouped by slot in this order
    std::vector<SkelAnimation> animations;
};

std::string ToJson(const Skeleton& skeleton);
// A JSON string literal (quotes and escapes).
std::string JsonString(const std::string& text);
// A number with at most two decimals, no trailing zeros ("-0" written as "0").
std::string JsonNumber(double value);

} // namespace assetgen
