#pragma once
// The base character's rig: bones (setup positions in skeleton space, y up, feet at 0), slots in
// draw order, and the pieces of art that fill slots. Every skeleton the generator writes (the body
// "10001" and each item) uses these bones, so an item's attachments sit where the body's do.
#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/painter.h"
#include "tools/assetgen/skeleton_writer.h"
#include "tools/assetgen/sprite_def.h"

namespace assetgen {

struct RigBone {
    const char* name;
    const char* parent;
    double worldX, worldY; // setup position in skeleton space
};

struct RigSlot {
    const char* name;
    const char* bone;
};

const std::vector<RigBone>& RigBones();
// Every slot of the base skeleton, back to front.
const std::vector<RigSlot>& RigSlots();
const RigBone* FindBone(const std::string& name);
const RigSlot* FindSlot(const std::string& name);

// One picture in a slot: its attachment name, its box in skeleton space (setup pose, y up) and a
// function drawing it in skeleton coordinates.
struct Part {
    std::string slot;
    std::string name;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::function<void(cairo_t*)> draw;
    bool setupHidden = false; // empty in the setup pose (hand shapes shown by animations)
};

// Head pictures are drawn with the head a little high; this lowers every part on the head bone
// (box and drawing) so the chin overlaps the shoulders.
inline constexpr double kHeadDrop = 14;
void LowerHeadParts(std::vector<Part>& parts);

// The sprite of a part: its box in pixels (1 unit = 1 pixel), drawn with y flipped.
SpriteDef PartSprite(const Part& part);

// A skeleton with all rig bones, the slots the parts fill (every rig slot when allSlots; in rig
// order, with setup attachments when showInSetup) and the parts as its default skin.
Skeleton BuildSkeleton(const std::string& name, const std::vector<Part>& parts, bool showInSetup, bool allSlots = false);

// Per-bone pose offsets (added to the setup pose), as an animation gives them at a time.
struct BonePose {
    double rotate = 0, x = 0, y = 0, scaleX = 1, scaleY = 1;
};
struct Pose {
    std::map<std::string, BonePose> bones;
    std::map<std::string, std::string> attachments; // slot -> attachment shown ("" for none)
};
Pose SamplePose(const SkelAnimation& animation, double time);

// Draws parts into cr (whose current transform maps skeleton space to the target, y up), in rig
// slot order, posed. Slots in hidden are skipped; a pose's attachment keys pick which of a slot's
// parts shows (the setup attachment otherwise: the first part of that slot among setupShown).
// tints (slot -> colour) multiply a slot's picture, as the runtime's slot tint does.
void DrawParts(cairo_t* cr, const std::vector<const Part*>& parts, const Pose& pose,
               const std::map<std::string, Rgb>& tints = {});
// Draws draw() multiplied by tint (transparent pixels stay transparent).
void DrawTinted(cairo_t* cr, const std::function<void(cairo_t*)>& draw, Rgb tint);

} // namespace assetgen
