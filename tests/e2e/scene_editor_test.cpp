// The scene editor in the real game, headless, opened as the home screen opens it (by name):
// placing props, bubbles and words from the palette, handling them, the palette's unlocks by gold
// and by video (a recording ad provider answers when the test says), saving into RoomSave/ and
// leaving for the home screen's scene drawer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ads/ads_insert.h"
#include "engine/store/atomic_file.h"
#include "engine/render/frame_capture.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/tables/common_data.h"
#include "home/custom_color_panel.h"
#include "home/dress_panel_new.h"
#include "scenes/room_item.h"
#include "scenes/room_horizontal_item.h"
#include "scenes/room_item_pool.h"
#include "scenes/room_panel_hooks.h"
#include "rewards/ask_panel.h"
#include "rewards/gold_unlock_panel.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "stage/room_data.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "scene_editor_fixture.h"

namespace {

using namespace scene_e2e;

// Each pass opens the editor, changes nothing and closes it, so whatever is left afterwards comes
// from opening alone. The later checks of the folder, the ads and the save counter cover all the
// openings in the test.
TEST_F(SceneEditorE2E, CreateOpensOnTheDefaultBackgroundAndClosingAtOnceLeavesNothing) {
    // The opening count and the flag are both set by hand, because the check on canPlayInsert
    // below holds only when counting starts from zero.
    MakerCommonData::Instance().CreateInsertNum = 0;
    WQ::CommonData::Instance().canPlayInsert = false;
    const int counter = GameData::Instance().RoomSaveDataNum();
    for (int opening = 1; opening <= 3; ++opening) {
        RoomPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->BGID(), RoomPanel::kCreateBGID);
        EXPECT_EQ(RoomData::Instance().currentOpenGroup, RoomMoveType::classroom);
        EXPECT_FALSE(Node("UI/Save")->ActiveSelf());
        EXPECT_FALSE(Node("UI/List/Color")->ActiveSelf());
        // The background in use is marked without counting as a change.
        EXPECT_TRUE(m_host->FindNode(Cell(729001) + "/SelectBG")->active);
        // Openings 1 and 2 must leave the flag false and the third must raise it. The opening
        // number is printed on failure, since the same line runs three times.
        EXPECT_EQ(WQ::CommonData::Instance().canPlayInsert, opening == 3) << opening;
        if (opening == 1) Shot("scene_editor_create.png");
        // With nothing changed, Close leaves directly. The absence of AskPanel matters as much as
        // the absence of the editor, because the marked background must not be taken for an edit.
        Run("tap RoomPanel/UI/Close\nframes 2\nexpect-no-panel RoomPanel\nexpect-no-panel AskPanel\n");
    }
    EXPECT_EQ(Analytics("lumo_guide2").size(), 3u);
    EXPECT_EQ(Analytics("lumo_guide2").front()["step"], 4);
    // New characters count towards the same three.
    WQ::CommonData::Instance().canPlayInsert = false;
    // The flag stayed raised after the third opening, so it was cleared again just above. Two
    // character openings bring the new count to 2 and leave it false; the scene opened after the
    // loop is the third and raises it. A separate count for each kind of panel would fail there.
    for (int character = 0; character < 2; ++character) {
        WQ::PanelController::Instance().Open<DressPanelNew>({PanelOpenType::Create, {}});
        Run("wait 1.2\nexpect-panel DressPanelNew\n");
        WQ::PanelController::Instance().Close(DressPanelNew::kTypeName);
        Run("frames 2\n");
    }
    EXPECT_FALSE(WQ::CommonData::Instance().canPlayInsert);
    Open();
    EXPECT_TRUE(WQ::CommonData::Instance().canPlayInsert);
    Run("tap RoomPanel/UI/Close\nframes 2\n");
    // A folder that was never made and a folder that is empty both pass. The exists test comes
    // first because is_empty throws on a missing path.
    EXPECT_FALSE(std::filesystem::exists(Data("RoomSave")) && !std::filesystem::is_empty(Data("RoomSave")));
    EXPECT_TRUE(m_ads->inserts.empty());
    EXPECT_EQ(GameData::Instance().RoomSaveDataNum(), counter);
}

TEST_F(SceneEditorE2E, PropsArePlacedAtTheStaggerAndEachNewOneIsSelected) {
    // The stored value is the position of the next object and serves for both x and y. Starting at
    // -100, the first prop lands at -100, the second at -90, and -80 is left for the third.
    GameData::Instance().RoomPos(-100);
    Open();
    Place(700101);
    Place(700101);
    ASSERT_NE(Object(2), nullptr);
    // The extra parentheses around the Vec2 are needed: the preprocessor does not treat braces as
    // grouping, so the comma inside them would split the macro's arguments.
    EXPECT_EQ(Object(1)->GetNode().AnchoredPosition(), (engine::Vec2{-100, -100}));
    EXPECT_EQ(Object(2)->GetNode().AnchoredPosition(), (engine::Vec2{-90, -90}));
    EXPECT_FALSE(Object(1)->AssistShown());
    EXPECT_TRUE(Object(2)->AssistShown());
    EXPECT_EQ(RoomData::Instance().CurrentMoveItem.Get(), Object(2));
    EXPECT_EQ(GameData::Instance().RoomPos(), -80);
    EXPECT_TRUE(Node("UI/Save")->ActiveSelf());
    // This is the last step before the stagger wraps. The third prop lands at 190, and the fourth
    // starts again at -100 instead of going on to 200.
    GameData::Instance().RoomPos(190);
    Place(700101);
    Place(700101);
    EXPECT_EQ(Object(3)->GetNode().AnchoredPosition(), (engine::Vec2{190, 190}));
    EXPECT_EQ(Object(4)->GetNode().AnchoredPosition(), (engine::Vec2{-100, -100}));

    // A background of another tab replaces the picture and moves the chosen frame.
    TapTab(RoomMoveType::christmas);
    // The two frames after the tab switch let the cells show their new rows before the tap looks
    // one up by its id. A tap sent at once would depend on the palette having settled already.
    Run("frames 2\ntap " + Cell(729002) + "\nframes 2\n");
    EXPECT_EQ(Panel()->BGID(), 729002);
    EXPECT_TRUE(m_host->FindNode(Cell(729002) + "/SelectBG")->active);
    Shot("scene_editor_props.png");
    // A Suit row is owned without being stored.
    TapTab(RoomMoveType::classroom);
    Run("frames 2\ntap " + Cell(729001) + "\nframes 2\n");
    EXPECT_EQ(Panel()->BGID(), 729001);
    const std::vector<int> owned = GameData::Instance().GetRoomItem();
    EXPECT_EQ(std::find(owned.begin(), owned.end(), 729001), owned.end());
}

