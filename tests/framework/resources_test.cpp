// The shipped framework tables load and agree with what the code expects of them.
#include <gtest/gtest.h>

#include <set>

#include "framework/tables/table_manager.h"
#include "framework_fixture.h"

namespace {

class ShippedTables : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Without a reader the tables come from the folder set in the next line, not from texts
        // held by a test.
        WQ::Services::SetResourceReader(nullptr);
        WQ::Services::SetResourceRoot(DRESSUP_RESOURCE_DIR);
    }
};

TEST_F(ShippedTables, FrameworkTablesLoadWithEveryLanguageAndGlobalParameter) {
    WQ::CommonData& data = WQ::CommonData::Instance();
    data.InitCommonTable();
    ASSERT_EQ(data.LanguageTable.size(), 43u);
    // Rows are keyed one above the language number: 0 is row 1 and 42 is row 43. Together with the
    // size check this leaves no gap and no stray key.
    for (int language = 0; language <= 42; ++language) EXPECT_EQ(data.LanguageTable.count(language + 1), 1u);
    EXPECT_EQ(data.LanguageTable.at(11).jsonName, "language_en");
    EXPECT_EQ(data.LanguageTable.at(41).jsonName, "language_zh_cn");
    // Rows 7 and 41 share one text table, so row count and table count differ.
    EXPECT_EQ(data.LanguageTable.at(7).jsonName, "language_zh_cn");

    for (const char* name :
         {"InitialCoinsNumber", "AdsCoins", "GachaAdsCoins", "GachaConsumeCoins", "GachaOrdinaryClover",
          "GachaRareClover", "TheFirstThreeGachaRewards", "PraiseReward", "defaultRoomBgImg", "displayType",
          "dressActionID", "dressEffectType", "saveButtonEffect", "christmasSetBoy", "christmasSetGirl", "adGetCoin",
          "coinAdd", "adGetCoinAward", "MissionPanelSuit", "nextPartnerArrivesIn", "AgePanelSuit",
          "AgePanelHairColor", "guideInitialCharacter", "guideInitialBG"}) {
        EXPECT_FALSE(data.GetGlobalParam(name).empty()) << name;
    }
    // The parameter is itself JSON text, here with three elements.
    EXPECT_EQ(nlohmann::json::parse(data.GetGlobalParam("adGetCoinAward")).size(), 3u);
    // An unknown name throws, so an empty result above can only mean an empty value.
    EXPECT_THROW(data.GetGlobalParam("NoSuchParameter"), WQ::TableError);
}

TEST_F(ShippedTables, EveryLanguageTableHoldsTheSameTextIds) {
    WQ::CommonData& data = WQ::CommonData::Instance();
    data.InitCommonTable();
    // A set, because several languages may name the same table and each needs loading once.
    std::set<std::string> tables;
    for (const auto& [id, row] : data.LanguageTable) tables.insert(row.jsonName);
    std::set<int> firstIds;
    for (const std::string& table : tables) {
        std::map<int, WQ::LanguageJsonObject> texts;
        WQ::TableManager::LoadTable("Table/" + table, texts);
        std::set<int> ids;
        for (const auto& [id, text] : texts) {
            ids.insert(id);
            EXPECT_FALSE(text.text.empty()) << table << " " << id;
        }
        // The first table in name order becomes the reference for the others.
        if (firstIds.empty()) firstIds = ids;
        EXPECT_EQ(ids, firstIds) << table;
    }
    // Tables that all loaded nothing would compare equal, so the reference must hold something.
    EXPECT_FALSE(firstIds.empty());
}

} // namespace
