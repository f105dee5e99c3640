/*
 * Sets up the home scene and its card grids without the home screen, and supplies save files for
 * the cards to show. SetUp starts from empty singletons and a temporary data folder, then wires
 * the UI, templates, loader and scene to a fake host that stands in for the home screen. Tests
 * write save files first, build the cards from them, and move time on with Frame. TearDown undoes
 * the wiring while the objects behind it still exist.
 */
#include "tests/home/maker_card_fixture.h"

#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "framework/assets/loader_manager.h"
#include "framework/events/event_center.h"
#include "framework/tables/common_data.h"
#include "home/maker_save_files.h"
#include "stage/room_data.h"
#include "stage/slide_data.h"
#include "stage/stage_cells.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/rig/local_data_manager.h"
#include "state/state_services.h"
#include "state/wq_local_data_manager.h"
#include "tests/stage/stage_fixture.h"

namespace maker_test {
namespace {

// Used at both ends of a test, so scenes, counters and texts do not pass from one test to the
// next.
void DropSingletons() {
    GameData::SetInstance(nullptr);
    MakerSaveFiles::SetInstance(nullptr);
    RoomData::SetInstance(nullptr);
    SlideData::SetInstance(nullptr);
    MakerSceneRoles::SetInstance(nullptr);
    StageCells::SetInstance(nullptr);
    WQ::CommonData::SetInstance(nullptr);
}

} // namespace

void MakerCardTest::SetUp() {
    RigTest::SetUp();
    WQ::EventCenter::Clear();
    DropSingletons();
    // The reset comes first, as it would otherwise undo the path set on the next line.
    StateServices::Reset();
    StateServices::SetPersistentDataPath(folder.Path());
    // Both folders exist from the start, so a test that writes no save meets an empty folder and
    // not a missing one.
    std::filesystem::create_directories(folder.Path() / "BodySave");
    std::filesystem::create_directories(folder.Path() / "RoomSave");
    WQ::CommonData::Instance().LanguageData[MakerRoleGridItem::kDeleteQuestionText].text = "Delete? This cannot be undone.";
    FaceTable face;
    face.ID = 190001;
    MakerCommonData::Instance().FaceTable[190001] = face;

    ui = std::make_unique<engine::UiRoot>(1920, 1080, nullptr);
    templates = std::make_unique<engine::TemplateLibrary>(std::filesystem::path(DRESSUP_RESOURCE_DIR) / "ui", &sprites,
                                                          nullptr);
    // The loader is built on the fixture's templates, so it comes after them; TearDown drops its
    // manager while they are still alive.
    WQ::LoaderManager::Instance().loader = std::make_unique<stage_test::FakeLoader>(*templates);
    LocalDataManager::SetRoomFactory(&factory);
    // Ties the tweens to the loop, which lets Frame advance them along with the routines.
    tweens.AttachTo(m_loop);

    engine::Node& canvas = ui->GetCanvas(engine::CanvasLayer::Canvas);
    engine::Node* background = canvas.CreateChild("BG");
    background->SetSizeDelta({1920, 1080});
    host.background = background->AddComponent<engine::Image>();
    host.content = canvas.CreateChild("Role");
    host.content->SetSizeDelta({1920, 1080});
    // The drawer's two-column grids, at the left edge and clear of the middle of the scene.
    const auto grid = [&canvas](const char* name, engine::Vec2 cell, float y) {
        engine::Node* node = canvas.CreateChild(name);
        // Two columns of 260 and a gap of 20 take 540, which fits the width of 560. The grids'
        // centres lie 600 apart and each is 400 high, so 200 stays free between them.
        node->SetSizeDelta({560, 400});
        node->SetAnchoredPosition({-660, y});
        auto* layout = node->AddComponent<engine::GridLayoutGroup>();
        layout->SetCellSize(cell);
        layout->SetSpacing({20, 20});
        layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 2);
        return node;
    };
    roleGrid = grid("RoleGrid", {260, 350}, 300);
    sceneGrid = grid("SceneGrid", {260, 170}, -300);
    // Scene and host refer to each other. The host gets its background and content first, and its
    // scene pointer straight afterwards, because its Save calls through that pointer.
    scene = std::make_unique<MakerScene>(host);
    host.scene = scene.get();
    host.routines = &m_loop.GetRoutines();
    host.tweens = &tweens;
}

