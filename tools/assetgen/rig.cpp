/*
 * Holds the character's skeleton as two fixed tables, bones and slots, and turns art pieces
 * (Parts) into sprites, skeleton data and posed drawings. BuildSkeleton and PartSprite must agree
 * on how a part's box becomes pixels, or art shifts against its bone. For a posed picture,
 * SamplePose reduces an animation to offsets at one time, and DrawParts walks the slot table,
 * picks a part for each slot and moves it by its bone's matrix. Parts stay in skeleton coordinates
 * with y up; the flip to image rows happens in PartSprite.
 */
#include "tools/assetgen/rig.h"

#include <cmath>

namespace assetgen {

// Positions are absolute in skeleton space, not relative to the parent; users subtract the
// parent's position. For example armR_down at (-56, 228) under armR_up at (-44, 286) has the
// offset (-12, -58). Parents stand before their children, and the empty parent of "root" ends the
// walk up the tree. The table is built once and not changed, so pointers into it stay valid.
const std::vector<RigBone>& RigBones() {
    static const std::vector<RigBone> bones = {
        {"root", "", 0, 0},
        {"role", "root", 0, 0},
        {"hip", "role", 0, 165},
        {"body", "hip", 0, 172},
        {"neck", "body", 0, 292},
        {"head", "neck", 0, 292},
        {"armR_up", "body", -44, 286},
        {"armR_down", "armR_up", -56, 228},
        {"handR", "armR_down", -62, 176},
        {"armL_up", "body", 44, 286},
        {"armL_down", "armL_up", 56, 228},
        {"handL", "armL_down", 62, 176},
        {"legR_up", "hip", -23, 168},
        {"legR_down", "legR_up", -25, 96},
        {"legL_up", "hip", 23, 168},
        {"legL_down", "legL_up", 25, 96},
        {"skirt", "hip", 0, 172},
        {"wing", "body", 0, 250},
        {"package", "body", 0, 280},
    };
    return bones;
}

// The order here is the drawing order, so moving a row changes what covers what. A slot's bone
// must be a name from RigBones, because BuildSkeleton and DrawParts use the bone found for it
// without a null check.
const std::vector<RigSlot>& RigSlots() {
    static const std::vector<RigSlot> slots = {
        {"wing", "wing"},
        {"hair", "head"},
        {"legR_up", "legR_up"}, {"legR_down", "legR_down"}, {"legL_up", "legL_up"}, {"legL_down", "legL_down"},
        {"sock_R", "legR_down"}, {"sock_L", "legL_down"},
        {"shoe_R", "legR_down"}, {"shoe_L", "legL_down"},
        {"trosers_legR_up", "legR_up"}, {"trosers_legR_down", "legR_down"},
        {"trosers_legL_up", "legL_up"}, {"trosers_legL_down", "legL_down"},
        {"neck", "neck"},
        {"body", "body"},
        {"underwear", "body"},
        {"trosers_body", "hip"},
        {"lsts_body", "body"},
        {"ssts", "body"},
        {"skirt", "skirt"},
        {"dress_body", "body"},
        {"necklace", "neck"},
        {"coat_body", "body"},
        {"package", "package"},
        {"head", "head"},
        {"eye", "head"}, {"mouth", "head"},
        {"face_dress", "head"},
        {"bangs", "head"},
        {"brow", "head"}, // over the fringe, so that brows show through the hair
        {"head_dress", "head"},
        {"armR_up", "armR_up"}, {"dress_armR_up", "armR_up"}, {"lsts_armR_up", "armR_up"}, {"ssts_armR", "armR_up"},
        {"coat_armR_up", "armR_up"},
        {"armR_down", "armR_down"}, {"dress_armR_down", "armR_down"}, {"lsts_armR_down", "armR_down"},
        {"coat_armR_down", "armR_down"},
        {"handR", "handR"}, {"handshape1", "handR"}, {"handshape2", "handR"}, {"handshape3", "handR"}, {"handshape4", "handR"},
        {"armL_up", "armL_up"}, {"dress_armL_up", "armL_up"}, {"lsts_armL_up", "armL_up"}, {"ssts_armL", "armL_up"},
        {"coat_armL_up", "armL_up"},
        {"armL_down", "armL_down"}, {"dress_armL_down", "armL_down"}, {"lsts_armL_down", "armL_down"},
        {"coat_armL_down", "armL_down"},
        {"handL", "handL"}, {"handshape5", "handL"}, {"handshape6", "handL"}, {"handshape7", "handL"}, {"handshape8", "handL"},
    };
    return slots;
}

// Gives null for an unknown name, including the empty parent name of the root, which callers read
// as "no parent, origin at 0".
const RigBone* FindBone(const std::string& name) {
    for (const RigBone& b : RigBones()) {
        if (name == b.name) {
            return &b;
        }
    }
    return nullptr;
}

const RigSlot* FindSlot(const std::string& name) {
    for (const RigSlot& s : RigSlots()) {
        if (name == s.name) {
            return &s;
        }
    }
    return nullptr;
}

// Moves box and drawing by the same amount so that they still match. The shift is added to
// whatever is there, so a second call on the same parts would lower them by 28 instead of 14.
// Parts in unknown slots or on other bones, the neck included, are left alone.
void LowerHeadParts(std::vector<Part>& parts) {
    for (Part& p : parts) {
        const RigSlot* slot = FindSlot(p.slot);
        if (slot == nullptr || std::string(slot->bone) != "head") {
            continue;
        }
        p.y0 -= kHeadDrop;
        p.y1 -= kHeadDrop;
        // The old function is copied out first because p.draw is about to be replaced by a wrapper
        // that calls it.
        auto draw = p.draw;
        p.draw = [draw](cairo_t* cr) {
            cairo_save(cr);
            cairo_translate(cr, 0, -kHeadDrop);
            draw(cr);
            cairo_restore(cr);
        };
    }
}

SpriteDef PartSprite(const Part& part) {
    SpriteDef def;
    def.name = part.name;
    // Sizes round up so that a fractional box isn't cut off; the spare fraction falls on the right
    // and bottom, since the top left corner is what gets pinned to the pixel origin.
    def.width = static_cast<int>(std::ceil(part.x1 - part.x0));
    def.height = static_cast<int>(std::ceil(part.y1 - part.y0));
    const double x0 = part.x0;
    const double y1 = part.y1;
    auto draw = part.draw;
    def.draw = [x0, y1, draw](cairo_t* cr) {
        // Points are flipped first and shifted second: with x0 = -20 and y1 = 300 the box's top
        // left (-20, 300) becomes (-20, -300) and then (0, 0). The transform isn't undone
        // afterwards.
        cairo_translate(cr, -x0, y1);
        cairo_scale(cr, 1, -1);
        draw(cr);
    };
    return def;
}

Skeleton BuildSkeleton(const std::string& name, const std::vector<Part>& parts, bool showInSetup, bool allSlots) {
    Skeleton s;
    s.name = name;
    for (const RigBone& b : RigBones()) {
        SkelBone bone;
        bone.name = b.name;
        bone.parent = b.parent;
        const RigBone* parent = FindBone(b.parent);
        // Turns absolute positions into offsets from the parent. Plain subtraction is enough
        // because the rig table has no rotation or scale in the setup pose.
        bone.x = b.worldX - (parent ? parent->worldX : 0);
        bone.y = b.worldY - (parent ? parent->worldY : 0);
        s.bones.push_back(bone);
    }
    for (const RigSlot& rs : RigSlots()) {
        const Part* first = nullptr;
        for (const Part& p : parts) {
            if (p.slot == rs.name) {
                first = &p;
                break;
            }
        }
        // A slot without parts is dropped unless allSlots asks for it. Parts whose slot isn't in
        // the rig table are never reached by this loop and leave no trace in the result.
        if (first == nullptr && !allSlots) {
            continue;
        }
        SkelSlot slot;
        slot.name = rs.name;
        slot.bone = rs.bone;
        // The first part listed for the slot decides: when that one is setupHidden, no attachment
        // is set here, whatever follows it.
        if (showInSetup && first != nullptr && !first->setupHidden) {
            slot.attachment = first->name;
        }
        s.slots.push_back(slot);
        const RigBone* bone = FindBone(rs.bone);
        for (const Part& p : parts) {
            if (p.slot != rs.name) {
                continue;
            }
            SkelRegion r;
            r.slot = p.slot;
            r.name = p.name;
            // The same rounding as in PartSprite, so that a region has its sprite's size.
            const int w = static_cast<int>(std::ceil(p.x1 - p.x0));
            const int h = static_cast<int>(std::ceil(p.y1 - p.y0));
            r.width = w;
            r.height = h;
            // A region is placed by its centre relative to the bone, measured from the top left
            // corner with the rounded size. A box from y 100.4 to 130 is 30 high, so its centre is
            // 115 and not 115.2.
            r.x = p.x0 + w / 2.0 - bone->worldX;
            r.y = p.y1 - h / 2.0 - bone->worldY;
            s.regions.push_back(r);
        }
    }
    return s;
}

namespace {

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// The value of keys at time (linear between keys, held before the first and after the last).
void Sample(const std::vector<BoneKey>& keys, double time, double& a, double& b) {
    // With no keys the outputs keep what the caller put there, which is how an untouched scale
    // stays 1.
    if (keys.empty()) {
        return;
    }
    if (time <= keys.front().time) {
        a = keys.front().a;
        b = keys.front().b;
        return;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        // Keys must be in time order. The strict comparison means time has reached key i - 1 but
        // not key i, so the division below has a positive divisor even where two keys share a
        // time; at that moment the later key wins. Between 10 at time 0 and 30 at time 2, time 0.5
        // gives t = 0.25 and the value 15.
        if (time < keys[i].time) {
            const double t = (time - keys[i - 1].time) / (keys[i].time - keys[i - 1].time);
            a = Lerp(keys[i - 1].a, keys[i].a, t);
            b = Lerp(keys[i - 1].b, keys[i].b, t);
            return;
        }
    }
    a = keys.back().a;
    b = keys.back().b;
}

// Cairo applies the last added step to a point first: scale, then rotate, then move. The pose's x
// and y are therefore along the parent's axes and not turned by the bone's own rotation.
cairo_matrix_t LocalMatrix(const RigBone& bone, const BonePose& pose) {
    const RigBone* parent = FindBone(bone.parent);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, bone.worldX - (parent ? parent->worldX : 0) + pose.x,
                                bone.worldY - (parent ? parent->worldY : 0) + pose.y);
    cairo_matrix_rotate(&m, pose.rotate * M_PI / 180);
    cairo_matrix_scale(&m, pose.scaleX, pose.scaleY);
    return m;
}

// Climbs to the root by recursion, so turning an arm carries its hand along. A bone missing from
// the pose counts as unmoved, and an unknown name gives the identity.
cairo_matrix_t WorldMatrix(const std::string& name, const Pose& pose) {
    const RigBone* bone = FindBone(name);
    if (bone == nullptr) {
        cairo_matrix_t identity;
        cairo_matrix_init_identity(&identity);
        return identity;
    }
    auto it = pose.bones.find(name);
    const cairo_matrix_t local = LocalMatrix(*bone, it == pose.bones.end() ? BonePose{} : it->second);
    if (bone->parent[0] == '\0') {
        return local;
    }
    const cairo_matrix_t parent = WorldMatrix(bone->parent, pose);
    cairo_matrix_t world;
    cairo_matrix_multiply(&world, &local, &parent); // local first, then the parent
    return world;
}

} // namespace

