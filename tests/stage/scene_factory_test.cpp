// The scene object factory: saved records back to scene objects, as the home cards, the scene
// editor, the studio slots and the slide frames rebuild them.
#include <gtest/gtest.h>

#include "engine/assets/bundle.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "stage/room_move_item.h"
#include "tests/stage/stage_fixture.h"

namespace stage_test {
namespace {

// Turns saved records back into scene objects and compares each with its record: kind, ID, place,
// mirroring, scale, angle, colour and text. Single records are added to the scene, while
// CreateRoomInstance first empties the parent and then builds the whole list in order.
// LocalDataManager builds through a registered factory and makes nothing without one. The last
// test needs no scene: it checks that the packaged bundles hold the sprites the templates and the
// scene pictures ask for.
class SceneFactoryTest : public StageTest {};

TEST_F(SceneFactoryTest, RebuildsEachKindAsSaved) {
    struct Case {
        const char* what;
        LocalRoomDataItem record;
        const char* templateRoot;
    };
    LocalRoomDataItem mirrored = Prop(701101);
    mirrored.isTurn = true;
    mirrored.scale = 1.1f;
    mirrored.posX = 40;
    mirrored.posY = -25;
    LocalRoomDataItem roof = Prop(701801, RoomMoveType::roof);
    LocalRoomDataItem word = Prop(702101, RoomMoveType::Word);
    word.ColorString = "FF8800CC";
    LocalRoomDataItem chat = Prop(702001, RoomMoveType::Chat);
    chat.Text = "hello there";
    LocalRoomDataItem turned = Prop(700101, RoomMoveType::classroom);
    turned.RotateValue = 90;
    // The order matters: the objects stay in the scene after the loop, and the checks below take
    // child 2 as the word and child 3 as the bubble.
    const Case cases[] = {
        {"mirrored prop", mirrored, "RoomMoveItem(Clone)"},
        {"roof prop", roof, "RoomMoveItem(Clone)"},
        {"word", word, "RoomMoveItem(Clone)"},
        {"chat bubble", chat, "RoomChatItem(Clone)"},
        {"rotated prop", turned, "RoomMoveItem(Clone)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomMoveItem* item = Make(c.record);
        ASSERT_NE(item, nullptr);
        engine::Node& node = item->GetNode();
        EXPECT_EQ(node.Name(), c.templateRoot);
        // The roof prop is built from the same template as the other props, so the kind must come
        // from the record and not from the template.
        EXPECT_EQ(item->moveType, c.record.type); // a roof prop stays kind 18
        EXPECT_EQ(item->SaveDataID, c.record.ID);
        EXPECT_EQ(node.AnchoredPosition().x, c.record.posX);
        EXPECT_EQ(node.AnchoredPosition().y, c.record.posY);
        EXPECT_EQ(node.LocalPosition().x, c.record.posX); // what a save reads back
        EXPECT_EQ(item->IsTurn, c.record.isTurn);
        EXPECT_FLOAT_EQ(node.LocalScale().y, c.record.scale);
        // Mirroring is held as the sign of the x scale, and y keeps the plain size. The mirrored
        // record of 1.1 gives x -1.1 and y 1.1.
        EXPECT_FLOAT_EQ(node.LocalScale().x, c.record.isTurn ? -c.record.scale : c.record.scale);
        // The corner buttons turn back with a mirrored object, so they read the right way round.
        EXPECT_GT(node.Find("Btn")->LocalScale().x * node.LocalScale().x, 0);
        EXPECT_FLOAT_EQ(item->RotateValue(), c.record.RotateValue);
        // The slider keeps its template position; the picture carries the angle.
        EXPECT_EQ(node.Find("Slider")->GetComponent<engine::Slider>()->Value(), 0);
        EXPECT_FALSE(item->AssistShown());
        EXPECT_EQ(node.Find("Item")->Size().x, 120); // the picture at its own size
    }
    EXPECT_EQ(scene->ChildCount(), 5);
    RoomMoveItem* wordItem = scene->Child(2)->GetComponent<RoomMoveItem>();
    EXPECT_EQ(wordItem->ColorString(), "FF8800CC");
    RoomMoveItem* chatItem = scene->Child(3)->GetComponent<RoomMoveItem>();
    ASSERT_NE(chatItem->Text(), nullptr);
    EXPECT_EQ(chatItem->BubbleText(), "hello there");
    // Nothing is selected by a rebuild.
    EXPECT_FALSE(RoomData::Instance().CurrentMoveItem);
}

TEST_F(SceneFactoryTest, SkipsOtherKindsAndKeepsGoingPastAMissingPicture) {
    // 0 and 22 lie just outside 1 to 21, the range of kinds whose art is checked further down.
    // Such a record is skipped without leaving an empty node.
    for (int kind : {0, 22, 23, -1}) Make(Prop(700101, static_cast<RoomMoveType>(kind)));
    EXPECT_EQ(scene->ChildCount(), 0);
    // A picture that can't be found does not cost the object: it is made with an empty image, and
    // the next record is still built.
    RoomMoveItem* bare = Make(Prop(999));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetNode().Find("Item")->GetComponent<engine::Image>()->GetSprite(), nullptr);
    Make(Prop(701102));
    EXPECT_EQ(scene->ChildCount(), 2);
}

TEST_F(SceneFactoryTest, WholeSceneReplacesWhatTheParentHeldSingleObjectsAdd) {
    Make(Prop(701101));
    Make(Prop(701102));
    LocalRoomData saved;
    saved.localRoomDataItems = {Prop(700101, RoomMoveType::classroom), Prop(701801, RoomMoveType::roof)};
    LocalDataManager::Instance().CreateRoomInstance(saved, scene);
    Frame();
    // Fatal, because the checks below reach into children 0 and 1.
    ASSERT_EQ(scene->ChildCount(), 2);
    // In record order: the later record draws on top.
    EXPECT_EQ(scene->Child(0)->GetComponent<RoomMoveItem>()->SaveDataID, 700101);
    EXPECT_EQ(scene->Child(1)->GetComponent<RoomMoveItem>()->SaveDataID, 701801);

    // An empty record list still clears the parent, so loading an empty scene does not leave the
    // previous one standing.
    LocalDataManager::Instance().CreateRoomInstance(LocalRoomData{}, scene);
    Frame();
    EXPECT_EQ(scene->ChildCount(), 0);
}

TEST_F(SceneFactoryTest, WithoutAFactoryNothingIsMade) {
    // With no factory registered the call logs a message and returns, leaving the parent as it
    // was.
    LocalDataManager::SetRoomFactory(nullptr);
    engine::LogCapture log;
    LocalDataManager::Instance().CreateRoomItem(Prop(701101), scene);
    EXPECT_EQ(scene->ChildCount(), 0);
    EXPECT_TRUE(log.Contains("no scene object factory"));
}

} // namespace
} // namespace stage_test

