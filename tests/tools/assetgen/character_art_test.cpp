// Checks the generated character art as the rig reads it: the base skeleton's bones, slots and
// animations, and for every catalogue item its skeleton, attachment list and thumbnail agreeing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/assets/bundle.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path kPackaged = DRESSUP_PACKAGED_DIR;

// A file that cannot be opened reads as an empty string, because the stream iterator then equals
// the end iterator at once. Parsing that text with exceptions off gives a discarded value, so a
// missing file shows up in the caller's check on the JSON.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The bundle is kept beside its parsed skeleton because the regions in the JSON name sprites that
// have to be looked up in that same bundle. After a failed read the bundle is null and the JSON is
// null too.
struct LoadedSkeleton {
    std::shared_ptr<const Bundle> bundle;
    Json json;
};

// Fatal gtest assertions need a void function, so failures here are recorded without stopping and
// a partly filled result is returned. A caller has to test the bundle before it dereferences it.
LoadedSkeleton LoadGroup(const std::string& group) {
    LoadedSkeleton out;
    const BundleResult result = Bundle::ReadFile(kPackaged / "thumb" / (group + ".bytes"));
    if (!result.Ok()) {
        ADD_FAILURE() << result.Describe();
        return out;
    }
    out.bundle = result.bundle;
    const auto text = result.bundle->FindSkeleton("maker_SkeletonData");
    if (!text) {
        ADD_FAILURE() << group << " has no maker_SkeletonData";
        return out;
    }
    // The last argument turns exceptions off, so malformed text becomes a discarded value that the
    // next check reports with the group's name.
    out.json = Json::parse(*text, nullptr, false);
    EXPECT_FALSE(out.json.is_discarded()) << group;
    return out;
}

// The set drops the drawing order and any repeated name, which suits the membership tests and the
// comparison of whole sets made below.
std::set<std::string> SlotNames(const Json& skeleton) {
    std::set<std::string> names;
    for (const Json& slot : skeleton["slots"]) {
        names.insert(slot["name"].get<std::string>());
    }
    return names;
}

// Every region names a sprite of the bundle with the region's size.
void ExpectRegionsHaveSprites(const LoadedSkeleton& s, const std::string& group) {
    // Only the first skin is walked. It maps a slot to its attachments, and each attachment name
    // to one region.
    for (const auto& [slot, attachments] : s.json["skins"][0]["attachments"].items()) {
        for (const auto& [name, region] : attachments.items()) {
            // The sprite is found by the region's path and not by the attachment name, so the two
            // may differ.
            const BundleSpriteInfo* sprite = s.bundle->FindSprite(region["path"].get<std::string>());
            // A fatal assertion in a helper leaves only the helper; the calling test goes on. It
            // is fatal because the lines below dereference the sprite.
            ASSERT_NE(sprite, nullptr) << group << " " << slot << "/" << name;
            EXPECT_EQ(sprite->texture, "maker_Texture");
            // Sizes are compared without tolerance, so a sprite that is resized needs its region's
            // width and height changed with it.
            EXPECT_EQ(sprite->rect.w, region["width"].get<float>()) << group << " " << name;
            EXPECT_EQ(sprite->rect.h, region["height"].get<float>()) << group << " " << name;
        }
    }
    // The sprites only name their texture; this proves that the bundle really holds it.
    EXPECT_TRUE(s.bundle->FindTexture("maker_Texture").has_value()) << group;
}

// The order has no effect here, since each name is only looked up in a set.
const char* const kBodySlots[] = {"armR_up", "armR_down", "handR", "legR_up", "legR_down", "legL_up", "legL_down",
                                  "body", "neck", "armL_up", "head", "armL_down", "handL", "handshape1", "handshape2",
                                  "handshape3", "handshape4", "handshape5", "handshape6", "handshape7", "handshape8"};

