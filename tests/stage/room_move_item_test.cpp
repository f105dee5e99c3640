// Scene objects under the pointer: selection, drag, drop, the corner buttons, the scale handle
// and the rotate slider.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "framework/events/event_type.h"
#include "stage/room_move_item.h"
#include "state/prefs_data.h"
#include "tests/stage/stage_fixture.h"

namespace stage_test {
namespace {

// Works scene objects as a player does, with taps, drags, corner buttons and the slider, then
// checks their transforms and the shared selection. At makes an object from a saved record at a
// given position, Tap presses a node and runs a frame, and Click selects the object before it
// presses one of its buttons. The selection is held in RoomData and SlideData, outside the
// objects, so pressing one object also changes what holds for the others. Tests that remove an
// object go on to look only at the selection, the dictionaries and the scene's child count.
class RoomMoveItemTest : public StageTest {
protected:
    // The returned pointer does not own the object; its node under the scene does. Don't use it
    // once the object has been deleted or dropped on the trash.
    RoomMoveItem* At(float x, float y, int id = 701101, RoomMoveType type = RoomMoveType::dormitory) {
        LocalRoomDataItem record = Prop(id, type);
        record.posX = x;
        record.posY = y;
        return Make(record);
    }
    void Tap(const engine::Node& node) {
        ui->TapNode(node);
        Frame();
    }
    // Selects the object (its buttons show) and clicks one of its buttons.
    void Click(RoomMoveItem* item, const char* button) {
        // This press also makes the item the current selection, so Click has that side effect
        // whichever button is named.
        Tap(*item->GetNode().Find("Item"));
        item->GetNode().Find(button)->GetComponent<engine::Button>()->InvokeClick();
        Frame();
    }
};

TEST_F(RoomMoveItemTest, APressSelectsAndSelectingAnotherHidesTheFirstFrame) {
    RoomMoveItem* a = At(-400, 0);
    RoomMoveItem* b = At(400, 0);
    Tap(*a->GetNode().Find("Item"));
    EXPECT_TRUE(a->AssistShown());
    EXPECT_EQ(RoomData::Instance().CurrentMoveItem.Get(), a);
    EXPECT_EQ(SlideData::Instance().CurrentSelectRole.Get(), a);
    Tap(*b->GetNode().Find("Item"));
    EXPECT_FALSE(a->AssistShown());
    EXPECT_TRUE(b->AssistShown());
    EXPECT_EQ(RoomData::Instance().CurrentMoveItem.Get(), b);
    // A background tap hides the frame (the screens call DisAssist) and keeps the object current.
    b->DisAssist();
    EXPECT_FALSE(b->AssistShown());
    EXPECT_EQ(RoomData::Instance().CurrentMoveItem.Get(), b);
    // Deleted, the selection refers to nothing.
    Click(b, "Btn/leftup");
    // Both references turn empty when their object goes, so code that tests them first does not
    // reach a deleted object.
    EXPECT_FALSE(RoomData::Instance().CurrentMoveItem);
    EXPECT_FALSE(SlideData::Instance().CurrentSelectRole);
}

TEST_F(RoomMoveItemTest, TheFrameFitsThePictureWithButtonsAtItsCorners) {
    RoomMoveItem* item = At(0, 0);
    Tap(*item->GetNode().Find("Item"));
    engine::Node& node = item->GetNode();
    // The frame encloses the 120x80 picture; the rotate slider below it (320 wide) is left out.
    const engine::Vec2 size{120, 80};
    EXPECT_EQ(node.Find("Slider")->Size().x, 320);
    // The lines are 100 units long at scale 1 and are stretched by scale: 120 / 100 = 1.2 across
    // and 80 / 100 = 0.8 down.
    EXPECT_FLOAT_EQ(node.Find("Line/horup")->LocalScale().x, size.x / 100);
    EXPECT_FLOAT_EQ(node.Find("Line/verleft")->LocalScale().y, size.y / 100);
    // Anchored y grows upwards from the object's centre, so the lower right corner is (60, -40).
    // The slider sits 60 below the bottom edge, at -40 - 60 = -100.
    EXPECT_EQ(node.Find("Btn/rightdown")->AnchoredPosition().x, size.x / 2);
    EXPECT_EQ(node.Find("Btn/rightdown")->AnchoredPosition().y, -size.y / 2);
    EXPECT_EQ(node.Find("Slider")->AnchoredPosition().y, -size.y / 2 - 60);
    // Lines and buttons draw above the picture.
    EXPECT_EQ(node.Find("Btn")->SiblingIndex(), node.ChildCount() - 1);
}

TEST_F(RoomMoveItemTest, AWordStaysTheColourTargetWhenOtherObjectsArePressed) {
    RoomMoveItem* word = At(-300, 0, 702101, RoomMoveType::Word);
    RoomMoveItem* prop = At(300, 0);
    Tap(*word->GetNode().Find("Item"));
    Tap(*prop->GetNode().Find("Item"));
    // Pressing a prop moves only CurrentMoveItem. CurrentColorMoveItem keeps the last word
    // pressed, so the two references can name different objects.
    EXPECT_EQ(RoomData::Instance().CurrentColorMoveItem.Get(), word);
    EXPECT_EQ(RoomData::Instance().CurrentMoveItem.Get(), prop);
}

TEST_F(RoomMoveItemTest, ADragKeepsTheGrabPointAndADropOnTheTrashRemoves) {
    engine::Node* trash = ui->GetCanvas(engine::CanvasLayer::Canvas).CreateChild("Delete");
    trash->SetSizeDelta({200, 200});
    trash->SetAnchoredPosition({700, -300});
    trash->AddComponent<engine::Image>(nullptr);
    // At the drop the dragged object lies over the trash, so the trash has to be recognised
    // beneath it.
    trash->SetAsFirstSibling(); // below the scene
    RoomMoveItem* item = At(0, 0);
    const engine::Vec2 grab = Centre(*item->GetNode().Find("Item"));
    // The press is 30, 10 off the centre and the pointer then travels 200, 50. The object moves by
    // that same distance instead of jumping its centre to the pointer. Screen y grows downwards
    // and anchored y upwards, so 50 down reads as -50.
    Drag({grab.x + 30, grab.y + 10}, {grab.x + 230, grab.y + 60});
    EXPECT_NEAR(item->GetNode().AnchoredPosition().x, 200, 0.5);
    EXPECT_NEAR(item->GetNode().AnchoredPosition().y, -50, 0.5);
    // Beside the trash: stays.
    const engine::Vec2 now = Centre(*item->GetNode().Find("Item"));
    const engine::Vec2 bin = Centre(*trash);
    // The trash is 200 wide and reaches 100 to each side of its centre, so a drop 300 to the right
    // misses it.
    Drag(now, {bin.x + 300, bin.y});
    ASSERT_EQ(scene->ChildCount(), 1);
    const engine::Vec2 again = Centre(*item->GetNode().Find("Item"));
    Drag(again, bin);
    EXPECT_EQ(scene->ChildCount(), 0);
}

TEST_F(RoomMoveItemTest, DeleteCountsDownAndLeavesTheHomeDictionaries) {
    RoomMoveItem* character = At(-300, 0);
    character->moveType = RoomMoveType::Role;
    MakerSceneRoles& roles = MakerSceneRoles::Instance();
    roles.MakerSceneRoleSpineDict[0] = nullptr;
    roles.MakerSceneRoleItemDict[0] = RoomMoveItemRef(character);
    RoomMoveItem* prop = At(300, 0, 701102);
    // A prop has key 0 too: its Delete removes the first character's keys; the character stays.
    Click(prop, "Btn/leftup");
    // The default of 99 would come back if nothing had been written. Here the counter had no
    // earlier value, so one delete takes it from 0 to -1.
    EXPECT_EQ(WQ::PrefsData::GetInt("RoomSum701102", 99), -1);
    EXPECT_TRUE(roles.MakerSceneRoleSpineDict.empty());
    EXPECT_TRUE(roles.MakerSceneRoleItemDict.empty());
    EXPECT_EQ(scene->ChildCount(), 1);
}

TEST_F(RoomMoveItemTest, NewObjectsStepAlongTheDiagonalAndStartAgain) {
    RoomMoveItem* item = At(0, 0);
    std::vector<float> placed;
    // Steps are 10 apart from -100, so the thirtieth call gives -100 + 29 * 10 = 190. One more
    // call is needed to see the return to -100.
    for (int i = 0; i < 31; ++i) {
        item->SetOffset();
        placed.push_back(item->GetNode().AnchoredPosition().x);
    }
    EXPECT_EQ(placed[0], -100);
    EXPECT_EQ(placed[1], -90);
    EXPECT_EQ(placed[29], 190);
    EXPECT_EQ(placed[30], -100);
}

TEST_F(RoomMoveItemTest, MirrorTwiceRestoresAndCornersStayPut) {
    RoomMoveItem* item = At(0, 0);
    Tap(*item->GetNode().Find("Item"));
    Click(item, "Btn/leftdown");
    EXPECT_TRUE(item->IsTurn);
    EXPECT_EQ(item->GetNode().LocalScale().x, -1);
    // The delete button still sits at the top left on screen.
    EXPECT_LT(Centre(*item->GetNode().Find("Btn/leftup")).x, Centre(item->GetNode()).x);
    Click(item, "Btn/leftdown");
    EXPECT_FALSE(item->IsTurn);
    EXPECT_EQ(item->GetNode().LocalScale().x, 1);
    EXPECT_EQ(item->GetNode().Find("Btn")->LocalScale().x, 1);
}

TEST_F(RoomMoveItemTest, TheScaleHandleKeepsTheSizeWithinItsBounds) {
    struct Case {
        bool mirrored;
        float drag; // pixels upwards
        float x, y;
    };
    // DragStep takes 5 pixels at a time, so 50 pixels are 10 steps and change the scale by 0.08,
    // or 0.008 a step. At that rate 500 pixels would change it by 0.8, so those rows stop at the
    // bounds. A mirrored object has its sign on x alone, and the bounds apply to the size without
    // the sign.
    const Case cases[] = {
        {false, -50, 1.08f, 1.08f},   // down enlarges
        {false, 50, 0.92f, 0.92f},    // up shrinks
        {false, -500, 1.2f, 1.2f},    // at most 1.2
        {false, 500, 0.8f, 0.8f},     // at least 0.8
        {true, -50, -1.08f, 1.08f},   // mirrored: down enlarges too, the sign stays
        {true, -500, -1.2f, 1.2f},
        {true, 500, -0.8f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mirrored " << c.mirrored << " drag " << c.drag);
        // Each case gets a new object, so no scale is carried over from the case before.
        RoomMoveItem* item = At(0, 0);
        if (c.mirrored) item->Turn();
        auto* handle = item->GetNode().Find("Btn/rightdown")->GetComponent<ItemScale>();
        ASSERT_NE(handle, nullptr);
        const int steps = static_cast<int>(std::abs(c.drag) / 5);
        for (int i = 0; i < steps; ++i) handle->DragStep(c.drag > 0 ? 5 : -5);
        EXPECT_NEAR(item->GetNode().LocalScale().x, c.x, 1e-4);
        EXPECT_NEAR(item->GetNode().LocalScale().y, c.y, 1e-4);
    }
}

TEST_F(RoomMoveItemTest, TheSliderTurnsOnlyThePicture) {
    RoomMoveItem* item = At(0, 0);
    auto* slider = item->GetNode().Find("Slider")->GetComponent<engine::Slider>();
    EXPECT_EQ(slider->MinValue(), -8);
    EXPECT_EQ(slider->MaxValue(), 8);
    slider->SetValue(4);
    // The range of 16 covers a full turn, 360 / 16 = 22.5 degrees a unit, against the slider's
    // sign: 4 gives -90, kept as 270, and -4 gives 90.
    EXPECT_FLOAT_EQ(item->RotateValue(), 270);
    slider->SetValue(-4);
    EXPECT_FLOAT_EQ(item->RotateValue(), 90);
    // The object's own node stays upright, so the frame and buttons don't turn with the picture.
    EXPECT_EQ(item->GetNode().Rotation(), 0);
}

TEST_F(RoomMoveItemTest, HiddenByTheScreenshotEventAndLockedItIgnoresThePointer) {
    RoomMoveItem* item = At(0, 0);
    Tap(*item->GetNode().Find("Item"));
    WQ::EventCenter::Broadcast<EventType::OnScreenshootHideLine>();
    EXPECT_FALSE(item->AssistShown());
    item->LockItem();
    // Drops the selection left by the first tap. Without this the last check would find the old
    // selection and say nothing about the locked tap.
    RoomData::SetInstance(nullptr);
    Tap(*item->GetNode().Find("Item"));
    EXPECT_FALSE(RoomData::Instance().CurrentMoveItem);
}

} // namespace
} // namespace stage_test
