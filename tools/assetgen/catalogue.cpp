/*
 * Turns the character, item and animation definitions into the asset files: a skeleton bundle for
 * the body and for each item, JSON attachment lists, thumbnail bundles and optional preview
 * sheets. WriteCharacterArt drives the run, building the parts once and passing them to the
 * thumbnail makers and group writers. Thumbnails are SpriteDefs whose callbacks hold pointers to
 * Parts, so the part lists have to outlive the packing. A failed bundle or list is reported and
 * remembered while the rest is still written.
 */
#include "tools/assetgen/catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "engine/assets/bundle_writer.h"
#include "tools/assetgen/atlas.h"
#include "tools/assetgen/character_art.h"
#include "tools/assetgen/item_art.h"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

constexpr int kThumbSize = 180;
constexpr int kActionThumbSize = 274;

// Reads only the first six hex digits, so "ff8040ff" gives 0xff8040 and the trailing alpha is
// dropped. Text that does not start with a hex number makes stoul throw.
Rgb TintColor(const std::string& rrggbb) { return Hex(static_cast<uint32_t>(std::stoul(rrggbb.substr(0, 6), nullptr, 16))); }

// The default tints of the base look: skin on the 21 body slots, hair on "bangs" and "hair".
std::map<std::string, Rgb> DefaultTints(const std::string& skin = kDefaultSkinTint) {
    // Keyed by slot name. Only the skin can be replaced by the caller, which is how SkinThumb
    // shows other skins under the same hair tints.
    std::map<std::string, Rgb> tints;
    for (const char* slot : BodySlotNames()) {
        tints[slot] = TintColor(skin);
    }
    tints["bangs"] = TintColor(kDefaultHairTint);
    tints["hair"] = TintColor(kDefaultHairTint);
    return tints;
}

