// The rig over the real catalogue: the tables of the resources and the generated art of the
// packaged data folder agree with what the rig expects of them.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "framework/platform/services.h"
#include "state/equip_types.h"
#include "state/gacha_data.h"
#include "state/maker_common_data.h"
#include "state/partner_data.h"
#include "state/rig/bundle_skeleton_lookup.h"
#include "state/rig/rig_services.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"
#include "state/state_services.h"

namespace {

// These singletons outlive a test. Dropping them both before and after keeps one test's tables
// from leaking into the next, and Instance() then starts from a fresh object.
void DropCatalogue() {
    MakerCommonData::SetInstance(nullptr);
    GachaData::SetInstance(nullptr);
    PartnerData::SetInstance(nullptr);
}

// Each test gets its own loop, root node and freshly read catalogue. Characters are locals of the
// test bodies, so they are gone before TearDown removes the root they hang under.
class CatalogueRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        WQ::Services::Reset();
        WQ::Services::SetResourceRoot(DRESSUP_RESOURCE_DIR);
        StateServices::Reset();
        StateServices::SetStreamingAssetsPath(DRESSUP_PACKAGED_DIR);
        DropCatalogue();
        SpineManager::SetInstance(nullptr);
        RigServices::Reset();
        // RigServices keeps a pointer into m_loop, a member of this fixture, so TearDown has to
        // reset the services before the fixture is destroyed.
        RigServices::SetRoutines(&m_loop.GetRoutines());
        RigServices::SetSkeletonDataLookup(BundleSkeletonLookup(DRESSUP_PACKAGED_DIR, nullptr));
        // Comes after the resource root and the packaged path are set. The tests read
        // DressTableData and SpineJsonDataDict from this instance without loading anything
        // themselves.
        MakerCommonData::Instance().Init();
    }
    void TearDown() override {
        m_root.reset();
        SpineManager::SetInstance(nullptr);
        DropCatalogue();
        RigServices::Reset();
        StateServices::Reset();
        WQ::Services::Reset();
    }
    // Gives "" for an empty slot and for a missing one alike, so a test that cares about the
    // difference checks GetSlot for null first.
    static std::string Shown(SpineItem& role, std::string_view slot) {
        engine::Slot* found = role.GetSlot(slot);
        return found && found->GetAttachment() ? found->GetAttachment()->Name() : std::string();
    }

    engine::MainLoop m_loop;
    std::unique_ptr<engine::Node> m_root = std::make_unique<engine::Node>("Root");
};

TEST_F(CatalogueRigTest, BaseSkeletonHasTheSlotsTheRigRelies) {
    SpineItem role("10001", m_root.get(), true);
    ASSERT_NE(role._Skeleton(), nullptr);
    EXPECT_EQ(role.BodySlots().size(), 21u);
    for (std::string_view slot : {"bangs", "hair", "coat_body", "dress_body", "lsts_body", "ssts"})
        EXPECT_NE(role.GetSlot(slot), nullptr) << slot;
    for (std::string_view slot : SpineItem::dress) EXPECT_NE(role.GetSlot(slot), nullptr) << slot;
    for (std::string_view slot : SpineItem::lsts_body) EXPECT_NE(role.GetSlot(slot), nullptr) << slot;
    for (std::string_view slot : SpineItem::ssts) EXPECT_NE(role.GetSlot(slot), nullptr) << slot;
    EXPECT_EQ(role._SkeletonGraphic()->GetAnimationState().GetCurrent(0).AnimationName(), "Idle");
    EXPECT_NE(role._Skeleton()->FindBone("role"), nullptr);
}

// Ties the attachment lists to the generated art: for each list entry the base skeleton must have
// the slot, and wearing the item must show exactly the attachment named there.
TEST_F(CatalogueRigTest, EveryListedItemWearsIntoItsSlotsAndComesOff) {
    MakerCommonData& catalogue = MakerCommonData::Instance();
    ASSERT_FALSE(catalogue.SpineJsonDataDict.empty());
    int checked = 0;
    for (const auto& [id, list] : catalogue.SpineJsonDataDict) {
        // A new character per item keeps earlier items out of the result. No frame is run either,
        // so the delayed clash checks can't empty a slot before it is compared.
        SpineItem role("10001", m_root.get(), false);
        role.WearOn(id);
        ASSERT_EQ(role.SaveData.Keys(), (std::vector<int>{std::stoi(id)})) << id;
        for (const AttachJsonData& entry : list.attachList) {
            ASSERT_NE(role.GetSlot(entry.soltname), nullptr) << id << " fills " << entry.soltname;
            EXPECT_EQ(Shown(role, entry.soltname), entry.attachname) << id << " in " << entry.soltname;
        }
        role.TakeOff(id);
        // Taking an item off leaves its slots empty. It does not bring back what the base skeleton
        // showed there, such as default bangs.
        for (const AttachJsonData& entry : list.attachList) EXPECT_EQ(Shown(role, entry.soltname), "") << id;
        EXPECT_TRUE(role.SaveData.Empty());
        ++checked;
    }
    // Guards against a catalogue that loads only in part: the loop alone would pass with a single
    // item, while this needs at least 136.
    EXPECT_GE(checked, 17 * 8);
}

TEST_F(CatalogueRigTest, CoatOverADressHidesItsArmsUntilTakenOff) {
    MakerCommonData& catalogue = MakerCommonData::Instance();
    // Finds the first table row of the category that also has an attachment list, because a row
    // without one could not be worn. 0 means none was found, which the assertions below turn into
    // a failure.
    auto first = [&](BigEquipType category) {
        for (const auto& [id, row] : catalogue.DressTableData)
            if (row.BigEquipTypeID == category && catalogue.SpineJsonDataDict.count(std::to_string(id))) return id;
        return 0;
    };
    const int dress = first(BigEquipType::Dress);
    const int coat = first(BigEquipType::Coat);
    ASSERT_NE(dress, 0);
    ASSERT_NE(coat, 0);
    SpineItem role("10001", m_root.get(), false);
    role.WearOn(std::to_string(dress));
    std::vector<std::string> armsShown;
    for (std::string_view arm : SpineItem::dress) armsShown.push_back(Shown(role, arm));
    // Four empty strings stand for a dress that fills no arm slot, which would make the rest of
    // the test meaningless. One filled arm is enough to pass. The comparison relies on
    // SpineItem::dress naming four slots.
    ASSERT_NE(armsShown, std::vector<std::string>(4)) << "the dress has no arms";
    role.WearOn(std::to_string(coat));
    // The clash check started by WearOn runs in the loop's routines, so the arms are hidden only
    // after a frame.
    m_loop.RunFrame();
    for (std::string_view arm : SpineItem::dress) EXPECT_EQ(Shown(role, arm), "") << arm;
    role.TakeOff(std::to_string(coat));
    std::vector<std::string> armsBack;
    for (std::string_view arm : SpineItem::dress) armsBack.push_back(Shown(role, arm));
    // No frame is run after TakeOff: the arms must be back at once, each with the attachment it
    // had before the coat.
    EXPECT_EQ(armsBack, armsShown);
}

} // namespace
