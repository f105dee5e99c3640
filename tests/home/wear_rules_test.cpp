#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "framework/events/event_center.h"
#include "home/dress_item_mgr.h"
#include "state/event_keys.h"
#include "state/gacha_data.h"
#include "tests/home/dress_fixture.h"

namespace {

class WearRulesTest : public DressTest {
protected:
    void SetUp() override {
        DressTest::SetUp();
        role = &MakeDressRole();
        DressItemMgr::Instance().SetColorBarHider([this] { ++barHidden; });
        WQ::EventCenter::AddListener<EventType::PopColorPanel>(WQ::Callback<>::Make(this, 1, [this] { ++barShown; }));
        WQ::EventCenter::AddListener<EventType::PlayDressFx>(
            WQ::Callback<BigEquipType>::Make(this, 2, [this](BigEquipType k) { effects.push_back(k); }));
    }
    bool Wears(int id) const {
        const std::vector<int> keys = role->SaveData.Keys();
        return std::find(keys.begin(), keys.end(), id) != keys.end();
    }
    void Tap(int id) { DressItemMgr::Instance().OnClickDressItem(Entry(id)); }
    void FromData(int id) { DressItemMgr::Instance().CreateByData(Entry(id)); }

    SpineItem* role = nullptr;
    int barHidden = 0;
    int barShown = 0;
    std::vector<BigEquipType> effects;
    engine::LogCapture quiet; // items without a skeleton are reported when worn
};

TEST_F(WearRulesTest, BodyTintsTheSkinAndATapOnTheWornBodyChangesNothing) {
    Tap(10002);
    EXPECT_EQ(role->BodyColorID(), "FFCC99");
    EXPECT_FALSE(Wears(10002)); // a Body row wears no skeleton
    Tap(10002);
    EXPECT_EQ(Worn(), (std::vector<std::string>{"1:1=10002"}));
    Tap(10003);
    EXPECT_EQ(role->BodyColorID(), "8D5524");
    EXPECT_EQ(Worn(), (std::vector<std::string>{"1:1=10003"}));
    EXPECT_EQ(effects, (std::vector<BigEquipType>{BigEquipType::Body, BigEquipType::Body}));
    EXPECT_EQ(barHidden, 2);
}

// Shoes: 130001 is the default in slot 13, 130002 shares slot 13, 130003 fills slot 14.
TEST_F(WearRulesTest, ACategoryWithADefaultInTwoSlots) {
    FromData(130002);
    Tap(130002); // the only worn item: off, and the default back in its slot
    EXPECT_EQ(Worn(), (std::vector<std::string>{"13:13=130001"}));
    EXPECT_TRUE(Wears(130001));
    EXPECT_FALSE(Wears(130002));

    Tap(130001); // the worn default alone: off and on again at once
    EXPECT_EQ(Worn(), (std::vector<std::string>{"13:13=130001"}));
    EXPECT_TRUE(Wears(130001));

    Tap(130003); // a free slot: the default comes off the character but stays listed
    EXPECT_EQ(Worn(), (std::vector<std::string>{"13:13=130001", "13:14=130003"}));
    EXPECT_FALSE(Wears(130001));

    Tap(130002); // replaces what slot 13 lists
    EXPECT_EQ(Worn(), (std::vector<std::string>{"13:13=130002", "13:14=130003"}));
    EXPECT_TRUE(Wears(130002));

    DressItemMgr::Instance().ClearByType(BigEquipType::Shoes); // the default in both slots
    EXPECT_EQ(Worn(), (std::vector<std::string>{"13:13=130001", "13:14=130001"}));
    EXPECT_TRUE(Wears(130001));
    EXPECT_FALSE(Wears(130002));
}

TEST_F(WearRulesTest, ACategoryWithoutADefaultStaysEmpty) {
    Tap(150001);
    EXPECT_TRUE(Wears(150001));
    Tap(150001);
    EXPECT_FALSE(Wears(150001));
    EXPECT_TRUE(Worn().empty());
    ASSERT_NE(DressDataNew::Instance().DressThumbItemDict.Get(BigEquipType::HeadDress), nullptr); // kept, empty
}

TEST_F(WearRulesTest, ASlotHeldInTwoOtherCategoriesIsFreedInBothWithoutTheirDefaults) {
    FromData(70001); // Waistcoat, slot 7
    FromData(80002); // Coat, slot 7 (from data there is no cross-category rule)
    Tap(110001);     // Dress, slot 7
    EXPECT_EQ(Worn(), (std::vector<std::string>{"11:7=110001"}));
    EXPECT_FALSE(Wears(70001));
    EXPECT_FALSE(Wears(80001)); // the coat's default does not come back
    EXPECT_TRUE(Wears(110001));
}

TEST_F(WearRulesTest, FromDataAReplacedEntryIsForgottenButStaysOn) {
    FromData(130001);
    FromData(130002);
    EXPECT_EQ(Worn(), (std::vector<std::string>{"13:13=130002"}));
    EXPECT_TRUE(Wears(130001));
    EXPECT_TRUE(Wears(130002));
}

TEST_F(WearRulesTest, HairShowsTheColourBarAndTakingBackHairOffHidesIt) {
    Row(30001, BigEquipType::BackHair, 10);
    Tap(20001);
    EXPECT_EQ(barShown, 1);
    EXPECT_EQ(barHidden, 0);
    Tap(30001);
    const int hiddenBefore = barHidden;
    Tap(30001); // the tapped back hair comes off
    EXPECT_EQ(barHidden, hiddenBefore + 1);
    EXPECT_EQ(DressItemMgr::Instance().dressItem, 30001);
}

TEST_F(WearRulesTest, ColourVariantsComeOffWithTheirItem) {
    Row(150001, BigEquipType::HeadDress, 15).hasColor = true;
    GachaTable prize;
    prize.ID = 150001;
    prize.group = {GachaGroup{"FF0000", 130002}};
    GachaData::Instance().GachaTable[150001] = prize;
    Tap(150001);
    DressItemMgr::Instance().EditByData(130002); // a saved variant, outside the worn set
    EXPECT_TRUE(Wears(130002));
    Tap(150001);
    EXPECT_FALSE(Wears(130002));
    EXPECT_FALSE(Wears(150001));
}

// A row without a capsule entry, a Body row without its colour and dress action ids without rows
// are reported when the catalogue is built; wearing them skips only the missing piece.
TEST_F(WearRulesTest, DataFaultsAreReportedOnceAndSkipOnlyTheirPiece) {
    Row(150001, BigEquipType::HeadDress, 15).hasColor = true;
    Row(10004, BigEquipType::Body, 1).colorId = 99;
    Default(BigEquipType::Neck, 180009);
    Global("dressEffectType", "15");
    Global("dressActionID", "516001#x");
    engine::LogCapture log;
    DressDataNew::Instance().GetDressAllGridItem();
    EXPECT_EQ(log.Count("dress catalogue: the row 150001 has colours but no capsule entry"), 1);
    EXPECT_EQ(log.Count("dress catalogue: the Body row 10004 names colour 99"), 1);
    EXPECT_EQ(log.Count("dress catalogue: the default item 180009 of category 18"), 1);
    EXPECT_EQ(log.Count("names action 516001, which has no row"), 1);
    EXPECT_EQ(log.Count("\"x\", not a number"), 1);
    Tap(150001);
    Tap(150001);
    EXPECT_FALSE(Wears(150001));
    Tap(10004);
    EXPECT_EQ(role->BodyColorID(), std::nullopt);
    EXPECT_EQ(Worn(), (std::vector<std::string>{"1:1=10004"}));
}

} // namespace
