// The home scene and the scene cards: placed characters saved into "MakerSave0.data" and restored,
// the selected scene written back before another replaces it, deleting scenes, the prop lock, and
// the drawn-only miniature of a scene card.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "home/panel_open_type.h"
#include "rewards/reward_records.h"
#include "stage/room_data.h"
#include "stage/slide_data.h"
#include "state/game_data.h"
#include "state/rig/spine_item.h"
#include "state/wq_local_data_manager.h"
#include "tests/home/maker_card_fixture.h"

namespace maker_test {
namespace {

class MakerSceneTest : public MakerCardTest {
protected:
    // The base SetUp has to run first, because the listener is bound to the scene it creates.
    void SetUp() override {
        MakerCardTest::SetUp();
        // As the home screen does: a scene card's new props get the lock and go below the characters.
        WQ::EventCenter::AddListener<EventType::BgItemCreated>(WQ::Bind(scene.get(), &MakerScene::updateLockItem));
    }
    // The home scene built again from the files, as a new home screen would.
    void Rebuild() {
        // Old nodes are destroyed and a frame is run before anything is built, so old and new
        // objects do not mix in the same parents.
        for (const auto& child : host.content->Children()) child->Destroy();
        for (const auto& child : sceneGrid->Children()) child->Destroy();
        Frame();
        // Dropping the register and setting the host's counter to 0 makes the restored characters
        // count their keys from 0 again, as in a new run.
        MakerSceneRoles::SetInstance(nullptr);
        host.sceneRoleId = 0;
        // The scene's props are built before the characters are restored, so the characters come
        // later among the siblings and are drawn above them.
        MakerBGGridItem::SelectStartCard(BuildSceneCards());
        scene->RestoreCharacters();
        Frame();
    }
    void Pointer(engine::PointerAction action, engine::Vec2 at) {
        ui->HandleInput(engine::PointerEvent{action, at.x, at.y, 0});
    }
    // Moves in six equal steps with a frame after each, as a finger would. From x 0 to 200 the
    // stops are about 33, 67, 100, 133, 167 and 200, so the last move already lies on the release
    // point.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        Pointer(engine::PointerAction::Down, from);
        for (int i = 1; i <= 6; ++i) {
            const float t = i / 6.f;
            Pointer(engine::PointerAction::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Frame();
        }
        Pointer(engine::PointerAction::Up, to);
        Frame();
    }
    // Type and ID are left at their defaults, which is how a placed character is stored; SaveID
    // names the character.
    static LocalRoomDataItem Placed(int saveId, float x, float y) {
        LocalRoomDataItem entry;
        entry.SaveID = saveId;
        entry.posX = x;
        entry.posY = y;
        entry.scale = 1;
        return entry;
    }
    // The base name is given without an id, and the record's own id is left at its default; the
    // tests read the result as MakerSave0.data.
    static void WriteHomeSave(std::vector<LocalRoomDataItem> entries) {
        LocalMakerRoleData data;
        data.makerRoleItems = std::move(entries);
        ASSERT_TRUE(WQ::LocalDataManager::SaveData(data, "MakerSave"));
    }
    // Looks the card up by node name on each call and gives null once it is gone, so a test need
    // not hold a pointer across a delete.
    MakerBGGridItem* Card(int saveId) {
        engine::Node* node = sceneGrid->FindChild("SceneCard" + std::to_string(saveId));
        return node ? node->GetComponent<MakerBGGridItem>() : nullptr;
    }
};

TEST_F(MakerSceneTest, APlacedCharacterComesBackWhereAndAsItWasLeft) {
    WriteRole(Role(7, "Mia", ""));
    std::vector<MakerRoleGridItem*> cards = BuildRoleCards();
    // The first character is left untouched. The changed one is second, so the checks at index 1
    // also show that the order is kept.
    cards[0]->CreateRole();
    RoomMoveItem* moved = cards[0]->CreateRole();
    Frame();
    // Dragged 200 px right and 100 px down, mirrored, turned, enlarged, posed, a face on.
    const engine::Vec2 start = ui->ScreenCentre(*moved->GetNode().Find("Item"));
    Drag(start, {start.x + 200, start.y + 100});
    moved->Turn();
    moved->GetNode().Find("Slider")->GetComponent<engine::Slider>()->SetValue(2);
    moved->GetNode().Find("Btn/rightdown")->GetComponent<ItemScale>()->DragStep(-100);
    moved->PoseID = 3;
    moved->FaceID = 190001;
    // Screen y grows downwards and node y upwards, so the drag of 100 px down reads as -100 here.
    const engine::Vec2 at = moved->GetNode().LocalPosition();
    EXPECT_NEAR(at.x, 200, 0.5);
    EXPECT_NEAR(at.y, -100, 0.5);
    scene->Save();

    std::optional<LocalMakerRoleData> saved = ReadHomeSave();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->makerRoleItems.size(), 2u);
    // Index 1 is the dragged character. The slider and scale steps above end up as rotation 315
    // and scale 1.16 in its entry.
    const LocalRoomDataItem& entry = saved->makerRoleItems[1];
    EXPECT_EQ(entry.SaveID, 7);
    EXPECT_EQ(entry.type, RoomMoveType::None); // characters keep type and ID at 0
    EXPECT_EQ(entry.ID, 0);
    EXPECT_FLOAT_EQ(entry.posX, at.x);
    EXPECT_FLOAT_EQ(entry.posY, at.y);
    EXPECT_TRUE(entry.isTurn);
    EXPECT_FLOAT_EQ(entry.RotateValue, 315);
    EXPECT_FLOAT_EQ(entry.scale, 1.16f);
    EXPECT_EQ(entry.PoseID, 3);
    EXPECT_EQ(entry.FaceID, 190001);
    EXPECT_EQ(entry.onlyID, moved->onlyID);