TEST(CharacterArt, BaseSkeletonHasTheBonesSlotsAndAnimationsTheRigUses) {
    const LoadedSkeleton base = LoadGroup("10001");
    // Stops before the bundle is dereferenced and the JSON is walked.
    ASSERT_TRUE(base.bundle);
    EXPECT_TRUE(base.bundle->FindMaterial("maker_Material").has_value());
    bool hasRole = false;
    for (const Json& bone : base.json["bones"]) {
        // The left side keeps an earlier match, so the bones that follow cannot reset the flag.
        hasRole = hasRole || bone["name"] == "role";
    }
    EXPECT_TRUE(hasRole);
    const std::set<std::string> slots = SlotNames(base.json);
    for (const char* name : kBodySlots) {
        EXPECT_TRUE(slots.count(name)) << name;
    }
    // The hair, clothing and face slots must exist on the base as well: the item test below
    // requires every slot in an attachment list to be found there.
    for (const char* name : {"bangs", "hair", "coat_body", "dress_body", "lsts_body", "ssts", "dress_armR_down", "dress_armR_up",
                             "dress_armL_up", "dress_armL_down", "lsts_armR_up", "lsts_armR_down", "lsts_armL_up", "lsts_armL_down",
                             "ssts_armR", "ssts_armL", "eye", "brow", "mouth"}) {
        EXPECT_TRUE(slots.count(name)) << name;
    }
    // Extra animations pass and only absent ones fail. A name such as other/blink is one plain key
    // containing a slash, not a path into nested objects.
    for (const char* name : {"Idle", "wave", "jump", "spin", "dance", "cheer", "clap", "twirl", "bow", "hooray", "pose1", "pose4", "pose5",
                             "pose7", "pose13", "pose15", "pose20", "action1", "action2", "action3", "action4", "action5",
                             "action6", "other/blink", "other/wings"}) {
        EXPECT_TRUE(base.json["animations"].contains(name)) << name;
    }
    // Skin and hair are drawn light and take their default look from the slot tints.
    for (const Json& slot : base.json["slots"]) {
        // The colour is read for head and hair alone. White at full opacity, ffffffff, would leave
        // the light drawing untinted.
        const std::string name = slot["name"];
        if (name == "head" || name == "hair") {
            EXPECT_NE(slot["color"], "ffffffff") << name;
        }
    }
    ExpectRegionsHaveSprites(base, "10001");
}

TEST(CharacterArt, EveryItemHasItsSkeletonAttachmentListAndThumbnail) {
    const LoadedSkeleton base = LoadGroup("10001");
    const std::set<std::string> baseSlots = SlotNames(base.json);
    const Json list = Json::parse(ReadText(kPackaged / "SpineDressJson" / "SpineFileList"), nullptr, false);
    // An unreadable or malformed list is not an object, so contains returns false and the test
    // stops here.
    ASSERT_TRUE(list.contains("fileList"));
    std::map<int, int> perCategory;
    // Keeps each thumbnail bundle after its first use, so items of one group do not read the same
    // file again.
    std::map<int, std::shared_ptr<const Bundle>> thumbs;
    // The index is the category number, so the order matters: 2 is fronthair and 18 is neck. The
    // spelling goes into the file name, as in dresstrosers.bytes, and must match the packaged
    // files.
    static const char* kGroups[] = {"anim", "body", "fronthair", "backhair", "eye", "brow", "mouth", "waistcoat", "coat", "trosers",
                                    "skirt", "dress", "sock", "shoes", "facedress", "headdress", "package", "wing", "neck"};
    for (const Json& entry : list["fileList"]) {
        const int id = entry.get<int>();
        const std::string text = std::to_string(id);
        // Integer division drops the item number within its category: 70001 gives 7 and 180001
        // gives 18.
        const int category = id / 10000;
        ++perCategory[category];
        const Json attach = Json::parse(ReadText(kPackaged / "SpineDressJson" / text), nullptr, false);
        ASSERT_FALSE(attach.is_discarded()) << text;
        EXPECT_EQ(attach["ID"], id);
        ASSERT_FALSE(attach["attachList"].empty()) << text;
        const LoadedSkeleton item = LoadGroup(text);
        ASSERT_TRUE(item.bundle) << text;
        // Refers into the item's JSON, so it is valid only while item lives, which is this pass of
        // the loop.
        const Json& skin = item.json["skins"][0]["attachments"];
        const std::set<std::string> itemSlots = SlotNames(item.json);
        std::set<std::string> listed;
        // The keys are spelled soltname and attachname in the data, and the lookups have to use
        // that spelling.
        for (const Json& a : attach["attachList"]) {
            const std::string slot = a["soltname"], name = a["attachname"];
            listed.insert(slot);
            EXPECT_TRUE(baseSlots.count(slot)) << text << " fills " << slot << ", which the body lacks";
            EXPECT_TRUE(itemSlots.count(slot)) << text << " " << slot;
            // The slot is tested first because indexing a const Json needs the key to exist; the
            // short circuit keeps an unknown slot from being indexed.
            EXPECT_TRUE(skin.contains(slot) && skin[slot].contains(name)) << text << " " << slot << "/" << name;
        }
        // Taking an item off empties the slots of its skin: they are exactly the ones it fills.
        std::set<std::string> skinSlots;
        for (const auto& [slot, unused] : skin.items()) {
            skinSlots.insert(slot);
        }
        // Equality checks both directions: a slot in the skin but not in the list fails, and so
        // does one in the list but not in the skin.
        EXPECT_EQ(skinSlots, listed) << text;
        ExpectRegionsHaveSprites(item, text);
        // Its thumbnail: in its category's group, face sets with the actions.
        const int group = category >= 19 ? 0 : category;
        if (!thumbs.count(group)) {
            const BundleResult r = Bundle::ReadFile(kPackaged / "thumb" / ("dress" + std::string(kGroups[group]) + ".bytes"));
            ASSERT_TRUE(r.Ok()) << r.Describe();
            thumbs[group] = r.bundle;
        }
        EXPECT_NE(thumbs[group]->FindSprite(text), nullptr) << text << " has no thumbnail";
    }
    // Reading an absent category from the map gives 0, so a category with no items fails instead
    // of being passed over.
    for (int category = 2; category <= 18; ++category) {
        EXPECT_GE(perCategory[category], 8) << kGroups[category];
    }
    // Skin tints, actions and poses have their icons too.
    const BundleResult body = Bundle::ReadFile(kPackaged / "thumb" / "dressbody.bytes");
    ASSERT_TRUE(body.Ok());
    // Both ends are included, so eight tint icons are expected.
    for (int id = 10101; id <= 10108; ++id) {
        EXPECT_NE(body.bundle->FindSprite(std::to_string(id)), nullptr) << id;
    }
    const BundleResult anim = Bundle::ReadFile(kPackaged / "thumb" / "dressanim.bytes");
    ASSERT_TRUE(anim.Ok());
    // The full animation name is the sprite name, prefix included; Idle alone may lack an icon.
    for (const auto& [name, unused] : base.json["animations"].items()) {
        if (name != "Idle") {
            EXPECT_NE(anim.bundle->FindSprite(name), nullptr) << name;
        }
    }
    for (int id = 1; id <= 6; ++id) {
        EXPECT_NE(anim.bundle->FindSprite(std::to_string(id)), nullptr) << id;
    }
}