TEST_F(SceneEditorE2E, ObjectsDropOnTheBinOnlyAndABackgroundTapKeepsTheSelection) {
    Open();
    Place(700101);
    ASSERT_NE(Object(1), nullptr);
    // Dropped beside the bin it stays; on the bin it goes.
    const engine::Rect bin = Screen("RoomPanel/UI/Delete");
    const engine::Rect one = Screen("RoomPanel/Content/Obj1/Item");
    // The distance runs from the centre of the object to the centre of the bin, so the drags do
    // not depend on where the layout puts either. Both rectangles are read before anything moves.
    const float dx = bin.x + bin.w / 2 - (one.x + one.w / 2), dy = bin.y + bin.h / 2 - (one.y + one.h / 2);
    // The first drag stops one bin width short at the bin's height, and the second covers that
    // remaining width. With centres 600 apart and a bin 80 wide, the drags are 520 and then 80.
    // The second is relative to where the first ended, so it relies on the object having stayed
    // there.
    Run("drag RoomPanel/Content/Obj1/Item " + std::to_string(dx - bin.w) + " " + std::to_string(dy) + "\nframes 2\n");
    ASSERT_NE(Object(1), nullptr);
    Run("drag RoomPanel/Content/Obj1/Item " + std::to_string(bin.w) + " 0\nframes 2\n");
    EXPECT_EQ(Object(1), nullptr);
    // Deleting the current object must also clear the current reference, or later actions on the
    // selection would reach for an object that is gone.
    EXPECT_EQ(RoomData::Instance().CurrentMoveItem.Get(), nullptr);
    Place(700101);
    // Numbers are not reused within an opening: Obj1 was deleted, yet the next prop is Obj2.
    ASSERT_NE(Object(2), nullptr);
    // A tap on the background hides the frame of the current object and keeps it current.
    Run("tap RoomPanel/Content/Obj2/Item\nframes 1\n");
    ASSERT_TRUE(Object(2)->AssistShown());
    // The slider turns the object backwards from a full circle, 22.5 degrees a unit: 4 gives 360 -
    // 90 = 270. The save test sets 2 and reads 315 from the file, which fits the same rule.
    Object(2)->GetNode().TryFind("Slider")->GetComponent<engine::Slider>()->SetValue(4);
    EXPECT_FLOAT_EQ(Object(2)->RotateValue(), 270);
    Run("tap-at 700 200\nframes 1\n");
    EXPECT_FALSE(Object(2)->AssistShown());
    EXPECT_EQ(RoomData::Instance().CurrentMoveItem.Get(), Object(2));
}