namespace stage_test {
namespace {

// The templates name only sprites of the UI sets, and every scene picture the table names
// (and the default background) has its bundle.
TEST(StageArtTest, TemplatesAndScenePicturesHaveTheirArt) {
    const std::filesystem::path packaged = DRESSUP_PACKAGED_DIR;
    engine::BundleResult common = engine::Bundle::ReadFile(packaged / "ui" / "common.bytes");
    engine::BundleResult stage = engine::Bundle::ReadFile(packaged / "ui" / "stage.bytes");
    ASSERT_TRUE(common.Ok());
    ASSERT_TRUE(stage.Ok());
    // Answers only whether a name exists: a blank sprite if either bundle has it, otherwise null.
    // Template loading can thus be checked without a renderer. It keeps references, so both
    // bundles must outlive it.
    class BundleSprites final : public engine::SpriteSource {
    public:
        BundleSprites(const engine::Bundle& a, const engine::Bundle& b) : m_a(a), m_b(b) {}
        engine::SpritePtr FindSprite(std::string_view name) override {
            return m_a.FindSprite(name) || m_b.FindSprite(name) ? std::make_shared<engine::Sprite>() : nullptr;
        }

    private:
        const engine::Bundle& m_a;
        const engine::Bundle& m_b;
    } sprites(*common.bundle, *stage.bundle);
    engine::TemplateLibrary templates(std::filesystem::path(DRESSUP_RESOURCE_DIR) / "ui", &sprites, nullptr);
    for (const char* path : {"prefabs/RoomMoveItem", "prefabs/RoomChatItem", "prefabs/MakerMoveRoleItem",
                             "prefabs/PoseItem", "prefabs/FaceItem", "prefabs/RectPattern"}) {
        const engine::TemplateLoad load = templates.Load(path);
        EXPECT_TRUE(load) << load.error;
    }
    // The background plus three pictures for each of 21 kinds, 64 in all. The kind fills the
    // hundreds: kind 18 with n = 1 gives 700000 + 1800 + 1 = 701801, the roof prop used above.
    std::vector<int> ids{20016};
    for (int kind = 1; kind <= 21; ++kind)
        for (int n = 1; n <= 3; ++n) ids.push_back(700000 + kind * 100 + n);
    for (int id : ids) {
        const std::string name = std::to_string(id);
        engine::BundleResult item = engine::Bundle::ReadFile(packaged / "item" / (name + ".bytes"));
        // Fatal, because the next line uses the bundle. Each bundle must also hold a sprite with
        // the same name as its file.
        ASSERT_TRUE(item.Ok()) << name;
        EXPECT_NE(item.bundle->FindSprite(name), nullptr) << name;
    }
}

} // namespace
} // namespace stage_test
