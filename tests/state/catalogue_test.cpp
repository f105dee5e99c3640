/*
 * Checks that the catalogue tables load, and that they agree with each other and with the packaged
 * art. The first fixture reads the resource tables with a small set of attachment lists and
 * follows ids from one table into the next, then text ids into both languages. The second opens
 * the real bundles and compares slots, animations and pictures with the rows that name them. Tests
 * set the streaming assets path before loading, because the attachment lists are found through it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/bundle.h"
#include "engine/core/log.h"
#include "framework/tables/table_manager.h"
#include "state_fixture.h"

namespace {

using state_test::StateTest;
namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(DRESSUP_TEST_DIR) / "state" / "fixtures";

class CatalogueTest : public StateTest {};

// Splits a list on '#', so "20003#30003" gives 20003 and 30003. Empty text gives an empty list and
// one trailing '#' is harmless, but an empty entry in the middle makes stoi throw, which fails the
// calling test.
std::vector<int> Ids(const std::string& text) {
    std::vector<int> ids;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('#', start);
        if (end == std::string::npos) end = text.size();
        ids.push_back(std::stoi(text.substr(start, end - start)));
        start = end + 1;
    }
    return ids;
}

TEST_F(CatalogueTest, InitLoadsTheTwentyTablesInOrder) {
    std::vector<std::string> read;
    // Notes the path before trying to open the file, so a table that is missing on disk still
    // counts in the recorded order.
    WQ::Services::SetResourceReader([&](std::string_view path) -> std::optional<std::string> {
        read.emplace_back(path);
        std::ifstream file(fs::path(DRESSUP_RESOURCE_DIR) / path, std::ios::binary);
        if (!file) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(file), {});
    });
    StateServices::SetStreamingAssetsPath(kFixtures / "packaged");
    MakerCommonData& catalogue = MakerCommonData::Instance();
    engine::LogCapture log;
    catalogue.Init();
    const auto& order = MakerCommonData::TableOrder();
    ASSERT_EQ(order.size(), 20u);
    // Asserted along with the size of the expected order, so the loop can't index past either
    // list, and a table read twice would show up here.
    ASSERT_EQ(read.size(), 20u);
    for (std::size_t i = 0; i < order.size(); ++i) { EXPECT_EQ(read[i], order[i]); }

    for (const auto* table : {&catalogue.DressTableData}) { EXPECT_FALSE(table->empty()); }
    EXPECT_FALSE(GachaData::Instance().GachaTable.empty());
    EXPECT_FALSE(PartnerData::Instance().PartnerTable.empty());
    // The partner rows go to PartnerData; the member of the same name in the catalogue stays
    // empty, so lookups have to use the former.
    EXPECT_TRUE(catalogue.PartnerTable.empty());
    EXPECT_EQ(catalogue.DressPath.size(), 19u);
    EXPECT_EQ(catalogue.RoomPath.size(), 21u);
    EXPECT_EQ(catalogue.DicEffectPoint.size(), 19u);

    // Attachment lists: the first of a repeated id wins, the listed id is the key, unreadable ones are skipped.
    EXPECT_EQ(catalogue.SpineJsonDataDict.size(), 2u);
    ASSERT_TRUE(catalogue.SpineJsonDataDict.count("20001"));
    EXPECT_EQ(catalogue.SpineJsonDataDict.at("20001").attachList.size(), 2u);
    EXPECT_EQ(catalogue.SpineJsonDataDict.at("20001").attachList[1].soltname, "bangs_back");
    ASSERT_TRUE(catalogue.SpineJsonDataDict.count("30001"));
    // The record keeps the ID written inside it, 99, although it is filed under 30001. Look lists
    // up by key and don't rely on the ID field matching it.
    EXPECT_EQ(catalogue.SpineJsonDataDict.at("30001").ID, 99);
    EXPECT_TRUE(log.Contains("40001"));
    EXPECT_TRUE(log.Contains("50001"));
}

TEST_F(CatalogueTest, AnEmptyFileListIsLoggedAndLeavesNoAttachmentLists) {
    // The list file exists and is valid JSON, so this covers a list with no entries, as opposed to
    // a missing or damaged file.
    fs::create_directories(dir / "SpineDressJson");
    std::ofstream(dir / "SpineDressJson" / "SpineFileList") << "{\"fileList\":[]}";
    StateServices::SetStreamingAssetsPath(dir.Path());
    engine::LogCapture log;
    MakerCommonData& catalogue = MakerCommonData::Instance();
    catalogue.InitCommonTable();
    // Matches the literal message, so rewording that log line fails this test.
    EXPECT_TRUE(log.Contains("Spine Dress Json的文件列表集合为空"));
    EXPECT_TRUE(catalogue.SpineJsonDataDict.empty());
}

TEST_F(CatalogueTest, EveryIdTheGlobalTableNamesIsInTheCatalogue) {
    StateServices::SetStreamingAssetsPath(kFixtures / "packaged");
    engine::LogCapture log;
    MakerCommonData& catalogue = LoadCatalogue();
    // The lookup with at throws for a missing name, so dropping one of these settings from the
    // global table fails the test just as an unknown id does.
    for (const char* name : {"TheFirstThreeGachaRewards", "PraiseReward", "christmasSetBoy", "christmasSetGirl",
                             "MissionPanelSuit", "AgePanelSuit", "guideInitialCharacter"}) {
        for (int id : Ids(catalogue.GlobalTable.at(name).param1)) {
            EXPECT_TRUE(catalogue.DressTableData.count(id)) << name << " names " << id;
        }
    }
    for (int id : Ids(catalogue.GlobalTable.at("dressActionID").param1)) {
        EXPECT_TRUE(catalogue.RoleAnimationTable.count(id)) << "dressActionID names " << id;
    }
    // These numbers are categories, not item ids, so each one needs both a path row and an effect
    // point.
    for (int category : Ids(catalogue.GlobalTable.at("dressEffectType").param1)) {
        EXPECT_TRUE(catalogue.DressPath.count(category)) << category;
        EXPECT_TRUE(catalogue.DicEffectPoint.count(category)) << category;
    }
    for (const char* name : {"defaultRoomBgImg", "guideInitialBG"}) {
        const int bg = std::stoi(catalogue.GlobalTable.at(name).param1);
        // Stops the test here when the row is missing, since the at below would throw.
        ASSERT_TRUE(catalogue.RoomTableData.count(bg)) << name;
        EXPECT_EQ(catalogue.RoomTableData.at(bg).areaId, 1);
    }
    // The first loop proved that these ids are dress rows; as capsule rewards they must be keys of
    // the capsule table too.
    for (int id : Ids(catalogue.GlobalTable.at("TheFirstThreeGachaRewards").param1)) {
        EXPECT_TRUE(GachaData::Instance().GachaTable.count(id)) << id;
    }
}

TEST_F(CatalogueTest, EveryWearableCategoryHasEightItemsOfMixedUnlockTypes) {
    StateServices::SetStreamingAssetsPath(kFixtures / "packaged");
    engine::LogCapture log;
    MakerCommonData& catalogue = LoadCatalogue();
    // Filled by the pass over the rows, which also checks each row's own references, and read by
    // the category loop after it.
    std::map<int, std::set<unlockType>> types;
    std::map<int, int> counts;
    for (const auto& [id, row] : catalogue.DressTableData) {
        const int category = static_cast<int>(row.BigEquipTypeID);
        ++counts[category];
        types[category].insert(row.unlockType);
        if (row.unlockType == unlockType::Gold) { EXPECT_GT(row.productPrice, 0) << id; }
        // An inactive capsule item must be obtainable in one of two ways: its id is a prize
        // itself, or it is the spineID of a variant in some prize's group. Item 5 passes with no
        // prize 5 if another prize lists a variant whose spineID is 5. Rows with isActive set are
        // exempt.
        if (row.unlockType == unlockType::Gacha && !row.isActive) {
            bool inCapsules = GachaData::Instance().GachaTable.count(id) > 0;
            for (const auto& [prize, entry] : GachaData::Instance().GachaTable) {
                for (const GachaGroup& variant : entry.group) inCapsules |= variant.spineID == id;
            }
            EXPECT_TRUE(inCapsules) << id << " can never be won";
        }
        if (row.BigEquipTypeID == BigEquipType::Body) { EXPECT_TRUE(catalogue.BodyColor.count(row.colorId)) << id; }
        if (row.hasAnim) { EXPECT_TRUE(catalogue.RoleAnimationTable.count(row.animId)) << id; }
        // Stricter than the check above: a row with colours must itself be a prize key, and being
        // a variant of another prize is not enough.
        if (row.hasColor) { EXPECT_TRUE(GachaData::Instance().GachaTable.count(id)) << id; }
    }
    // Walks the enum by number with both ends included, so a category given a value between
    // FrontHair and Neck is tested too. A category without rows reads as a count of 0 and fails
    // the minimum of eight.
    for (int category = static_cast<int>(BigEquipType::FrontHair); category <= static_cast<int>(BigEquipType::Neck); ++category) {
        EXPECT_GE(counts[category], 8) << category;
        EXPECT_GE(types[category].size(), 4u) << category;
        const int fallback = catalogue.DressPath.at(category).DeleteID;
        // A DeleteID of 0 means the category has no fallback item, so only other values are looked
        // up.
        if (fallback != 0) { EXPECT_TRUE(catalogue.DressTableData.count(fallback)) << category; }
    }
    // Action rows pair in order with the action table.
    int actions = 0;
    for (const auto& [id, row] : catalogue.DressTableData) actions += row.BigEquipTypeID == BigEquipType::Anim;
    // Only the totals are compared: adding an action row without an animation row, or the reverse,
    // fails here, while a wrong order does not.
    EXPECT_EQ(actions, static_cast<int>(catalogue.RoleAnimationTable.size()));
    for (const auto& [id, line] : catalogue.DialogueTable) {
        EXPECT_TRUE(PartnerData::Instance().PartnerTable.count(line.partnerId)) << id;
        // Face and animation ids of zero or less count as none, so they need no row.
        if (line.faceId > 0) { EXPECT_TRUE(catalogue.FaceTable.count(line.faceId)) << id; }
        if (line.animId > 0) { EXPECT_TRUE(catalogue.RoleAnimationTable.count(line.animId)) << id; }
    }
}

TEST_F(CatalogueTest, EveryTextIdTheTablesUseExistsInBothLanguages) {
    StateServices::SetStreamingAssetsPath(kFixtures / "packaged");
    engine::LogCapture log;
    MakerCommonData& catalogue = LoadCatalogue();
    // A set, so a text shared by several tables is looked up once per language.
    std::set<int> used;
    for (const auto& [id, row] : catalogue.TaskTable) used.insert(row.nameId);
    for (const auto& [id, row] : PartnerData::Instance().PartnerTable) used.insert({row.nameId, row.introduceId});
    for (const auto& [id, row] : catalogue.DialogueTable) used.insert(row.dialogueId);
    for (const auto& [id, row] : catalogue.SevenDayAcfg) used.insert(row.taskLangId);
    // A priceLang of 0 means the row has no price text.
    for (const auto& [id, row] : catalogue.GoldShopTable) if (row.priceLang != 0) used.insert(row.priceLang);
    for (const char* language : {"Table/language_en", "Table/language_zh_cn"}) {
        // A fresh map for each language, so a text found in one can't hide a gap in the other.
        // Both tables are loaded by path here, whatever language is active.
        std::map<int, WQ::LanguageJsonObject> texts;
        WQ::TableManager::LoadTable(language, texts);
        for (int id : used) { EXPECT_TRUE(texts.count(id)) << language << " lacks " << id; }
    }
}

TEST_F(CatalogueTest, ThumbnailsComeFromTheCategoryGroupByIdText) {
    StateServices::SetStreamingAssetsPath(kFixtures / "packaged");
    engine::LogCapture log;
    MakerCommonData& catalogue = LoadCatalogue();
    EXPECT_EQ(catalogue.ThumbNameByID(110003), (std::pair<std::string, std::string>{"DressDress", "110003"}));
    // An unknown id throws instead of giving an empty pair, so callers need an id that is in the
    // dress table.
    EXPECT_THROW(catalogue.ThumbNameByID(4242), std::out_of_range);
    std::string asked;
    // The lookup is static and refers to a local of this test, so it is cleared at the end; a
    // later call would otherwise write to a dead string.
    MakerCommonData::SetGroupSpriteLookup([&](std::string_view group, std::string_view name) {
        asked = std::string(group) + "/" + std::string(name);
        return engine::SpritePtr();
    });
    EXPECT_EQ(catalogue.GetThumbByID(20003), nullptr);
    EXPECT_EQ(asked, "DressFrontHair/20003");
    MakerCommonData::SetGroupSpriteLookup({});
}

} // namespace

namespace {

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class PackagedCatalogueTest : public StateTest {
protected:
    // Loads a bundle by group name or by item id, with the file name in lower case:
    // "DressSelectIcon" is read from thumb/dressselecticon.bytes. A failed read is reported once
    // and its result is cached as well, so callers still have to test the pointer.
    std::shared_ptr<const engine::Bundle> Group(const std::string& group) {
        auto found = m_bundles.find(group);
        if (found != m_bundles.end()) return found->second;
        engine::BundleResult read = engine::Bundle::ReadFile(fs::path(DRESSUP_PACKAGED_DIR) / "thumb" / (Lower(group) + ".bytes"));
        EXPECT_TRUE(read.Ok()) << read.Describe();
        return m_bundles[group] = read.bundle;
    }
    // Keyed by the name as the caller spelled it. Many rows share a thumbnail group, so without
    // this each row would read the same file again.
    std::map<std::string, std::shared_ptr<const engine::Bundle>> m_bundles;
};

TEST_F(PackagedCatalogueTest, EveryRowHasItsSkeletonAttachmentListAndThumbnail) {
    StateServices::SetStreamingAssetsPath(DRESSUP_PACKAGED_DIR);
    MakerCommonData& catalogue = LoadCatalogue();

    // The skeleton in this bundle is the reference: its slot and animation names decide whether
    // the clash rules, actions, poses and attachment lists below are valid.
    auto base = Group("10001");
    ASSERT_TRUE(base);
    auto baseText = base->FindSkeleton("maker_SkeletonData");
    ASSERT_TRUE(baseText);
    const nlohmann::json skeleton = nlohmann::json::parse(*baseText);
    std::set<std::string> slots;
    for (const auto& slot : skeleton.at("slots")) slots.insert(slot.at("name").get<std::string>());
    for (const auto& [slot, rule] : catalogue.ClashTable) {
        EXPECT_TRUE(slots.count(slot)) << slot;
        // The text "null" marks a rule without an equipped slot, so it is not looked up as a name.
        if (rule.equipped != "null") { EXPECT_TRUE(slots.count(rule.equipped)) << rule.equipped; }
        for (const std::string& emptied : rule.unload) { EXPECT_TRUE(slots.count(emptied)) << emptied; }
    }
    const auto& animations = skeleton.at("animations");
    EXPECT_TRUE(animations.contains("Idle"));
    for (const auto& [id, action] : catalogue.RoleAnimationTable) { EXPECT_TRUE(animations.contains(action.aminName)) << action.aminName; }
    for (const auto& [id, pose] : catalogue.PoseTable) { EXPECT_TRUE(animations.contains(pose.poseName)) << pose.poseName; }

    // Checks one id for an attachment list that isn't empty, slots the body has, and a bundle with
    // its own skeleton. A failed ASSERT in a lambda leaves only the lambda, so the remaining ids
    // are still checked.
    auto wearable = [&](int id) {
        const std::string key = std::to_string(id);
        ASSERT_TRUE(catalogue.SpineJsonDataDict.count(key)) << id << " has no attachment list";
        EXPECT_FALSE(catalogue.SpineJsonDataDict.at(key).attachList.empty()) << id;
        for (const AttachJsonData& attach : catalogue.SpineJsonDataDict.at(key).attachList) {
            EXPECT_TRUE(slots.count(attach.soltname)) << id << " fills " << attach.soltname << ", which the body lacks";
        }
        auto item = Group(key);
        ASSERT_TRUE(item) << id;
        EXPECT_TRUE(item->FindSkeleton("maker_SkeletonData")) << id;
    };
    const std::string iconGroup = catalogue.DressPath.at(0).path;
    for (const auto& [id, row] : catalogue.DressTableData) {
        // Action rows are skipped because their pictures are named after the animation; the loop
        // over the action table checks those.
        if (row.BigEquipTypeID == BigEquipType::Anim) continue;
        auto [group, name] = catalogue.ThumbNameByID(id);
        auto thumbs = Group(group);
        ASSERT_TRUE(thumbs) << group;
        EXPECT_TRUE(thumbs->FindSprite(name)) << group << " lacks " << name;
        // Body rows need a thumbnail only, as they are not worn on top of the skeleton through an
        // attachment list.
        if (row.BigEquipTypeID != BigEquipType::Body) wearable(id);
    }
    auto icons = Group(iconGroup);
    ASSERT_TRUE(icons);
    // Faces are checked like worn items and their icons are named by id, whereas the action and
    // pose icons below are named by animation. All three sit in the group of category 0.
    for (const auto& [id, face] : catalogue.FaceTable) {
        wearable(id);
        EXPECT_TRUE(icons->FindSprite(std::to_string(id))) << id;
    }
    for (const auto& [id, action] : catalogue.RoleAnimationTable) { EXPECT_TRUE(icons->FindSprite(action.aminName)) << action.aminName; }
    for (const auto& [id, pose] : catalogue.PoseTable) { EXPECT_TRUE(icons->FindSprite(pose.poseName)) << pose.poseName; }
    auto tabs = Group("DressSelectIcon");
    ASSERT_TRUE(tabs);
    for (const auto& [category, path] : catalogue.DressPath) { EXPECT_TRUE(tabs->FindSprite(path.picName)) << path.picName; }
}

} // namespace