bool WriteBundle(const engine::BundleWriter& writer, const fs::path& path) {
    std::string error;
    if (!writer.WriteFile(path, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool WriteText(const fs::path& path, const std::string& text) {
    std::error_code ec;
    // Its error is not examined here: if the folder is missing, the stream fails to open and the
    // flush below reports it.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Flushing forces buffered text out now, so that a write error shows here and not unnoticed in
    // the destructor.
    if (!file.flush()) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool WritePng(const fs::path& path, cairo_surface_t* surface) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// A skeleton group: its parts' sprites in one texture "maker_Texture" and the skeleton data.
bool WriteSkeletonGroup(const fs::path& out, const std::string& group, const std::vector<Part>& parts, const Skeleton& skeleton,
                        bool withMaterial) {
    std::vector<SpriteDef> sprites;
    for (const Part& p : parts) {
        sprites.push_back(PartSprite(p));
    }
    // Searches for a width whose square has at least twice the padded sprite area, leaving room
    // for uneven rows. Ten sprites of 100 x 100 need 10 * 104 * 104 = 108160, doubled 216320: 256
    // squared is too small, 512 squared is enough. The 4 is twice the atlas padding and must
    // follow it, or the widest sprite may no longer fit.
    int width = 256;
    int area = 0;
    for (const SpriteDef& s : sprites) {
        area += (s.width + 4) * (s.height + 4);
        width = std::max(width, s.width + 4);
    }
    while (width < 2048 && width * width < area * 2) {
        width *= 2;
    }
    const Atlas atlas = BuildAtlas(sprites, width);
    // An empty PNG is BuildAtlas's sign of failure. A group without parts ends here as well, since
    // its atlas has no height.
    if (atlas.png.empty()) {
        std::fprintf(stderr, "assetgen: cannot pack the texture of %s\n", group.c_str());
        return false;
    }
    engine::BundleWriter writer;
    writer.AddTexture("maker_Texture", atlas.png);
    for (const PackedSprite& sprite : atlas.sprites) {
        engine::BundleSpriteInfo info;
        info.texture = "maker_Texture";
        info.rect = sprite.rect;
        info.pivot = {0.5f, 0.5f};
        writer.AddSprite(sprite.name, info);
    }
    writer.AddSkeleton("maker_SkeletonData", ToJson(skeleton));
    if (withMaterial) {
        writer.AddMaterial("maker_Material", "{\"shader\":\"Spine/SkeletonGraphic\",\"texture\":\"maker_Texture\"}");
    }
    std::string name = group;
    // Only the file name is lower-cased. tolower needs a non-negative value, hence the unsigned
    // char parameter.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return WriteBundle(writer, out / "thumb" / (name + ".bytes"));
}

std::string AttachList(const ItemArt& item) {
    std::string text = "{\"ID\":" + std::to_string(item.id) + ",\"attachList\":[";
    for (size_t i = 0; i < item.parts.size(); ++i) {
        // The comma goes before every entry but the first, so an item without parts still gives a
        // valid empty array.
        text += i ? "," : "";
        text += "{\"soltname\":" + JsonString(item.parts[i].slot) + ",\"attachname\":" + JsonString(item.parts[i].name) + "}";
    }
    return text + "]}\n";
}

// Draws parts posed into a box of the target (x, y, w, h in pixels, y down) fitting the skeleton
// box bx0..by1; scale caps the zoom.
void DrawFitted(cairo_t* cr, const std::vector<const Part*>& parts, const Pose& pose, const std::map<std::string, Rgb>& tints,
                double x, double y, double w, double h, double bx0, double by0, double bx1, double by1, double maxScale) {
    // The smaller ratio keeps the whole box visible. A 300 x 270 box in 164 x 164 pixels gives
    // min(0.547, 0.607), so 0.547 unless maxScale is lower.
    const double scale = std::min({w / (bx1 - bx0), h / (by1 - by0), maxScale});
    cairo_save(cr);
    // Points pass through these transforms from last to first: the skeleton box is centred on the
    // origin, scaled, then moved to the middle of the target. The negative y scale turns the
    // skeleton's upward y into Cairo's downward y.
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, -(bx0 + bx1) / 2, -(by0 + by1) / 2);
    DrawParts(cr, parts, pose, tints);
    cairo_restore(cr);
}

void PartsBox(const std::vector<const Part*>& parts, double& x0, double& y0, double& x1, double& y1) {
    // Starts inverted so that the first part sets all four sides. With no parts it stays inverted,
    // so the list must not be empty.
    x0 = y0 = 1e9;
    x1 = y1 = -1e9;
    for (const Part* p : parts) {
        x0 = std::min(x0, p->x0);
        y0 = std::min(y0, p->y0);
        x1 = std::max(x1, p->x1);
        y1 = std::max(y1, p->y1);
    }
}

// Returns the first part in the slot, or null. The pointer refers into the given vector and is
// valid only while that vector is alive and unchanged.
const Part* FindPart(const std::vector<Part>& parts, const std::string& slot) {
    for (const Part& p : parts) {
        if (p.slot == slot) {
            return &p;
        }
    }
    return nullptr;
}

// The thumbnail of an item: face and hair items on the base head, everything else on its own.
SpriteDef ItemThumb(const ItemArt& item, const std::vector<Part>& body) {
    SpriteDef def;
    def.name = std::to_string(item.id);
    def.width = def.height = kThumbSize;
    const bool onHead = item.category == -1 || (item.category >= 2 && item.category <= 6) || item.category == 14;
    std::vector<const Part*> parts;
    if (onHead) {
        for (const char* slot : {"head", "eye", "brow", "mouth"}) {
            parts.push_back(FindPart(body, slot));
        }
        // Categories 2 and 3 are shown on the head without the base look's hair and bangs.
        if (item.category != 2 && item.category != 3) {
            parts.push_back(FindPart(body, "hair"));
            parts.push_back(FindPart(body, "bangs"));
        }
    }
    for (const Part& p : item.parts) {
        parts.push_back(&p);
    }
    double x0, y0, x1, y1;
    if (onHead) {
        // A fixed frame gives head items the same scale and position, so their thumbnails can be
        // compared. Category 3 gets a taller one, 420 x 450, which lowers the scale from 0.547 to
        // 164 / 450 = 0.364.
        x0 = -150, y0 = item.category == 3 ? 136 : 286, x1 = 150, y1 = 556;
        if (item.category == 3) {
            x0 = -210, x1 = 210, y1 = 586;
        }
    } else {
        PartsBox(parts, x0, y0, x1, y1);
    }
    // Limits the enlargement of small items: a part 40 units wide could be zoomed 4.1 times to
    // fill the 164 pixels, but stops at 2.2.
    const double maxScale = onHead ? 1 : 2.2;
    // The pointers are copied but not the Parts, so item and body must live until the atlas has
    // been drawn.
    def.draw = [parts, x0, y0, x1, y1, maxScale](cairo_t* cr) {
        DrawFitted(cr, parts, Pose{}, DefaultTints(), 8, 8, kThumbSize - 16, kThumbSize - 16, x0, y0, x1, y1, maxScale);
    };
    return def;
}

// The skin-colour thumbnail of a Body item: a round face in that skin.
SpriteDef SkinThumb(int id, const std::string& tint, const std::vector<Part>& body) {
    SpriteDef def;
    def.name = std::to_string(id);
    def.width = def.height = kThumbSize;
    std::vector<const Part*> parts = {FindPart(body, "head"), FindPart(body, "eye"), FindPart(body, "mouth"), FindPart(body, "brow")};
    def.draw = [parts, tint](cairo_t* cr) {
        // The tint is applied when the callback runs. The frame of 300 x 230 units is limited by
        // its width, at a scale of 160 / 300.
        DrawFitted(cr, parts, Pose{}, DefaultTints(tint), 10, 10, kThumbSize - 20, kThumbSize - 20, -150, 286, 150, 516, 1);
    };
    return def;
}

// An action or pose icon: the base character at a moment of the animation.
SpriteDef ActionThumb(const std::string& name, const SkelAnimation& anim, const std::vector<Part>& body) {
    SpriteDef def;
    def.name = name;
    def.width = def.height = kActionThumbSize;
    std::vector<const Part*> parts;
    for (const Part& p : body) {
        parts.push_back(&p);
    }
    const double duration = anim.Duration();
    // Picks a telling moment: 0.6 s into animations longer than 1.2 s, otherwise the middle, so
    // 0.8 s gives 0.4. "spin" uses 0.3 s, and the min below keeps that within a shorter animation.
    const double t = name == "spin" ? 0.3 : (duration > 1.2 ? 0.6 : duration * 0.5);
    const Pose pose = SamplePose(anim, std::min(t, duration));
    // The pose is already sampled and captured by value, so anim is not needed later; the body
    // parts still are.
    def.draw = [parts, pose](cairo_t* cr) {
        FillRoundedRect(cr, 6, 6, kActionThumbSize - 12, kActionThumbSize - 12, 36, Hex(0xfff3f8));
        DrawFitted(cr, parts, pose, DefaultTints(), 14, 14, kActionThumbSize - 28, kActionThumbSize - 28, -230, -20, 230, 680, 1);
    };
    return def;
}


// ---- preview sheets ----

void WriteSheet(const fs::path& path, int columns, int rows, int cellW, int cellH,
                const std::function<void(cairo_t*, int index, double x, double y)>& drawCell) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cellW, rows * cellH);
    cairo_t* cr = cairo_create(surface);
    SetColor(cr, Hex(0xeef3ff));
    cairo_paint(cr);
    for (int i = 0; i < columns * rows; ++i) {
        // Cells are numbered row by row: with 9 columns, index 10 is the second cell of the second
        // row.
        const double x = (i % columns) * cellW, y = (i / columns) * cellH;
        cairo_rectangle(cr, x + 2, y + 2, cellW - 4, cellH - 4);
        SetColor(cr, Hex(0xfffaf6));
        cairo_fill_preserve(cr);
        // The current path is not part of the saved state, so the cell's rectangle is still there
        // to clip with. The restore then lifts the clip before the next cell.
        cairo_save(cr);
        cairo_clip(cr); // keeps the tint groups cell-sized
        drawCell(cr, i, x, y);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    WritePng(path, surface);
    cairo_surface_destroy(surface);
}

void WritePreviews(const fs::path& preview, const std::vector<Part>& body, const std::vector<SkelAnimation>& anims,
                   const std::vector<ItemArt>& items) {
    std::vector<const Part*> bodyParts;
    for (const Part& p : body) {
        bodyParts.push_back(&p);
    }
    const int cellW = 240, cellH = 340;
    // The body: setup pose, then every animation at two moments.
    WriteSheet(preview / "sheet_body.png", 9, 3, cellW, cellH, [&](cairo_t* cr, int i, double x, double y) {
        Pose pose;
        // Cell 0 keeps the setup pose. Cells 1 and 2 show animation 0 at 40% and 75% of its
        // length, cells 3 and 4 animation 1, and so on. The 27 cells hold 13 animations; cells
        // left over stay blank.
        if (i > 0 && static_cast<size_t>((i - 1) / 2) < anims.size()) {
            const SkelAnimation& a = anims[(i - 1) / 2];
            pose = SamplePose(a, a.Duration() * ((i - 1) % 2 ? 0.75 : 0.4));
        } else if (i > 0) {
            return;
        }
        DrawFitted(cr, bodyParts, pose, DefaultTints(), x, y, cellW, cellH, -220, -40, 220, 660, 1);
    });
    // Each category: the body wearing each of its items.
    for (int category = 2; category <= 18; ++category) {
        std::vector<const ItemArt*> mine;
        for (const ItemArt& item : items) {
            if (item.category == category) {
                mine.push_back(&item);
            }
        }
        // The eight cells index mine directly, so each of these categories needs at least eight
        // items.
        WriteSheet(preview / ("sheet_items_" + std::string(Categories()[category].name) + ".png"), 8, 1, cellW, cellH,
                   [&](cairo_t* cr, int i, double x, double y) {
                       std::vector<const Part*> parts = bodyParts;
                       for (const Part& p : mine[i]->parts) {
                           parts.push_back(&p);
                       }
                       DrawFitted(cr, parts, Pose{}, DefaultTints(), x, y, cellW, cellH, -220, -40, 220, 660, 1);
                   });
    }
    // One item of every category worn together, standing and in the middle of each animation.
    WriteSheet(preview / "sheet_outfit.png", 7, 2, cellW, cellH, [&](cairo_t* cr, int i, double x, double y) {
        std::vector<const Part*> parts = bodyParts;
        for (const ItemArt& item : items) {
            // Chooses one item per category by its position. The factor 5 varies the position
            // between categories, and i / 7 moves the second row on by one, giving a different
            // outfit. The last four digits of an id count from 1, hence pick + 1. Category 11 is
            // left out.
            const int pick = (item.category * 5 + i / 7) % kItemsPerCategory;
            if (item.id % 10000 == pick + 1 && item.category != 11) {
                for (const Part& p : item.parts) {
                    parts.push_back(&p);
                }
            }
        }
        Pose pose;
        // The first column stands still; the others use anims[1] to anims[6], so at least seven
        // animations are needed.
        if (i % 7 > 0) {
            const SkelAnimation& a = anims[i % 7];
            pose = SamplePose(a, a.Duration() * 0.45);
        }
        DrawFitted(cr, parts, pose, DefaultTints(), x, y, cellW, cellH, -220, -40, 220, 660, 1);
    });
}

} // namespace

bool WriteThumbGroup(const fs::path& out, const fs::path& preview, const std::string& group, const std::vector<SpriteDef>& sprites) {
    // Aims at a square grid: 24 thumbnails of 180 give 5 per row and a width of 5 * 184 = 920. The
    // cell size comes from the first sprite, so a mixed group should begin with its widest, as the
    // 274 pixel action icons do before the 180 pixel faces.
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(sprites.size()))));
    const int cell = sprites.empty() ? 0 : sprites[0].width + 4;
    const Atlas atlas = BuildAtlas(sprites, std::max(256, perRow * cell));
    if (atlas.png.empty()) {
        std::fprintf(stderr, "assetgen: cannot pack the thumbnails of %s\n", group.c_str());
        return false;
    }
    engine::BundleWriter writer;
    writer.AddTexture("atlas", atlas.png);
    for (const PackedSprite& sprite : atlas.sprites) {
        engine::BundleSpriteInfo info;
        info.texture = "atlas";
        info.rect = sprite.rect;
        info.pivot = {0.5f, 0.5f};
        writer.AddSprite(sprite.name, info);
    }
    std::string name = group;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!preview.empty()) {
        // Saves the packed atlas as it is. The preview folder must already exist, because it is
        // not created here.
        std::ofstream file(preview / ("thumb_" + name + ".png"), std::ios::binary);
        file.write(reinterpret_cast<const char*>(atlas.png.data()), static_cast<std::streamsize>(atlas.png.size()));
    }
    return WriteBundle(writer, out / "thumb" / (name + ".bytes"));
}