// The objects are made in the order prop, bubble, word, and the prop is then raised to the top.
// The file must therefore list bubble, word, prop: drawing order, not the order of placing.
TEST_F(SceneEditorE2E, SaveStoresEveryObjectInDrawingOrderAndLeavesForTheSceneDrawer) {
    const int counter = GameData::Instance().RoomSaveDataNum();
    Open();
    Place(700101);
    TapTab(RoomMoveType::Chat);
    Place(702001);
    TapTab(RoomMoveType::Word);
    Place(702101);
    RoomMoveItem* prop = Object(1);
    prop->Turn();
    prop->GetNode().TryFind("Slider")->GetComponent<engine::Slider>()->SetValue(2);
    // Mirroring is carried by the negative x scale. The file splits it in two, a positive scale of
    // 1.1 and isTurn set, so the sign has to be kept here or the mirror set by Turn would be lost.
    prop->GetNode().SetLocalScale({-1.1f, 1.1f});
    prop->Top();
    const std::string colour = Object(3)->ColorString();
    // Characters seven and eight are the alpha, so a new word starts fully opaque. The whole
    // eight-character text is compared with the saved record further down.
    EXPECT_EQ(colour.substr(6), "FF");
    Run("frames 1\ntap RoomPanel/UI/Save\nframes 2\nexpect-no-panel RoomPanel\n");

    // A new scene takes the number after the counter, and the counter then moves up to that
    // number. The id is worked out from the value read before the editor opened.
    const int id = counter + 1;
    std::optional<LocalRoomData> saved = Saved(id);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->SaveID, id);
    EXPECT_EQ(saved->BGID, RoomPanel::kCreateBGID);
    ASSERT_EQ(saved->localRoomDataItems.size(), 3u);
    const LocalRoomDataItem& bubble = saved->localRoomDataItems[0];
    const LocalRoomDataItem& word = saved->localRoomDataItems[1];
    const LocalRoomDataItem& moved = saved->localRoomDataItems[2];
    EXPECT_EQ(bubble.type, RoomMoveType::Chat);
    EXPECT_EQ(bubble.ID, 702001);
    EXPECT_EQ(bubble.Text, "Hello!");
    EXPECT_EQ(word.type, RoomMoveType::Word);
    EXPECT_EQ(word.ColorString, colour);
    EXPECT_EQ(moved.type, RoomMoveType::classroom);
    EXPECT_EQ(moved.ID, 700101);
    // A fresh data folder starts the stagger at -100, and the prop was the first object placed.
    // Turning, scaling and raising it must leave its position alone.
    EXPECT_FLOAT_EQ(moved.posX, -100);
    EXPECT_FLOAT_EQ(moved.posY, -100);
    EXPECT_FLOAT_EQ(moved.scale, 1.1f);
    EXPECT_TRUE(moved.isTurn);
    EXPECT_FLOAT_EQ(moved.RotateValue, 315);
    // A prop's Text must be unset, not merely empty, which keeps it apart from a bubble whose text
    // was typed.
    EXPECT_FALSE(moved.Text);

    GameData& game = GameData::Instance();
    EXPECT_EQ(game.RoomSaveDataNum(), id);
    // These values are what the save leaves behind for the home screen: that a scene was created,
    // which card is current, and which scenes are marked as new. All of them must name the id just
    // written.
    EXPECT_TRUE(game.isCreateBGGirdItem);
    EXPECT_EQ(game.CurClickBGGridItemSaveID(), id);
    const std::vector<int> marked = game.GetNewHomeBG();
    EXPECT_NE(std::find(marked.begin(), marked.end(), id), marked.end());
    const std::vector<json> saves = Analytics("lumo_saveacc");
    ASSERT_EQ(saves.size(), 1u);
    // The two arrays run in parallel and follow the same drawing order as the file, so entry 0 of
    // both is the bubble: id 702001 with type 20.
    EXPECT_EQ(saves[0]["save_itemid"], json::array({702001, 702101, 700101}));
    EXPECT_EQ(saves[0]["save_typeid"], json::array({20, 21, 1}));
    EXPECT_EQ(Analytics("lumo_guide2").back()["step"], 5);
    // Leaving by Save asks for one interstitial. The whole vector is compared, so a second request
    // or another placement name would fail too.
    EXPECT_EQ(m_ads->inserts, std::vector<std::string>{"roomplay"});
}

TEST_F(SceneEditorE2E, AFailedWriteKeepsTheEditorAndTheRetryWritesTheSameFileOnce) {
    const int counter = GameData::Instance().RoomSaveDataNum();
    Open();
    Place(700101);
    // The fault is armed right before the tap, so it strikes the scene's own write. The retry
    // below succeeds without anything being cleared, so the fault fires once.
    engine::SetAtomicWriteFaultForTests({engine::AtomicWriteFault::FailMidWrite, 10});
    Run("tap RoomPanel/UI/Save\nframes 2\nexpect-panel RoomPanel\n");
    EXPECT_TRUE(Node("UI/Save")->ActiveSelf());
    EXPECT_NE(Object(1), nullptr);
    // The failed write must leave no readable scene under the next number. The checks around it
    // make sure that the flag, the analytics and the ad, which belong to a finished save, have not
    // run ahead of the file.
    EXPECT_FALSE(Saved(counter + 1));
    EXPECT_FALSE(GameData::Instance().isCreateBGGirdItem);
    EXPECT_TRUE(Analytics("lumo_saveacc").empty());
    EXPECT_TRUE(m_ads->inserts.empty());
    Run("tap RoomPanel/UI/Save\nframes 2\nexpect-no-panel RoomPanel\n");
    // The retry uses the same number as the failed attempt. A counter raised before the write
    // succeeded would put the scene at counter + 2 and leave a gap.
    ASSERT_TRUE(Saved(counter + 1));
    EXPECT_EQ(GameData::Instance().RoomSaveDataNum(), counter + 1);
    EXPECT_EQ(GameData::Instance().CurClickBGGridItemSaveID(), counter + 1);
    EXPECT_EQ(Analytics("lumo_saveacc").size(), 1u);
    EXPECT_EQ(m_ads->inserts.size(), 1u);
}

