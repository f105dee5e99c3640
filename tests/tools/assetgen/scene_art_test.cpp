// The scene catalogue and its generated art agree: every row of Table/deploy_room has its id by
// the catalogue scheme, its picture and its icon; the palette has the rows and lock states the
// scene editor and the home screen are built for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/assets/bundle.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kPackaged = DRESSUP_PACKAGED_DIR;
const fs::path kTables = fs::path(DRESSUP_RESOURCE_DIR) / "Table";

// Never throws: a missing file reads as empty text and parses to a discarded value, which the
// is_array check in the test rejects.
Json ReadTable(const char* name) {
    std::ifstream file(kTables / name, std::ios::binary);
    return Json::parse(std::string(std::istreambuf_iterator<char>(file), {}), nullptr, false);
}

// Records a failure and returns null without stopping the test, so a caller must check the pointer
// before using it.
std::shared_ptr<const Bundle> ReadBundle(const fs::path& relative) {
    const BundleResult result = Bundle::ReadFile(kPackaged / relative);
    EXPECT_TRUE(result.Ok()) << result.Describe();
    return result.Ok() ? result.bundle : nullptr;
}

// Works on its own copy of the text. The unsigned char parameter keeps tolower away from negative
// values, for which it is undefined.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST(SceneArt, EverySceneRowHasItsIdPictureAndIcon) {
    const Json rows = ReadTable("deploy_room");
    const Json paths = ReadTable("roomfilepath");
    ASSERT_TRUE(rows.is_array());
    // Categories 1 to 19 are places; 20 and 21 hold the bubbles and words.
    ASSERT_EQ(paths.size(), 21u);
    const std::shared_ptr<const Bundle> tabs = ReadBundle("thumb/roomselecticon.bytes");
    ASSERT_NE(tabs, nullptr);
    std::map<int, std::shared_ptr<const Bundle>> groups;
    for (const Json& category : paths) {
        const std::string picName = category["picName"];
        EXPECT_NE(tabs->FindSprite(picName + "_on"), nullptr) << picName;
        EXPECT_NE(tabs->FindSprite(picName + "_off"), nullptr) << picName;
        // A bundle that failed to load is stored as null, which is why the row loop tests the
        // pointer as well as the key.
        groups[category["ID"]] = ReadBundle("thumb/" + Lower(category["path"]) + ".bytes");
    }

    std::set<int> ids;
    // Counters start at 0 on first use, so the first row of a category counts as 1.
    std::map<int, int> props, backgrounds, chat; // by category
    std::map<int, int> freeProps;                // active, free or owned from the start
    std::map<int, int> propTypes;                // unlock type: count over the places' props
    int inactive = 0;
    for (const Json& row : rows) {
        const int id = row["ID"], category = row["categoryId"], type = row["unlockType"];
        // The insert reports false when the id is already in the set.
        EXPECT_TRUE(ids.insert(id).second) << id << " twice";
        ASSERT_TRUE(groups.count(category) && groups[category]) << id;
        if (row["areaId"] == 1) {
            ++backgrounds[category];
            // In category 3 the first background is 729003 and the second 729103. Rows of one
            // category must therefore come in id order.
            EXPECT_EQ(id, 729000 + category + 100 * (backgrounds[category] - 1)) << "background " << id;
        } else if (category <= 19) {
            // The counter is raised before it is added, so the ninth prop of category 11 must be
            // 701109. A gap or a swapped row fails from that point on.
            EXPECT_EQ(id, 700000 + category * 100 + ++props[category]) << "prop " << id;
            ++propTypes[type];
            // Inactive props still take a number and count towards their unlock type; they are
            // left out only here.
            if (row["isActive"] && (type == 0 || type == 4)) ++freeProps[category];
            inactive += row["isActive"] ? 0 : 1;
        } else {
            EXPECT_EQ(id, 700000 + category * 100 + ++chat[category]) << "bubble or word " << id;
        }
        // The price limits include both ends and apply to unlock type 2 alone.
        if (type == 2) {
            EXPECT_GE(row["productPrice"], 60) << id;
            EXPECT_LE(row["productPrice"], 300) << id;
        }
        const std::shared_ptr<const Bundle> picture = ReadBundle("item/" + std::to_string(id) + ".bytes");
        ASSERT_NE(picture, nullptr) << id;
        const BundleSpriteInfo* sprite = picture->FindSprite(std::to_string(id));
        ASSERT_NE(sprite, nullptr) << id << " has no picture";
        if (row["areaId"] == 1) {
            EXPECT_EQ(sprite->rect.w, 2400) << id;
            EXPECT_EQ(sprite->rect.h, 1080) << id;
        }
        EXPECT_NE(groups[category]->FindSprite(std::to_string(id)), nullptr) << id << " has no icon";
    }

    int backgroundCount = 0, propCount = 0, seconds = 0;
    for (int category = 1; category <= 19; ++category) {
        // Eighteen categories of 6 and one of 9 make the 117 props expected below.
        EXPECT_EQ(props[category], category == 11 ? 9 : 6) << "category " << category;
        EXPECT_GE(freeProps[category], 3) << "category " << category;
        EXPECT_GE(backgrounds[category], 1) << "category " << category;
        backgroundCount += backgrounds[category];
        propCount += props[category];
        // The comparison adds 1 for a category with exactly two backgrounds. Five of these and
        // fourteen with one make 24, so no category can have three.
        seconds += backgrounds[category] == 2;
    }
    EXPECT_EQ(backgroundCount, 24);
    EXPECT_EQ(seconds, 5);
    EXPECT_EQ(propCount, 117);
    EXPECT_EQ(chat[20], 6);
    EXPECT_EQ(chat[21], 6);
    // Counts props of places only, since the branch for bubbles and words does not touch this map.
    EXPECT_EQ(propTypes[3], 2) << "Gacha props";
    EXPECT_EQ(propTypes[4], 2) << "Suit props";
    EXPECT_EQ(inactive, 1);
    EXPECT_NE(ReadBundle("item/20016.bytes"), nullptr) << "the home's default background";
}

} // namespace
} // namespace engine