Pose SamplePose(const SkelAnimation& animation, double time) {
    Pose pose;
    for (const BoneTimeline& t : animation.bones) {
        // Creates the entry with its neutral defaults, which Sample overwrites where the timeline
        // has keys.
        BonePose& p = pose.bones[t.bone];
        double unused = 0;
        Sample(t.rotate, time, p.rotate, unused);
        Sample(t.translate, time, p.x, p.y);
        Sample(t.scale, time, p.scaleX, p.scaleY);
    }
    for (const SlotTimeline& t : animation.slots) {
        const AttachmentKey* shown = nullptr;
        for (const AttachmentKey& k : t.attachment) {
            // Attachments switch without blending: the last key reached counts. The small
            // tolerance lets a key stored as 3 * 0.1, slightly above 0.3, take effect at time 0.3.
            if (k.time <= time + 1e-9) {
                shown = &k;
            }
        }
        // Before the first key no entry is made and DrawParts falls back to its default choice. A
        // key without a name stores "", which hides the slot.
        if (shown != nullptr) {
            pose.attachments[t.slot] = shown->name.value_or("");
        }
    }
    return pose;
}

void DrawTinted(cairo_t* cr, const std::function<void(cairo_t*)>& draw, Rgb tint) {
    cairo_push_group(cr);
    draw(cr);
    cairo_pattern_t* art = cairo_pop_group(cr);
    // The second group keeps the multiply away from what is already on the target. Masking with
    // the art's own alpha limits the tint to its pixels: an opaque channel of 0.8 under a tint of
    // 0.5 becomes 0.4. Popping the group also brings back the previous operator.
    cairo_push_group(cr);
    cairo_set_source(cr, art);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    SetColor(cr, tint);
    cairo_mask(cr, art);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_pattern_destroy(art);
}

