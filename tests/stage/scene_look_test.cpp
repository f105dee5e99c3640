// The scene objects as a player sees them: the real art on the default background, one prop
// selected with its frame, a mirrored one, a word and a bubble. Set DRESSUP_KEEP_SHOTS to a folder
// to keep the picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/sprite_library.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"
#include "framework/assets/asset_bundle_loader.h"
#include "framework/assets/loader_manager.h"
#include "stage/room_data.h"
#include "stage/room_factory.h"
#include "stage/slide_data.h"
#include "tests/state/state_fixture.h"

namespace stage_test {
namespace {

// Builds a small saved scene from the packaged art, draws it offscreen and checks where the
// selected prop's delete button and slider land. The parts depend on each other in order: the
// renderer holds the sprites, the templates look them up, and the loader and factory must be
// registered before any object is built. Loader and factory sit in shared managers but lean on
// locals of the test, so the test takes them out again before it ends.
class SceneLookTest : public state_test::StateTest {};

TEST_F(SceneLookTest, APropSelectedOnTheBedroomShowsItsFrameAndButtons) {
    auto renderer = engine::OffscreenRenderer::Create(1920, 1080);
    ASSERT_NE(renderer, nullptr);
    engine::SpriteLibrary sprites(*renderer);
    ASSERT_TRUE(sprites.AddBundleFile(std::filesystem::path(DRESSUP_PACKAGED_DIR) / "ui" / "common.bytes"));
    ASSERT_TRUE(sprites.AddBundleFile(std::filesystem::path(DRESSUP_PACKAGED_DIR) / "ui" / "stage.bytes"));
    engine::TemplateLibrary templates(std::filesystem::path(DRESSUP_RESOURCE_DIR) / "ui", &sprites, nullptr);
    // The loader holds the address of templates and a lambda that refers to renderer, both locals
    // of this test. It must be gone before they are.
    WQ::LoaderManager::Instance().loader = std::make_unique<WQ::AssetBundleLoader>(
        DRESSUP_PACKAGED_DIR, &templates, [&](std::span<const uint8_t> png) { return renderer->LoadPng(png); });
    RoomFactory factory;
    LocalDataManager::SetRoomFactory(&factory);
    engine::UiRoot ui(1920, 1080, nullptr);
    engine::Node* bg = ui.GetCanvas(engine::CanvasLayer::Canvas).CreateChild("BG");
    bg->AddComponent<engine::Image>(WQ::LoaderManager::Instance().loader->GetABAsset("20016"))->SetNativeSize();
    engine::Node* content = bg->CreateChild("Content");

    LocalRoomData saved;
    const auto add = [&saved](int id, RoomMoveType type, float x, float y, bool turn) {
        LocalRoomDataItem record;
        record.type = type;
        record.ID = id;
        record.posX = x;
        record.posY = y;
        record.scale = 1;
        record.isTurn = turn;
        saved.localRoomDataItems.push_back(record);
        return record;
    };
    add(701102, RoomMoveType::dormitory, -600, -120, false);
    add(701103, RoomMoveType::dormitory, 100, -200, true);
    LocalRoomDataItem word = add(702101, RoomMoveType::Word, -500, 300, false);
    // add returns a copy, so the colour is set on the record stored in saved; a change to the copy
    // would not reach the scene. The bubble's text below is set in the same way.
    saved.localRoomDataItems.back().ColorString = "FF7FAAFF";
    add(702001, RoomMoveType::Chat, 500, 300, false);
    saved.localRoomDataItems.back().Text = "Hello!";
    LocalDataManager::Instance().CreateRoomInstance(saved, content);
    // Fatal, because child 0 is used next. It is the first record added, the unmirrored prop at
    // -600, -120.
    ASSERT_EQ(content->ChildCount(), 4);
    RoomMoveItem* selected = content->Child(0)->GetComponent<RoomMoveItem>();
    // Brings up the frame directly, without a pointer press. The layout has to come after it,
    // since both the drawing and the rectangles read below depend on the new positions.
    selected->AutoSetLine();
    ui.Layout();
    renderer->BeginFrame(engine::Color::White());
    ui.Draw(*renderer);
    renderer->EndFrame();
    // The delete corner sits at the picture's top left, the slider below it.
    const engine::Rect picture = ui.ScreenRect(*selected->GetNode().Find("Item"));
    const engine::Rect corner = ui.ScreenRect(*selected->GetNode().Find("Btn/leftup"));
    // Screen rectangles start at the top left and y grows downwards. The button's centre, not its
    // edge, lies on the picture's corner, and "below" means a larger y.
    EXPECT_NEAR(corner.x + corner.w / 2, picture.x, 1);
    EXPECT_NEAR(corner.y + corner.h / 2, picture.y, 1);
    EXPECT_GT(ui.ScreenRect(*selected->GetNode().Find("Slider")).y, picture.y + picture.h);
    if (const char* keep = std::getenv("DRESSUP_KEEP_SHOTS")) renderer->SaveScreenshot(std::string(keep) + "/stage_scene.png");
    // The factory is a local, so its address must not stay registered. The other resets stop this
    // scene's loader and selection from carrying over into later tests in the same process.
    LocalDataManager::SetRoomFactory(nullptr);
    WQ::LoaderManager::SetInstance(nullptr);
    RoomData::SetInstance(nullptr);
    SlideData::SetInstance(nullptr);
}

} // namespace
} // namespace stage_test