void DrawDressedCharacter(cairo_t* cr, const std::vector<int>& itemIds, double x, double y, double w, double h) {
    // Built on the first call and kept for the life of the program, so repeated drawings do not
    // rebuild the art.
    static const std::vector<Part> body = BodyParts();
    static const std::vector<ItemArt> items = WearableItems();
    // A slot shows the first of its parts listed: the items' come before the body's defaults.
    std::vector<const Part*> parts;
    for (const int id : itemIds) {
        for (const ItemArt& item : items) {
            // An id that matches no item adds nothing.
            if (item.id == id) {
                for (const Part& p : item.parts) {
                    parts.push_back(&p);
                }
            }
        }
    }
    for (const Part& p : body) {
        parts.push_back(&p);
    }
    // The frame is 400 x 680 units: a target of 200 x 340 pixels gives scale 0.5, and a large
    // target stops at 2.
    DrawFitted(cr, parts, Pose{}, DefaultTints(), x, y, w, h, -200, -30, 200, 650, 2);
}

bool WriteCharacterArt(const fs::path& out, const fs::path& preview) {
    bool ok = true;
    const std::vector<Part> body = BodyParts();
    const std::vector<SkelAnimation> anims = BodyAnimations();
    Skeleton base = BuildSkeleton("10001", body, true, true);
    base.animations = anims;
    // Stores in the skeleton the same default colours that DefaultTints gives the thumbnails;
    // change both together or the icons will differ from the character.
    for (SkelSlot& slot : base.slots) {
        for (const char* name : BodySlotNames()) {
            if (slot.name == name) {
                slot.color = kDefaultSkinTint;
            }
        }
        if (slot.name == "bangs" || slot.name == "hair") {
            slot.color = kDefaultHairTint;
        }
    }
    // The call stands before && ok on purpose: it runs even after an earlier failure, and one
    // failure keeps ok false. Swapped, the first failure would skip all later output.
    ok = WriteSkeletonGroup(out, "10001", body, base, true) && ok;

    const std::vector<ItemArt> items = WearableItems();
    const std::vector<ItemArt> faces = FaceSets();
    std::string fileList = "{\"fileList\":[";
    bool first = true;
    // Goes through both lists by pointer without copying them, wearables first, which also sets
    // the order of the ids in the file list.
    for (const std::vector<ItemArt>* list : std::initializer_list<const std::vector<ItemArt>*>{&items, &faces}) {
        for (const ItemArt& item : *list) {
            Skeleton skeleton = BuildSkeleton(std::to_string(item.id), item.parts, true);
            ok = WriteSkeletonGroup(out, std::to_string(item.id), item.parts, skeleton, true) && ok;
            ok = WriteText(out / "SpineDressJson" / std::to_string(item.id), AttachList(item)) && ok;
            fileList += (first ? "" : ",") + std::to_string(item.id);
            first = false;
        }
    }
    ok = WriteText(out / "SpineDressJson" / "SpineFileList", fileList + "]}\n") && ok;

    if (!preview.empty()) {
        // Must come before the thumbnail groups, which write their preview images straight into
        // this folder.
        std::error_code ec;
        fs::create_directories(preview, ec);
    }
    // Thumbnails, one group per category.
    for (int category = 1; category <= 18; ++category) {
        std::vector<SpriteDef> thumbs;
        if (category == 1) {
            for (size_t k = 0; k < SkinTints().size(); ++k) {
                // Ids follow the order of SkinTints: the first tint is 10101, the third 10103.
                // Reordering the tints changes what each id shows.
                thumbs.push_back(SkinThumb(10101 + static_cast<int>(k), SkinTints()[k], body));
            }
        }
        for (const ItemArt& item : items) {
            if (item.category == category) {
                thumbs.push_back(ItemThumb(item, body));
            }
        }
        ok = WriteThumbGroup(out, preview, ThumbGroup(category), thumbs) && ok;
    }
    // The group of category Anim: action and pose icons by animation name, the Anim items 1..6 by
    // id (paired with the actions of Table/deploy_animation), the face sets by id.
    std::vector<SpriteDef> icons;
    for (const SkelAnimation& anim : anims) {
        if (anim.name != "Idle") {
            icons.push_back(ActionThumb(anim.name, anim, body));
        }
    }
    static const char* kActions[6] = {"wave", "jump", "spin", "dance", "cheer", "clap"};
    for (int k = 0; k < 6; ++k) {
        for (const SkelAnimation& anim : anims) {
            if (anim.name == kActions[k]) {
                // The icon is made under the animation's own name and renamed afterwards, because
                // ActionThumb chooses its moment by name. Passing "3" for "spin" would lose the
                // 0.3 s rule.
                SpriteDef byId = ActionThumb(anim.name, anim, body);
                byId.name = std::to_string(k + 1);
                icons.push_back(byId);
            }
        }
    }
    for (const ItemArt& face : faces) {
        icons.push_back(ItemThumb(face, body));
    }
    ok = WriteThumbGroup(out, preview, ThumbGroup(0), icons) && ok;
    // Tab icons of the dress categories, named by the `picName` of Table/filepath ("tab_fronthair").
    std::vector<SpriteDef> tabs;
    for (int category = 0; category <= 18; ++category) {
        SpriteDef tab;
        if (category == 0) {
            tab = ActionThumb("Wave", anims[1], body);
        } else if (category == 1) {
            tab = SkinThumb(10101, SkinTints()[3], body);
        } else {
            for (const ItemArt& item : items) {
                // The category's second item stands for it on the tab.
                if (item.category == category && item.id % 10000 == 2) {
                    tab = ItemThumb(item, body);
                }
            }
        }
        tab.name = "tab_" + std::string(Categories()[category].name);
        std::transform(tab.name.begin(), tab.name.end(), tab.name.begin(), [](unsigned char c) { return std::tolower(c); });
        // Size and callback are saved before they are overwritten. The old drawing keeps its own
        // coordinates and is scaled to 120 pixels: 120 / 180 = 0.667 for an item, 120 / 274 =
        // 0.438 for the action icon.
        const int size = tab.width;
        auto inner = tab.draw;
        tab.width = tab.height = 120;
        tab.draw = [inner, size](cairo_t* cr) {
            cairo_scale(cr, 120.0 / size, 120.0 / size);
            inner(cr);
        };
        tabs.push_back(tab);
    }
    ok = WriteThumbGroup(out, preview, "DressSelectIcon", tabs) && ok;

    // The sheets come last and do not affect the result; an empty preview path skips them.
    if (!preview.empty()) {
        WritePreviews(preview, body, anims, items);
    }
    return ok;
}

} // namespace assetgen
