// The cards as a player sees them: the real art, fonts, catalogue and character, a character card
// and a partner card beside two scene cards (one selected) in the drawer's two columns. Set
// DRESSUP_KEEP_SHOTS to a folder to keep the picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/sprite_library.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/sdl_text_rasterizer.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"
#include "framework/assets/asset_bundle_loader.h"
#include "framework/assets/loader_manager.h"
#include "framework/events/event_center.h"
#include "framework/platform/services.h"
#include "framework/tables/common_data.h"
#include "home/maker_save_files.h"
#include "stage/room_data.h"
#include "stage/room_factory.h"
#include "stage/slide_data.h"
#include "state/gacha_data.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/partner_data.h"
#include "state/rig/bundle_skeleton_lookup.h"
#include "state/rig/local_data_manager.h"
#include "state/rig/rig_services.h"
#include "state/rig/spine_manager.h"
#include "state/state_services.h"
#include "state/wq_local_data_manager.h"
#include "tests/home/maker_card_fixture.h"
#include "tests/support/fake_dates.h"
#include "tests/support/fake_preferences.h"

namespace maker_test {
namespace {

// Clears the process-wide holders before the test builds its world and again after it, so state
// left by an earlier test cannot leak in and this test's state cannot leak out.
void DropAll() {
    MakerCommonData::SetInstance(nullptr);
    GachaData::SetInstance(nullptr);
    PartnerData::SetInstance(nullptr);
    GameData::SetInstance(nullptr);
    SpineManager::SetInstance(nullptr);
    MakerSaveFiles::SetInstance(nullptr);
    RoomData::SetInstance(nullptr);
    SlideData::SetInstance(nullptr);
    MakerSceneRoles::SetInstance(nullptr);
    WQ::CommonData::SetInstance(nullptr);
}

// The first catalogue row of a category: something to wear.
int FirstOf(BigEquipType category) {
    // The category alone is not enough: the id, written as decimal text, must also be a key of
    // SpineJsonDataDict. Which matching row counts as first follows the table's iteration order.
    for (const auto& [id, row] : MakerCommonData::Instance().DressTableData)
        if (row.BigEquipTypeID == category && MakerCommonData::Instance().SpineJsonDataDict.contains(std::to_string(id)))
            return id;
    // 0 stands for "no such row"; the caller tests it in an if and leaves that category out of the
    // outfit.
    return 0;
}

// Most of this test is wiring, and its order matters: services and paths first, then the renderer,
// then what draws through it, then save files, then cards. The checks are few because the picture
// is meant to be looked at.
TEST(MakerCardLookTest, CardsInTheDrawerWithTheirArtAndALiveCharacter) {
    test_support::TempDir folder{"dressup-card-look"};
    test_support::FakePreferences preferences;
    test_support::FakeDates dates;
    // Declared ahead of the rig wiring because RigServices keeps its routines by pointer; the
    // frames run further down are what move those routines on.
    engine::MainLoop loop;
    WQ::Services::Reset();
    WQ::Services::SetResourceRoot(DRESSUP_RESOURCE_DIR);
    WQ::Services::SetPreferences(&preferences);
    WQ::Services::SetDateSource(&dates);
    WQ::EventCenter::Clear();
    StateServices::Reset();
    StateServices::SetStreamingAssetsPath(DRESSUP_PACKAGED_DIR);
    StateServices::SetPersistentDataPath(folder.Path());
    DropAll();
    auto renderer = engine::OffscreenRenderer::Create(1200, 700);
    ASSERT_NE(renderer, nullptr);
    RigServices::Reset();
    RigServices::SetRoutines(&loop.GetRoutines());
    // The lookup takes the raw renderer pointer, so it can be set up only once the renderer
    // exists.
    RigServices::SetSkeletonDataLookup(BundleSkeletonLookup(DRESSUP_PACKAGED_DIR, renderer.get()));
    {
        // The capture lasts for this block only, so log lines from the table load are held here
        // and later ones are not.
        engine::LogCapture quiet;
        MakerCommonData::Instance().Init();
    }
    engine::SpriteLibrary sprites(*renderer);
    for (const char* bundle : {"common.bytes", "stage.bytes", "cards.bytes"})
        ASSERT_TRUE(sprites.AddBundleFile(std::filesystem::path(DRESSUP_PACKAGED_DIR) / "ui" / bundle));
    engine::SdlTextRasterizer fonts(*renderer);
    // Takes pointers to the sprites and fonts, so it is declared after both and, as locals go in
    // reverse order, destroyed before them.
    engine::TemplateLibrary templates(std::filesystem::path(DRESSUP_RESOURCE_DIR) / "ui", &sprites, &fonts);
    // The loader belongs to a process-wide manager, yet its lambda refers to the local renderer
    // and it points at the local templates. It is dropped at the end of the test, before those
    // locals go.
    WQ::LoaderManager::Instance().loader = std::make_unique<WQ::AssetBundleLoader>(
        DRESSUP_PACKAGED_DIR, &templates, [&](std::span<const uint8_t> png) { return renderer->LoadPng(png); });
    RoomFactory factory;
    LocalDataManager::SetRoomFactory(&factory);

    std::filesystem::create_directories(folder.Path() / "BodySave");
    std::filesystem::create_directories(folder.Path() / "RoomSave");
    LocalRoleData role;
    // One record is reused for both saves, and SaveID picks the file. The second save therefore
    // wears the same parts and differs in name, note and friend flag.
    role.SaveID = 1;
    role.NickName = "Mia";
    role.Des = "Loves the sea";
    for (BigEquipType category : {BigEquipType::BackHair, BigEquipType::FrontHair, BigEquipType::Dress, BigEquipType::Shoes})
        if (int id = FirstOf(category)) role.RoleDataIDList().push_back(id);
    ASSERT_TRUE(WQ::LocalDataManager::SaveData(role, "BodySave/BodySave"));
    role.SaveID = 2;
    role.NickName = "Sora";
    role.Des = "A visiting friend";
    role.isFirend = true;
    ASSERT_TRUE(WQ::LocalDataManager::SaveData(role, "BodySave/BodySave"));
    // Gives the partner's card the new badge, so the picture shows one.
    GameData::Instance().SetNewHomeRole(2);
    // Both scenes hold the same prop, at x -400 in the first and 300 in the second, so their
    // miniatures can be told apart.
    for (int id : {1, 2}) {
        LocalRoomData scene;
        scene.SaveID = id;
        scene.BGID = 20016;
        LocalRoomDataItem prop;
        prop.type = RoomMoveType::dormitory;
        prop.ID = 701101;
        prop.posX = id == 1 ? -400 : 300;
        prop.posY = -200;
        prop.scale = 1;
        scene.localRoomDataItems.push_back(prop);
        ASSERT_TRUE(WQ::LocalDataManager::SaveData(scene, "RoomSave/RoomSave"));
    }
    // SelectStartCard later picks the card of this save id, not the newest one, which would be 2.
    GameData::Instance().CurClickBGGridItemSaveID(1);

    engine::UiRoot ui(1200, 700, &fonts);
    engine::Node& canvas = ui.GetCanvas(engine::CanvasLayer::Canvas);
    // Created before the cards' grids so that it is drawn behind them; corner-to-corner anchors
    // with a zero size delta make it fill the canvas.
    canvas.CreateChild("Backdrop")->AddComponent<engine::Image>()->SetColor(engine::Color::FromRgba8(250, 232, 240));
    canvas.Find("Backdrop")->SetAnchors({0, 0}, {1, 1});
    canvas.Find("Backdrop")->SetSizeDelta({0, 0});
    FakeCardHost host;
    host.content = canvas.CreateChild("Role");
    MakerScene scene(host);
    host.scene = &scene;
    // Two 260-wide cells and one 20 gap take 540, which fits the 560-wide node.
    const auto grid = [&canvas](const char* name, engine::Vec2 cell, float y) {
        engine::Node* node = canvas.CreateChild(name);
        node->SetSizeDelta({560, 400});
        node->SetAnchoredPosition({0, y});
        auto* layout = node->AddComponent<engine::GridLayoutGroup>();
        layout->SetCellSize(cell);
        layout->SetSpacing({20, 20});
        layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 2);
        return node;
    };
    engine::Node* roles = grid("Roles", {260, 350}, 250);
    engine::Node* scenes = grid("Scenes", {260, 170}, -330);
    // Cards come newest first, so index 0 is the partner (save 2) and index 1 is Mia (save 1).
    const std::vector<MakerRoleGridItem*> roleCards = MakerRoleGridItem::CreateAll(*roles, host);
    const std::vector<MakerBGGridItem*> sceneCards = MakerBGGridItem::CreateAll(*scenes, host);
    ASSERT_EQ(roleCards.size(), 2u);
    ASSERT_EQ(sceneCards.size(), 2u);
    MakerBGGridItem::SelectStartCard(sceneCards);
    host.content->SetActive(false); // the drawer alone
    // The frames let routines started by the cards run; update and layout follow, because drawing
    // and the rectangles read below need final positions.
    loop.RunFrames(2);
    ui.Update(1.f / 60);
    ui.Layout();
    renderer->BeginFrame(engine::Color::White());
    ui.Draw(*renderer);
    renderer->EndFrame();
    // The character stands inside its card's preview, feet above the place pill.
    const engine::Rect preview = ui.ScreenRect(*roleCards[1]->GetNode().Find("RoleBG/mask"));
    const engine::Rect pill = ui.ScreenRect(*roleCards[1]->GetNode().Find("RoleBG/mask/RoleButton/Pill"));
    // The pill's lower edge may pass the preview's by less than one pixel, which leaves room for
    // rounding.
    EXPECT_LT(pill.y + pill.h, preview.y + preview.h + 1);
    if (const char* keep = std::getenv("DRESSUP_KEEP_SHOTS")) renderer->SaveScreenshot(std::string(keep) + "/home_cards.png");

    // The factory is a local registered by pointer, so it is unregistered before it goes out of
    // scope.
    LocalDataManager::SetRoomFactory(nullptr);
    WQ::LoaderManager::SetInstance(nullptr);
    DropAll();
    RigServices::Reset();
    StateServices::Reset();
    WQ::EventCenter::Clear();
    WQ::Services::Reset();
}

} // namespace
} // namespace maker_test
