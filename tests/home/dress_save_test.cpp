// Saving the dressed character: ids, names, the file, what is announced, and the failure paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/store/value_store.h"
#include "framework/tables/common_data.h"
#include "home/dress_item_mgr.h"
#include "home/dress_save.h"
#include "state/game_data.h"
#include "state/prefs_data.h"
#include "state/rig/spine_manager.h"
#include "state/state_services.h"
#include "state/wq_local_data_manager.h"
#include "tests/home/dress_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Each test starts with a character already dressed in shoes, a hat and a skin, and saves into a
// temporary folder of its own, so it can look at the real files.
class DressSaveTest : public DressTest {
protected:
    void SetUp() override {
        DressTest::SetUp();
        // CommonData is not among the singletons that the base fixture drops, so it is cleared
        // here and again in TearDown.
        WQ::CommonData::SetInstance(nullptr);
        // The placeholder receives the save id, so id 5 gives the name "Character 5".
        WQ::CommonData::Instance().LanguageData[10003].text = "Character {0}";
        WQ::CommonData::Instance().LanguageData[10004].text = "Tell me about this character!";
        StateServices::SetPersistentDataPath(folder.Path());
        role = &MakeDressRole();
        // Worn: shoes (default), a hat, then skin 10002; the rig wears 130001 and 150001.
        DressItemMgr::Instance().CreateByData(Entry(130001));
        DressItemMgr::Instance().OnClickDressItem(Entry(150001));
        DressItemMgr::Instance().OnClickDressItem(Entry(10002));
    }
    void TearDown() override {
        // The slide test installs a function that refers to a local variable. It has to be removed
        // here, or a later save would follow a dangling reference.
        DressRoleSaver::SetSlideFrameInEdit({});
        WQ::CommonData::SetInstance(nullptr);
        DressTest::TearDown();
    }
    std::filesystem::path BodyFile(int id) const {
        return folder.Path() / "BodySave" / ("BodySave" + std::to_string(id) + ".data");
    }
    // Reading takes the whole path with id and extension, while SaveData takes only the start of
    // the name and adds the record's id. The result is empty when the file cannot be read.
    std::optional<LocalRoleData> Read(int id) const {
        return WQ::LocalDataManager::ReadData<LocalRoleData>("/BodySave/BodySave" + std::to_string(id) + ".data");
    }

    test_support::TempDir folder{"dressup-dress-save"};
    SpineItem* role = nullptr;
    engine::LogCapture quiet;
};

TEST_F(DressSaveTest, ANewCharacterTakesTheCounterOnceAndIsAnnouncedOnce) {
    // With an argument the call sets the counter, without one it reads it. A new character takes
    // the value as it stands, so it becomes 5 and leaves 6 for the next.
    GameData::Instance().RoomSaveDataNum(5);
    LocalRoleData record;
    DressSaveState state;
    ASSERT_EQ(DressRoleSaver::SaveBody(record, PanelOpenType::Create, 0, state, *role), DressSaveOutcome::Saved);
    EXPECT_EQ(record.SaveID, 5);
    EXPECT_EQ(GameData::Instance().RoomSaveDataNum(), 6);
    std::optional<LocalRoleData> saved = Read(5);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->NickName, "Character 5");
    EXPECT_EQ(saved->Des, "Tell me about this character!");
    EXPECT_EQ(saved->SelectData(), (std::vector<int>{130001, 150001, 10002})); // worn-set order, with Body
    EXPECT_EQ(saved->RoleDataIDList(), (std::vector<int>{130001, 150001}));    // rig order, no Body
    EXPECT_EQ(saved->BodyColor, "FFCC99");
    EXPECT_EQ(WQ::PrefsData::GetIntList("GetNewHomeRole"), (std::vector<int>{5}));
    EXPECT_TRUE(GameData::Instance().isCreateRoleGirdItem);
    // The fallback of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(m_preferences.GetInt("FirstDressSave", -1), 0);

    // Clicking a worn item takes it off. The second save gets the same record and state and is
    // still in Create mode, yet it must overwrite file 5: the counter stays at 6 and the list of
    // new characters still holds a single 5.
    DressItemMgr::Instance().OnClickDressItem(Entry(150001)); // the hat off, saved again
    ASSERT_EQ(DressRoleSaver::SaveBody(record, PanelOpenType::Create, 0, state, *role), DressSaveOutcome::Saved);
    EXPECT_EQ(record.SaveID, 5);
    EXPECT_EQ(GameData::Instance().RoomSaveDataNum(), 6);
    EXPECT_EQ(Read(5)->RoleDataIDList(), (std::vector<int>{130001}));
    EXPECT_EQ(WQ::PrefsData::GetIntList("GetNewHomeRole"), (std::vector<int>{5}));
}