void DrawParts(cairo_t* cr, const std::vector<const Part*>& parts, const Pose& pose, const std::map<std::string, Rgb>& tints) {
    for (const RigSlot& rs : RigSlots()) {
        const Part* chosen = nullptr;
        auto key = pose.attachments.find(rs.name);
        for (const Part* p : parts) {
            if (p->slot != rs.name) {
                continue;
            }
            // Without an attachment key, hidden parts are passed over. With one, the name alone
            // decides, so that an animation can show a hidden hand shape; if no name matches, the
            // slot is left empty.
            if (key == pose.attachments.end()) {
                if (!p->setupHidden) {
                    chosen = p; // the last one worn shows
                }
            } else if (p->name == key->second) {
                chosen = p;
            }
        }
        if (chosen == nullptr) {
            continue;
        }
        const RigBone* bone = FindBone(rs.bone);
        cairo_matrix_t world = WorldMatrix(rs.bone, pose);
        cairo_matrix_t fromSetup;
        // Moves the bone's setup position to the origin before the posed matrix applies, so the
        // art turns around its joint. For handR at (-62, 176) the point (-60, 170) becomes (2,
        // -6). In an unposed rig the two matrices cancel out.
        cairo_matrix_init_translate(&fromSetup, -bone->worldX, -bone->worldY);
        cairo_matrix_t m;
        cairo_matrix_multiply(&m, &fromSetup, &world);
        cairo_save(cr);
        cairo_transform(cr, &m);
        auto tint = tints.find(rs.name);
        if (tint != tints.end()) {
            DrawTinted(cr, chosen->draw, tint->second);
        } else {
            chosen->draw(cr);
        }
        cairo_restore(cr);
    }
}

} // namespace assetgen
