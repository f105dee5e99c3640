#pragma once
// The base character "10001": a chibi body (the head about half the height) drawn in near-white
// skin and hair so that slot tints colour them, its default face and hair, hand shapes, and its
// animations. Also the body's shapes, which the items follow so that they fit.
#include <cairo.h>

#include <vector>

#include "tools/assetgen/painter.h"
#include "tools/assetgen/rig.h"
#include "tools/assetgen/skeleton_writer.h"

namespace assetgen {

// Body geometry in skeleton space (y up).
inline constexpr double kHeadX = 0, kHeadY = 414, kHeadRx = 116, kHeadRy = 106;
inline constexpr double kShoulderY = 292, kHipY = 168;

// The skeleton-space points of a side's limbs; side -1 is the character's right (viewer's left).
struct Limb {
    double ax, ay, bx, by, width;
};
Limb UpperArm(int side);
Limb LowerArm(int side);
Limb UpperLeg(int side);
Limb LowerLeg(int side);
// The hand's centre.
void HandCentre(int side, double& x, double& y);

// Strokes a limb as a soft-outlined capsule: outline colour, then the face colour inside. grow
// widens it (clothes over the limb); from..to pick a stretch of it (0 = start, 1 = end).
void DrawLimb(cairo_t* cr, const Limb& limb, double grow, Rgb face, Rgb outline, double from = 0, double to = 1);
// The torso outline path, widened by grow, from the shoulders down to bottom.
void TorsoPath(cairo_t* cr, double grow, double bottom = 160);
// Fills the current path with face and strokes it in outline (soft, 3 units); keeps nothing.
void FillOutlined(cairo_t* cr, Rgb face, Rgb outline, double lineWidth = 3.5);

// The skin and hair colours the art is drawn in (near white; tints multiply them).
extern const Rgb kSkinFace, kSkinLine, kSkinShade;
extern const Rgb kHairFace, kHairLine, kHairShine;
extern const Rgb kInkLine;
// The setup tints of the base skeleton: the default skin and hair look.
inline constexpr const char* kDefaultSkinTint = "FFF1E6FF"; // the skin of 10101, the default Body item
inline constexpr const char* kDefaultHairTint = "C98F5EFF"; // hair colour preset 3

// Face and hair styles 0..7 (style 0 is the base character's own). Boxes in skeleton space.
void DrawEyes(cairo_t* cr, int style);
void DrawBrows(cairo_t* cr, int style);
void DrawMouth(cairo_t* cr, int style);
void DrawBangs(cairo_t* cr, int style);
void DrawBackHair(cairo_t* cr, int style);
inline constexpr double kEyeBox[4] = {-84, 360, 84, 446};
inline constexpr double kBrowBox[4] = {-84, 440, 84, 476};
inline constexpr double kMouthBox[4] = {-34, 334, 34, 376};
inline constexpr double kBangsBox[4] = {-160, 290, 160, 572};
inline constexpr double kBackHairBox[4] = {-204, 150, 204, 600};

// Parts of the base skeleton (body slots, underwear, default hair and face, hand shapes).
std::vector<Part> BodyParts();
// "Idle", the role actions and the poses.
std::vector<SkelAnimation> BodyAnimations();
// The 21 slots that the skin colour tints.
const std::vector<const char*>& BodySlotNames();

} // namespace assetgen