// A saved scene with a dormitory prop, a mirrored roof prop at 30 degrees, a bubble and a word.
TEST_F(SceneEditorE2E, EditingKeepsEveryObjectAndRewritesTheSameFile) {
    LocalRoomData stored;
    stored.SaveID = 7;
    stored.BGID = 729011;
    // The lambda fills in the fields that every record here shares. Scale is set to 1, and the
    // mirror, angle, text and colour are added afterwards only to the objects that need them.
    const auto record = [](RoomMoveType type, int id, float x, float y) {
        LocalRoomDataItem item;
        item.type = type;
        item.ID = id;
        item.posX = x;
        item.posY = y;
        item.scale = 1;
        return item;
    };
    stored.localRoomDataItems.push_back(record(RoomMoveType::dormitory, 701101, 300, 40));
    LocalRoomDataItem roof = record(RoomMoveType::roof, 701801, 650, -120);
    roof.isTurn = true;
    roof.scale = 0.9f;
    roof.RotateValue = 30;
    stored.localRoomDataItems.push_back(roof);
    LocalRoomDataItem bubble = record(RoomMoveType::Chat, 702002, 400, 250);
    bubble.Text = "Good morning";
    stored.localRoomDataItems.push_back(bubble);
    LocalRoomDataItem word = record(RoomMoveType::Word, 702103, 700, 330);
    word.ColorString = "80C0FFFF";
    stored.localRoomDataItems.push_back(word);
    // Nothing has been saved in this data folder yet, so the directory is made before the file is
    // written straight into it.
    std::filesystem::create_directories(Data("RoomSave"));
    // The second argument is only the start of the name; the scene's SaveID completes it. SaveID 7
    // gives RoomSave/RoomSave7.data, the file that is read back below.
    ASSERT_TRUE(WQ::LocalDataManager::SaveData(stored, "RoomSave/RoomSave"));
    const int counter = GameData::Instance().RoomSaveDataNum();

    RoomPanel* panel = Open("Edit 7");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->BGID(), 729011);
    for (int n = 1; n <= 4; ++n) {
        ASSERT_NE(Object(n), nullptr) << n;
        EXPECT_FALSE(Object(n)->AssistShown()) << n;
    }
    EXPECT_FALSE(Node("UI/Save")->ActiveSelf());
    // The records are compared whole, so a field lost or rounded while loading fails here.
    // Together with the hidden Save button, this shows that loading an old scene neither alters it
    // nor counts as a change.
    EXPECT_EQ(panel->CollectScene().localRoomDataItems, stored.localRoomDataItems);
    Shot("scene_editor_edit.png");

    // Close after a change asks; No leaves the file as it was.
    const std::string before = [&] {
        std::ifstream in(Data("RoomSave/RoomSave7.data"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    Run("drag RoomPanel/Content/Obj1/Item 40 0\nframes 2\ntap RoomPanel/UI/Close\nframes 2\nexpect-panel AskPanel\n");
    // The answer is given by calling the dialog directly. No must still close the editor; it only
    // skips the save.
    WQ::PanelController::Instance().Find<AskPanel>()->OnSelect(false);
    Run("frames 2\nexpect-no-panel RoomPanel\n");
    std::ifstream after(Data("RoomSave/RoomSave7.data"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), before);
    // Leaving a changed scene asks for the interstitial even when the answer is No. Closing an
    // untouched editor asks for none, as the first test checks.
    EXPECT_EQ(m_ads->inserts, std::vector<std::string>{"roomplay"});

    // Yes saves the moved object into the same file; the counter stays.
    Open("Edit 7");
    Run("drag RoomPanel/Content/Obj1/Item 40 0\nframes 2\ntap RoomPanel/UI/Close\nframes 2\n");
    WQ::PanelController::Instance().Find<AskPanel>()->OnSelect(true);
    Run("frames 2\nexpect-no-panel RoomPanel\n");
    std::optional<LocalRoomData> saved = Saved(7);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->localRoomDataItems.size(), 4u);
    // Only the direction is checked: the object was stored at 300 and dragged to the right. The
    // other three were not touched and must come back equal in every field.
    EXPECT_GT(saved->localRoomDataItems[0].posX, 300);
    for (size_t k = 1; k < 4; ++k) EXPECT_EQ(saved->localRoomDataItems[k], stored.localRoomDataItems[k]) << k;
    // Rewriting scene 7 must not use up a new number, so the counter keeps the value it had before
    // the editor opened.
    EXPECT_EQ(GameData::Instance().RoomSaveDataNum(), counter);
}

TEST_F(SceneEditorE2E, ABubbleTakesTypingOnlyAfterATapAndAWordIsRecolouredOnlyOnYes) {
    Open();
    TapTab(RoomMoveType::Chat);
    Place(702001);
    const std::string label = "RoomPanel/Content/Obj1/Item/Text";
    // A drag moves the bubble without giving it the keyboard, so the typed zz must go nowhere and
    // the label must still read Hello!
    Run("drag RoomPanel/Content/Obj1/Item 30 0\nframes 2\ntype zz\nframes 1\nexpect-text " + label + " Hello!\n");
    // The label goes from Hello! to Hello, then Hello晚安, then Hello晚, and ends as Hello晚安 good
    // night. The second Backspace comes after a multi-byte character and must remove all of it;
    // removing one byte would leave broken UTF-8.
    Run("tap RoomPanel/Content/Obj1/Item\nframes 1\nkey Backspace\ntype 晚安\nkey Backspace\ntype 安 good night\nframes 1\n"
        "expect-text " + label + " Hello晚安 good night\n");
    // A save mid-edit reads what the label shows.
    EXPECT_EQ(Panel()->CollectScene().localRoomDataItems[0].Text, "Hello晚安 good night");
    Shot("scene_editor_bubble.png");

    EXPECT_FALSE(Node("UI/List/Color")->ActiveSelf());
    TapTab(RoomMoveType::Word);
    Run("frames 1\n");
    EXPECT_TRUE(Node("UI/List/Color")->ActiveSelf());
    Place(702102);
    EXPECT_EQ(RoomData::Instance().CurrentColorMoveItem.Get(), Object(2));
    const std::string word = Object(2)->ColorString();
    EXPECT_TRUE(word.ends_with("FF")) << word;
    // From here on only the picker may count a change.
    Panel()->OnRoomChange = false;
    Node("UI/Save")->SetActive(false);
    const std::string picker = "RoomPanel/CustomColorPanel/BG/";
    Run("tap RoomPanel/UI/List/Color\nframes 1\nexpect-text " + picker + "YesButton/Text Yes\n"
        "tap " + picker + "Grid/HairColorItem_1\nframes 1\n");
    const std::vector<std::string>& presets = Node("CustomColorPanel")->GetComponent<CustomColorPanel>()->PresetTexts();
    // The picker's items are numbered from zero, so HairColorItem_1 stands for presets[1] and at
    // least two presets must exist. The reference points into the picker's own list and is used
    // until the end of the test, so the editor has to stay open.
    ASSERT_GE(presets.size(), 2u);
    EXPECT_TRUE(Node("CustomColorPanel")->ActiveSelf());
    Shot("scene_editor_word_colour.png");
    Run("tap " + picker + "NoButton\nframes 1\n");
    EXPECT_FALSE(Node("CustomColorPanel")->ActiveSelf());
    EXPECT_EQ(Object(2)->ColorString(), word);
    EXPECT_FALSE(Panel()->OnRoomChange);
    EXPECT_FALSE(Node("UI/Save")->ActiveSelf());

    Run("tap RoomPanel/UI/List/Color\nframes 1\ntap " + picker + "Grid/HairColorItem_1\nframes 1\ntap " + picker +
        "YesButton\nframes 1\n");
    EXPECT_FALSE(Node("CustomColorPanel")->ActiveSelf());
    // Presets hold the colour without alpha, and the word stores it with FF appended. The same
    // text must reach the collected scene, or the new colour would be lost on saving.
    EXPECT_EQ(Object(2)->ColorString(), presets[1] + "FF");
    EXPECT_TRUE(Panel()->OnRoomChange);
    EXPECT_TRUE(Node("UI/Save")->ActiveSelf());
    EXPECT_EQ(Panel()->CollectScene().localRoomDataItems[1].ColorString, presets[1] + "FF");
    TapTab(RoomMoveType::classroom);
    EXPECT_FALSE(Node("UI/List/Color")->ActiveSelf());
}

TEST_F(SceneEditorE2E, GoldRowsCostOnlyWhenPaidAndAreUsedByTheNextTap) {
    GameData& game = GameData::Instance();
    // The row costs 150. From 200 gold, Yes leaves 50 and raises the spent total by 150, while No
    // leaves both as they were. The spent total is read first because only its growth is checked.
    game.Gold(200);
    const int spent = game.SpendGold_Item();
    Open();
    // No in the dialog spends nothing and keeps the row locked.
    Run("tap " + Cell(700103) + "\nwait 0.5\nexpect-panel GoldUnlockPanel\ntap GoldUnlockPanel/BG/NoButton\nwait 0.5\n"
        "expect-no-panel GoldUnlockPanel\n");
    EXPECT_EQ(game.SpendGold_Item(), spent);
    EXPECT_EQ(game.Gold(), 200);
    Run("tap " + Cell(700103) + "\nwait 0.5\ntap GoldUnlockPanel/BG/YesButton\nwait 0.5\nexpect-panel RewardPanel\n");
    EXPECT_EQ(game.Gold(), 50);
    EXPECT_EQ(game.SpendGold_Item(), spent + 150);
    const std::vector<int> owned = game.GetRoomItem();
    EXPECT_NE(std::find(owned.begin(), owned.end(), 700103), owned.end());
    EXPECT_EQ(Object(1), nullptr); // an unlock places nothing
    EXPECT_FALSE(m_host->FindNode(Cell(700103) + "/gold")->active);
    const std::vector<json> unlocks = Analytics("lumo_unlockacc");
    ASSERT_EQ(unlocks.size(), 1u);
    // The object is compared whole, so an extra or missing property fails as well. The outer
    // parentheses keep the commas between the braces from splitting the macro's arguments.
    EXPECT_EQ(unlocks[0], (json{{"unlock_type", "Coin"}, {"parts_class", "decoration"}, {"parts_type", "classroom"},
                                {"dressID", "700103"}}));
    Run("wait 0.6\ntap RewardPanel/Ani/BG/OK\nwait 0.5\n");
    Shot("scene_editor_unlocked.png");
    // Too little gold: the gold offer opens over the dialog.
    TapTab(RoomMoveType::christmas);
    // Only 50 gold is left after the purchase, too little for this row. The refused payment must
    // leave the spent total alone and the first dialog open underneath.
    Run("frames 2\ntap " + Cell(700203) + "\nwait 0.5\ntap GoldUnlockPanel/BG/YesButton\nwait 0.5\n"
        "expect-panel GetGoldPanel\nexpect-panel GoldUnlockPanel\n");
    EXPECT_EQ(game.SpendGold_Item(), spent + 150);
}

// A capsule row is won elsewhere: grey, without a badge, dead to taps. A suit row comes with its
// suit: it places at once and is not stored as bought.
TEST_F(SceneEditorE2E, ACapsuleRowIgnoresTapsAndASuitRowPlacesWithoutBeingStored) {
    Open();
    // The suit row places on the first tap, with no dialog or video in between. It then stays as
    // Obj1, so a capsule row that wrongly placed something would show up as Obj2.
    Place(700105);
    ASSERT_NE(Object(1), nullptr);
    EXPECT_EQ(Object(1)->SaveDataID, 700105);
    std::vector<int> owned = GameData::Instance().GetRoomItem();
    EXPECT_EQ(std::find(owned.begin(), owned.end(), 700105), owned.end());

    TapTab(RoomMoveType::dormitory);
    Run("frames 1\n");
    engine::Node* capsule = CellNode(701108);
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->Find("show")->GetComponent<engine::Image>()->GetMaterial(), engine::Material::Grey);
    EXPECT_FALSE(capsule->Find("ads")->ActiveSelf());
    EXPECT_FALSE(capsule->Find("gold")->ActiveSelf());
    // The tap must lead down none of the three ways a row can react: no gold dialog, no video
    // request and no object. The owned list is read again because the earlier copy would not show
    // a new entry.
    Run("tap " + Cell(701108) + "\nwait 0.5\nexpect-no-panel GoldUnlockPanel\n");
    EXPECT_EQ(Object(2), nullptr);
    EXPECT_TRUE(m_ads->rewarded.empty());
    owned = GameData::Instance().GetRoomItem();
    EXPECT_EQ(std::find(owned.begin(), owned.end(), 701108), owned.end());
}