// The UI goes first, so its nodes and the cards on them disappear while the scene, the factory and
// the templates are still there.
void MakerCardTest::TearDown() {
    ui.reset();
    scene.reset();
    LocalDataManager::SetRoomFactory(nullptr);
    WQ::LoaderManager::SetInstance(nullptr);
    DropSingletons();
    StateServices::Reset();
    WQ::EventCenter::Clear();
    RigTest::TearDown();
}

// Layout follows the update so that positions are current for the next tap. Destroyed nodes go
// last; a test must not keep pointers to them past this call.
void MakerCardTest::Frame() {
    m_loop.RunFrame();
    ui->Update(1.f / 60);
    ui->Layout();
    ui->FlushDestroyed();
}

LocalRoleData MakerCardTest::Role(int saveId, std::string name, std::string note, bool partner) {
    LocalRoleData role;
    role.SaveID = saveId;
    role.NickName = std::move(name);
    role.Des = std::move(note);
    role.isFirend = partner;
    // Both lists get the same two ids, hair and shoes from the rig's fixture items.
    role.RoleDataIDList() = {20001, 130001};
    role.SelectData() = {20001, 130001};
    role.HairColor = "FFCC99";
    return role;
}

void MakerCardTest::WriteRole(const LocalRoleData& role) {
    // A fatal assertion in a helper leaves only the helper: the test is marked as failed but
    // carries on.
    ASSERT_TRUE(WQ::LocalDataManager::SaveData(role, "BodySave/BodySave"));
}

LocalRoomDataItem MakerCardTest::Prop(int id, float x, float y, RoomMoveType type) {
    LocalRoomDataItem item;
    item.type = type;
    item.ID = id;
    item.posX = x;
    item.posY = y;
    item.scale = 1;
    return item;
}

void MakerCardTest::WriteScene(int saveId, int bgId, std::vector<LocalRoomDataItem> items) {
    LocalRoomData scene;
    // The id becomes part of the file name: scene 3 is written as RoomSave3.data, the name
    // ReadScene puts together again.
    scene.SaveID = saveId;
    scene.BGID = bgId;
    scene.localRoomDataItems = std::move(items);
    ASSERT_TRUE(WQ::LocalDataManager::SaveData(scene, "RoomSave/RoomSave"));
}

std::optional<LocalRoomData> MakerCardTest::ReadScene(int saveId) {
    return WQ::LocalDataManager::ReadData<LocalRoomData>("/RoomSave/RoomSave" + std::to_string(saveId) + ".data");
}

std::optional<LocalMakerRoleData> MakerCardTest::ReadHomeSave() {
    return WQ::LocalDataManager::ReadData<LocalMakerRoleData>("/MakerSave0.data");
}

std::vector<MakerRoleGridItem*> MakerCardTest::BuildRoleCards() {
    std::vector<MakerRoleGridItem*> cards = MakerRoleGridItem::CreateAll(*roleGrid, host);
    // The frame gives the new cards their place in the grid, so they can be tapped as soon as they
    // are returned.
    Frame();
    return cards;
}

std::vector<MakerBGGridItem*> MakerCardTest::BuildSceneCards() {
    std::vector<MakerBGGridItem*> cards = MakerBGGridItem::CreateAll(*sceneGrid, host);
    Frame();
    return cards;
}

// Keeps the order of Objects. Together with Props it splits the scene in two: each object is in
// exactly one of the lists.
std::vector<RoomMoveItem*> MakerCardTest::Characters() const {
    std::vector<RoomMoveItem*> found;
    for (RoomMoveItem* item : Objects())
        if (item->moveType == RoomMoveType::Role) found.push_back(item);
    return found;
}

std::vector<RoomMoveItem*> MakerCardTest::Props() const {
    std::vector<RoomMoveItem*> found;
    for (RoomMoveItem* item : Objects())
        if (item->moveType != RoomMoveType::Role) found.push_back(item);
    return found;
}

} // namespace maker_test