    Rebuild();
    std::vector<RoomMoveItem*> back = Characters();
    ASSERT_EQ(back.size(), 2u);
    RoomMoveItem* restored = back[1];
    // Compared exactly, without a tolerance: a position must not drift each time the home is saved
    // and loaded.
    EXPECT_EQ(restored->GetNode().LocalPosition().x, at.x);
    EXPECT_EQ(restored->GetNode().LocalPosition().y, at.y);
    EXPECT_TRUE(restored->IsTurn);
    // A mirrored character has a negative x scale, while its size is read from y, so the entry
    // stores a positive 1.16 and a separate turn flag.
    EXPECT_FLOAT_EQ(restored->GetNode().LocalScale().x, -1.16f);
    EXPECT_FLOAT_EQ(restored->GetNode().LocalScale().y, 1.16f);
    EXPECT_FLOAT_EQ(restored->RotateValue(), 315);
    EXPECT_EQ(restored->PoseID, 3);
    EXPECT_EQ(restored->FaceID, 190001);
    EXPECT_EQ(restored->onlyID, entry.onlyID);
    EXPECT_EQ(restored->PoseSceneID, 1);
    // Having the face's number on the item is not enough; the rig must hold it too, or the face
    // would be remembered but not drawn.
    SpineItem* rig = MakerSceneRoles::Instance().MakerSceneRoleSpineDict.at(1).get();
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->SaveData.Contains(190001));
    // Saved again, the file is unchanged.
    scene->Save();
    EXPECT_EQ(ReadHomeSave(), saved);
}

TEST_F(MakerSceneTest, RestoringSkipsLostCharactersAndLeavesOffUnknownPosesAndFaces) {
    WriteRole(Role(7, "Mia", ""));
    LocalRoomDataItem unknown = Placed(7, 10, 20);
    unknown.PoseID = 98;
    unknown.FaceID = 99;
    // No character 4 is saved, so its entry stands for one deleted since. It comes first to show
    // that skipping it does not stop the entries after it.
    WriteHomeSave({Placed(4, 0, 0), unknown});
    engine::LogCapture log;
    scene->RestoreCharacters();
    std::vector<RoomMoveItem*> placed = Characters();
    // The entry for 7 is kept although its pose and face are unknown; those two alone fall back to
    // 0.
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->SaveDataID, 7);
    EXPECT_EQ(placed[0]->PoseID, 0);
    EXPECT_EQ(placed[0]->FaceID, 0);
    EXPECT_TRUE(log.Contains("pose 98"));
    EXPECT_TRUE(log.Contains("face 99"));
    scene->Save();
    std::optional<LocalMakerRoleData> saved = ReadHomeSave();
    // The next save writes what is in the scene, so the lost character and the unknown pose number
    // leave the file here.
    ASSERT_EQ(saved->makerRoleItems.size(), 1u);
    EXPECT_EQ(saved->makerRoleItems[0].PoseID, 0);

    // A home save that cannot be read places nothing.
    std::ofstream(DataFile("MakerSave0.data")) << "broken";
    // The file now holds plain text, and building the home again has to go on without it.
    Rebuild();
    EXPECT_TRUE(Characters().empty());
}