// The grant belongs to the row tapped: a cell rebound to another row, or an editor closed, while
// the video plays changes nothing but that row.
TEST_F(SceneEditorE2E, AVideoUnlockGrantsTheRowTappedEvenAfterTheCellMovedOnOrTheEditorClosed) {
    // The location starts at another value, so finding roomplay after the tap proves that the tap
    // set it.
    AdsInsert::Instance()._RewardLocation = RewardLocation::dressplay;
    Open();
    Run("tap " + Cell(700102) + "\nframes 1\n");
    ASSERT_EQ(m_ads->rewarded.size(), 1u);
    EXPECT_EQ(m_ads->rewarded[0].id, "RoomPanelReward");
    EXPECT_EQ(m_ads->rewarded[0].location, WQ::DontRequireLocation::Roomitem);
    EXPECT_EQ(AdsInsert::Instance()._RewardLocation, RewardLocation::roomplay);
    TapTab(RoomMoveType::christmas); // the cell now shows 700202, an Ads row of its own
    Run("frames 2\n");
    m_ads->Reward();
    Run("wait 0.5\nexpect-panel RewardPanel\n");
    GameData& game = GameData::Instance();
    std::vector<int> owned = game.GetRoomItem();
    EXPECT_NE(std::find(owned.begin(), owned.end(), 700102), owned.end());
    EXPECT_EQ(std::find(owned.begin(), owned.end(), 700202), owned.end());
    // The cell's new row keeps its ad badge. A grant that looked at the cell's current row when
    // the video ended would have unlocked 700202 instead of 700102.
    EXPECT_TRUE(m_host->FindNode(Cell(700202) + "/ads")->active);
    Run("wait 0.6\ntap RewardPanel/Ani/BG/OK\nwait 0.5\n");

    // Here the editor closes between the request and the answer. The grant must still be stored
    // for 700202, so it cannot depend on the cell or the panel being there.
    Run("tap " + Cell(700202) + "\nframes 1\ntap RoomPanel/UI/Close\nframes 2\nexpect-no-panel RoomPanel\n");
    m_ads->Reward();
    Run("frames 2\n");
    owned = game.GetRoomItem();
    EXPECT_NE(std::find(owned.begin(), owned.end(), 700202), owned.end());
}

