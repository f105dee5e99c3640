/*
 * Checks how JSON text becomes studio stagings. SchemeFileListData::Parse turns a file list into
 * names, SchemeStagingReader::Parse turns one text into a SweetHeartBaby, and Load goes from a
 * folder's SchemeFileList to the stagings it names, in list order. Failures show in two ways: a
 * refused text gives an empty optional and an error string, while a skipped entry or staging
 * leaves a log entry. The tests that look at the log therefore create their LogCapture before the
 * call. The first test reads the real packaged resources; the others use inline texts or a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "scenes/scheme_file_list_data.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that comparisons are byte for byte, with no line-ending translation. A
// file that can't be opened gives an empty string, not an error.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and a
// following read sees the whole text.
void WriteText(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

// The rows of a table under resources/Table/, by id.
std::map<int, nlohmann::json> TableRows(const char* name) {
    std::map<int, nlohmann::json> rows;
    // The range-for keeps the parsed temporary alive for the whole loop. Text that is not JSON, or
    // a row without an integer ID, throws and so fails the calling test.
    for (const nlohmann::json& row : nlohmann::json::parse(ReadText(fs::path(DRESSUP_RESOURCE_DIR) / "Table" / name))) {
        // If an id occurs twice, emplace keeps the first row.
        rows.emplace(row.at("ID").get<int>(), row);
    }
    return rows;
}

// The presets as the build packages them: five plainly different scenes whose every id is a row of
// the tables, so that no preset shows a hole or an unknown pose.
TEST(SchemeStagings, PackagedPresetsAreFiveDressedScenesOfKnownIds) {
    const fs::path packaged = fs::path(DRESSUP_PACKAGED_DIR) / "StudioJsonData";
    const fs::path source = fs::path(DRESSUP_RESOURCE_DIR) / "StudioJsonData";
    // Walks the source folder, so a source file that was not packaged reads as empty text on the
    // packaged side and differs from its source.
    for (const auto& entry : fs::directory_iterator(source)) {
        EXPECT_EQ(ReadText(packaged / entry.path().filename()), ReadText(entry.path())) << entry.path();
    }

    engine::LogCapture log;
    const std::optional<std::vector<SweetHeartBaby>> presets = SchemeStagingReader::Load(packaged);
    ASSERT_TRUE(presets);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    ASSERT_EQ(presets->size(), 5u);

    const auto room = TableRows("deploy_room");
    const auto dress = TableRows("deploy_dressup");
    const auto face = TableRows("deploy_face");
    const auto pose = TableRows("deploy_pose");
    // The preset poses with the animation name that the pose table must give them. Each role's
    // PoseID has to be a key here, which the count of used poses at the end relies on.
    const std::map<int, std::string> mappedPoses = {{517020, "pose20"}, {517013, "pose13"}, {517001, "pose1"},
                                                    {517015, "pose15"}, {517005, "pose5"},  {517004, "pose4"}};
    std::set<int> backgrounds, posesUsed;
    int mirrored = 0;
    for (const SweetHeartBaby& preset : *presets) {
        SCOPED_TRACE("preset with background " + std::to_string(preset.BGID));
        // An assertion, not an expectation, because at() on the next line would throw for an id
        // that has no row.
        ASSERT_TRUE(room.count(preset.BGID));
        EXPECT_EQ(room.at(preset.BGID).at("areaId"), 1);
        backgrounds.insert(preset.BGID);

        bool word = false, bubble = false;
        for (const LocalRoomDataItem& item : preset.RoomDatas) {
            ASSERT_TRUE(room.count(item.ID)) << item.ID;
            // The item's type in the preset has to equal the category of its row in the room
            // table, so an id filed under the wrong type fails.
            EXPECT_EQ(room.at(item.ID).at("categoryId"), static_cast<int>(item.type)) << item.ID;
            EXPECT_GT(item.scale, 0) << item.ID;
            word = word || item.type == RoomMoveType::Word;
            // A Chat item counts as a bubble only if it has words: a missing Text is treated like
            // an empty one.
            bubble = bubble || (item.type == RoomMoveType::Chat && !item.Text.value_or("").empty());
        }
        EXPECT_TRUE(word);
        EXPECT_TRUE(bubble);

        ASSERT_GE(preset.RoleDatas.size(), 1u);
        ASSERT_LE(preset.RoleDatas.size(), 3u);
        for (const LocalRoleData& role : preset.RoleDatas) {
            EXPECT_GE(role.DressIDList.size(), 8u) << "a preset character is dressed";
            for (int id : role.DressIDList) EXPECT_TRUE(dress.count(id)) << id;
            EXPECT_TRUE(face.count(role.FaceID)) << role.FaceID;
            // FaceName repeats FaceID as decimal text, so the two must be changed together in a
            // preset.
            EXPECT_EQ(role.FaceName, std::to_string(role.FaceID));
            EXPECT_TRUE(pose.count(role.PoseID)) << role.PoseID;
            ASSERT_TRUE(mappedPoses.count(role.PoseID)) << role.PoseID;
            EXPECT_EQ(pose.at(role.PoseID).at("poseName"), mappedPoses.at(role.PoseID));
            posesUsed.insert(role.PoseID);
            EXPECT_NE(role.scale, 0);
            // The sign of scale carries the mirroring and its absolute value the size, which is
            // why zero is ruled out but negative values are not.
            if (role.scale < 0) ++mirrored;
            // A missing colour becomes an empty string of length 0 and fails. Just the length is
            // checked, not the characters.
            EXPECT_EQ(role.HairColor.value_or("").size(), 6u);
            EXPECT_EQ(role.BodyColor.value_or("").size(), 6u);
        }
    }
    // A set drops duplicates, so five entries from five presets mean that no two share a
    // background.
    EXPECT_EQ(backgrounds.size(), 5u);
    // Each used pose was found in mappedPoses above, so equal sizes mean that all six poses occur
    // in the presets.
    EXPECT_EQ(posesUsed.size(), mappedPoses.size());
    EXPECT_EQ(mirrored, 1);
}

// One text covers integers, fractions, booleans, nulls, number lists and an unknown key. The
// unknown key must not cause a refusal, and the null ColorString and selectData must come out as
// nullopt.
TEST(SchemeStagings, ReadsEveryKindOfFieldByItsName) {
    const char* text = R"({"SaveID":3,"BGID":729001,"IsScheme":true,"unknown":[1,2],
        "RoomDatas":[{"type":20,"ID":702001,"posX":-12,"posY":4.5,"scale":0.5,"isTurn":true,"Text":"hi",
                      "ColorString":null,"RotateValue":30}],
        "RoleDatas":[{"DressIDList":[20001,30001],"roleData":[7],"selectData":null,"PoseID":517020,
                      "FaceName":"190001","HairColor":"F7B7C8","scale":-0.8,"isScheme":true}]})";
    std::string error;
    const std::optional<SweetHeartBaby> staging = SchemeStagingReader::Parse(text, "test", &error);
    ASSERT_TRUE(staging) << error;
    EXPECT_EQ(staging->SaveID, 3);
    EXPECT_EQ(staging->BGID, 729001);
    EXPECT_TRUE(staging->IsScheme);
    ASSERT_EQ(staging->RoomDatas.size(), 1u);
    const LocalRoomDataItem& item = staging->RoomDatas[0];
    EXPECT_EQ(item.type, RoomMoveType::Chat);
    EXPECT_EQ(item.posX, -12);
    EXPECT_EQ(item.posY, 4.5f);
    EXPECT_TRUE(item.isTurn);
    EXPECT_EQ(item.Text, "hi");
    EXPECT_EQ(item.ColorString, std::nullopt);
    EXPECT_EQ(item.RotateValue, 30);
    ASSERT_EQ(staging->RoleDatas.size(), 1u);
    const LocalRoleData& role = staging->RoleDatas[0];
    EXPECT_EQ(role.DressIDList, (std::vector<int>{20001, 30001}));
    EXPECT_EQ(role.RawRoleData(), (std::vector<int>{7}));
    EXPECT_EQ(role.RawSelectData(), std::nullopt);
    EXPECT_EQ(role.PoseID, 517020);
    EXPECT_EQ(role.FaceName, "190001");
    EXPECT_EQ(role.scale, -0.8f);
    EXPECT_TRUE(role.isScheme);
}

// A staging whose own fields are of the wrong shape is refused; a bad entry of its lists is left out
// and the rest stays.
TEST(SchemeStagings, WrongShapesAreRefusedOrLeftOut) {
    struct Case {
        const char* text;
        bool read;
        // Expected list sizes after reading; they are not compared when the text is refused.
        std::size_t rooms, roles;
        const char* reason; // in the error (refused) or the log (entry left out)
    };
    // The BGID cases cover text, a fraction and 3000000000, which is above the largest 32-bit int,
    // 2147483647. One bad element in DressIDList drops the whole role, so that case expects 0
    // roles. Null in place of a list reads as an empty list and logs nothing.
    const Case cases[] = {
        {"not json", false, 0, 0, "not a JSON object"},
        {"[1,2]", false, 0, 0, "not a JSON object"},
        {R"({"BGID":"729001"})", false, 0, 0, "BGID"},
        {R"({"BGID":1.5})", false, 0, 0, "BGID"},
        {R"({"BGID":3000000000})", false, 0, 0, "BGID"},
        {R"({"IsScheme":1})", false, 0, 0, "IsScheme"},
        {R"({"RoomDatas":{"ID":1}})", false, 0, 0, "RoomDatas"},
        {R"({"RoomDatas":[3,{"ID":702001,"type":20}]})", true, 1, 0, "RoomDatas[0] is not an object"},
        {R"({"RoomDatas":[{"Text":5},{"ID":2}]})", true, 1, 0, "RoomDatas[0].Text"},
        {R"({"RoleDatas":[{"posX":"a"},{"posX":2}]})", true, 0, 1, "RoleDatas[0].posX"},
        {R"({"RoleDatas":[{"DressIDList":[1,"a"]}]})", true, 0, 0, "RoleDatas[0].DressIDList"},
        {R"({"RoleDatas":null,"RoomDatas":null})", true, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        std::string error;
        const std::optional<SweetHeartBaby> staging = SchemeStagingReader::Parse(c.text, "case", &error);
        ASSERT_EQ(staging.has_value(), c.read) << error;
        if (!c.read) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            // A refused text leaves the optional empty, so the checks below must not dereference
            // it.
            continue;
        }
        EXPECT_EQ(staging->RoomDatas.size(), c.rooms);
        EXPECT_EQ(staging->RoleDatas.size(), c.roles);
        // A non-empty reason expects exactly one log entry, so a dropped entry is reported once
        // and the entry that stays adds nothing.
        EXPECT_EQ(log.Entries().size(), *c.reason ? 1u : 0u);
        if (*c.reason) {
            EXPECT_TRUE(log.Contains(c.reason));
        }
    }
}

// Names that would leave the folder are refused before any file is opened.
TEST(SchemeStagings, FileListKeepsOnlyPlainNames) {
    engine::LogCapture log;
    std::string error;
    const auto list = SchemeFileListData::Parse(
        R"({"fileList":["Scheme1",3,"../prefs.sqlite","a/b","a\\b","..","","Scheme2",null]})", &error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(list->fileList, (std::vector<std::string>{"Scheme1", "Scheme2"}));
    // Nine entries go in and two are kept; the other seven (a number, a null, an empty name and
    // four with path parts) are logged one by one.
    EXPECT_EQ(log.Entries().size(), 7u);

    // Not JSON at all, no fileList, a fileList that is not an array, and a root that is not an
    // object: each gives no list instead of an empty one.
    for (const char* text : {"", "{}", R"({"fileList":"Scheme1"})", "[]"}) {
        EXPECT_FALSE(SchemeFileListData::Parse(text, &error)) << text;
    }
}

TEST(SchemeStagings, LoadSkipsUnreadableStagingsAndKeepsTheOrder) {
    test_support::TempDir folder;
    // B is listed before A so that sorting by name would show up as a wrong order. Missing is
    // never written, and Broken holds JSON that is cut off.
    WriteText(folder / "SchemeFileList", R"({"fileList":["B","Missing","Broken","A"]})");
    WriteText(folder / "A", R"({"BGID":1})");
    WriteText(folder / "B", R"({"BGID":2})");
    WriteText(folder / "Broken", R"({"BGID":)");
    engine::LogCapture log;
    const auto stagings = SchemeStagingReader::Load(folder.Path());
    ASSERT_TRUE(stagings);
    ASSERT_EQ(stagings->size(), 2u);
    EXPECT_EQ((*stagings)[0].BGID, 2);
    EXPECT_EQ((*stagings)[1].BGID, 1);
    EXPECT_TRUE(log.Contains("Missing"));
    EXPECT_TRUE(log.Contains("Broken"));

    // Without the list file there is nothing to go by, so Load gives no value at all, unlike the
    // single unreadable stagings above, which are just skipped.
    fs::remove(folder / "SchemeFileList");
    EXPECT_FALSE(SchemeStagingReader::Load(folder.Path()));
}

} // namespace
