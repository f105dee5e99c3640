/*
 * Checks how the dress-up catalogue is put together from the shared item table and which items
 * count as owned. A test first adds its rows, actions and owned ids, then asks for the catalogue,
 * because it is built once and later calls return the same map. Entries point at the shared rows,
 * so ownership is read both from the row and from the entry's lock flag. The rows of the base
 * fixture are there too and take part in the positions.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/base/const_class.h"
#include "home/dress_data_mgr.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/prefs_data.h"
#include "tests/home/dress_fixture.h"

namespace {

class DressCatalogueTest : public DressTest {
protected:
    static RoleAnimationTable& Action(int id) {
        RoleAnimationTable& action = MakerCommonData::Instance().RoleAnimationTable[id];
        action.ID = id;
        // The last digit makes the name: 516001 becomes "action1".
        action.aminName = "action" + std::to_string(id % 10);
        return action;
    }
};

TEST_F(DressCatalogueTest, AnimRowsBindToTheActionsInOrderAndTheLastActionRepeats) {
    // Ids 1 to 3 sort before 10002, the lowest id the dress fixture adds, so they take positions 0
    // to 2 and 10002 gets 3.
    for (int id : {1, 2, 3}) Row(id, BigEquipType::Anim, 0);
    Action(516001);
    Action(516002);
    DressDataNew& data = DressDataNew::Instance();
    data.GetDressAllGridItem();
    EXPECT_EQ(Entry(1).RoleAnimData()->ID, 516001);
    EXPECT_EQ(Entry(2).RoleAnimData()->ID, 516002);
    EXPECT_EQ(Entry(3).RoleAnimData()->ID, 516002);
    EXPECT_FALSE(Entry(10002).IsAnimObject());
    // Positions count every row in table order; each category lists its entries in that order.
    EXPECT_EQ(Entry(1).Index(), 0);
    EXPECT_EQ(Entry(10002).Index(), 3);
    const std::vector<DressItemData*>& shoes = data.DressVerticalGroup.at(BigEquipType::Shoes);
    // Grouping goes by category alone: 130003 is listed with the other shoes although its slot is
    // 14 and theirs is 13.
    ASSERT_EQ(shoes.size(), 3u);
    EXPECT_EQ(shoes[0]->ID(), 130001);
    EXPECT_EQ(shoes[2]->ID(), 130003);
}

TEST_F(DressCatalogueTest, OwnershipIsWrittenIntoTheSharedRows) {
    auto& rows = MakerCommonData::Instance().DressTableData;
    // This reference and the ones below are read again after more rows have been added, so the
    // table must not move its rows when it grows.
    DressJsonObject& adsOwned = Row(150002, BigEquipType::HeadDress, 15);
    adsOwned.isActive = false;
    adsOwned.unlockType = unlockType::Ads;
    DressJsonObject& adsWon = Row(150003, BigEquipType::HeadDress, 15);
    adsWon.isActive = false;
    adsWon.unlockType = unlockType::Ads;
    DressJsonObject& suit = Row(150004, BigEquipType::HeadDress, 15);
    suit.isActive = false;
    suit.unlockType = unlockType::Suit;
    // Row leaves isActive true, yet the entry ends up locked: an active row alone does not open an
    // item.
    Row(150005, BigEquipType::HeadDress, 15).unlockType = unlockType::Gold;
    GameData::Instance().SetDressItem(150002);
    GameData::Instance().SetDressItem(150002); // listed twice: the same result
    GameData::Instance().SetDressItem(424242); // not an item: skipped
    WQ::PrefsData::SetIntList(ConstClass::DressColorItem, 150003);

    DressDataNew::Instance().GetDressAllGridItem();
    EXPECT_EQ(Entry(150002).m_table, &rows.at(150002)); // the shared row, not a copy
    EXPECT_TRUE(adsOwned.isActive);
    EXPECT_EQ(adsOwned.unlockType, unlockType::unLock);
    EXPECT_FALSE(Entry(150002).isLockItem);
    EXPECT_TRUE(suit.isActive); // a Suit row is owned with an empty list
    EXPECT_FALSE(Entry(150004).isLockItem);
    EXPECT_TRUE(Entry(150005).isLockItem);
    EXPECT_FALSE(adsWon.isActive); // won items are listed only when the editor shows

    // The two ad items part here. The owned one became unLock and opened; the won one turns active
    // but stays of type Ads, and its entry stays locked.
    DressDataMgr::Instance().InitGachaUnlockItem();
    EXPECT_TRUE(adsWon.isActive);
    EXPECT_EQ(adsWon.unlockType, unlockType::Ads); // keeps its ad badge
    EXPECT_TRUE(Entry(150003).isLockItem);
}

TEST_F(DressCatalogueTest, TheCatalogueIsBuiltOnceAndLaterOpeningsReapplyOwnership) {
    std::map<int, DressItemData>& first = DressDataNew::Instance().GetDressAllGridItem();
    DressItemData* shoe = &Entry(130002);
    DressJsonObject& row = *shoe->m_table;
    // The row is made inactive after the catalogue exists, so only InitUnlockItem can turn it
    // active again. The unchanged addresses show that it does so without a rebuild, and that
    // pointers to entries stay good.
    row.isActive = false;
    GameData::Instance().SetDressItem(130002);
    DressDataMgr::Instance().InitUnlockItem();
    EXPECT_EQ(&DressDataNew::Instance().GetDressAllGridItem(), &first);
    EXPECT_EQ(&Entry(130002), shoe);
    EXPECT_TRUE(row.isActive);
}

TEST_F(DressCatalogueTest, AnimRowsWithoutActionsAreReported) {
    Row(1, BigEquipType::Anim, 0);
    // The capture has to exist before the build, which is when the message is logged. The row
    // still gets an entry, since Entry would throw without one.
    engine::LogCapture log;
    DressDataNew::Instance().GetDressAllGridItem();
    EXPECT_EQ(log.Count("1 Anim rows but no role actions"), 1);
    EXPECT_FALSE(Entry(1).IsAnimObject());
}

} // namespace