TEST_F(SceneEditorE2E, AnAdLockedTabOpensForGoodAfterItsVideo) {
    AdsInsert::Instance()._RewardLocation = RewardLocation::dressplay;
    Open();
    TapTab(RoomMoveType::pitch);
    Run("frames 1\n");
    ASSERT_EQ(m_ads->rewarded.size(), 1u);
    EXPECT_EQ(m_ads->rewarded[0].id, "");
    EXPECT_EQ(AdsInsert::Instance()._RewardLocation, RewardLocation::roomplay);
    // While the video is pending the old tab stays open. Once the reward arrives, the locked tab
    // opens by itself, without a second tap.
    EXPECT_EQ(RoomData::Instance().currentOpenGroup, RoomMoveType::classroom);
    m_ads->Reward();
    Run("frames 2\n");
    EXPECT_EQ(RoomData::Instance().currentOpenGroup, RoomMoveType::pitch);
    EXPECT_NE(m_host->FindNode(Cell(700401)), std::nullopt);
    const std::vector<int> opened = GameData::Instance().GetUnlockBgBigTypeList();
    EXPECT_NE(std::find(opened.begin(), opened.end(), 4), opened.end());

    // The host is torn down and built again on the same data folder, so what remains unlocked was
    // read from disk. Start also installs a new recording provider, which is why the count of
    // videos at the end is zero and not one.
    Stop();
    Start();
    Open();
    // The tab is looked up again after the restart, because nodes of the earlier host are gone.
    engine::Node* tab = RoomPaletteData::Instance().RoomHorizontal.at(RoomMoveType::pitch).Get();
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->GetComponent<RoomHorizontalItem>()->IsAdLocked());
    EXPECT_FALSE(tab->TryFind("ads")->ActiveSelf());
    TapTab(RoomMoveType::pitch);
    EXPECT_EQ(RoomData::Instance().currentOpenGroup, RoomMoveType::pitch);
    EXPECT_EQ(m_ads->rewarded.size(), 0u);
}