TEST_F(MakerSceneTest, SwitchingScenesWritesThePreviousOneFirstAndKeepsTheCharacters) {
    // Each prop carries what its kind alone needs: a roof its type, a word its colour, turn and
    // mirror, a chat bubble its text. A write that treated them alike would lose one of these.
    LocalRoomDataItem roof = Prop(701801, -300, 50, RoomMoveType::roof);
    LocalRoomDataItem word = Prop(702101, 100, 100, RoomMoveType::Word);
    word.ColorString = "FF8800FF";
    word.RotateValue = 90;
    word.isTurn = true;
    LocalRoomDataItem chat = Prop(702001, 300, -100, RoomMoveType::Chat);
    chat.Text = "hello there";
    WriteScene(1, 20016, {roof, word, chat});
    WriteScene(2, 20017, {Prop(701101, 0, 0)});
    WriteRole(Role(7, "Mia", ""));
    GameData::Instance().CurClickBGGridItemSaveID(1);
    std::vector<MakerBGGridItem*> cards = BuildSceneCards(); // 2, 1
    MakerBGGridItem::SelectStartCard(cards);
    Frame();
    ASSERT_EQ(host.CurrentSelectBGGrid(), Card(1));
    EXPECT_EQ(host.background->GetSprite()->name, "20016");
    BuildRoleCards()[0]->CreateRole();
    // The move from -300 to -250 exists only in the scene so far, so finding it in the file later
    // proves that the switch wrote it.
    Props()[0]->GetNode().SetAnchoredPosition({-250, 60});

    // The tap has to save scene 1 before its props are replaced; in the other order the move would
    // be lost or scene 2's props would go into scene 1's file.
    Tap(Card(2)->GetNode());
    // A's file holds the home scene as it was, each kind as it was saved.
    std::optional<LocalRoomData> first = ReadScene(1);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->localRoomDataItems.size(), 3u);
    const LocalRoomDataItem& savedRoof = first->localRoomDataItems[0];
    EXPECT_EQ(savedRoof.type, RoomMoveType::roof);
    EXPECT_EQ(savedRoof.ID, 701801);
    EXPECT_EQ(savedRoof.posX, -250);
    const LocalRoomDataItem& savedWord = first->localRoomDataItems[1];
    EXPECT_EQ(savedWord.ColorString, "FF8800FF");
    EXPECT_TRUE(savedWord.isTurn);
    EXPECT_FLOAT_EQ(savedWord.scale, 1); // the x scale carries the mirror, the y scale the size
    EXPECT_FLOAT_EQ(savedWord.RotateValue, 90);
    EXPECT_EQ(first->localRoomDataItems[2].Text, "hello there");
    EXPECT_EQ(first->BGID, 20016);
    // B's props replaced A's; the character stays, above them.
    std::vector<RoomMoveItem*> objects = Objects();
    // Scene 1's three props are gone, leaving scene 2's one prop and the character. The later
    // sibling is drawn on top.
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->SaveDataID, 701101);
    EXPECT_EQ(objects[1]->moveType, RoomMoveType::Role);
    EXPECT_EQ(host.background->GetSprite()->name, "20017");
    EXPECT_EQ(GameData::Instance().CurClickBGGridItemSaveID(), 2);
    EXPECT_EQ(GameData::Instance().CurBGID, 20017);
    // The selected card is red, the other white.
    const engine::Color selectedColour = Card(2)->GetNode().GetComponent<engine::Image>()->GetColor();
    // Tests for a clear red, more than twice the green, without tying the test to one exact shade.
    EXPECT_GT(selectedColour.r, 2 * selectedColour.g);
    EXPECT_EQ(Card(1)->GetNode().GetComponent<engine::Image>()->GetColor(), engine::Color::White());

    // Tapping the selected card again writes nothing.
    std::filesystem::remove(DataFile("MakerSave0.data"));
    // The home save was removed just above, so a write would show twice: in the host's call count
    // and as a file that has come back.
    const size_t saves = host.calls.size();
    Tap(Card(2)->GetNode());
    EXPECT_EQ(host.calls.size(), saves);
    EXPECT_FALSE(std::filesystem::exists(DataFile("MakerSave0.data")));

    // Back on A, its objects come back from what was written, roof still a roof.
    Tap(Card(1)->GetNode());
    std::vector<RoomMoveItem*> props = Props();
    // Three props again and no fourth: the character is still there, but it does not count as a
    // prop.
    ASSERT_EQ(props.size(), 3u);
    EXPECT_EQ(props[0]->moveType, RoomMoveType::roof);
    EXPECT_EQ(props[1]->ColorString(), "FF8800FF");
    EXPECT_EQ(props[2]->BubbleText(), "hello there");
}

