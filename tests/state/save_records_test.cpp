/*
 * Saves game records to files and reads them back, checking the bytes on disk as well as the
 * equality of what returns. The fixture tests fill records with the helpers below, hand them to
 * SaveData with a path stem, and read them from the stem, the SaveID and ".data" joined together,
 * inside the temp folder of StateTest. Failing reads and writes are checked through the returned
 * value and the captured log. The last test uses no files and works on the class and value objects
 * that carry the members.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "engine/store/player_files.h"
#include "state/wq_local_data_manager.h"
#include "state_fixture.h"

namespace {

using state_test::StateTest;
using WQ::LocalDataManager;
namespace fs = std::filesystem;

// Each round adds eight characters of three UTF-8 bytes, which makes 192 bytes in all.
std::string LongChineseNote() {
    std::string note;
    for (int i = 0; i < 8; ++i) note += "今天穿了新裙子，";
    return note; // 8 * 24 bytes
}

// SaveID is not set here: a test that saves the character as its own file chooses the ID, and with
// it the file name.
LocalRoleData Character() {
    LocalRoleData role;
    role.OnlyID = 1700000000;
    role.posX = 1.5f;
    role.RoleScaleX = 1;
    role.RoleReverseX = -1;
    role.HairColor = "FFAA00";
    role.BodyColor = "FFE0C8FF";
    role.NickName = "角色0";
    role.Des = LongChineseNote();
    role.RoleDataIDList() = {20003, 30002, 110005, 10102, 190001};
    role.SelectData() = {20003};
    role.isSettedHairColor = true;
    return role;
}

LocalRoomDataItem Prop(RoomMoveType type, int id, float x) {
    LocalRoomDataItem item;
    item.type = type;
    item.ID = id;
    item.posX = x;
    item.posY = -x;
    item.scale = 1;
    // Only Chat items get a text, so the other types test an absent one. The explicit optional is
    // needed because the two arms of the conditional have no common type otherwise.
    item.Text = type == RoomMoveType::Chat ? std::optional<std::string>("你好") : std::nullopt;
    item.ColorString = "FF8800FF";
    return item;
}

class SaveRecordsTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // SaveData does not make folders, so they must stand ready. Records saved straight into
        // the temp folder, such as MakerSave, need none.
        for (const char* folder : {"BodySave", "RoomSave", "StudioSlide"}) fs::create_directories(dir / folder);
    }
    void TearDown() override {
        // The fault is set through a free function and would outlive the test, so it is cleared
        // here even when an assertion ended the test early.
        engine::SetAtomicWriteFaultForTests({});
        StateTest::TearDown();
    }
};

TEST_F(SaveRecordsTest, CharacterWithALongChineseNoteThenASceneShareTheCounter) {
    // One byte of the length prefix holds at most 127, so a text of 192 bytes needs a prefix of
    // two bytes.
    ASSERT_GT(LongChineseNote().size(), 127u);
    LocalRoleData role = Character();
    role.SaveID = GameData::Instance().TakeNewBodySaveID();
    ASSERT_TRUE(LocalDataManager::SaveData(role, "BodySave/BodySave"));

    const fs::path file = dir / "BodySave" / "BodySave0.data";
    ASSERT_TRUE(fs::exists(file));
    const std::string bytes = *engine::ReadWholeFile(file);
    // The length is passed because the literal begins with a zero byte; without it the string
    // would end there and be empty.
    const std::string header("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00", 17);
    EXPECT_EQ(bytes.substr(0, 17), header);
    EXPECT_NE(bytes.find(WQ::LocalData::ModuleName()), std::string::npos);
    EXPECT_NE(bytes.find("LocalRoleData"), std::string::npos);
    std::size_t at = bytes.find("LocalRoleData");
    // The members of the field table, in its order, each name with its one-byte length in front.
    const auto& members = engine::NrbfRecordClass<LocalRoleData>()->members;
    // Adding or dropping a member of the record fails here, and moving SaveID from the end fails
    // on the next line.
    ASSERT_EQ(members.size(), 32u);
    EXPECT_EQ(members.back().name, "SaveID");
    for (const auto& member : members) {
        // For SaveID this is the byte 6 followed by the name. With the length in front, a name
        // that is only the tail of a longer one does not match.
        const std::string written = std::string(1, static_cast<char>(member.name.size())) + member.name;
        const std::size_t found = bytes.find(written, at);
        ASSERT_NE(found, std::string::npos) << member.name;
        // The next search starts behind this name, so a member written out of order is not found.
        at = found + written.size();
    }
    EXPECT_NE(bytes.find(LongChineseNote()), std::string::npos);

    // Reading takes the full file name with a leading slash, whereas saving takes the bare stem
    // and adds the ID and suffix itself.
    std::optional<LocalRoleData> back = LocalDataManager::ReadData<LocalRoleData>("/BodySave/BodySave0.data");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, role);

    LocalRoomData scene;
    scene.BGID = 729001;
    scene.localRoomDataItems = {Prop(RoomMoveType::classroom, 700101, 10), Prop(RoomMoveType::Chat, 702001, 20)};
    scene.SaveID = GameData::Instance().TakeNewRoomSaveID();
    // The character saved above took 0, as its file name shows. The scene gets 2, the same number
    // that RoomSaveDataNum gives after the call.
    EXPECT_EQ(scene.SaveID, 2);
    EXPECT_EQ(GameData::Instance().RoomSaveDataNum(), 2);
    ASSERT_TRUE(LocalDataManager::SaveData(scene, "RoomSave/RoomSave"));
    // An empty optional never equals a record, so a failed read fails this comparison too.
    EXPECT_EQ(LocalDataManager::ReadData<LocalRoomData>("/RoomSave/RoomSave2.data"), scene);
}

TEST_F(SaveRecordsTest, EveryRecordKindRoundTrips) {
    LocalMakerRoleData home;
    LocalRoomDataItem placed = Prop(RoomMoveType::Role, 0, 3);
    placed.SaveID = 4;
    placed.PoseID = 2;
    home.makerRoleItems = {placed, Prop(RoomMoveType::Word, 702101, 5)};
    // SaveID was left alone, and the file read back next ends in 0.
    ASSERT_TRUE(LocalDataManager::SaveData(home, "MakerSave"));
    EXPECT_EQ(LocalDataManager::ReadData<LocalMakerRoleData>("/MakerSave0.data"), home);

    SweetHeartBaby staging;
    staging.SaveID = 19;
    staging.BGID = 729015;
    staging.IsScheme = true;
    staging.RoomDatas = {Prop(RoomMoveType::stage, 701901, 1)};
    // Only a few members are set, so that the rest pass through the file as absent or default
    // values next to a fully filled character.
    LocalRoleData staged;
    staged.DressIDList = {20001, 110002};
    staged.PoseID = 3;
    staged.PoseName = "pose_think";
    staging.RoleDatas = {staged, Character()};
    ASSERT_TRUE(LocalDataManager::SaveData(staging, "StudioSlide/StudioSlide"));
    std::optional<SweetHeartBaby> back = LocalDataManager::ReadData<SweetHeartBaby>("/StudioSlide/StudioSlide19.data");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, staging);
    // Absent texts and lists never set stay absent.
    EXPECT_FALSE(back->RoleDatas[0].NickName.has_value());
    EXPECT_FALSE(back->RoleDatas[0].RawRoleData().has_value());
    // The accessor gives an empty list even though the raw data above is absent.
    EXPECT_TRUE(back->RoleDatas[0].RoleDataIDList().empty());
}

TEST_F(SaveRecordsTest, SavingAgainReplacesAndReadingRefusesWhatIsNotTheRecord) {
    LocalRoleData role = Character();
    role.SaveID = 7;
    ASSERT_TRUE(LocalDataManager::SaveData(role, "BodySave/BodySave"));
    role.NickName = "改名";
    // The same SaveID leads to the same file, so the second save must replace the first.
    ASSERT_TRUE(LocalDataManager::SaveData(role, "BodySave/BodySave"));
    EXPECT_EQ(LocalDataManager::ReadData<LocalRoleData>("/BodySave/BodySave7.data")->NickName, "改名");

    {
        engine::LogCapture log;
        EXPECT_FALSE(LocalDataManager::ReadData<LocalRoleData>("/BodySave/BodySave8.data"));
        EXPECT_EQ(log.Count(""), 0); // a missing file is not worth a line
    }
    LocalRoomData scene;
    scene.SaveID = 7;
    ASSERT_TRUE(LocalDataManager::SaveData(scene, "RoomSave/RoomSave"));
    engine::LogCapture log;
    // The file is whole but holds a scene, so reading it as a character gives nothing.
    EXPECT_FALSE(LocalDataManager::ReadData<LocalRoleData>("/RoomSave/RoomSave7.data"));
    const std::string bytes = *engine::ReadWholeFile(dir / "BodySave" / "BodySave7.data");
    // Half of a good file stands for a damaged one. Unlike a missing file, it is reported in the
    // log.
    ASSERT_TRUE(engine::AtomicWriteFile(dir / "BodySave" / "BodySave9.data", bytes.substr(0, bytes.size() / 2)));
    EXPECT_FALSE(LocalDataManager::ReadData<LocalRoleData>("/BodySave/BodySave9.data"));
    EXPECT_TRUE(log.Contains("BodySave9.data cannot be read"));

    EXPECT_FALSE(LocalDataManager::SaveData(role, "NoSuchFolder/BodySave"));
    EXPECT_TRUE(log.Contains("Write:"));
}

TEST_F(SaveRecordsTest, ASaveThatFailsMidwayLeavesThePreviousCharacterReadable) {
    LocalRoleData role = Character();
    role.SaveID = 3;
    ASSERT_TRUE(LocalDataManager::SaveData(role, "BodySave/BodySave"));
    LocalRoleData changed = role;
    changed.Des = "新的备注";
    for (engine::AtomicWriteFault fault : {engine::AtomicWriteFault::FailMidWrite, engine::AtomicWriteFault::CrashMidWrite}) {
        // The fault is set anew in each round. Nothing clears it before the save after the loop,
        // which must succeed, so the one failed save uses it up.
        engine::SetAtomicWriteFaultForTests({fault, 40, 1});
        engine::LogCapture log;
        EXPECT_FALSE(LocalDataManager::SaveData(changed, "BodySave/BodySave"));
        EXPECT_TRUE(log.Contains("Write:"));
        EXPECT_EQ(LocalDataManager::ReadData<LocalRoleData>("/BodySave/BodySave3.data"), role);
        // One name in the listing means that the failed save left no second file with this suffix.
        EXPECT_EQ(engine::ListPlayerFiles(dir / "BodySave", ".data"), (std::vector<std::string>{"BodySave3.data"}));
    }
    ASSERT_TRUE(LocalDataManager::SaveData(changed, "BodySave/BodySave"));
    EXPECT_EQ(LocalDataManager::ReadData<LocalRoleData>("/BodySave/BodySave3.data")->Des, "新的备注");
}

} // namespace

namespace {

// A scene item whose class lists its members in another order (as an older module might): read by
// name, also right after items of the table's order were read.
TEST(SaveRecordFields, AClassWithItsMembersInAnotherOrderReadsByName) {
    LocalRoomDataItem item = Prop(RoomMoveType::Chat, 702001, 4);
    item.SaveID = 9;
    const engine::NrbfValue::ObjectPtr ordered = item.ToNrbf();
    ASSERT_EQ(LocalRoomDataItem::FromNrbf(*ordered, nullptr), item);

    const engine::NrbfClass& type = ordered->Class();
    engine::NrbfClass reversed = type;
    // Only the class description is turned round here; the values follow in the loop below.
    std::reverse(reversed.members.begin(), reversed.members.end());
    auto other = engine::NrbfObject::Make(std::make_shared<const engine::NrbfClass>(reversed), engine::NrbfObjectInit::Nulls);
    // Value i goes to the mirrored index, so it stays under its own name: with three members, 0
    // goes to 2, 1 stays and 2 goes to 0.
    for (std::size_t i = 0; i < type.members.size(); ++i) other->SetAtUnchecked(type.members.size() - 1 - i, ordered->ValueAt(i));
    std::string error;
    EXPECT_EQ(LocalRoomDataItem::FromNrbf(*other, &error), item) << error;

    // A member of the wrong type is refused with its name.
    auto wrong = engine::NrbfObject::Make(ordered->ClassPtr(), engine::NrbfObjectInit::Nulls);
    for (std::size_t i = 0; i < type.members.size(); ++i) wrong->SetAtUnchecked(i, ordered->ValueAt(i));
    // Index 3 is the member ID, which holds an int, so a float there must be refused. The other
    // members are correct copies, which leaves this one as the only cause.
    wrong->SetAtUnchecked(3, engine::NrbfValue(1.5f));
    EXPECT_FALSE(LocalRoomDataItem::FromNrbf(*wrong, &error));
    EXPECT_EQ(error, "member ID has the wrong type");
}

} // namespace