TEST_F(SceneEditorE2E, CellsAreReboundInPlaceAndTheSurplusWaitsInThePool) {
    // The row is switched off before the editor opens, since its cells are filled from the table
    // at that point.
    MakerCommonData::Instance().RoomTableData.at(700102).isActive = false;
    Open();
    auto& cells = RoomPaletteData::Instance().TargetRoomList;
    ASSERT_EQ(cells.size(), 8u); // the classroom: two backgrounds and six props
    // An inactive row keeps its place in the list, hidden.
    EXPECT_FALSE(m_host->FindNode(Cell(700102))->active);
    // The address of the first cell is kept to show that a tab switch refills existing nodes and
    // does not build new ones. Going from eight cells to six leaves two over, and those are the
    // two expected in the pool.
    engine::Node* first = cells[0].Get();
    TapTab(RoomMoveType::Chat); // six bubbles
    Run("frames 1\n");
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0].Get(), first);
    WQ::BaseGameObjectPool& pool = RoomItemPool::Instance().pool;
    ASSERT_EQ(pool.m_queue.size(), 2u);
    engine::Node* parked = pool.m_queue.front().Get();
    ASSERT_NE(parked, nullptr);
    EXPECT_EQ(parked->Parent()->Name(), "RoomItemPool");
    EXPECT_FALSE(parked->ActiveSelf());
    TapTab(RoomMoveType::classroom);
    // Six cells are reused in place, so the seventh is the first one drawn from the pool, and it
    // must be the one at the front of the queue. The eighth takes the other and empties it.
    EXPECT_EQ(cells[6].Get(), parked);
    EXPECT_TRUE(pool.m_queue.empty());
    // A closed editor leaves its surplus for the next one.
    TapTab(RoomMoveType::Chat);
    Run("tap RoomPanel/UI/Close\nframes 2\n");
    Open();
    TapTab(RoomMoveType::dormitory); // two backgrounds and nine props: more cells than parked
    EXPECT_TRUE(pool.m_queue.empty());

    // Past 100 parked cells a returned one is destroyed.
    RoomJsonObject& row = MakerCommonData::Instance().RoomTableData.at(700101);
    std::vector<RoomItem*> taken;
    // The pool is empty at this point, so all 102 cells are newly made and none of them belongs to
    // the open palette.
    for (int k = 0; k < 102; ++k) taken.push_back(RoomItemPool::Instance().Get(row));
    // The size is tested before a cell is added. The 101st return finds 100 parked and is still
    // kept, making 101; the 102nd finds 101 and is destroyed, so the queue stops one above the
    // limit.
    for (int k = 0; k < 101; ++k) RoomItemPool::Instance().Remove(*taken[k]);
    EXPECT_EQ(pool.m_queue.size(), 101u);
    RoomItemPool::Instance().Remove(*taken[101]);
    EXPECT_TRUE(taken[101]->GetNode().IsDestroyed());
    EXPECT_EQ(pool.m_queue.size(), 101u);
}

// Twenty-one tabs do not fit the list: a drag or the wheel brings the lower ones into view, where a
// tap opens them; a drag opens no tab.
TEST_F(SceneEditorE2E, TheTabsScrollByDragAndWheelAndALowTabOpensOnceInView) {
    Open();
    const std::string tabs = "RoomPanel/UI/List/Scroll View/Viewport";
    const std::string first = tabs + "/Content/RoomSelectItem_1", last = tabs + "/Content/RoomSelectItem_21";
    const float top = Screen(first).y;
    ASSERT_GT(Screen(last).y, Screen(tabs).y + Screen(tabs).h); // below the view
    // The path is quoted because Scroll View contains a space, which would otherwise end the
    // argument. The drag pulls the list up by 200, and the check below asks for at least 150 of
    // that.
    Run("drag \"" + tabs + "\" 0 -200\nwait 1\n");
    const float dragged = Screen(first).y;
    EXPECT_LT(dragged, top - 150);
    EXPECT_EQ(RoomData::Instance().currentOpenGroup, RoomMoveType::classroom);
    Run("wheel \"" + tabs + "\" 1\nframes 2\n");
    EXPECT_GT(Screen(first).y, dragged);
    // A large negative turn takes the list to its end, whatever the drag and the earlier wheel
    // step left. Tab 21 is then in view and a real tap can reach it.
    Run("wheel \"" + tabs + "\" -100\nframes 2\ntap \"" + last + "\"\nframes 2\n");
    EXPECT_EQ(RoomData::Instance().currentOpenGroup, RoomMoveType::Word);
    EXPECT_TRUE(Node("UI/List/Color")->ActiveSelf());
}

// A tab switch lets the loader drop atlases no cell needs; what is placed keeps its picture.
TEST_F(SceneEditorE2E, PlacedPropsStillDrawAfterATabSwitch) {
    GameData::Instance().RoomPos(190);
    Open();
    Place(700101);
    // The selection frame is hidden first, so the captured rectangle holds the prop's picture
    // without handles that a later change of selection could alter.
    Run("tap-at 700 60\nframes 1\n"); // the frame hidden
    const engine::Rect shown = Screen("RoomPanel/Content/Obj1/Item");
    const auto pixels = [&] {
        m_host->EnsureFrameDrawn();
        const int x = static_cast<int>(shown.x), y = static_cast<int>(shown.y);
        // Screen rectangles count y from the top and the capture counts it from the bottom. With
        // an output 720 high, an object at y 100 and 80 high is read from 720 - 100 - 80 = 540.
        const engine::CaptureRect rect{x, m_host->OutputHeight() - y - static_cast<int>(shown.h), static_cast<int>(shown.w),
                                       static_cast<int>(shown.h)};
        return engine::ReadFrameRect(m_host->GetRenderer(), rect).pixels;
    };
    const std::vector<uint8_t> before = pixels();
    // Two empty captures would compare equal, so the comparison after the tab switch means nothing
    // unless this one holds pixels.
    ASSERT_FALSE(before.empty());
    TapTab(RoomMoveType::Chat);
    Run("frames 2\n");
    EXPECT_EQ(pixels(), before);
    Object(1)->GetNode().SetActive(false);
    Run("frames 1\n");
    EXPECT_NE(pixels(), before); // what was compared is the prop
}

