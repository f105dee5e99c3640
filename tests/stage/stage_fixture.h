/*
 * Builds and tears down the world a stage test runs in, on top of the state fixture. SetUp clears
 * leftover singletons, creates the UI, the template library and a loader that borrows that
 * library, then hands the room factory to LocalDataManager. Tests add props through Make, send
 * input through Pointer and Drag, and advance with Frame, which is where this fixture lays nodes
 * out and frees destroyed ones. TearDown withdraws the global registrations before the UI goes.
 */
#pragma once
// A headless scene for stage tests: a UI of 1920x1080 whose scene node sits on the main canvas, the
// real scene object templates (any sprite name resolves to a plain 64x64 sprite), an asset loader
// that gives every scene picture a 120x80 sprite named by its id except id 999 (none), and the game
// state's preferences and singletons.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/input.h"
#include "engine/core/main_loop.h"
#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"
#include "framework/assets/i_loader.h"
#include "framework/assets/loader_manager.h"
#include "stage/room_data.h"
#include "stage/room_factory.h"
#include "stage/slide_data.h"
#include "stage/stage_cells.h"
#include "tests/state/state_fixture.h"
#include "tests/support/any_sprites.h"

namespace stage_test {

using test_support::AnySprites;

class FakeLoader final : public WQ::ILoader {
public:
    // Keeps a reference, so the library has to outlive this loader.
    explicit FakeLoader(engine::TemplateLibrary& templates) : m_templates(templates) {}
    engine::Routine Init() override { co_return; }
    const engine::UiTemplate* LoadPrefab(const std::string& path) override { return m_templates.Load(path).value; }
    // Ignores both arguments and returns an unnamed sprite, so a test can't tell from the result
    // which group or picture was asked for.
    engine::SpritePtr GetGroupAssetsFromAB(const std::string&, const std::string&) override { return Picture(); }
    std::optional<std::string> GetGroupSkeletonFromAB(const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> GetGroupMaterialFromAB(const std::string&, const std::string&) override { return {}; }
    engine::SpritePtr GetABAsset(const std::string& name) override { return name == "999" ? nullptr : Picture(name); }
    void LoadAssetbundle(const std::string&) override {}
    void UnloadUnUsedAtlas(bool) override {}

private:
    static engine::SpritePtr Picture(std::string name = {}) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->rect = {0, 0, 120, 80};
        sprite->name = std::move(name);
        return sprite;
    }
    engine::TemplateLibrary& m_templates;
};

// Called from both SetUp and TearDown, so a test neither starts with another test's stage data nor
// leaves its own behind.
inline void DropStageSingletons() {
    RoomData::SetInstance(nullptr);
    SlideData::SetInstance(nullptr);
    MakerSceneRoles::SetInstance(nullptr);
    StageCells::SetInstance(nullptr);
    WQ::CommonData::SetInstance(nullptr);
}

class StageTest : public state_test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        DropStageSingletons();
        ui = std::make_unique<engine::UiRoot>(1920, 1080, nullptr);
        templates = std::make_unique<engine::TemplateLibrary>(std::filesystem::path(DRESSUP_RESOURCE_DIR) / "ui",
                                                              &sprites, nullptr);
        WQ::LoaderManager::Instance().loader = std::make_unique<FakeLoader>(*templates);
        LocalDataManager::SetRoomFactory(&factory);
        scene = ui->GetCanvas(engine::CanvasLayer::Canvas).CreateChild("Scene");
        scene->SetSizeDelta({1920, 1080});
    }
    void TearDown() override {
        // The factory is a member of this fixture; the pointer given to LocalDataManager would
        // dangle once the test object is gone.
        LocalDataManager::SetRoomFactory(nullptr);
        WQ::LoaderManager::SetInstance(nullptr);
        DropStageSingletons();
        // Frees the nodes, so the raw scene pointer must not be used after this.
        ui.reset();
        StateTest::TearDown();
    }

    // One frame of the UI: update, layout, and the destroyed nodes freed.
    void Frame() {
        ui->Update(1.f / 60);
        ui->Layout();
        ui->FlushDestroyed();
    }
    // Finds the item by position, not by record: after one frame the scene's last child is asked
    // for its RoomMoveItem, and null means that child has none.
    RoomMoveItem* Make(const LocalRoomDataItem& record) {
        LocalDataManager::Instance().CreateRoomItem(record, scene);
        Frame();
        engine::Node* last = scene->Child(scene->ChildCount() - 1);
        return last ? last->GetComponent<RoomMoveItem>() : nullptr;
    }
    static LocalRoomDataItem Prop(int id, RoomMoveType type = RoomMoveType::dormitory) {
        LocalRoomDataItem record;
        record.type = type;
        record.ID = id;
        record.scale = 1;
        return record;
    }
    void Pointer(engine::PointerAction action, engine::Vec2 at) {
        ui->HandleInput(engine::PointerEvent{action, at.x, at.y, 0});
    }
    // Moves in equal steps that end on the target: from x 0 to x 60 with six steps, the moves land
    // on 10, 20 and so on up to 60. Each move gets its own frame, so code that works per frame
    // sees the whole path.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
        Pointer(engine::PointerAction::Down, from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            Pointer(engine::PointerAction::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Frame();
        }
        Pointer(engine::PointerAction::Up, to);
        Frame();
    }
    engine::Vec2 Centre(const engine::Node& node) const { return ui->ScreenCentre(node); }

    // Declared before templates, which is given its address, so it is destroyed after the library.
    AnySprites sprites;
    std::unique_ptr<engine::UiRoot> ui;
    std::unique_ptr<engine::TemplateLibrary> templates;
    RoomFactory factory;
    engine::Node* scene = nullptr;
};

} // namespace stage_test
