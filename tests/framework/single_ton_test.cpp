/*
 * Checks that a SingleTon instance is created on demand and can be dropped, and that CommonData
 * starts with its expected defaults. Each test drops the instance first, because it outlives a
 * single test and would carry changed values over.
 */
#include <gtest/gtest.h>

#include "framework/tables/common_data.h"
#include "framework/base/single_ton.h"

namespace {

struct HolderData : public SingleTon<HolderData> {
    int value = 0;
};

TEST(SingleTon, CreatesOnFirstUseAndDroppingGivesAFreshInstance) {
    HolderData::SetInstance(nullptr);
    EXPECT_FALSE(HolderData::HasInstance());
    HolderData::Instance().value = 5;
    // The same address twice shows that the value set above went into the shared object.
    EXPECT_EQ(&HolderData::Instance(), &HolderData::Instance());
    HolderData::SetInstance(nullptr);
    EXPECT_EQ(HolderData::Instance().value, 0);
}

TEST(CommonData, StartsWithTheListedPanelNamesAndDefaults) {
    WQ::CommonData::SetInstance(nullptr);
    const WQ::CommonData& data = WQ::CommonData::Instance();
    EXPECT_TRUE(data.analyzeCountry);
    EXPECT_FALSE(data.canPlayInsert);
    EXPECT_EQ(data.ABTest, 0);
    // Must stop here on a wrong size, as front and back are undefined on an empty list.
    ASSERT_EQ(data.AllowFocusPanelNames.size(), 12u);
    EXPECT_EQ(data.AllowFocusPanelNames.front(), "DressPanel");
    EXPECT_EQ(data.AllowFocusPanelNames.back(), "GetGoldPanel");
    EXPECT_EQ(data.AllowQuitPanelNames.size(), 11u);
    EXPECT_EQ(data.exitKey.at("StudioPanel"), "studioexit");
    EXPECT_EQ(data.exitKey.at("GachaPanel"), "capsuleexit");
}

} // namespace