TEST_F(DressSaveTest, AFailedWriteAnnouncesNothingAndARetryWritesTheSameFile) {
    // A plain file with the folder's name makes the write fail on any platform, without touching
    // permissions. The temporary stream closes at the end of the statement.
    std::ofstream(folder.Path() / "BodySave") << "a file where the folder goes";
    LocalRoleData record;
    DressSaveState state;
    EXPECT_EQ(DressRoleSaver::SaveBody(record, PanelOpenType::Create, 0, state, *role), DressSaveOutcome::WriteFailed);
    // The id is taken before the write: the counter moves from 0 to 1 although no file appears.
    // The retry must reuse id 0, or each failure would use up another number.
    EXPECT_EQ(record.SaveID, 0);
    EXPECT_EQ(GameData::Instance().RoomSaveDataNum(), 1); // the id stays taken
    EXPECT_TRUE(WQ::PrefsData::GetIntList("GetNewHomeRole").empty());
    EXPECT_FALSE(GameData::Instance().isCreateRoleGirdItem);
    EXPECT_EQ(m_preferences.GetInt("FirstDressSave", -1), -1);

    // With the obstacle gone, the same record and state are saved again. Only now is the character
    // announced, once and under id 0.
    std::filesystem::remove(folder.Path() / "BodySave");
    EXPECT_EQ(DressRoleSaver::SaveBody(record, PanelOpenType::Create, 0, state, *role), DressSaveOutcome::Saved);
    EXPECT_EQ(record.SaveID, 0);
    EXPECT_TRUE(Read(0));
    EXPECT_EQ(WQ::PrefsData::GetIntList("GetNewHomeRole"), (std::vector<int>{0}));
    EXPECT_EQ(GameData::Instance().RoomSaveDataNum(), 1);
}

// An edit merges two sources: the outfit and colours come from the character, everything else from
// the file. Writing the partial record as it is would wipe the name, the note and the position.
TEST_F(DressSaveTest, AnEditFromAPartialCopyKeepsWhatTheFileHolds) {
    std::filesystem::create_directories(folder.Path() / "BodySave");
    LocalRoleData stored;
    stored.SaveID = 3;
    stored.NickName = "Mia";
    stored.Des = "Loves hats";
    stored.isFirend = true;
    stored.posX = 2.5f;
    stored.HairColor = "A0522DFF";
    // Differs from what the character wears, so an outfit left over from the file would show up
    // below.
    stored.SelectData() = {130002};
    ASSERT_TRUE(WQ::LocalDataManager::SaveData(stored, "BodySave/BodySave"));
    LocalRoleData partial; // what the studio hands over: the id and little else
    partial.SaveID = 3;
    DressSaveState state;
    role->isSettedHairColor = true;
    // Also differs from the stored A0522DFF, so the saved hair colour can only have come from the
    // character.
    role->SetHairColorID("FFD700FF");
    ASSERT_EQ(DressRoleSaver::SaveBody(partial, PanelOpenType::Edit, 3, state, *role), DressSaveOutcome::Saved);
    std::optional<LocalRoleData> saved = Read(3);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->NickName, "Mia");
    EXPECT_EQ(saved->Des, "Loves hats");
    EXPECT_TRUE(saved->isFirend);
    EXPECT_EQ(saved->posX, 2.5f);
    EXPECT_EQ(saved->HairColor, "FFD700FF");
    EXPECT_TRUE(saved->isSettedHairColor);
    EXPECT_EQ(saved->SelectData(), (std::vector<int>{130001, 150001, 10002}));
    EXPECT_EQ(partial.NickName, "Mia"); // the editor's record follows the file
    EXPECT_EQ(GameData::Instance().RoomSaveDataNum(), 0); // an edit takes no id
    EXPECT_TRUE(WQ::PrefsData::GetIntList("GetNewHomeRole").empty());

    // The id passed to the call names the file: the record's own SaveID is still 0, but the result
    // is read from file 8.
    LocalRoleData unknown; // no readable file: the handed record is written
    unknown.NickName = "New";
    ASSERT_EQ(DressRoleSaver::SaveBody(unknown, PanelOpenType::Edit, 8, state, *role), DressSaveOutcome::Saved);
    EXPECT_EQ(Read(8)->NickName, "New");
}

// The character is found by OnlyID within the frame being edited. Without a frame, or without a
// match in it, nothing may be written.
TEST_F(DressSaveTest, ASlideSaveRewritesOnlyTheFrameAndNeedsItsCharacter) {
    LocalRoleData slideRole;
    slideRole.OnlyID = 42;
    EXPECT_EQ(DressRoleSaver::SaveSlide(slideRole, *role), DressSaveOutcome::NoSlideFrame); // no studio

    SweetHeartBaby frame;
    frame.SaveID = 4;
    LocalRoleData other;
    other.OnlyID = 7;
    frame.RoleDatas = {other};
    // The function captures the frame by reference, so the character added further down is seen by
    // the next save without installing it again.
    DressRoleSaver::SetSlideFrameInEdit([&] { return &frame; });
    EXPECT_EQ(DressRoleSaver::SaveSlide(slideRole, *role), DressSaveOutcome::NoSlideFrame); // not in the frame
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "StudioSlide" / "StudioSlide4.data"));

    LocalRoleData staged;
    staged.OnlyID = 42;
    frame.RoleDatas.push_back(staged);
    // The frame's SaveID of 4 names the file. Index 1 is the character with OnlyID 42 and takes
    // the outfit in both of its lists, while index 0, with OnlyID 7, stays empty. No BodySave
    // folder appears, as a slide save leaves the character's own file alone.
    ASSERT_EQ(DressRoleSaver::SaveSlide(slideRole, *role), DressSaveOutcome::Saved);
    std::optional<SweetHeartBaby> written =
        WQ::LocalDataManager::ReadData<SweetHeartBaby>("/StudioSlide/StudioSlide4.data");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->RoleDatas[1].RoleDataIDList(), (std::vector<int>{130001, 150001}));
    EXPECT_EQ(written->RoleDatas[1].DressIDList, (std::vector<int>{130001, 150001}));
    EXPECT_EQ(written->RoleDatas[1].BodyColor, "FFCC99");
    EXPECT_TRUE(written->RoleDatas[0].RoleDataIDList().empty());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "BodySave"));
}

} // namespace
