#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "state/rig/local_data_manager.h"
#include "state/rig/spine_manager.h"
#include "tests/state/rig/rig_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using BuildersTest = RigTest;

// A Body item, an id missing from the dress table, 0, a normal item and a face id.
const std::vector<int> kMixed{10002, 990001, 0, 150001, 190001};

TEST_F(BuildersTest, EachBuilderWearsItsOwnSelection) {
    LocalRoleData record;
    record.RoleDataIDList() = kMixed;
    record.DressIDList = kMixed;
    record.OnlyID = 5;
    record.HairColor = "FFAA00";

    // Body items are a skin colour, not a skeleton; ids the table lacks (faces) are worn.
    auto instance = LocalDataManager::Instance().CreateRoleInstance(record, m_root.get());
    EXPECT_EQ(instance->SaveData.Keys(), (std::vector<int>{990001, 150001, 190001}));
    EXPECT_EQ(Shown(*instance, "eye"), "face_smile");
    EXPECT_EQ(Shown(*instance, "hat"), "hat_cap");
    EXPECT_EQ(Shown(*instance, "body"), "body");
    EXPECT_NE(record.OnlyID, 5);
    const int firstOnlyId = record.OnlyID;
    LocalDataManager::Instance().CreateRoleInstance(record, m_root.get());
    EXPECT_NE(record.OnlyID, firstOnlyId);
    EXPECT_FALSE(instance->_SkeletonGraphic()->GetAnimationState().GetCurrent(0));

    // Only rows of the dress table above 0, Body items included; OnlyID stays.
    const int onlyId = record.OnlyID;
    auto entity = SpineManager::Instance().CreateSpineEntity(record, m_root.get(), true);
    EXPECT_EQ(entity->SaveData.Keys(), (std::vector<int>{10002, 150001}));
    EXPECT_EQ(Shown(*entity, "body"), "body_tan");
    EXPECT_EQ(Shown(*entity, "eye"), "");
    EXPECT_EQ(record.OnlyID, onlyId);
    EXPECT_EQ(entity->_SkeletonGraphic()->GetAnimationState().GetCurrent(0).AnimationName(), "Idle");
    EXPECT_EQ(entity->GetSlot("bangs")->GetColor(), engine::Color::FromRgba8(0xFF, 0xAA, 0x00));

    // DressIDList rows of the table, then the pose once and the face.
    record.PoseID = 3;
    record.FaceID = 190001;
    auto slide = LocalDataManager::Instance().CreateSlideRoleInsance(record, m_root.get());
    EXPECT_EQ(slide->SaveData.Keys(), (std::vector<int>{10002, 150001, 190001}));
    engine::TrackEntry pose = slide->_SkeletonGraphic()->GetAnimationState().GetCurrent(0);
    EXPECT_EQ(pose.AnimationName(), "Sit");
    EXPECT_FALSE(pose.Loop());
    EXPECT_EQ(record.OnlyID, onlyId);
}

TEST_F(BuildersTest, SlideCharacterWithoutPoseOrFaceAndWithAMissingPose) {
    LocalRoleData record;
    record.DressIDList = {150001};
    auto plain = LocalDataManager::Instance().CreateSlideRoleInsance(record, m_root.get());
    EXPECT_EQ(plain->SaveData.Keys(), (std::vector<int>{150001}));
    EXPECT_FALSE(plain->_SkeletonGraphic()->GetAnimationState().GetCurrent(0));

    // A staging naming a pose the table lacks: the character is built without the pose.
    engine::LogCapture log;
    record.PoseID = 99;
    auto damaged = LocalDataManager::Instance().CreateSlideRoleInsance(record, m_root.get());
    EXPECT_EQ(damaged->SaveData.Keys(), (std::vector<int>{150001}));
    EXPECT_FALSE(damaged->_SkeletonGraphic()->GetAnimationState().GetCurrent(0));
    EXPECT_TRUE(log.Contains("pose 99 is not in the pose table"));
}

TEST_F(BuildersTest, DeleteFileRemovesAndToleratesAMissingFile) {
    test_support::TempDir data("rig-delete");
    const std::filesystem::path file = data / "BodySave3.data";
    std::ofstream(file) << "x";
    EXPECT_TRUE(LocalDataManager::Instance().DeleteFile(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(LocalDataManager::Instance().DeleteFile(file));
}

} // namespace
