/*
 * Dresses a character, steps its frames by hand and checks what its slots show, which animation
 * runs on track 0 and in which order the worn IDs are kept. The first test sends those IDs and the
 * colours through a saved record into a second character, then compares the two after an animation
 * has been cleared. The others drive the animation calls of SpineManager and SpineItem and read
 * the animation state of the skeleton graphic.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "state/wq_local_data_manager.h"
#include "state/rig/local_data_manager.h"
#include "state/rig/spine_manager.h"
#include "state/state_services.h"
#include "tests/state/rig/rig_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using SpineManagerTest = RigTest;

// A (hat), B (front hair), C (red shoes), D (blue shoes): C and D fill the same slot.
constexpr const char* kA = "150001";
constexpr const char* kB = "20001";
constexpr const char* kC = "130001";
constexpr const char* kD = "130002";

TEST_F(SpineManagerTest, WornOrderSurvivesSaveRebuildAndReset) {
    test_support::TempDir data("rig-order");
    // SaveData fails when the target folder does not exist, so the folder is made before anything
    // is saved.
    std::filesystem::create_directories(data / "BodySave");
    StateServices::SetPersistentDataPath(data.Path());

    auto role = std::make_shared<SpineItem>("10001", m_root.get(), true);
    role->WearOn(kA);
    role->WearOn(kB);
    role->WearOn(kC);
    // B comes off between C and D on purpose: the keys below read A, D, C, so D stands in the
    // place B left and not at the end.
    role->TakeOff(kB);
    role->WearOn(kD);
    role->SetHairColorID("336699");
    role->SetBodyColorID("FFCC99");
    Frames(1);
    EXPECT_EQ(role->SaveData.Keys(), (std::vector<int>{150001, 130002, 130001})); // A, D, C
    EXPECT_EQ(Shown(*role, "shoe"), "shoe_blue"); // D was worn last

    LocalRoleData record;
    // The ID becomes part of the file name: the stem "BodySave/BodySave" and 7 give
    // BodySave7.data.
    record.SaveID = 7;
    record.RoleDataIDList() = role->SaveData.Keys();
    record.HairColor = role->HairColorID();
    record.BodyColor = role->BodyColorID();
    ASSERT_TRUE(WQ::LocalDataManager::SaveData(record, "BodySave/BodySave"));
    ASSERT_TRUE(std::filesystem::exists(data / "BodySave/BodySave7.data"));

    std::optional<LocalRoleData> read = LocalDataManager::Instance().GetRoleByData(7);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->RoleDataIDList(), (std::vector<int>{150001, 130002, 130001}));
    std::shared_ptr<SpineItem> rebuilt = LocalDataManager::Instance().CreateRoleInstance(*read, m_root.get());
    Frames(1);
    EXPECT_EQ(rebuilt->SaveData.Keys(), role->SaveData.Keys());
    EXPECT_EQ(Shown(*rebuilt, "shoe"), "shoe_red"); // C comes last in the saved order
    EXPECT_EQ(Shown(*rebuilt, "hat"), "hat_cap");
    EXPECT_EQ(Shown(*rebuilt, "bangs"), ""); // the hat's rule
    // The six digits are read in pairs as red, green and blue: "336699" is 0x33, 0x66, 0x99.
    EXPECT_EQ(rebuilt->GetSlot("hair")->GetColor(), engine::Color::FromRgba8(0x33, 0x66, 0x99));
    EXPECT_EQ(rebuilt->GetSlot("head")->GetColor(), engine::Color::FromRgba8(0xFF, 0xCC, 0x99));
    EXPECT_EQ(rebuilt->HairColorID(), role->HairColorID());
    EXPECT_EQ(rebuilt->BodyColorID(), role->BodyColorID());

    // Mid-action (the wave empties the right hand and reddens the body), then back to the look.
    SpineManager::Instance().PlayAnimationOnce(*role, "Wave");
    // A quarter of a second is still inside the one-second Wave.
    role->_SkeletonGraphic()->Update(0.25f);
    EXPECT_EQ(Shown(*role, "handR"), "");
    SpineManager::Instance().ClearSpineAnimation(*role);
    EXPECT_FALSE(role->_SkeletonGraphic()->GetAnimationState().GetCurrent(0));
    Frames(1);
    // Before the wave role showed shoe_blue, while rebuilt shows shoe_red. The look expected here
    // is therefore that of the items put on in key order, not the one role had earlier.
    EXPECT_EQ(Look(*role), Look(*rebuilt));
    EXPECT_EQ(role->SaveData.Keys(), (std::vector<int>{150001, 130002, 130001}));

    std::optional<LocalRoleData> missing = LocalDataManager::Instance().GetRoleByData(8);
    EXPECT_FALSE(missing);
    StateServices::Reset();
}

TEST_F(SpineManagerTest, PlayAnimationWithIdleCyclesActionAndIdles) {
    auto role = std::make_shared<SpineItem>("10001", m_root.get(), false);
    role->WearOn(kA);
    SpineManager::Instance().PlayAnimationWithIdle(role, "Wave");
    engine::AnimationState& state = role->_SkeletonGraphic()->GetAnimationState();
    std::vector<std::string> played;
    // Wave (1 s after 0.1 s) and two Idles (2 s each): a cycle takes about 5.1 s.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        role->_SkeletonGraphic()->Update(1.f / 60);
        const std::string name = state.GetCurrent(0) ? state.GetCurrent(0).AnimationName() : "";
        // Only a change of name is noted, so the two Idles in a row count as one entry, and frames
        // with nothing on the track add none.
        if (!name.empty() && (played.empty() || played.back() != name)) played.push_back(name);
    }
    ASSERT_GE(played.size(), 4u);
    EXPECT_EQ(played[0], "Wave");
    EXPECT_EQ(played[1], "Idle");
    EXPECT_EQ(played[2], "Wave");
    EXPECT_EQ(role->SaveData.Keys(), (std::vector<int>{150001}));
}

TEST_F(SpineManagerTest, PlayAnimationOnceReplacesTrackZero) {
    SpineItem role("10001", m_root.get(), true);
    SpineManager::Instance().PlayAnimationOnce(role, "Sit");
    // The entry is read without stepping a frame, so Sit must be on the track as soon as the call
    // returns.
    engine::TrackEntry current = role._SkeletonGraphic()->GetAnimationState().GetCurrent(0);
    EXPECT_EQ(current.AnimationName(), "Sit");
    EXPECT_FALSE(current.Loop());
}

TEST_F(SpineManagerTest, SetAnimationPlaysOnlyOverIdleAndReturnsToIt) {
    SpineItem role("10001", m_root.get(), false);
    engine::AnimationState& state = role._SkeletonGraphic()->GetAnimationState();
    SpineItem::SetAnimation(role, 0, "Wave");
    EXPECT_FALSE(state.GetCurrent(0)); // nothing played: not over "Idle"
    SpineItem::SetIdleAnimation(role, 0);
    SpineItem::SetAnimation(role, 0, "Wave");
    EXPECT_EQ(state.GetCurrent(0).AnimationName(), "Wave");
    // 90 frames are 1.5 s, enough for the one-second Wave to end and the looping Idle to follow.
    for (int frame = 0; frame < 90; ++frame) role._SkeletonGraphic()->Update(1.f / 60);
    EXPECT_EQ(state.GetCurrent(0).AnimationName(), "Idle");
    EXPECT_TRUE(state.GetCurrent(0).Loop());
}

} // namespace