TEST_F(MakerSceneTest, ADeletedSceneIsNeverWrittenBackAndNoKeepsEverything) {
    WriteScene(1, 20016, {Prop(701101, 0, 0)});
    WriteScene(2, 20017, {});
    // No scene has been chosen before, so the start card is the newest, 2.
    MakerBGGridItem::SelectStartCard(BuildSceneCards());
    MakerBGGridItem* selected = Card(2);
    ASSERT_EQ(host.CurrentSelectBGGrid(), selected);
    // Finds the card anew, presses its Delete and answers the question just opened. It cannot be
    // used once the card is gone.
    const auto answer = [this](bool yes) {
        Card(2)->GetNode().Find("Delete")->GetComponent<engine::Button>()->InvokeClick();
        ASSERT_EQ(host.opened.back().name, "AskPanel");
        (*Arg<AnswerAction>(host.opened.back(), 0))(yes);
        Frame();
    };
    answer(false);
    EXPECT_EQ(host.CurrentSelectBGGrid(), selected);
    EXPECT_TRUE(std::filesystem::exists(DataFile("RoomSave/RoomSave2.data")));
    // A file that cannot go (a folder in its place) keeps the card, its selection, and says so.
    std::filesystem::rename(DataFile("RoomSave/RoomSave2.data"), DataFile("kept.data"));
    std::filesystem::create_directories(DataFile("RoomSave/RoomSave2.data/inside"));
    {
        engine::LogCapture quiet;
        answer(true);
    }
    // The selection has to survive a failed delete, or the scene still on show would no longer be
    // written back.
    EXPECT_EQ(host.CurrentSelectBGGrid(), selected);
    EXPECT_EQ(host.toasts, (std::vector<int>{MakerBGGridItem::kDeleteFailedText}));
    std::filesystem::remove_all(DataFile("RoomSave/RoomSave2.data"));
    std::filesystem::rename(DataFile("kept.data"), DataFile("RoomSave/RoomSave2.data"));
    answer(true);
    EXPECT_EQ(host.calls.back(), "close AskPanel");
    EXPECT_EQ(Card(2), nullptr);
    // Clearing the selection is what keeps the deleted file from returning: a save writes the
    // selected scene, and now there is none.
    EXPECT_EQ(host.CurrentSelectBGGrid(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(DataFile("RoomSave/RoomSave2.data")));
    scene->Save();
    EXPECT_FALSE(std::filesystem::exists(DataFile("RoomSave/RoomSave2.data")));
    // With no scene selected, the save still writes the characters' file.
    EXPECT_TRUE(std::filesystem::exists(DataFile("MakerSave0.data")));
    // Choosing the other scene then saves nothing of the deleted one either.
    Tap(Card(1)->GetNode());
    EXPECT_FALSE(std::filesystem::exists(DataFile("RoomSave/RoomSave2.data")));
    EXPECT_EQ(Props().size(), 1u);
}

TEST_F(MakerSceneTest, EditingASceneSavesTheHomeThenOpensTheEditorOnWhatWasWritten) {
    WriteScene(3, 20016, {Prop(701101, 0, 0)});
    MakerBGGridItem::SelectStartCard(BuildSceneCards());
    // Changed in the scene but not in the file, so the editor sees 40 only if the home was saved
    // first.
    Props()[0]->GetNode().SetAnchoredPosition({40, 30});
    Card(3)->GetNode().Find("Edit")->GetComponent<engine::Button>()->InvokeClick();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close home", "save", "open RoomPanel"}));
    EXPECT_EQ(*Arg<PanelOpenType>(host.opened[0], 0), PanelOpenType::Edit);
    const LocalRoomData* record = Arg<LocalRoomData>(host.opened[0], 1);
    ASSERT_NE(record, nullptr);
    // Record and file must agree, or the editor would start from a state that no save holds.
    EXPECT_EQ(*record, *ReadScene(3));
    EXPECT_EQ(record->localRoomDataItems[0].posX, 40);

    // A refused editor brings the home screen back on its scene tab.
    host.calls.clear();
    host.opened.clear();
    // Makes the host turn down this one panel; the call is still recorded, so the home screen is
    // entry 1 in the opened list.
    host.refused = "RoomPanel";
    Card(3)->GetNode().Find("Edit")->GetComponent<engine::Button>()->InvokeClick();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close home", "save", "open RoomPanel", "open MakerPanel"}));
    // The argument 1 picks the scene tab, where the player pressed Edit.
    EXPECT_EQ(*Arg<int>(host.opened[1], 0), 1);
}

TEST_F(MakerSceneTest, WithThePropLockOffPropsLetTouchesThroughAndCharactersStayOnTop) {
    WriteScene(1, 20016, {Prop(701101, 0, 0)});
    WriteScene(2, 20017, {Prop(701102, 0, 0), Prop(701103, 100, 0)});
    WriteRole(Role(7, "Mia", ""));
    WriteHomeSave({Placed(7, 0, 0)});
    GameData::Instance().CurClickBGGridItemSaveID(1);
    MakerBGGridItem::SelectStartCard(BuildSceneCards());
    scene->RestoreCharacters();
    // Applied after the restore, so that it covers the scene's props and the characters together.
    scene->updateLockItem();
    int hidden = 0;
    // Counts how often the event is sent; turning the lock off should send it once.
    WQ::EventCenter::AddListener<EventType::OnScreenshootHideLine>(WQ::Callback<>::Make(this, 2, [&] { ++hidden; }));
    scene->OnLockToggleValueChanged(false);
    EXPECT_EQ(hidden, 1);
    // The lock is already off when scene 2's props are built. They did not exist when it was
    // changed, so they get their state through the BgItemCreated listener from SetUp.
    Tap(Card(2)->GetNode());
    const auto blocks = [](RoomMoveItem* item) { return engine::GroupsBlockRaycasts(item->GetNode()); };
    std::vector<RoomMoveItem*> objects = Objects();
    ASSERT_EQ(objects.size(), 3u);
    // The props at 0 and 1 let touches through, while the character at 2 still takes them.
    EXPECT_FALSE(blocks(objects[0]));
    EXPECT_FALSE(blocks(objects[1]));
    EXPECT_EQ(objects[2]->moveType, RoomMoveType::Role); // drawn above the new scene's props
    EXPECT_TRUE(blocks(objects[2]));
    // A tap on the character reaches it through a prop over it.
    objects[1]->GetNode().SetAsLastSibling();
    Frame();
    Tap(*objects[2]->GetNode().Find("Item"));
    // Selecting the character proves that the prop now lying over it did not take the tap.
    EXPECT_EQ(RoomData::Instance().CurrentMoveItem.Get(), objects[2]);
    // Turning the lock on again makes the same props take touches without building them anew.
    scene->OnLockToggleValueChanged(true);
    EXPECT_TRUE(blocks(objects[0]));
}

TEST_F(MakerSceneTest, TheMiniatureIsTheSceneShrunkIntoTheCardAndATapOnItSelectsTheCard) {
    WriteScene(1, 20016, {Prop(701101, 0, 0)});
    WriteScene(2, 20017, {Prop(701102, 0, 0)});
    GameData::Instance().SetNewHomeBG(2); // just saved by the scene editor
    // Scene 1 is the start card, so scene 2 stays unopened and can keep its badge until the tap.
    GameData::Instance().CurClickBGGridItemSaveID(1);
    MakerBGGridItem::SelectStartCard(BuildSceneCards());
    MakerBGGridItem* other = Card(2);
    EXPECT_TRUE(other->NewIconShown());
    EXPECT_FALSE(Card(1)->NewIconShown());
    engine::Node* miniature = other->MiniatureScene();
    ASSERT_NE(miniature, nullptr);
    ASSERT_EQ(miniature->ChildCount(), 1);
    // The miniature keeps the full width of 1920 and is made small by its scale, so props keep
    // their saved positions; its width in the world matches the card's picture.
    EXPECT_EQ(miniature->Size().x, 1920);
    EXPECT_NEAR(miniature->WorldRect().w, other->GetNode().Find("BG")->WorldRect().w, 0.01);
    EXPECT_EQ(other->GetNode().Find("BG")->GetComponent<engine::Image>()->GetSprite()->name, "20017");
    // The tap lands on the miniature prop, yet the card takes it and the prop is not selected.
    Tap(*miniature->Child(0)->Find("Item"));
    EXPECT_EQ(host.CurrentSelectBGGrid(), other);
    // An empty CurrentMoveItem shows that the prop in the miniature is for looking at and cannot
    // be picked up.
    EXPECT_FALSE(RoomData::Instance().CurrentMoveItem);
    EXPECT_FALSE(other->NewIconShown()); // opened: the badge goes for good
    EXPECT_EQ(GameData::Instance().GetNewHomeTouchedBG(), (std::vector<int>{2}));
    // The saved x is used as it stands, since the scale of the parent does the shrinking.
    EXPECT_EQ(miniature->Child(0)->LocalPosition().x, 0);
    // Rebuilt after a splash ad, it shows the same scene.
    other->createSmallItem();
    Frame();
    // One prop, not two: building the miniature again replaces the old objects and does not add to
    // them.
    EXPECT_EQ(miniature->ChildCount(), 1);
}

} // namespace
} // namespace maker_test
