#pragma once
// The home scene and its cards without the home screen: a 1920x1080 UI holding the home scene node
// ("Role"), the background image and two drawer grids; the real card and scene object templates
// (any sprite resolves), the rig fixture's skeletons, the scene factory, a temp data folder, and a
// fake host that records what the cards ask of the home screen (panels, toasts, closing) and saves
// through a real MakerScene, as the home screen does.
#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"
#include "home/maker_bg_grid_item.h"
#include "home/maker_card_host.h"
#include "home/maker_role_grid_item.h"
#include "home/maker_scene.h"
#include "stage/room_factory.h"
#include "stage/room_move_item.h"
#include "state/save_records.h"
#include "tests/state/rig/rig_test_support.h"
#include "tests/support/any_sprites.h"
#include "tests/support/temp_dir.h"

namespace maker_test {

class FakeCardHost final : public MakerCardHost {
public:
    struct Opened {
        std::string name;
        WQ::PanelPara para;
    };

    engine::Node* RoleContent() override { return content; }
    engine::Image* Background() override { return background; }
    int ScreenPixelWidth() const override { return width; }
    MakerBGGridItem* CurrentSelectBGGrid() override { return selected.Get(); }
    void SetCurrentSelectBGGrid(MakerBGGridItem* card) override { selected = MakerBGGridItemRef(card); }
    int TakeSceneRoleID() override { return sceneRoleId++; }
    void RegisterCardPreview(int saveId, engine::Node& preview) override { previews[saveId] = preview.Handle(); }
    void Save() override {
        calls.push_back("save");
        scene->Save();
    }
    void CloseHome() override {
        calls.push_back("close home");
        Save();
    }
    bool OpenPanel(std::string_view typeName, WQ::PanelPara para) override {
        calls.push_back("open " + std::string(typeName));
        opened.push_back({std::string(typeName), std::move(para)});
        return typeName != refused;
    }
    void ClosePanel(std::string_view typeName) override { calls.push_back("close " + std::string(typeName)); }
    void ShowToast(int textId) override { toasts.push_back(textId); }
    engine::Routines* LauncherRoutines() override { return routines; }
    engine::TweenManager* Tweens() override { return tweens; }

    engine::Node* content = nullptr;
    engine::Image* background = nullptr;
    int width = 1920;
    MakerBGGridItemRef selected;
    int sceneRoleId = 0;
    std::map<int, engine::NodeHandle> previews;
    MakerScene* scene = nullptr;
    engine::Routines* routines = nullptr;
    engine::TweenManager* tweens = nullptr;
    std::vector<std::string> calls;
    std::vector<Opened> opened;
    std::vector<int> toasts;
    std::string refused; // a panel whose open is refused
};

class MakerCardTest : public RigTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame: routines and tweens, the UI's update and layout, then the destroyed nodes freed.
    void Frame();
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Tap(const engine::Node& node) {
        ui->TapNode(node);
        Frame();
    }

    // Save files as the dress-up and scene editors write them.
    static LocalRoleData Role(int saveId, std::string name, std::string note, bool partner = false);
    static void WriteRole(const LocalRoleData& role);
    static LocalRoomDataItem Prop(int id, float x, float y, RoomMoveType type = RoomMoveType::dormitory);
    static void WriteScene(int saveId, int bgId, std::vector<LocalRoomDataItem> items);
    std::filesystem::path DataFile(const std::string& relative) const { return folder.Path() / relative; }
    static std::optional<LocalRoomData> ReadScene(int saveId);
    static std::optional<LocalMakerRoleData> ReadHomeSave();

    // The cards of the saved files, as the home screen builds them.
    std::vector<MakerRoleGridItem*> BuildRoleCards();
    std::vector<MakerBGGridItem*> BuildSceneCards();
    // The scene objects on the home scene, in order, and those of one kind.
    std::vector<RoomMoveItem*> Objects() const { return scene->Objects(); }
    std::vector<RoomMoveItem*> Characters() const;
    std::vector<RoomMoveItem*> Props() const;
    // What an argument of an opened panel holds (nullptr when it holds another type).
    template <class T>
    const T* Arg(const FakeCardHost::Opened& opened, size_t index) const {
        return index < opened.para.size() ? std::any_cast<T>(&opened.para[index]) : nullptr;
    }

    test_support::TempDir folder{"dressup-maker-cards"};
    test_support::AnySprites sprites;
    std::unique_ptr<engine::UiRoot> ui;
    std::unique_ptr<engine::TemplateLibrary> templates;
    engine::TweenManager tweens;
    RoomFactory factory;
    FakeCardHost host;
    std::unique_ptr<MakerScene> scene;
    engine::Node* roleGrid = nullptr;
    engine::Node* sceneGrid = nullptr;
};

} // namespace maker_test