// An item's pictures sit where the body's do: on a slot that the base fills too (face, hair) the
// picture's centre is near the base's, and every region lies within reach of its bone.
TEST(CharacterArt, ItemPicturesSitOnTheirBones) {
    const LoadedSkeleton base = LoadGroup("10001");
    const Json& baseSkin = base.json["skins"][0]["attachments"];
    const Json list = Json::parse(ReadText(kPackaged / "SpineDressJson" / "SpineFileList"), nullptr, false);
    for (const Json& entry : list["fileList"]) {
        const std::string text = std::to_string(entry.get<int>());
        const LoadedSkeleton item = LoadGroup(text);
        ASSERT_TRUE(item.bundle);
        for (const auto& [slot, attachments] : item.json["skins"][0]["attachments"].items()) {
            for (const auto& [name, r] : attachments.items()) {
                const double x = r["x"], y = r["y"];
                // The offset is measured from the bone: 150 and 200 give a distance of 250 and
                // pass, while 160 and 210 give about 264 and fail.
                EXPECT_LT(std::hypot(x, y), 260) << text << " " << name << " floats far from its bone";
                // A slot that only the item fills has no base picture to compare with, so it gets
                // the reach check alone.
                if (baseSkin.contains(slot)) {
                    // The slot's first attachment stands for the base picture, so the slot needs
                    // at least one. Ordered JSON keeps the file's order, which makes it the first
                    // one written.
                    const Json& b = baseSkin[slot].begin().value();
                    // Offsets that differ by 30 and 40 are 50 apart and pass; 36 and 48 make 60,
                    // which the strict comparison rejects.
                    EXPECT_LT(std::hypot(x - b["x"].get<double>(), y - b["y"].get<double>()), 60) << text << " " << name;
                }
            }
        }
    }
}

} // namespace
} // namespace engine