TEST_F(SceneEditorE2E, ThePaletteSlidesOutAndBackAndTheHooksAnswerWhileTheTutorialIsOff) {
    RoomSnowMan snow{true, true, 1};
    // The hook refers to the local snow object, and opening the editor changes that object:
    // isShowType goes from 1 to 2. The hooks are reset at the end of the test, before snow goes
    // out of scope, so no later call can reach it.
    RoomPanelServices::SetHooks({{}, [&snow] { return &snow; }, [] { return true; }, {}});
    Open();
    EXPECT_TRUE(Node("UI/SnowManBtn")->ActiveSelf());
    EXPECT_EQ(snow.isShowType, 2);
    // A screen that is not built leaves a message with its name in the captured log, so counting
    // those messages tells how often it was asked for.
    const auto opened = [this](const std::string& name) {
        int count = 0;
        for (const auto& entry : quiet.Entries())
            if (entry.message.find(name) != std::string::npos) ++count;
        return count;
    };
    EXPECT_EQ(opened("SnowManPanel"), 1);
    // A quarter of a second falls in the middle of a pulse, so the scale must lie strictly between
    // rest at 1 and the peak at 1.1.
    Run("wait 0.25\n");
    const float pulse = Node("UI/SnowManBtn/Tip")->LocalScale().y;
    EXPECT_GT(pulse, 1.f);
    EXPECT_LT(pulse, 1.1f);

    // The first tap of the pull tab closes the list; the second opens it again.
    Run("tap RoomPanel/UI/List/Flex\nwait 0.6\n");
    EXPECT_FLOAT_EQ(Node("UI/List")->AnchoredPosition().x, RoomPanel::kListClosedX);
    EXPECT_TRUE(Panel()->close);
    Run("tap RoomPanel/UI/List/Flex\nwait 0.6\n");
    EXPECT_FLOAT_EQ(Node("UI/List")->AnchoredPosition().x, RoomPanel::kListOpenX);

    Run("tap RoomPanel/UI/List/SetButton\nframes 1\n");
    EXPECT_GE(opened("SetPanel"), 1);
    WQ::EventCenter::Broadcast<EventType::UpdateGuideStep>();
    WQ::EventCenter::Broadcast<EventType::GuideHideRoomCloseBtn>();
    EXPECT_FALSE(Node("UI/Close")->ActiveSelf());
    RoomPanelServices::Reset();
}

// What is still under way when the editor goes (a gold dialog, a slide of the list, the close
// question) finds nothing of it: the dialog's payment still grants its row.
TEST_F(SceneEditorE2E, ClosingWithADialogOrATweenUnderWayTouchesNothingOfTheEditor) {
    GameData::Instance().Gold(500);
    Open();
    Place(700101);
    Run("tap " + Cell(700103) + "\nwait 0.5\nexpect-panel GoldUnlockPanel\n");
    Panel()->FlexAnim();
    Panel()->OnClickCloseBtn();
    Run("frames 1\nexpect-panel AskPanel\n");
    // The question is fetched before the editor closes and answered afterwards, so its answer
    // arrives when the panel it was meant for is gone.
    auto* ask = WQ::PanelController::Instance().Find<AskPanel>();
    // Closing through the controller skips the editor's own Close button and its question, which
    // leaves the dialog, the slide and the question all pending.
    WQ::PanelController::Instance().Close(RoomPanel::kTypeName);
    Run("frames 3\nexpect-no-panel RoomPanel\n");
    // Yes would normally save the scene, and a prop had been placed. With the editor gone it must
    // write nothing, which the check on the RoomSave folder confirms.
    ask->OnSelect(true);
    WQ::PanelController::Instance().Find<GoldUnlockPanel>()->OnBuyClick();
    Run("wait 0.6\n");
    const std::vector<int> owned = GameData::Instance().GetRoomItem();
    EXPECT_NE(std::find(owned.begin(), owned.end(), 700103), owned.end());
    EXPECT_FALSE(std::filesystem::exists(Data("RoomSave")) && !std::filesystem::is_empty(Data("RoomSave")));
    // A new editor starts afresh on tab 1.
    Open();
    EXPECT_EQ(RoomData::Instance().currentOpenGroup, RoomMoveType::classroom);
    EXPECT_EQ(RoomData::Instance().CurrentMoveItem.Get(), nullptr);
}

// The counter works without an open editor and is kept for each id: the sixth request for 700101
// is refused while 700102 still has its own five. The tests above place at most four of one item
// in an opening.
TEST_F(SceneEditorE2E, ThePlacementCounterAllowsFivePerItem) {
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(RoomItem::CreateRoomItem(700101)) << k;
    EXPECT_FALSE(RoomItem::CreateRoomItem(700101));
    EXPECT_TRUE(RoomItem::CreateRoomItem(700102));
}
} // namespace
