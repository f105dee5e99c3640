/*
 * Turns a skeleton held in memory into JSON text and works out how long an animation lasts. ToJson
 * appends bones, slots, the default skin and animations to one string, passing the skeleton's
 * names through JsonString and its numbers through JsonNumber, while WriteKeys serves the three
 * kinds of bone timeline. Lists keep the order of their vectors, and the names that link slots,
 * bones and regions are written without being checked against each other.
 */
#include "tools/assetgen/skeleton_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {

// Takes the latest key time over all timelines, so keys needn't be sorted. A rotation ending at
// 0.5 and an attachment change at 0.8 give 0.8; an animation without keys gives 0.
double SkelAnimation::Duration() const {
    double end = 0;
    for (const BoneTimeline& t : bones) {
        // Looping over pointers avoids copying the three vectors into the list.
        for (const auto* keys : {&t.rotate, &t.translate, &t.scale}) {
            for (const BoneKey& k : *keys) {
                end = std::max(end, k.time);
            }
        }
    }
    for (const SlotTimeline& t : slots) {
        for (const AttachmentKey& k : t.attachment) {
            end = std::max(end, k.time);
        }
    }
    return end;
}

// Returns the text with its surrounding quotes, so callers add none.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Writes at most two decimals in the shortest form: 12.5 stays 12.5 and 3 has no point. Key times
// are rounded as well, so 0.033 and 0.034 both become 0.03. The value must be finite, as JSON has
// no infinity or NaN.
std::string JsonNumber(double value) {
    double rounded = std::round(value * 100) / 100;
    if (rounded == 0) {
        // Replaces negative zero, which equals 0 but would print with a minus sign: -0.001 rounds
        // to it.
        rounded = 0;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    std::string text = buffer;
    // The point always stands before the two decimals and stops the loop, so 100.00 loses its
    // decimals but keeps the zeros of 100.
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

namespace {

// Writes one named array of keys, without a comma before or after; separating the arrays is up to
// the caller. The labels a and b go in unescaped, so they must be plain words. A null b leaves out
// the second value, as for rotation: {"time":0.5,"angle":10}.
void WriteKeys(std::string& out, const char* name, const std::vector<BoneKey>& keys, const char* a, const char* b) {
    out += JsonString(name) + ":[";
    for (size_t i = 0; i < keys.size(); ++i) {
        out += i ? "," : "";
        out += "{\"time\":" + JsonNumber(keys[i].time) + ",\"" + a + "\":" + JsonNumber(keys[i].a);
        if (b != nullptr) {
            out += ",\"" + std::string(b) + "\":" + JsonNumber(keys[i].b);
        }
        out += "}";
    }
    out += "]";
}

} // namespace

std::string ToJson(const Skeleton& s) {
    std::string out = "{\"skeleton\":{\"name\":" + JsonString(s.name) + ",\"images\":\"maker_Texture\"},\n\"bones\":[";
    for (size_t i = 0; i < s.bones.size(); ++i) {
        const SkelBone& b = s.bones[i];
        out += i ? ",\n" : "\n";
        out += "{\"name\":" + JsonString(b.name);
        // A bone without a parent has the field left out instead of holding an empty name.
        if (!b.parent.empty()) {
            out += ",\"parent\":" + JsonString(b.parent);
        }
        out += ",\"length\":" + JsonNumber(b.length) + ",\"x\":" + JsonNumber(b.x) + ",\"y\":" + JsonNumber(b.y) + "}";
    }
    out += "],\n\"slots\":[";
    for (size_t i = 0; i < s.slots.size(); ++i) {
        const SkelSlot& slot = s.slots[i];
        out += i ? ",\n" : "\n";
        out += "{\"name\":" + JsonString(slot.name) + ",\"bone\":" + JsonString(slot.bone) + ",\"color\":" + JsonString(slot.color);
        if (!slot.attachment.empty()) {
            out += ",\"attachment\":" + JsonString(slot.attachment);
        }
        out += "}";
    }
    out += "],\n\"skins\":[{\"name\":\"default\",\"attachments\":{";
    // Regions are grouped by slot, since a slot's name should appear only once as a key. For
    // regions on head, arm, head, the first one writes both head regions, and the third is skipped
    // because its slot is already done.
    std::vector<std::string> done;
    bool firstSlot = true;
    for (const SkelRegion& r : s.regions) {
        if (std::find(done.begin(), done.end(), r.slot) != done.end()) {
            continue;
        }
        done.push_back(r.slot);
        out += firstSlot ? "\n" : ",\n";
        firstSlot = false;
        out += JsonString(r.slot) + ":{";
        bool first = true;
        for (const SkelRegion& a : s.regions) {
            if (a.slot != r.slot) {
                continue;
            }
            out += first ? "" : ",";
            first = false;
            // The region's name serves both as its key and as its image path.
            out += JsonString(a.name) + ":{\"type\":\"region\",\"path\":" + JsonString(a.name) + ",\"x\":" + JsonNumber(a.x) +
                   ",\"y\":" + JsonNumber(a.y) + ",\"width\":" + JsonNumber(a.width) + ",\"height\":" + JsonNumber(a.height) + "}";
        }
        out += "}";
    }
    out += "}}],\n\"animations\":{";
    for (size_t i = 0; i < s.animations.size(); ++i) {
        const SkelAnimation& anim = s.animations[i];
        out += i ? ",\n" : "\n";
        out += JsonString(anim.name) + ":{";
        // Remembers whether the slots part was written, because only then does the bones part need
        // a comma before it. An animation with neither becomes {}.
        bool wrote = false;
        if (!anim.slots.empty()) {
            out += "\"slots\":{";
            for (size_t j = 0; j < anim.slots.size(); ++j) {
                const SlotTimeline& t = anim.slots[j];
                out += j ? "," : "";
                out += JsonString(t.slot) + ":{\"attachment\":[";
                for (size_t k = 0; k < t.attachment.size(); ++k) {
                    out += k ? "," : "";
                    // A key without a name writes a bare null, which differs from the quoted text
                    // "null", an attachment of that name.
                    out += "{\"time\":" + JsonNumber(t.attachment[k].time) + ",\"name\":" +
                           (t.attachment[k].name ? JsonString(*t.attachment[k].name) : std::string("null")) + "}";
                }
                out += "]}";
            }
            out += "}";
            wrote = true;
        }
        if (!anim.bones.empty()) {
            out += wrote ? ",\"bones\":{" : "\"bones\":{";
            for (size_t j = 0; j < anim.bones.size(); ++j) {
                const BoneTimeline& t = anim.bones[j];
                out += j ? "," : "";
                out += JsonString(t.bone) + ":{";
                // Empty channels are left out, so the comma depends on whether an earlier channel
                // was written. A bone with only scale keys gets no leading comma.
                bool any = false;
                if (!t.rotate.empty()) {
                    WriteKeys(out, "rotate", t.rotate, "angle", nullptr);
                    any = true;
                }
                if (!t.translate.empty()) {
                    out += any ? "," : "";
                    WriteKeys(out, "translate", t.translate, "x", "y");
                    any = true;
                }
                if (!t.scale.empty()) {
                    out += any ? "," : "";
                    WriteKeys(out, "scale", t.scale, "x", "y");
                }
                out += "}";
            }
            out += "}";
        }
        out += "}";
    }
    // Closes the animations object and then the whole document.
    out += "}}\n";
    return out;
}

} // namespace assetgen
