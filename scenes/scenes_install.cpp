/*
 * Plugs the scene screens into the game as one layer. Install registers the panels, their script
 * commands and the hooks other screens call, and collects the matching undo steps in the
 * Registrations it returns. The script openers come as pairs of functions, one that checks the
 * words and one that opens the panel from them.
 */
#include "scenes/scenes_install.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "framework/launch/framework_install.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/script_openers.h"
#include "home/custom_color_panel.h"
#include "home/dress_save.h"
#include "home/maker_data.h"
#include "scenes/get_motion_panel.h"
#include "scenes/grid_data_manager.h"
#include "scenes/room_item_mgr.h"
#include "scenes/room_item_pool.h"
#include "scenes/room_palette_data.h"
#include "scenes/room_panel.h"
#include "scenes/room_panel_hooks.h"
#include "scenes/slide_panel.h"
#include "scenes/studio_object_pool.h"
#include "scenes/studio_panel.h"
#include "scenes/studio_static_tool.h"
#include "state/wq_local_data_manager.h"

namespace {

using Words = WQ::ScriptOpener::Words;

// Accepts a word only if all of it is a non-negative int: "12" gives 12, while "12a" stops early,
// "-3" is below zero, and an empty or overflowing word sets an error.
std::optional<int> SaveIdOf(const std::string& word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
    return value;
}

// `open-panel RoomPanel [Create | Edit SAVEID]`: Edit reads RoomSave/RoomSave<SAVEID>.data.
WQ::ScriptOpener RoomPanelOpener() {
    // The check returns nullopt to accept and a message to refuse. The opening function relies on
    // it: it takes any two words as Edit and an id without looking at the first again.
    return {[](const Words& words) -> std::optional<std::string> {
                if (words.empty() || (words.size() == 1 && words[0] == "Create")) return std::nullopt;
                if (words.size() == 2 && words[0] == "Edit" && SaveIdOf(words[1])) return std::nullopt;
                return "wants Create or Edit SAVEID";
            },
            [](const Words& words) {
                RoomPanel::Args args;
                if (words.size() == 2) {
                    const std::string file = "/RoomSave/RoomSave" + words[1] + ".data";
                    std::optional<LocalRoomData> scene = WQ::LocalDataManager::ReadData<LocalRoomData>(file);
                    // A file that cannot be read still opens the panel as Edit but without a room;
                    // RoomPanel::OnShow then logs it and goes back to the home screen.
                    if (!scene) engine::Log::Error("open-panel RoomPanel: no scene in " + file);
                    args.openType = PanelOpenType::Edit;
                    if (scene) args.room = *scene;
                }
                WQ::PanelController::Instance().Open<RoomPanel>(args);
            }};
}

// `open-panel GetMotionPanel`: no words.
WQ::ScriptOpener GetMotionPanelOpener() {
    return {[](const Words& words) -> std::optional<std::string> {
                if (!words.empty()) return "takes no words";
                return std::nullopt;
            },
            [](const Words&) { WQ::PanelController::Instance().Open<GetMotionPanel>(); }};
}

// `open-panel StudioPanel [home]`: empty, or with the home screen's background, props and characters.
WQ::ScriptOpener StudioPanelOpener() {
    return {[](const Words& words) -> std::optional<std::string> {
                if (words.empty() || (words.size() == 1 && words[0] == "home")) return std::nullopt;
                return "wants nothing or home";
            },
            [](const Words& words) {
                StudioPanel::Args args;
                if (!words.empty()) {
                    args.bgId = MakerData::GetMakerBGID();
                    // Props and roles are optional on the home side; where one is missing, the
                    // panel's default for it stays.
                    if (auto props = MakerData::GetMakerItemDatas()) args.props = std::move(*props);
                    if (auto roles = MakerData::GetMakerRoleDatas()) args.roles = std::move(*roles);
                }
                WQ::PanelController::Instance().Open<StudioPanel>(std::move(args));
            }};
}

// The editor's word colour picker is the home's custom colour editor on the template's own node.
void OpenWordCustom(engine::Node& picker) {
    if (auto* editor = picker.GetComponent<CustomColorPanel>()) editor->OpenWordCustom();
    else engine::Log::Error("scene editor: \"" + picker.Name() + "\" is no colour editor");
}

// Each opener, callback and hook set here is paired with a step that takes it back, so a new one
// needs its own registrations.Add, or it would remain after the layer is removed.
engine::Registrations Install(const WQ::GameContext&) {
    engine::Registrations registrations("scenes");
    WQ::RegisterPanel<RoomPanel>(registrations);
    WQ::ScriptOpeners::Register(RoomPanel::kTypeName, RoomPanelOpener());
    registrations.Add([] { WQ::ScriptOpeners::Unregister(RoomPanel::kTypeName); });
    WQ::RegisterPanel<GetMotionPanel>(registrations);
    WQ::ScriptOpeners::Register(GetMotionPanel::kTypeName, GetMotionPanelOpener());
    registrations.Add([] { WQ::ScriptOpeners::Unregister(GetMotionPanel::kTypeName); });
    WQ::RegisterPanel<StudioPanel>(registrations);
    WQ::ScriptOpeners::Register(StudioPanel::kTypeName, StudioPanelOpener());
    registrations.Add([] { WQ::ScriptOpeners::Unregister(StudioPanel::kTypeName); });
    WQ::DropWith<StudioStaticTool>(registrations);
    WQ::DropWith<StudioObjectPool>(registrations);
    // The dress-up editor writes a character edited inside a slot into the staging handed over.
    DressRoleSaver::SetSlideFrameInEdit([]() -> SweetHeartBaby* {
        std::optional<SweetHeartBaby>& staging = StudioStaticTool::Instance().OriginSweetHeart;
        return staging ? &*staging : nullptr;
    });
    registrations.Add([] { DressRoleSaver::SetSlideFrameInEdit({}); });
    RoomPanelHooks hooks;
    // The one hook set here. The snowman and tutorial hooks stay empty, so RoomPanelServices
    // answers null and false for them: the snowman button stays hidden and GuideOpen does not hold
    // back interstitials.
    hooks.openWordCustom = &OpenWordCustom;
    RoomPanelServices::SetHooks(std::move(hooks));
    registrations.Add([] { RoomPanelServices::Reset(); });
    WQ::RegisterPanel<SlidePanel>(registrations);
    WQ::DropWith<RoomItemPool>(registrations);
    WQ::DropWith<RoomItemMgr>(registrations);
    WQ::DropWith<RoomPaletteData>(registrations);
    WQ::DropWith<GridDataManager>(registrations);
    return registrations;
}

} // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid for
// the caller.
const WQ::GameLayer& ScenesLayer() {
    static const WQ::GameLayer layer{"scenes", {}, &Install};
    return layer;
}
