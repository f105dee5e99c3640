// The home state holder: the studio's three inputs read from the save files, the save ids it
// accepts, and the cached splash answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "home/maker_data.h"
#include "state/game_data.h"
#include "state/state_services.h"
#include "state/wq_local_data_manager.h"
#include "tests/support/temp_dir.h"

namespace {

class MakerDataTest : public ::testing::Test {
protected:
    // The data path is set before the holders are dropped, so that the ones made next start from
    // this test's folder.
    void SetUp() override {
        StateServices::SetPersistentDataPath(folder.Path());
        GameData::SetInstance(nullptr);
        MakerData::SetInstance(nullptr);
        std::filesystem::create_directories(folder.Path() / "BodySave");
        std::filesystem::create_directories(folder.Path() / "RoomSave");
    }
    void TearDown() override {
        // The query may capture a test's local variables by reference, so it is cleared before
        // they could be used after the test.
        MakerData::SetSplashQuery({});
        MakerData::SetInstance(nullptr);
        GameData::SetInstance(nullptr);
        StateServices::Reset();
    }
    // Many values are built from the id so that mixed-up records show: save 10 has OnlyID 110 and
    // parts {20001, 10}. Name, note, friend flag and position are filled in to prove later that
    // they are left behind.
    static void SaveRole(int id) {
        LocalRoleData role;
        role.SaveID = id;
        role.OnlyID = 100 + id;
        role.NickName = "Name" + std::to_string(id);
        role.Des = "note";
        role.isFirend = true;
        role.posX = 3;
        role.HairColor = "AABBCCFF";
        role.BodyColor = "112233FF";
        role.RoleDataIDList() = {20001, id};
        role.SelectData() = {10101, id};
        ASSERT_TRUE(WQ::LocalDataManager::SaveData(role, "BodySave/BodySave"));
    }
    void Touch(const std::string& name, const std::string& bytes = "x") const {
        std::ofstream(folder.Path() / "BodySave" / name, std::ios::binary) << bytes;
    }

    // Made before SetUp runs and removed after TearDown, so the folder outlasts every holder that
    // points into it.
    test_support::TempDir folder{"dressup-maker-data"};
    engine::LogCapture quiet;
};

TEST_F(MakerDataTest, SavedCharactersComeNewestFirstAsPartialCopies) {
    // Saved as 2, 10, 7 so that neither the order of writing nor a text sort gives the expected
    // 10, 7, 2.
    for (int id : {2, 10, 7}) SaveRole(id);
    Touch("x.data");
    Touch("BodySave007.data");
    // The one extra file with a valid name: it is dropped for its content, while the others are
    // dropped for their names.
    Touch("BodySave5.data", "damaged");
    Touch("BodySave8.data.tmp");
    Touch("BodySave-3.data");
    Touch("BodySave99999999999.data");

    std::optional<std::vector<LocalRoleData>> copies = MakerData::GetMakerRoleDatas();
    ASSERT_TRUE(copies);
    ASSERT_EQ(copies->size(), 3u);
    std::vector<int> order;
    for (LocalRoleData& copy : *copies) order.push_back(copy.SaveID);
    EXPECT_EQ(order, (std::vector<int>{10, 7, 2}));
    LocalRoleData& newest = copies->front();
    EXPECT_EQ(newest.OnlyID, 110);
    EXPECT_EQ(newest.RoleDataIDList(), (std::vector<int>{20001, 10}));
    EXPECT_EQ(newest.SelectData(), (std::vector<int>{10101, 10}));
    EXPECT_EQ(newest.HairColor, "AABBCCFF");
    EXPECT_EQ(newest.BodyColor, "112233FF");
    // Only the look travels: name, note, friend flag and placement keep their defaults.
    EXPECT_FALSE(newest.NickName);
    EXPECT_FALSE(newest.Des);
    EXPECT_FALSE(newest.isFirend);
    EXPECT_EQ(newest.posX, 0);
}

// An empty folder and an absent one both give no value, so callers need not tell them apart.
TEST_F(MakerDataTest, NoCharactersAndNoFolderGiveNone) {
    EXPECT_FALSE(MakerData::GetMakerRoleDatas());
    std::filesystem::remove_all(folder.Path() / "BodySave");
    EXPECT_FALSE(MakerData::GetMakerRoleDatas());
}

TEST_F(MakerDataTest, TheHomeSceneGivesItsObjectsOrNone) {
    GameData& game = GameData::Instance();
    // With no background chosen the answer is 20016, and a negative id such as -4 falls back to
    // the same one; 20003 is passed through unchanged.
    EXPECT_EQ(MakerData::GetMakerBGID(), 20016);
    game.CurBGID = -4;
    EXPECT_EQ(MakerData::GetMakerBGID(), 20016);
    game.CurBGID = 20003;
    EXPECT_EQ(MakerData::GetMakerBGID(), 20003);

    LocalRoomData empty;
    empty.SaveID = 4;
    ASSERT_TRUE(WQ::LocalDataManager::SaveData(empty, "RoomSave/RoomSave"));
    LocalRoomData full;
    full.SaveID = 6;
    LocalRoomDataItem prop;
    prop.ID = 700101;
    prop.posX = 12;
    full.localRoomDataItems = {prop, prop};
    ASSERT_TRUE(WQ::LocalDataManager::SaveData(full, "RoomSave/RoomSave"));

    game.CurMakerBGGridSaveID = 4;
    EXPECT_FALSE(MakerData::GetMakerItemDatas()); // an empty scene is none, not an empty list
    // Scene 9 has no save file, which gives the same answer as the scene without objects.
    game.CurMakerBGGridSaveID = 9;
    EXPECT_FALSE(MakerData::GetMakerItemDatas());
    game.CurMakerBGGridSaveID = 6;
    std::optional<std::vector<LocalRoomDataItem>> items = MakerData::GetMakerItemDatas();
    ASSERT_TRUE(items);
    // The two props are equal, and both come back: duplicates are not merged.
    EXPECT_EQ(*items, full.localRoomDataItems);

    std::filesystem::remove_all(folder.Path() / "RoomSave");
    EXPECT_FALSE(MakerData::GetMakerItemDatas());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "RoomSave")); // made again for the scene saves
}

TEST_F(MakerDataTest, TheSplashAnswerIsAskedUntilTrueThenKeptForTheHolder) {
    // at() throws past the third answer, so one question too many fails the test instead of
    // reading beyond the list.
    std::vector<bool> answers{false, true, false};
    int asked = 0;
    MakerData::SetSplashQuery([&] { return answers.at(asked++); });
    MakerData& data = MakerData::Instance();
    EXPECT_FALSE(data.isSplashShowed());
    EXPECT_TRUE(data.isSplashShowed());
    EXPECT_TRUE(data.isSplashShowed());
    // Three calls but two questions: the false was not kept, so the second call asked again, and
    // its true answered the third.
    EXPECT_EQ(asked, 2);
    // A fresh holder (the next home screen) asks again.
    MakerData::SetInstance(nullptr);
    EXPECT_FALSE(MakerData::Instance().isSplashShowed());
    // The count goes from 2 to 3, and the third answer, false, shows that the earlier true went
    // with the old holder.
    EXPECT_EQ(asked, 3);
}

} // namespace