namespace engine {
namespace {

Json ReadTable(const char* name) {
    return Json::parse(ReadText(fs::path(DRESSUP_TABLE_DIR) / name), nullptr, false);
}

// The catalogue tables and the generated art agree: every row has what the game looks up for it.
TEST(CharacterArt, EveryCatalogueRowHasItsArt) {
    // The presence of this one table decides for the whole set, and its absence is reported as a
    // skip, not a failure.
    if (!fs::exists(fs::path(DRESSUP_TABLE_DIR) / "deploy_dressup")) {
        GTEST_SKIP() << "no catalogue tables in " << DRESSUP_TABLE_DIR;
    }
    const LoadedSkeleton base = LoadGroup("10001");
    const std::set<std::string> slots = SlotNames(base.json);
    const Json fileList = Json::parse(ReadText(kPackaged / "SpineDressJson" / "SpineFileList"), nullptr, false);
    std::set<int> listed;
    for (const Json& id : fileList["fileList"]) {
        listed.insert(id.get<int>());
    }
    // Keyed by the ID of a filepath row, which is the number that BigEquipTypeID holds in the item
    // rows. The loop below must fill it before the item, face and pose checks use it.
    std::map<int, std::shared_ptr<const Bundle>> groups;
    std::map<int, std::string> paths;
    for (const Json& row : ReadTable("filepath")) {
        const std::string path = row["path"];
        std::string lower = path;
        // Packaged file names are lower case, while the path in the table may hold capitals. The
        // parameter is unsigned char because tolower is undefined for negative values.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        const BundleResult r = Bundle::ReadFile(kPackaged / "thumb" / (lower + ".bytes"));
        ASSERT_TRUE(r.Ok()) << r.Describe();
        groups[row["ID"].get<int>()] = r.bundle;
        const BundleResult tabs = Bundle::ReadFile(kPackaged / "thumb" / "dressselecticon.bytes");
        ASSERT_TRUE(tabs.Ok());
        EXPECT_NE(tabs.bundle->FindSprite(row["picName"].get<std::string>()), nullptr) << row["picName"];
    }
    for (const Json& row : ReadTable("deploy_dressup")) {
        const int id = row["ID"], category = row["BigEquipTypeID"];
        // Indexing a map with an unknown key would insert a null bundle, so the category is
        // checked before the dereference.
        ASSERT_TRUE(groups.count(category)) << id;
        EXPECT_NE(groups[category]->FindSprite(std::to_string(id)), nullptr) << id << " has no thumbnail";
        // Rows of categories 0 and 1 need only a thumbnail; from 2 up an item also needs a list
        // entry and a skeleton.
        if (category >= 2) {
            EXPECT_TRUE(listed.count(id)) << id << " has no attachment list";
            EXPECT_TRUE(fs::exists(kPackaged / "thumb" / (std::to_string(id) + ".bytes"))) << id << " has no skeleton";
        }
    }
    for (const Json& row : ReadTable("deploy_face")) {
        const int id = row["ID"];
        EXPECT_TRUE(listed.count(id)) << "face " << id;
        // Faces share group 0 with the actions and poses, so the filepath table has to supply a
        // row with ID 0.
        EXPECT_NE(groups[0]->FindSprite(std::to_string(id)), nullptr) << "face " << id;
    }
    // Both tables get the same checks and differ only in the column that holds the animation name.
    for (const auto& [table, member] : {std::pair{"deploy_pose", "poseName"}, std::pair{"deploy_animation", "aminName"}}) {
        for (const Json& row : ReadTable(table)) {
            const std::string name = row[member];
            EXPECT_TRUE(base.json["animations"].contains(name)) << table << " " << name;
            EXPECT_NE(groups[0]->FindSprite(name), nullptr) << table << " " << name;
        }
    }
    // A rule names one slot and the slots to unload with it; a name the base skeleton lacks could
    // not match anything there.
    for (const Json& rule : ReadTable("clashEquip")) {
        EXPECT_TRUE(slots.count(rule["stringID"].get<std::string>())) << rule["stringID"];
        for (const Json& slot : rule["unload"]) {
            EXPECT_TRUE(slots.count(slot.get<std::string>())) << slot;
        }
    }
    // Collected once, so that each effect row can be tested by a lookup.
    std::set<std::string> bones;
    for (const Json& bone : base.json["bones"]) {
        bones.insert(bone["name"].get<std::string>());
    }
    for (const Json& row : ReadTable("EffectPoint")) {
        EXPECT_TRUE(bones.count(row["bonePoint"].get<std::string>())) << row["bonePoint"];
    }
}

} // namespace
} // namespace engine
