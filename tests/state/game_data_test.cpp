/*
 * Exercises GameData, which keeps the player's progress: currencies, save ids, badges, unlocks,
 * owned items and ad pacing. Setters write to a store and several also broadcast an event, so the
 * tests compare the getter, the stored key and the event heard. Tests that depend on table values
 * call LoadCatalogue first. A restart is played by dropping the singleton, after which the next
 * access has to find its values in storage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/routines.h"
#include "engine/net/http_client.h"
#include "engine/store/preferences.h"
#include "framework/config/common_config.h"
#include "framework/events/event_type.h"
#include "framework/events/frame_event_type.h"
#include "framework/platform/preference_store.h"
#include "state/prefs_data.h"
#include "state_fixture.h"

namespace {

using state_test::StateTest;
using WQ::PrefsData;

class GameDataTest : public StateTest {
protected:
    // Asks for the instance on each call because some tests drop the singleton midway; a stored
    // reference would dangle.
    GameData& Game() { return GameData::Instance(); }
};

TEST_F(GameDataTest, FreshProfileGoldIsTheInitialCoinsAndSpendingSurvivesARestart) {
    test_support::TempDir data{"dressup-gold"};
    LoadCatalogue();
    const int initial = std::stoi(MakerCommonData::Instance().GlobalTable.at("InitialCoinsNumber").param1);
    std::vector<int> heard;
    WQ::EventCenter::AddListener(EventType::OnGoldChange,
                                 WQ::Callback<int>::Make(this, 1, [&](int gold) { heard.push_back(gold); }));
    {
        // A store on disk in place of the fixture's own. It is destroyed with this block, so the
        // value read after the restart can only have come from the folder.
        engine::Preferences store(data.Path());
        WQ::EnginePreferences prefs(store);
        WQ::Services::SetPreferences(&prefs);
        EXPECT_EQ(Game().Gold(), initial);
        // Reading the starting amount does not save it; the key appears with the first change.
        EXPECT_FALSE(store.HasKey("Gold"));

        Game().Gold(Game().Gold() - 30);
        EXPECT_EQ(store.GetInt("Gold", -1), initial - 30);
        EXPECT_EQ(heard, (std::vector<int>{initial - 30}));
        // Puts the fixture's preferences back before prefs leaves scope, so Services is not left
        // with a pointer to a dead object.
        WQ::Services::SetPreferences(&preferences);
    }
    GameData::SetInstance(nullptr); // a new run
    engine::Preferences reopened(data.Path());
    WQ::EnginePreferences prefs(reopened);
    WQ::Services::SetPreferences(&prefs);
    EXPECT_EQ(Game().Gold(), initial - 30);
    WQ::Services::SetPreferences(&preferences);
}

TEST_F(GameDataTest, GoldDropsFeedTheSpentCounterAndCurrenciesClampAtZero) {
    LoadCatalogue();
    int spent = 0;
    GameData::SetGoldSpentHook([&](int drop) { spent += drop; });
    std::vector<int> leaves;
    WQ::EventCenter::AddListener(EventType::OnLeafChange, WQ::Callback<int>::Make(this, 2, [&](int v) { leaves.push_back(v); }));

    Game().Gold(100);
    Game().Gold(250); // a rise adds nothing
    EXPECT_EQ(spent, 100); // 200 -> 100
    // The amount is clamped before the drop is measured: going from 250 to -5 stops at 0, so 250
    // is added to the spent total and not 255.
    Game().Gold(-5);
    EXPECT_EQ(Game().Gold(), 0);
    EXPECT_EQ(spent, 100 + 250);
    Game().Leaf(-1);
    // The event carries the clamped value, not the -1 that was passed in.
    EXPECT_EQ(leaves, (std::vector<int>{0}));
    EXPECT_EQ(preferences.GetInt("Leaf", -7), 0);
    // The hook is static and refers to a local, so it must not outlive this test.
    GameData::SetGoldSpentHook({});
}

// A character takes the counter's value and then raises it, while a scene raises it first and
// takes the result. From 0, the character gets 0 and leaves 1, the scene gets 2 and leaves 2, and
// the next character gets 2 and leaves 3. Both counter getters read the same number.
TEST_F(GameDataTest, OneSaveIdCounterForCharactersAndScenes) {
    EXPECT_EQ(Game().TakeNewBodySaveID(), 0);
    EXPECT_EQ(Game().RoomSaveDataNum(), 1);
    EXPECT_EQ(Game().TakeNewRoomSaveID(), 2);
    EXPECT_EQ(Game().BodySaveDataNum(), 2);
    EXPECT_EQ(Game().TakeNewBodySaveID(), 2);
    EXPECT_EQ(preferences.GetInt("RoomSaveDataNum", -1), 3);
}

// Preferences lost while the save folders were kept: a new id never names an existing file of
// either kind, and the counter is stored past the id handed out.
TEST_F(GameDataTest, ANewSaveIdSkipsIdsWhoseFilesExist) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        // Chooses which of the two take methods the case calls.
        bool room;
        int expected;
        int counterAfter;
    };
    // The counter starts at 0 in each case. With BodySave1 on disk a scene tries 1, finds it used
    // and takes 2, leaving the counter at 2. With scenes 1 and 3 it also takes 2, as the first
    // free id wins and not the one past the highest. A character blocked at 0 takes 1 and leaves
    // 2.
    const std::vector<Case> cases = {
        {"character over nothing", {}, false, 0, 1},
        {"character over a character", {"BodySave/BodySave0.data", "BodySave/BodySave1.data"}, false, 2, 3},
        {"character over a scene", {"RoomSave/RoomSave0.data"}, false, 1, 2},
        {"scene over a character", {"BodySave/BodySave1.data"}, true, 2, 2},
        {"scene over a gap", {"RoomSave/RoomSave1.data", "RoomSave/RoomSave3.data"}, true, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempDir folder{"dressup-save-ids"};
        StateServices::SetPersistentDataPath(folder.Path());
        std::filesystem::create_directories(folder.Path() / "BodySave");
        std::filesystem::create_directories(folder.Path() / "RoomSave");
        // The content is not a valid save, so the mere existence of the file is what blocks an id.
        for (const std::string& file : c.files) std::ofstream(folder.Path() / file) << "kept";
        // Dropping the instance and the stored counter makes each case count from 0 again;
        // otherwise the previous case's number would carry over.
        GameData::SetInstance(nullptr);
        preferences.DeleteKey("RoomSaveDataNum");
        EXPECT_EQ(c.room ? Game().TakeNewRoomSaveID() : Game().TakeNewBodySaveID(), c.expected);
        EXPECT_EQ(preferences.GetInt("RoomSaveDataNum", -1), c.counterAfter);
    }
}

TEST_F(GameDataTest, PropertiesWithSideEffects) {
    Game().RoomPos(199);
    EXPECT_EQ(Game().RoomPos(), 199);
    // 199 is kept as it is, but 200 turns into -100, and that is also what gets stored. Values far
    // below, such as -500, pass unchanged.
    Game().RoomPos(200);
    EXPECT_EQ(preferences.GetInt("RoomPos", 0), -100);
    Game().RoomPos(-500);
    EXPECT_EQ(Game().RoomPos(), -500);

    int ageEvents = 0;
    WQ::EventCenter::AddListener(EventTpyeAge::openAgePanel, WQ::Callback<>::Make(this, 3, [&] { ++ageEvents; }));
    Game().Age_InsertADS(1);
    EXPECT_EQ(ageEvents, 0);
    // Of the two values tried, 1 is silent and 2 opens the age panel.
    Game().Age_InsertADS(2);
    EXPECT_EQ(ageEvents, 1);

    Game().SetFirstRewardID(7);
    Game().IsFirstPlayReward(false);
    // Once IsFirstPlayReward is false the reward id is frozen, so 9 is ignored and 7 stays.
    Game().SetFirstRewardID(9);
    EXPECT_EQ(Game().FirstRewardID(), 7);

    // Reading these flags stores their defaults: 1 for sound and 0 for a task, whose key ends in
    // the task number.
    EXPECT_TRUE(Game().SoundState());
    EXPECT_EQ(preferences.GetInt("SoundGameState", -1), 1);
    EXPECT_FALSE(Game().GetTaskState(3));
    EXPECT_EQ(preferences.GetInt("TaskState3", -1), 0);

    Game().SetDressColorItem(110005);
    Game().SetDressColorItem(110005);
    // The colour list drops the repeated id, while the list of new items keeps both entries, which
    // the badge counts rely on.
    EXPECT_EQ(Game().GetDressColorItem().size(), 1u);
    EXPECT_EQ(Game().GetNewGetDressItem(), (std::vector<int>{110005, 110005}));
}

TEST_F(GameDataTest, BadgesCountRepeatsUntilTouched) {
    LoadCatalogue();
    Game().SetNewGetDressItem(20003);
    Game().SetNewGetDressItem(20003);
    Game().SetNewGetDressItem(999999); // only a capsule colour group names it: shown, counted nowhere
    Game().SetNewGetDressAdsItem(30003);
    Game().SetNewGetDressAdsItem(888888); // not in the dress table: ignored
    Game().InitDressShowNewData();
    // One entry more than there are categories, so code that indexes by category must not take the
    // size for the category count.
    EXPECT_EQ(Game().newGetDressBigType.size(), MakerCommonData::Instance().DressPath.size() + 1);
    EXPECT_EQ(Game().newGetDressBigType[static_cast<int>(BigEquipType::FrontHair)], 2);
    EXPECT_EQ(Game().newGetDressBigType[static_cast<int>(BigEquipType::BackHair)], 1);
    // Plain items come first in the order they were added, then the ad items. 999999 is shown
    // although no category counts it, and 888888 is dropped.
    EXPECT_EQ(Game().ShowGetDressItem, (std::vector<int>{20003, 20003, 999999, 30003}));

    // One touch removes both copies of 20003, and the recount brings its category from 2 to 0.
    Game().SetNewGetDressTouchedItem(20003);
    Game().InitDressShowNewData();
    EXPECT_EQ(Game().newGetDressBigType[static_cast<int>(BigEquipType::FrontHair)], 0);
    EXPECT_EQ(Game().ShowGetDressItem, (std::vector<int>{999999, 30003}));

    Game().SetNewHomeRole(4);
    Game().SetNewHomeRole(5);
    std::vector<int> touched;
    WQ::EventCenter::AddListener(EventType::SetHomeNewRole, WQ::Callback<int>::Make(this, 4, [&](int id) { touched.push_back(id); }));
    // Touching a role removes it from the saved list and broadcasts its id; InitNewHomeRole then
    // rebuilds the visible list from what is left.
    Game().SetNewHomeTouchedRole(4);
    Game().InitNewHomeRole();
    EXPECT_EQ(Game().list_NewHomeRole, (std::vector<int>{5}));
    EXPECT_EQ(touched, (std::vector<int>{4}));
}

TEST_F(GameDataTest, SaveGlowFiresAtTheThresholdAndForEachNewCategoryAfter) {
    LoadCatalogue();
    // Fixes the threshold at 3 so the numbers below don't depend on the table. Two categories give
    // no glow, the third gives the first, a repeat of Dress gives none, and Wing as a fourth gives
    // the second. After InitSaveTipFx the count starts over, so Wing alone is one of three and
    // stays silent.
    MakerCommonData::Instance().GlobalTable.at("saveButtonEffect").param1 = "3";
    int glows = 0;
    WQ::EventCenter::AddListener(EventType::SaveTipFx, WQ::Callback<>::Make(this, 5, [&] { ++glows; }));
    Game().SetSaveTipFxCount(BigEquipType::FrontHair);
    Game().SetSaveTipFxCount(BigEquipType::Coat);
    EXPECT_EQ(glows, 0);
    Game().SetSaveTipFxCount(BigEquipType::Dress);
    EXPECT_EQ(glows, 1);
    Game().SetSaveTipFxCount(BigEquipType::Dress);
    EXPECT_EQ(glows, 1);
    Game().SetSaveTipFxCount(BigEquipType::Wing);
    EXPECT_EQ(glows, 2);
    Game().InitSaveTipFx();
    Game().SetSaveTipFxCount(BigEquipType::Wing);
    EXPECT_EQ(glows, 2);
}

TEST_F(GameDataTest, GlobalListsParseOnceAndSkipWhatIsNotANumber) {
    LoadCatalogue();
    // Has to be set before the first DressActionID call, because that call fixes the list. The
    // entry "x" is skipped and the log names the setting.
    MakerCommonData::Instance().GlobalTable.at("dressActionID").param1 = "1#x#3";
    engine::LogCapture log;
    EXPECT_EQ(Game().DressActionID(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains("dressActionID"));
    MakerCommonData::Instance().GlobalTable.at("dressActionID").param1 = "4";
    EXPECT_EQ(Game().DressActionID(), (std::vector<int>{1, 3})); // parsed once per run
    EXPECT_FALSE(Game().DressAniBigType().empty());
}

TEST_F(GameDataTest, PoseUnlocksMergeWithRowsAddedToTheTableLater) {
    MakerCommonData& catalogue = LoadCatalogue();
    ASSERT_GE(catalogue.PoseTable.size(), 2u);
    // Compares addresses: until an unlock is saved, callers get the catalogue's own table, so
    // editing the result edits the catalogue.
    EXPECT_EQ(&Game().GetPoseSaveDataDict(), &catalogue.PoseTable); // nothing saved yet: the live table

    const int locked = std::prev(catalogue.PoseTable.end())->first;
    PoseTable row = catalogue.PoseTable.at(locked);
    ASSERT_FALSE(row.isUnlock);
    row.isUnlock = true;
    // Three calls that must store nothing: id 0, a null row, and an id the pose table lacks. The
    // key check after them proves that none wrote.
    Game().SetPoseItemToUnlock(0, &row);
    Game().SetPoseItemToUnlock(locked, nullptr);
    Game().SetPoseItemToUnlock(12345, &row);
    EXPECT_FALSE(values->Exists("PoseDataDictKey"));
    Game().SetPoseItemToUnlock(locked, &row);
    ASSERT_TRUE(values->Exists("PoseDataDictKey"));
    EXPECT_EQ(values->Load("PoseDataDictKey").status, engine::ValueLoadStatus::Ok); // opened with the default password

    // A later table adds a pose and relocks nothing: the stored unlock stays, the new row appears.
    PoseTable added;
    added.ID = 99;
    added.poseName = "pose_new";
    catalogue.PoseTable.emplace(99, added);
    catalogue.PoseTable.at(locked).isUnlock = false;
    std::map<int, PoseTable>& dict = Game().GetPoseSaveDataDict();
    // With something saved, the result is a separate merged dictionary and no longer the live
    // table.
    EXPECT_NE(&dict, &catalogue.PoseTable);
    EXPECT_TRUE(dict.at(locked).isUnlock);
    ASSERT_TRUE(dict.count(99));
    EXPECT_EQ(dict.at(99).poseName, "pose_new");
    EXPECT_EQ(dict.size(), catalogue.PoseTable.size());

    FaceTable face = catalogue.FaceTable.begin()->second;
    face.isNew = true;
    Game().SetFaceItemToUnlock(face.ID, &face);
    EXPECT_TRUE(Game().GetFaceSaveDataDict().at(face.ID).isNew);
}

TEST_F(GameDataTest, SuitItemsAreOwnedWithoutBeingListed) {
    MakerCommonData& catalogue = LoadCatalogue();
    // Zero means not found yet, so each variable keeps the first id of its type and the assert
    // below fails if the table has none.
    int suit = 0, locked = 0;
    for (const auto& [id, row] : catalogue.DressTableData) {
        if (row.unlockType == unlockType::Suit && !suit) suit = id;
        if (row.unlockType == unlockType::Ads && !locked) locked = id;
    }
    ASSERT_TRUE(suit && locked);
    EXPECT_TRUE(Game().IsDressOwned(suit));
    // Ownership of a suit item follows from its unlock type; asking about it adds nothing to the
    // saved list.
    EXPECT_FALSE(PrefsData::HasKey("DressItem"));
    EXPECT_FALSE(Game().IsDressOwned(locked));
    Game().SetDressItem(locked);
    EXPECT_TRUE(Game().IsDressOwned(locked));
}

TEST_F(GameDataTest, GuideRewardTagsAreAPlainList) {
    // A list that was never set reads as nullopt, not as an empty list, so callers have to handle
    // both.
    EXPECT_EQ(Game().GetGuideRewardNewTagList(), std::nullopt);
    Game().SetGuideRewadNewTagList({20003, 30003});
    EXPECT_EQ(Game().GetGuideRewardNewTagList(), (std::vector<int>{20003, 30003}));
}

TEST_F(GameDataTest, PacingValuesTakeDefaultsForWhatTheRemoteListLacks) {
    EXPECT_EQ(Game().GetInsertCD(), 60);
    EXPECT_TRUE(Game().GetIsCompliance());
    EXPECT_EQ(Game().GetSwitchInsertAD(), 1);

    engine::MainThreadQueue queue;
    engine::HttpClient http(engine::HttpClientOptions{}, queue);
    engine::Clock clock{engine::ClockMode::Fixed};
    engine::Routines routines(clock);
    WQ::CommonConfig config({"", "dressup", "ABTest", "NaturalConfig", "BuyerConfig", "SwitchInter"}, http, routines);
    // The reply is passed in as text, so no request is needed to fill the settings.
    config.AnalysisCommonConfig(R"({"code":200,"data":[
        {"configKey":"152_BuyerConfig","configValue":"0,45"},
        {"configKey":"152_NaturalConfig","configValue":"1,x,30"},
        {"configKey":"152_SwitchInter","configValue":"0"}]})");
    engine::LogCapture log;
    // This flag picks the list: false reads "0,45" and true reads "1,x,30". The first value is the
    // compliance flag, the second the interval in normal use, and the third the interval while
    // isRewardAdsCom is set. So 45 comes from the buyer list, 30 from the natural one, and a
    // missing or unreadable entry gives 60.
    WQ::CommonData::Instance().IsOrganicUser = false;
    EXPECT_FALSE(Game().GetIsCompliance());
    EXPECT_EQ(Game().GetInsertCD(), 45);
    Game().isRewardAdsCom = true;
    EXPECT_EQ(Game().GetInsertCD(), 60); // the short list's third value is the default
    WQ::CommonData::Instance().IsOrganicUser = true;
    EXPECT_EQ(Game().GetInsertCD(), 30);
    Game().isRewardAdsCom = false;
    EXPECT_EQ(Game().GetInsertCD(), 60); // "x" is not a number
    EXPECT_EQ(Game().GetSwitchInsertAD(), 0);
}

} // namespace
